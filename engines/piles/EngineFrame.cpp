#include "engines/piles/EngineFrame.h"

#include "platform/core/Paths.h"

#include "engines/io/FormattedOutput.h"
#include "engines/io/ListDirected.h"
#include "engines/io/RecordSource.h"
#include "engines/io/VisibleText.h"
#include "engines/piles/BendingPileEngine.h"
#include "engines/piles/PileGroupCapEngine.h"
#include "engines/piles/PileSettlementEngine.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/InputFiles.h"

#include <iostream>
#include <iterator>
#include <optional>
#include <system_error>
#include <vector>

namespace piles {

namespace io = engines::io;

std::string path_from_record(std::string_view record) {
    std::string path(record.substr(0, 200));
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

class ParameterReader {
public:
    ParameterReader(io::RecordSource& source, const std::filesystem::path& folder, std::string& error)
        : source_(source), folder_(folder), error_(error) {}

    bool path(std::filesystem::path& out, const char* what) {
        std::string_view record;
        if (!source_.Next(record)) {
            error_ = std::string(kParameterFileName) + ": line " + std::to_string(source_.LineNumber() + 1) +
                     " (" + what + ") is missing";
            return false;
        }
        const std::string text = path_from_record(record);
        if (text.empty()) {
            error_ = std::string(kParameterFileName) + ": line " + std::to_string(source_.LineNumber()) + " (" +
                     what + ") is empty";
            return false;
        }
        // A file name ends at a NUL for the system: the file opened would be another one.
        if (text.find('\0') != std::string::npos) {
            error_ = std::string(kParameterFileName) + ": line " + std::to_string(source_.LineNumber()) + " (" +
                     what + ") holds a NUL character: \"" + io::VisibleText(text) + "\"";
            return false;
        }
        out = folder_ / std::filesystem::path(text);
        return true;
    }

    bool integer(int& out, const char* what) {
        const io::ReadStatus st = io::ReadList(source_, {out});
        if (!st) {
            error_ = std::string(kParameterFileName) + " (" + what + "): " + st.message;
            return false;
        }
        return true;
    }

    bool skip(const char* what) {
        std::string_view record;
        if (!source_.Next(record)) {
            error_ = std::string(kParameterFileName) + ": line " + std::to_string(source_.LineNumber() + 1) +
                     " (" + what + ") is missing";
            return false;
        }
        return true;
    }

private:
    io::RecordSource& source_;
    const std::filesystem::path& folder_;
    std::string& error_;
};

}  // namespace

bool read_parameter_file(const std::filesystem::path& folder, PileEngine engine, EngineFiles& files,
                         std::string& error) {
    std::string openError;
    std::optional<io::RecordSource> source =
        io::RecordSource::FromFile((folder / kParameterFileName).string(), openError);
    if (!source) {
        error = "parameter file: " + openError;
        return false;
    }
    ParameterReader r(*source, folder, error);
    if (!r.path(files.deck, "deck path"))
        return false;
    switch (engine) {
    case PileEngine::Nembra:
        files.outputMode = 2;
        return r.path(files.listing, "listing path") && r.path(files.second, "influence-factor file path");
    case PileEngine::Ostrel:
        if (!r.integer(files.outputMode, "output mode"))
            return false;
        return files.outputMode != 2 || r.path(files.listing, "listing path");
    case PileEngine::Corvex:
        if (!r.integer(files.outputMode, "output mode"))
            return false;
        if (files.outputMode == 2) {
            if (!r.path(files.listing, "listing path") || !r.path(files.second, "displacement file path") ||
                !r.path(files.third, "moment file path"))
                return false;
        } else if (!r.skip("unused line")) {
            return false;
        }
        return r.integer(files.traceLevel, "trace level");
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
bool refuse_existing(const std::filesystem::path& path, std::ostream& console) {
    std::error_code ec;
    if (!path.empty() && std::filesystem::exists(path, ec)) {
        console << "Le fichier de sortie existe deja : " << path.string() << "\n";
        return true;
    }
    return false;
}

// An output that is one of the run's inputs (the deck, the parameter file): writing it would
// destroy the data, whatever the engine's rule for existing outputs.
bool refuse_input(const std::filesystem::path& path, const EngineFiles& files, const std::filesystem::path& folder,
                  std::ostream& console) {
    if (path.empty())
        return false;
    if (platform::IsSameFile(path, files.deck) || platform::IsSameFile(path, folder / kParameterFileName)) {
        console << "Le fichier de sortie est un fichier d entree : " << path.string() << "\n";
        return true;
    }
    return false;
}

// Two outputs under one name (or one file): the one written last would replace the other, a
// listing and the reason it gives lost.
bool refuse_named_twice(const EngineFiles& files, std::ostream& console) {
    const std::filesystem::path* outputs[] = {&files.listing, &files.second, &files.third};
    for (std::size_t i = 0; i < std::size(outputs); ++i)
        for (std::size_t j = i + 1; j < std::size(outputs); ++j)
            if (platform::IsSameFileOrPath(*outputs[i], *outputs[j])) {
                console << "Le fichier de sortie est nomme deux fois : " << outputs[j]->string() << "\n";
                return true;
            }
    return false;
}

}  // namespace

int run_pile_engine(PileEngine engine, const std::filesystem::path& folder, std::ostream& console,
                    std::ostream& printer) {
    EngineFiles files;
    std::string error;
    if (!read_parameter_file(folder, engine, files, error)) {
        console << error << "\n";
        return kExitStopped;
    }
    const bool mode2 = files.outputMode == 2;
    if (mode2 || engine == PileEngine::Nembra) {
        for (const std::filesystem::path* out : {&files.listing, &files.second, &files.third}) {
            if (refuse_input(*out, files, folder, console))
                return kExitStopped;
        }
        if (refuse_named_twice(files, console))
            return kExitStopped;
    }
    if (engine == PileEngine::Nembra && (refuse_existing(files.listing, console) || refuse_existing(files.second, console)))
        return kExitStopped;
    if (engine == PileEngine::Ostrel && mode2 && refuse_existing(files.listing, console))
        return kExitStopped;

    EngineOutput listing(mode2 ? files.listing : std::filesystem::path());
    EngineOutput second(files.second);
    EngineOutput third(files.third);
    int status = kExitSuccess;
    std::optional<io::RecordSource> deck = io::RecordSource::FromFile(files.deck.string(), error);
    if (!deck) {
        const std::string message = "Fichier de donnees illisible : " + error;
        listing.sink().Put(" *** " + message);
        console << message << "\n";
        status = kExitStopped;
    } else {
        switch (engine) {
        case PileEngine::Nembra:
            status = pile_settlement_main(*deck, listing.sink(), second.sink());
            break;
        case PileEngine::Corvex:
            status = bending_piles_main(*deck, listing.sink(), mode2 ? &second.sink() : nullptr,
                                        mode2 ? &third.sink() : nullptr, files.traceLevel);
            break;
        case PileEngine::Ostrel:
            status = pile_group_cap_main(*deck, listing.sink());
            break;
        }
    }

    // A number that is not finite in an output (single precision overflowed by values that each
    // fit it, a division by zero) is no result: the listing ends with the reason and the run fails,
    // whatever it computed before.
    const bool french = engine != PileEngine::Ostrel;
    const struct {
        EngineOutput* output;
        const char* french;
        const char* english;
    } written[] = {{&listing, "le listing", "THE LISTING"},
                   {&second, engine == PileEngine::Nembra ? "le fichier des coefficients d influence" : "le fichier des deplacements",
                    "THE SECOND OUTPUT"},
                   {&third, "le fichier des moments", "THE THIRD OUTPUT"}};
    for (const auto& w : written) {
        const io::RecordSink& sink = w.output->sink();
        if (sink.NonFiniteCount() == 0)
            continue;
        const std::string line = std::to_string(sink.FirstNonFiniteRecord());
        const std::string message =
            french ? std::string("Resultat non fini (infini ou indetermine) dans ") + w.french + ", ligne " + line +
                         " : les donnees menent le calcul hors de la precision de la machine, aucun resultat n est "
                         "utilisable"
                   : std::string("NON-FINITE RESULT (INFINITE OR NAN) IN ") + w.english + " AT LINE " + line +
                         ": THE DATA TAKE THE COMPUTATION BEYOND THE MACHINE'S PRECISION, NO RESULT CAN BE USED";
        listing.sink().Put(std::string(french ? " *** " : "     *** ") + message);
        console << message << "\n";
        status = kExitStopped;
        break;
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
        if (failed == &listing)
            console << "Ecriture du listing impossible : " << commitError << "\n";
        else
            console << "Ecriture du fichier de resultats impossible : " << commitError << "\n";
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
