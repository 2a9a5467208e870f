#include "engines/piles/EngineFrame.h"

#include "platform/core/Paths.h"
#include "platform/core/ReadFile.h"

#include "engines/io/FileReasons.h"
#include "engines/io/FormattedOutput.h"
#include "engines/io/ListDirected.h"
#include "engines/io/RecordSource.h"
#include "engines/io/VisibleText.h"
#include "engines/piles/BendingPileEngine.h"
#include "engines/piles/EngineDeck.h"
#include "engines/piles/PileGroupCapEngine.h"
#include "engines/piles/PileSettlementEngine.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/InputFiles.h"
#include "platform/core/RegularFile.h"
#include "platform/core/SystemErrors.h"
#include "platform/core/TextFile.h"

#include <cerrno>
#include <iostream>
#include <iterator>
#include <optional>
#include <system_error>
#include <vector>

namespace piles {

namespace io = engines::io;

std::string path_from_record(std::string_view record) {
    std::string path(record.substr(0, 200));
    // The end-of-file mark of an old editor that ended the line with it is no character of a name,
    // whatever lines follow (the engine reads no further than its own).
    path.resize(platform::EndOfTextBeforeMark(path));
    while (!path.empty() && (path.back() == ' ' || path.back() == '\t'))
        path.pop_back();
    return path;
}

void write_record(io::RecordSink& output, const io::Format& format, io::OutputList values) {
    io::NumberStyle style;
    style.wholeWhenTooWide = true;
    io::WriteFormatted(output, format, values, style);
}

namespace {

// The frame's messages speak the language of the engine's listing: module_ostrel's is English (in
// capitals, as its other messages), module_nembra's and module_corvex's French (without accents, as
// the rest of their listings). A file name keeps its own letters.
bool speaks_french(PileEngine engine) { return engine != PileEngine::Ostrel; }

const char* say(bool french, const char* fr, const char* en) { return french ? fr : en; }

// The bytes of an input file (the parameter file, the deck) as records, or false and why in the
// engine's language: also for a file whose lines end in CR alone, which would read as one record.
std::optional<io::RecordSource> read_input(const std::filesystem::path& path, bool french, std::string& why) {
    std::string bytes;
    int errorNumber = 0;
    if (platform::ReadFileBytes(path, bytes, nullptr, std::size_t(1) << 30, &errorNumber)) {
        io::RecordSource source(std::move(bytes));
        if (!source.LinesEndInCrAlone())
            return source;
        why = io::FileAndReason(path, io::CrAloneReason(french), french);
        return std::nullopt;
    }
    if (errorNumber == 0) {
        // Not a regular file, or larger than any deck.
        std::error_code ec;
        errorNumber = std::filesystem::is_directory(path, ec)       ? EISDIR
                      : std::filesystem::is_regular_file(path, ec) ? EFBIG
                                                                    : platform::kNotARegularFileError;
    }
    why = io::FileAndReason(path, io::FileReason(errorNumber, french), french);
    return std::nullopt;
}

class ParameterReader {
public:
    ParameterReader(io::RecordSource& source, const std::filesystem::path& folder, bool french, std::string& error)
        : source_(source), folder_(folder), french_(french), error_(error) {}

    bool path(std::filesystem::path& out, const char* fr, const char* en) {
        std::string_view record;
        if (!source_.Next(record))
            return fail(source_.LineNumber() + 1, fr, en, "absente", "IS MISSING");
        const std::string text = path_from_record(record);
        if (text.empty())
            return fail(source_.LineNumber(), fr, en, "vide", "IS EMPTY");
        // A file name ends at a NUL for the system: the file opened would be another one.
        if (text.find('\0') != std::string::npos) {
            const std::string shown = "\"" + io::VisibleText(text) + "\"";
            return fail(source_.LineNumber(), fr, en, ("contient un caractere NUL : " + shown).c_str(),
                        ("HOLDS A NUL CHARACTER: " + shown).c_str());
        }
        out = folder_ / std::filesystem::path(text);
        return true;
    }

    bool integer(int& out, const char* fr, const char* en) {
        io::RecordSource rest = source_;
        std::string_view record;
        bool any = false;
        while (!any && rest.Next(record))
            any = record.find_first_not_of(" \t\r") != std::string_view::npos;
        if (!any)
            return fail(source_.LineNumber() + 1, fr, en, "absente", "IS MISSING");
        // Read and said as the deck's values are; what the line holds past its value is no matter.
        io::RecordList unread;
        EngineDeck values(source_, french_, unread);
        if (!values.list({out}, say(french_, fr, en), {}))
            return fail(values.error());
        return true;
    }

    bool skip(const char* fr, const char* en) {
        std::string_view record;
        if (!source_.Next(record))
            return fail(source_.LineNumber() + 1, fr, en, "absente", "IS MISSING");
        return true;
    }

private:
    bool fail(const std::string& what) {
        error_ = std::string(kParameterFileName) + say(french_, " : ", ": ") + what;
        return false;
    }
    bool fail(int line, const char* fr, const char* en, const char* frWhy, const char* enWhy) {
        return fail(say(french_, "ligne ", "LINE ") + std::to_string(line) + " (" + say(french_, fr, en) + ") " +
                    say(french_, frWhy, enWhy));
    }

    io::RecordSource& source_;
    const std::filesystem::path& folder_;
    bool french_;
    std::string& error_;
};

}  // namespace

bool read_parameter_file(const std::filesystem::path& folder, PileEngine engine, EngineFiles& files,
                         std::string& error) {
    const bool french = speaks_french(engine);
    std::string why;
    std::optional<io::RecordSource> source = read_input(folder / kParameterFileName, french, why);
    if (!source) {
        error = say(french, "Fichier de parametres illisible : ", "PARAMETER FILE UNREADABLE: ") + why;
        return false;
    }
    ParameterReader r(*source, folder, french, error);
    if (!r.path(files.deck, "chemin du fichier de donnees", "DECK PATH"))
        return false;
    switch (engine) {
    case PileEngine::Nembra:
        files.outputMode = 2;
        return r.path(files.listing, "chemin du listing", "LISTING PATH") &&
               r.path(files.second, "chemin du fichier des coefficients d influence", "INFLUENCE-FACTOR FILE PATH");
    case PileEngine::Ostrel:
        if (!r.integer(files.outputMode, "le mode de sortie", "THE OUTPUT MODE"))
            return false;
        return files.outputMode != 2 || r.path(files.listing, "chemin du listing", "LISTING PATH");
    case PileEngine::Corvex:
        if (!r.integer(files.outputMode, "le mode de sortie", "THE OUTPUT MODE"))
            return false;
        if (files.outputMode == 2) {
            if (!r.path(files.listing, "chemin du listing", "LISTING PATH") ||
                !r.path(files.second, "chemin du fichier des deplacements", "DISPLACEMENT FILE PATH") ||
                !r.path(files.third, "chemin du fichier des moments", "MOMENT FILE PATH"))
                return false;
        } else if (!r.skip("ligne non utilisee", "UNUSED LINE")) {
            return false;
        }
        return r.integer(files.traceLevel, "le niveau de trace", "THE TRACE LEVEL");
    }
    return false;
}

EngineOutput::EngineOutput(std::filesystem::path path) : path_(std::move(path)) {
    // A file that cannot be created is reported when the run commits its outputs.
    if (!path_.empty())
        file_.Open(path_, platform::LinkRule::Replace);
}

io::RecordSink& EngineOutput::sink() {
    if (path_.empty())
        return buffer_;
    return records_;
}

void EngineOutput::FileRecords::Put(std::string_view record) {
    file_.Write(record);
    file_.Write("\r\n");
    ++records_;
}

bool EngineOutput::print(std::ostream& printer) {
    printer << buffer_.Text();
    printer.flush();
    return static_cast<bool>(printer);
}

bool commit_outputs(EngineOutput& listing, std::span<EngineOutput* const> results, std::ostream& printer,
                    std::string& error, EngineOutput*& failed) {
    std::vector<EngineOutput*> all;
    if (listing.path().empty()) {
        if (!listing.print(printer)) {
            failed = &listing;
            return false;
        }
    } else {
        all.push_back(&listing);
    }
    all.insert(all.end(), results.begin(), results.end());
    std::vector<platform::AtomicFileWriter*> files;
    for (EngineOutput* out : all)
        files.push_back(&out->file());
    std::size_t at = 0;
    if (!platform::CommitFilesAtomically(files, &error, &at)) {
        failed = all[at];
        return false;
    }
    return true;
}

namespace {

// Outputs that the engine creates new: an existing file is left alone and the run refused.
bool refuse_existing(const std::filesystem::path& path, bool french, std::ostream& console) {
    std::error_code ec;
    if (!path.empty() && std::filesystem::exists(path, ec)) {
        console << say(french, "Le fichier de sortie existe deja : ", "THE OUTPUT FILE EXISTS ALREADY: ")
                << path.string() << "\n";
        return true;
    }
    return false;
}

// An output that is one of the run's inputs (the deck, the parameter file): writing it would
// destroy the data, whatever the engine's rule for existing outputs.
bool refuse_input(const std::filesystem::path& path, const EngineFiles& files, const std::filesystem::path& folder,
                  bool french, std::ostream& console) {
    if (path.empty())
        return false;
    if (platform::IsSameFile(path, files.deck) || platform::IsSameFile(path, folder / kParameterFileName)) {
        console << say(french, "Le fichier de sortie est un fichier d entree : ", "THE OUTPUT FILE IS AN INPUT FILE: ")
                << path.string() << "\n";
        return true;
    }
    return false;
}

// Two outputs under one name (or one file): the one written last would replace the other, a
// listing and the reason it gives lost.
bool refuse_named_twice(const EngineFiles& files, bool french, std::ostream& console) {
    const std::filesystem::path* outputs[] = {&files.listing, &files.second, &files.third};
    for (std::size_t i = 0; i < std::size(outputs); ++i)
        for (std::size_t j = i + 1; j < std::size(outputs); ++j)
            if (platform::IsSameFileOrPath(*outputs[i], *outputs[j])) {
                console << say(french, "Le fichier de sortie est nomme deux fois : ",
                               "THE OUTPUT FILE IS NAMED TWICE: ")
                        << outputs[j]->string() << "\n";
                return true;
            }
    return false;
}

}  // namespace

int compute_outputs(PileEngine engine, io::RecordSource& deck, io::RecordSink& listing, io::RecordSink* second,
                    io::RecordSink* third, int traceLevel, std::ostream& console) {
    const bool french = speaks_french(engine);
    int status = kExitSuccess;
    io::RecordList unused;  // module_nembra's influence factors, when no sink takes them
    switch (engine) {
    case PileEngine::Nembra:
        status = pile_settlement_main(deck, listing, second != nullptr ? *second : unused);
        break;
    case PileEngine::Corvex:
        status = bending_piles_main(deck, listing, second, third, traceLevel);
        break;
    case PileEngine::Ostrel:
        status = pile_group_cap_main(deck, listing);
        break;
    }

    // A number that is not finite in an output (single precision overflowed by values that each
    // fit it, a division by zero) is no result: the listing ends with the reason and the run fails,
    // whatever it computed before.
    const struct {
        const io::RecordSink* output;
        const char* french;
        const char* english;
    } written[] = {{&listing, "le listing", "THE LISTING"},
                   {second, engine == PileEngine::Nembra ? "le fichier des coefficients d influence" : "le fichier des deplacements",
                    "THE SECOND OUTPUT"},
                   {third, "le fichier des moments", "THE THIRD OUTPUT"}};
    for (const auto& w : written) {
        if (w.output == nullptr || w.output->NonFiniteCount() == 0)
            continue;
        const std::string line = std::to_string(w.output->FirstNonFiniteRecord());
        const std::string message =
            french ? std::string("Resultat non fini (infini ou indetermine) dans ") + w.french + ", ligne " + line +
                         " : les donnees menent le calcul hors de la precision de la machine, aucun resultat n est "
                         "utilisable"
                   : std::string("NON-FINITE RESULT (INFINITE OR NAN) IN ") + w.english + " AT LINE " + line +
                         ": THE DATA TAKE THE COMPUTATION BEYOND THE MACHINE'S PRECISION, NO RESULT CAN BE USED";
        listing.Put(std::string(french ? " *** " : "     *** ") + message);
        console << message << "\n";
        status = kExitStopped;
        break;
    }
    return status;
}

int run_pile_engine(PileEngine engine, const std::filesystem::path& folder, std::ostream& console,
                    std::ostream& printer) {
    EngineFiles files;
    std::string error;
    const bool french = speaks_french(engine);
    if (!read_parameter_file(folder, engine, files, error)) {
        console << error << "\n";
        return kExitStopped;
    }
    const bool mode2 = files.outputMode == 2;
    if (mode2 || engine == PileEngine::Nembra) {
        for (const std::filesystem::path* out : {&files.listing, &files.second, &files.third}) {
            if (refuse_input(*out, files, folder, french, console))
                return kExitStopped;
        }
        if (refuse_named_twice(files, french, console))
            return kExitStopped;
    }
    if (engine == PileEngine::Nembra &&
        (refuse_existing(files.listing, french, console) || refuse_existing(files.second, french, console)))
        return kExitStopped;
    if (engine == PileEngine::Ostrel && mode2 && refuse_existing(files.listing, french, console))
        return kExitStopped;

    EngineOutput listing(mode2 ? files.listing : std::filesystem::path());
    EngineOutput second(files.second);
    EngineOutput third(files.third);
    int status = kExitSuccess;
    std::optional<io::RecordSource> deck = read_input(files.deck, french, error);
    if (!deck) {
        const std::string message = say(french, "Fichier de donnees illisible : ", "THE DECK CANNOT BE READ: ") + error;
        listing.sink().Put(say(french, " *** ", "     *** ") + message);
        console << message << "\n";
        status = kExitStopped;
    } else {
        io::RecordSink* results[2] = {nullptr, nullptr};
        if (engine == PileEngine::Nembra || (engine == PileEngine::Corvex && mode2))
            results[0] = &second.sink();
        if (engine == PileEngine::Corvex && mode2)
            results[1] = &third.sink();
        status = compute_outputs(engine, *deck, listing.sink(), results[0], results[1], files.traceLevel, console);
    }

    // The files of a run are replaced together: a failure before the renames leaves every one of
    // them as it was, never a new listing beside the results of an earlier run.
    std::vector<EngineOutput*> outputs;
    if (engine == PileEngine::Nembra || (engine == PileEngine::Corvex && mode2)) {
        for (EngineOutput* out : {&second, &third})
            if (!out->path().empty())
                outputs.push_back(out);
    }
    std::string commitError;
    EngineOutput* failed = nullptr;
    if (!commit_outputs(listing, outputs, printer, commitError, failed)) {
        // The writer's own text is English: the engine says the file and the reason in its language.
        const bool toPrinter = failed->path().empty();
        const std::string why =
            toPrinter ? say(french, "sortie standard : ecriture impossible", "STANDARD OUTPUT: WRITE FAILED")
                      : io::FileAndReason(failed->path(), io::FileReason(failed->file().ErrorNumber(), french), french);
        if (failed == &listing)
            console << say(french, "Ecriture du listing impossible : ", "THE LISTING CANNOT BE WRITTEN: ") << why << "\n";
        else
            console << say(french, "Ecriture du fichier de resultats impossible : ", "A RESULT FILE CANNOT BE WRITTEN: ")
                    << why << "\n";
        return kExitStopped;
    }
    return status;
}

int pile_engine_program(PileEngine engine) {
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::current_path(ec);
    if (ec || folder.empty()) {
        std::cout << "Erreur : chemin courant introuvable\n";
        return kExitStopped;
    }
    return run_pile_engine(engine, folder, std::cerr, std::cout);
}

}  // namespace piles
