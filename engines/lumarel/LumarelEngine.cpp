#include "engines/lumarel/LumarelEngine.h"

#include "engines/io/FileReasons.h"
#include "engines/io/FormattedInput.h"
#include "engines/io/ListDirected.h"
#include "engines/io/RecordSource.h"
#include "engines/io/VisibleText.h"
#include "engines/lumarel/FileErrors.h"
#include "engines/lumarel/FinalSettlement.h"
#include "engines/lumarel/InputReader.h"
#include "engines/lumarel/Listing.h"
#include "engines/lumarel/LoadCodes.h"
#include "engines/lumarel/SoilColumn.h"
#include "engines/lumarel/TimeSolution.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/ReadFile.h"
#include "platform/core/Paths.h"
#include "platform/core/TextFile.h"

#include <cmath>
#include <limits>
#include <vector>

namespace lumarel {

using engines::io::WriteList;

namespace {

// The result file holds its reals in single precision, as the consolidation program reads them; a
// value beyond it is infinite there (and the run fails on it).
float Single(double value) {
    if (engines::io::FitsSinglePrecision(value) || std::isnan(value)) return static_cast<float>(value);
    return value > 0.0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
}

// A case whose only period lasts 1e-4 s or less asks for its final settlement alone: no time is
// computed and no time row written. A first period that short followed by others still gives a row
// per requested time, which the consolidation program reads for every time but a single 0.
bool FinalOnly(const LoadCase& loadCase) { return loadCase.times.size() == 1 && loadCase.times[0] <= 1e-4; }

std::string TimeFailure(const TimeSolution& time) {
    switch (time.status) {
    case TimeStatus::TooManySteps:
        return "*** ERREUR *** PLUS DE " + std::to_string(kMaxTimeSteps) + " PAS DE TEMPS DANS LE CAS";
    case TimeStatus::ZeroPermeability:
        return ValueMessage("*** ERREUR *** CV OU INDICE DE COMPRESSION NUL, SOUS-COUCHE =", time.subLayer);
    case TimeStatus::InvalidState:
        return ValueMessage("*** ERREUR *** CONTRAINTE OU INDICE DES VIDES INVALIDE EN COURS DE CALCUL, SOUS-COUCHE =",
                            time.subLayer);
    case TimeStatus::Ok:
        break;
    }
    return {};
}

class Run {
public:
    EngineRun Compute(const std::string& inputText);

private:
    void Fail(int status, const std::string& message) {
        listing_.Message(message);
        listing_.Message("VERIFIER LES DONNEES");
        if (result_.error.empty()) result_.error = message;
        result_.status = status;
    }
    bool ComputeCase(int number, const LoadCase& loadCase, SoilColumn& column, const std::vector<int>& listed);

    Listing listing_;
    engines::io::TextBuffer out_;
    EngineRun result_;
    std::vector<SettlementRow> rows_;  // every row of every case
    double cumulatedTime_ = 0.0, cumulatedSettlement_ = 0.0;
};

bool Run::ComputeCase(int number, const LoadCase& loadCase, SoilColumn& column, const std::vector<int>& listed) {
    listing_.CaseHeading(number, loadCase);
    const StressChange change = ApplyLoadCase(column, loadCase);
    switch (loadCase.code) {
    case 2: listing_.WaterTableCase(loadCase, change); break;
    case 3:
    case 4:
    case 5: listing_.FillCase(loadCase, change); break;
    default: listing_.SpecifiedStressCase(loadCase, column); break;
    }
    WriteList(out_, {static_cast<int>(loadCase.times.size())});
    for (double t : loadCase.times) WriteList(out_, {Single(t)});

    const FinalSettlementResult final = ComputeFinalSettlement(column);
    if (!final.valid) {
        Fail(kComputationError,
             ValueMessage("*** ERREUR *** CONTRAINTE EFFECTIVE NULLE OU NEGATIVE, SOUS-COUCHE =", final.badSubLayer));
        return false;
    }
    listing_.FinalSettlement(column, final);
    for (std::size_t k = 0; k < column.subLayers.size(); ++k) {
        const SubLayerState& s = column.subLayers[k];
        WriteList(out_, {Single(s.thickness), Single(s.p0), Single(s.pp), Single(s.pf), Single(final.settlements[k])});
    }
    WriteList(out_, {Single(final.total)});
    if (FinalOnly(loadCase)) return true;

    const double groundAtStart = column.groundSurface;
    const TimeSolution time = SolveSettlementAgainstTime(column, loadCase.times, listed);
    listing_.ListedStates(listed, time.listed);
    if (time.status != TimeStatus::Ok) {
        Fail(kComputationError, TimeFailure(time));
        return false;
    }
    std::vector<SettlementRow> rows;
    for (const TimeRow& r : time.rows)
        rows.push_back({r.time, r.settlement, cumulatedTime_ + r.time, cumulatedSettlement_ + r.settlement,
                        groundAtStart - r.settlement});
    listing_.SettlementRows(rows);
    for (const SettlementRow& r : rows)
        WriteList(out_, {Single(r.time), Single(r.settlement), Single(r.cumulatedTime), Single(r.cumulatedSettlement),
                         Single(r.groundSurface)});
    if (!rows.empty()) {
        cumulatedTime_ = rows.back().cumulatedTime;
        cumulatedSettlement_ = rows.back().cumulatedSettlement;
    }
    rows_.insert(rows_.end(), rows.begin(), rows.end());
    return true;
}

EngineRun Run::Compute(const std::string& inputText) {
    engines::io::RecordSource source(inputText);
    const InputReport report = ReadConsolidationInput(source);
    listing_.Banner();
    listing_.Echo(report);
    if (!report.Ok()) {
        for (const std::string& error : report.errors) listing_.Message(error);
        if (report.errors.empty()) listing_.Message("*** ERREUR *** DONNEES INCOMPLETES");
        result_.status = kInputError;
        result_.error = report.errors.empty() ? "*** ERREUR *** DONNEES INCOMPLETES" : report.errors.front();
        listing_.Message("EXECUTION ARRETEE : DONNEES INCORRECTES");
        listing_.End();
        result_.listing = listing_.Text();
        return result_;  // the result file stays empty
    }
    const ConsolidationInput& input = report.input;
    SoilColumn column(input);
    listing_.InitialStresses(column);
    listing_.CaseCount(static_cast<int>(input.cases.size()));
    WriteList(out_, {input.subLayerCount});
    WriteList(out_, {static_cast<int>(input.cases.size())});
    bool computed = true;
    for (std::size_t i = 0; i < input.cases.size() && computed; ++i)
        computed = ComputeCase(static_cast<int>(i) + 1, input.cases[i], column, input.listedSubLayers);
    if (computed) {
        listing_.Summary(rows_);
        if (report.HasCaseErrors()) {
            result_.status = kInputError;
            for (const LoadCase& c : input.cases)
                if (!c.errors.empty() && result_.error.empty()) result_.error = c.errors.front();
            listing_.Message("*** ERREUR *** CAS DE CHARGE INCORRECTS : VOIR CI-DESSUS");
        }
    }
    // A number that is not finite in either output (a result beyond the result file's single
    // precision, an overflow of the computation) is no result: the run fails on it, and the result
    // file, which the consolidation program reads as results, is left empty.
    const std::size_t listingLine = listing_.FirstNonFiniteLine();
    if (out_.NonFiniteCount() > 0 || listingLine > 0) {
        const std::string where = out_.NonFiniteCount() > 0
                                      ? "DANS LE FICHIER DE RESULTATS, LIGNE " + std::to_string(out_.FirstNonFiniteRecord())
                                      : "DANS LE LISTING, LIGNE " + std::to_string(listingLine);
        Fail(kComputationError, "*** ERREUR *** RESULTAT NON FINI (INFINI OU INDETERMINE) " + where +
                                    " : LES DONNEES MENENT LE CALCUL HORS DE LA PRECISION DE LA MACHINE");
        out_.Clear();
    }
    listing_.End();
    result_.listing = listing_.Text();
    result_.results = out_.Text();
    return result_;
}

// A regular file or a symbolic link under `path`: what an earlier run may have left there.
bool IsRegularFileOrLink(const std::string& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
    return !error && (std::filesystem::is_regular_file(status) || std::filesystem::is_symlink(status));
}

}  // namespace

EngineRun RunConsolidation(const std::string& inputText) {
    Run run;
    return run.Compute(inputText);
}

std::string OutputStem(const std::string& inputPath) {
    const std::size_t dot = inputPath.rfind(".kzt");
    return dot == std::string::npos ? inputPath : inputPath.substr(0, dot);
}

FolderRun RunLumarelInFolder(const std::filesystem::path& folder) {
    FolderRun run;
    std::string parameters;
    std::filesystem::path parameterPath = folder / kParameterFile;
    if (!platform::ReadFileBytes(parameterPath, parameters, nullptr, 1 << 16)) {
        const std::string why = ReadFailureReason(parameterPath);
        if (!platform::ReadFileBytes(folder / kParameterFileUpperCase, parameters, nullptr, 1 << 16)) {
            run.status = kFileError;
            run.message = "Erreur : fichier de parametres " + parameterPath.string() + " illisible : " + why;
            return run;
        }
        parameterPath = folder / kParameterFileUpperCase;
    }
    // First line: the input path (its line end, trailing blanks and the end-of-file mark of old
    // editors are not part of it), read as the engines read their records.
    engines::io::RecordSource parameterLines(std::move(parameters));
    if (parameterLines.LinesEndInCrAlone()) {
        run.status = kFileError;
        run.message = "Erreur : fichier de parametres " +
                      engines::io::FileAndReason(parameterPath, engines::io::CrAloneReason(true), true);
        return run;
    }
    std::string_view firstLine;
    parameterLines.Next(firstLine);
    std::string path(firstLine);
    path.resize(platform::EndOfTextBeforeMark(path));  // a mark ending the line, whatever lines follow
    while (!path.empty() && (path.back() == ' ' || path.back() == '\t')) path.pop_back();
    if (path.empty()) {
        run.status = kFileError;
        run.message = "Erreur : le fichier de parametres ne nomme aucun fichier de donnees";
        return run;
    }
    // A file name ends at a NUL for the system: the files read and written would be others.
    if (path.find('\0') != std::string::npos) {
        run.status = kFileError;
        run.message = "Erreur : le fichier de parametres nomme un fichier de donnees dont le nom contient un "
                      "caractere NUL : " + engines::io::VisibleText(path);
        return run;
    }
    const std::string stem = OutputStem(path);
    const std::string listingPath = stem + ".res";
    const std::string resultPath = stem + ".out";
    // An output that is the input itself (or a link to it) would destroy it: nothing is written.
    for (const std::string& output : {listingPath, resultPath}) {
        if (platform::IsSameFile(output, path)) {
            run.status = kFileError;
            run.message = "Erreur : le fichier de sortie " + output +
                          " est le fichier de donnees lui-meme : rien n'a ete calcule ni ecrit";
            return run;
        }
    }

    std::string input;
    EngineRun engine;
    if (!platform::ReadFileBytes(path, input, nullptr, std::size_t(1) << 26)) {
        engine.status = kFileError;
        engine.error = "Erreur : fichier de donnees " + path + " illisible : " + ReadFailureReason(path);
        Listing listing;
        listing.Banner();
        listing.Message("*** ERREUR *** FICHIER DE DONNEES ILLISIBLE : " + path);
        listing.End();
        engine.listing = listing.Text();
    } else {
        engine = RunConsolidation(input);
    }
    // Both outputs are replaced at every run, the result file emptied when nothing was computed.
    // Each is written on its own: a listing that cannot be written still leaves the numbers, and
    // the message names only what was written. An output that could not be written does not leave
    // the file of an earlier run under its name, as if it were this run's: that file is removed, or,
    // when it cannot be, the message says it is an earlier run's.
    struct Output {
        const std::string& path;
        const std::string& text;
        const char* what;
        const char* earlier;
    };
    const Output outputs[] = {{listingPath, engine.listing, "du listing", "Le listing"},
                              {resultPath, engine.results, "des resultats", "Le fichier de resultats"}};
    std::string message;
    for (const Output& output : outputs) {
        int error = 0;
        const bool before = IsRegularFileOrLink(output.path);
        if (platform::WriteFileAtomically(output.path, output.text, nullptr, platform::LinkRule::Replace, &error))
            continue;
        if (!message.empty()) message += "\n";
        message += std::string("Erreur : ecriture ") + output.what + " " + output.path + " impossible : " +
                   WriteFailureReason(output.path, error);
        if (!before) continue;
        if (platform::RemoveOutputFile(output.path))
            message += std::string("\n") + output.earlier + " d'un calcul precedent sous ce nom a ete supprime";
        else if (IsRegularFileOrLink(output.path))
            message += std::string("\n") + output.earlier + " " + output.path +
                       " present sur le disque est celui d'un calcul precedent, pas de ce calcul";
    }
    if (!message.empty()) {
        run.status = kFileError;
        run.message = message;
        return run;
    }
    run.status = engine.status;
    if (engine.status != kSuccess) run.message = "lumarel.orv : " + engine.error + " (voir " + listingPath + ")";
    return run;
}

}  // namespace lumarel
