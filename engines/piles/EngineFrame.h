#pragma once
// What the three pile engines share: the parameter file "pescadin.fic" in the current folder,
// the files it names, and how a run ends.
//
// Line 1 of the parameter file names the deck; the following lines depend on the engine:
//   module_nembra  listing path, influence-factor file path
//   module_ostrel  output mode; in mode 2 the listing path
//   module_corvex  output mode; in mode 2 the listing, displacement and moment paths, else one
//                  unused line; then the trace level
// Path lines are 200-column records (cut there, trailing blanks and end-of-file marks dropped); a
// relative path is taken from the engine's folder. Mode 2 writes the files; any other mode sends the listing to
// standard output (the printer of the old systems) and writes no result file.
//
// Exit status: 0 when every problem was computed, kExitStopped when the run could not go on
// (parameter file, deck or outputs unusable; a deck empty, out of step or lacking a value; a deck
// value unreadable or out of range, named by its line) or would
// give an output holding a number that is not finite (the listing then ends with the reason),
// kExitFailures when the run went to its end but some computation failed (load beyond the
// ultimate load, ill-conditioned or singular system, no convergence); the listing says which.

#include "engines/io/Format.h"
#include "engines/io/RecordSink.h"
#include "engines/io/RecordSource.h"
#include "engines/io/Value.h"
#include "platform/core/AtomicFile.h"

#include <filesystem>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

namespace piles {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitStopped = 1;
inline constexpr int kExitFailures = 2;

enum class PileEngine { Nembra, Corvex, Ostrel };

struct EngineFiles {
    std::filesystem::path deck;
    int outputMode = 2;
    std::filesystem::path listing;
    std::filesystem::path second;  // module_nembra: influence factors; module_corvex: displacements
    std::filesystem::path third;   // module_corvex: moments
    int traceLevel = 0;            // module_corvex
};

inline constexpr const char* kParameterFileName = "pescadin.fic";

// Reads the parameter file of `engine` from `folder`. False with a message when it is missing,
// cut short or unreadable.
bool read_parameter_file(const std::filesystem::path& folder, PileEngine engine, EngineFiles& files,
                         std::string& error);

// A path record: the first 200 columns, without trailing blanks nor the end-of-file mark of old
// editors (platform::EndOfTextBeforeMark) that ends them.
std::string path_from_record(std::string_view record);

// Writes one record of an engine's output. A number too wide for its field is written whole
// instead of as a field of asterisks: a run that succeeds leaves every value of its outputs
// readable, and Corvex reads the listings of module_nembra and module_ostrel by words.
void write_record(engines::io::RecordSink& output, const engines::io::Format& format,
                  engines::io::OutputList values = {});

// Worst of two exit statuses (stopped beats failures beats success).
inline int worse_status(int a, int b) {
    auto rank = [](int s) { return s == kExitStopped ? 2 : s == kExitFailures ? 1 : 0; };
    return rank(a) >= rank(b) ? a : b;
}

// An output of a run. A file's records go as they come into a temporary file beside it, which
// replaces the file only when the run commits its outputs, so a run never leaves a half-written
// file; without a path the records are kept for the printer.
class EngineOutput {
public:
    EngineOutput() = default;
    explicit EngineOutput(std::filesystem::path path);
    EngineOutput(const EngineOutput&) = delete;
    EngineOutput& operator=(const EngineOutput&) = delete;
    engines::io::RecordSink& sink();
    const std::filesystem::path& path() const { return path_; }
    platform::AtomicFileWriter& file() { return file_; }
    // Sends the kept records to `printer`. False when it fails.
    bool print(std::ostream& printer);

private:
    // Records as the lines of a file: CR LF after each, as the suite's other text files.
    class FileRecords : public engines::io::RecordSink {
    public:
        explicit FileRecords(platform::AtomicFileWriter& file) : file_(file) {}
        void Put(std::string_view record) override;

    protected:
        bool CountRecords(std::size_t& count) const override
        {
            count = records_;
            return true;
        }

    private:
        platform::AtomicFileWriter& file_;
        std::size_t records_ = 0;
    };

    std::filesystem::path path_;
    engines::io::TextBuffer buffer_;
    platform::AtomicFileWriter file_;
    FileRecords records_{file_};
};

// Commits the listing (to `printer` when it has no path) and the result files of a run in one
// pass: every file is written and synced before any replaces its target, so a failure leaves all
// of them as they were. False with the message and the output that failed.
bool commit_outputs(EngineOutput& listing, std::span<EngineOutput* const> results, std::ostream& printer,
                    std::string& error, EngineOutput*& failed);

// The computation of a run on its deck as the program makes it, its files aside: the engine's
// problems into `listing` and its result files (`second`, `third`; null for none), then a number
// that is not finite in any of them fails the run (kExitStopped) with the reason at the end of the
// listing and on `console`. Returns the run's exit status.
int compute_outputs(PileEngine engine, engines::io::RecordSource& deck, engines::io::RecordSink& listing,
                    engines::io::RecordSink* second, engines::io::RecordSink* third, int traceLevel,
                    std::ostream& console);

// Runs one engine in `folder` as its program does: parameter file, deck, outputs. `console`
// receives the messages that have no listing to go to; `printer` the listing in output mode 1.
int run_pile_engine(PileEngine engine, const std::filesystem::path& folder, std::ostream& console,
                    std::ostream& printer);

// Program entry: the engine's folder is the current directory.
int pile_engine_program(PileEngine engine);

}  // namespace piles
