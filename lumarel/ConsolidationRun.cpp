#include "lumarel/ConsolidationRun.h"

#include "engines/lumarel/FileErrors.h"
#include "engines/lumarel/LumarelEngine.h"
#include "lumarel/LumarelHelpers.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/ReadFile.h"
#include "platform/core/RunFolder.h"
#include "platform/core/SystemErrors.h"
#include "platform/core/NumberText.h"
#include "platform/core/Paths.h"
#include "platform/core/Process.h"
#include "platform/core/TextFile.h"
#include "platform/core/CheckedFormat.h"
#include "platform/core/UserMessages.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <optional>

namespace lumarel {

namespace {

// "le module de calcul n'a pas écrit le fichier de résultats %s".
constexpr int kResultsNotWrittenText = 52302;
// "Le calcul n'a pas été lancé.", "Aucun résultat n'est affiché."
constexpr int kRunNotStartedText = 52211;
constexpr int kNoResultShownText = 52218;

std::string Encoded(const std::string& utf8) { return platform::EncodeText(utf8, platform::TextEncoding::Windows1252); }

std::string ListingPath(const std::string& kztPath) { return StudySibling(kztPath, ".res"); }

// A run that failed: why, then the listing when this run wrote one.
std::string EngineFailure(const std::string& why, const std::string& listing) {
    std::string message = "Le calcul de tassement a échoué : " + why + ".";
    if (!listing.empty()) message += "\nVoir le listing " + listing + ".";
    return message;
}

// What a path is before a run, to tell afterwards whether the run wrote it: every write of the
// engine replaces the file (a new inode), so a regular file that was not there before, or
// another file than before, is this run's.
struct FileIdentity {
    bool regular = false;
    dev_t device = 0;
    ino_t inode = 0;
};
FileIdentity IdentityOf(const std::string& path) {
    struct stat info {};
    FileIdentity id;
    if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) id = {true, info.st_dev, info.st_ino};
    return id;
}
bool WrittenSince(const std::string& path, const FileIdentity& before) {
    const FileIdentity after = IdentityOf(path);
    return after.regular && (!before.regular || after.device != before.device || after.inode != before.inode);
}

// The files of `paths` that this run did not write and that an earlier run left, said as the
// console run says its outputs that were not written (text 42203); empty when there are none.
std::string EarlierRunFiles(const std::vector<std::pair<std::string, FileIdentity>>& paths) {
    std::string list;
    for (const auto& [path, before] : paths)
        if (!WrittenSince(path, before) && IdentityOf(path).regular) list += "\n" + path;
    return list.empty() ? std::string() : "\n" + platform::FormatChecked(platform::LookUpMessageText(42203), list);
}

// The engine's own words on its error stream: its last lines, as a program writes them.
std::string EngineReason(const std::filesystem::path& errorFile) {
    std::string text;
    if (!platform::ReadFileBytes(errorFile, text, nullptr, 1 << 16)) return {};
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    return text;
}

// At the end of a run: its parameter file goes to the work folder, where the last run's stays (the
// engine has read it by then), and the run's folder goes with whatever it holds.
struct RunFolderCleanup {
    platform::RunFolder& runFolder;
    std::filesystem::path workFolder;
    ~RunFolderCleanup() {
        std::error_code error;
        std::filesystem::rename(runFolder.Path() / kParameterFile, workFolder / kParameterFile, error);
        runFolder.Remove();
    }
};

}  // namespace

std::string RunOutputThatIsTheStudy(const std::string& studyPath) {
    for (const char* extension : {".kzt", ".res", ".out"}) {
        const std::string output = StudySibling(studyPath, extension);
        if (platform::IsSameFile(output, studyPath)) return output;
    }
    return {};
}

std::string RunOverStudyRefusal(const std::string& studyPath) {
    const std::string output = RunOutputThatIsTheStudy(studyPath);
    if (output.empty()) return {};
    if (output == studyPath)
        return "Le fichier " + output +
               " que le calcul écrirait est l'étude elle-même : le calcul n'a pas été lancé.\n"
               "Enregistrez l'étude sous un nom d'extension .qvd.";
    return "Le fichier " + output + " que le calcul écrirait est un lien vers l'étude " + studyPath +
           " (un autre nom du même fichier) : le calcul n'a pas été lancé.\n"
           "Supprimez ou renommez " + output + ", puis relancez le calcul.";
}

EngineOutcome ProcessConsolidationEngine::Run(const std::string& studyKztPath, const std::string& inputText, bool) {
    EngineOutcome outcome;
    // The engine runs in its own folder: a name relative to this program's folder would name
    // another file there (or none), and its outputs would land there.
    const std::string kztPath = platform::FullPath(studyKztPath).string();
    int errorNumber = 0;
    if (!platform::WriteFileAtomically(kztPath, Encoded(inputText), nullptr, platform::LinkRule::Replace,
                                       &errorNumber)) {
        // Nothing was started: the engine reads nothing else.
        outcome.message = "Impossible d'écrire le fichier de données " + kztPath + " : " +
                          WriteFailureReason(kztPath, errorNumber) + ".\n" +
                          platform::LookUpMessageText(kRunNotStartedText);
        return outcome;
    }
    if (engine_.empty()) {
        outcome.message = "Le module de calcul est introuvable. Réinstallez Lumarel.";
        return outcome;
    }
    // Each run works in a folder of its own inside the work folder: two studies run at once (two
    // windows) would otherwise read each other's parameter file and error stream.
    // The folders of runs whose window was killed go first (never a running window's).
    platform::RunFolder folder;
    int runFolderError = 0;
    if (workFolder_.empty() || !folder.Make(workFolder_, &runFolderError)) {
        outcome.message = platform::FormatChecked(
            platform::LookUpMessageText(kWorkFolderRefusedText), workFolder_.string(),
            workFolder_.empty() ? std::string("aucun dossier de travail")
                                : platform::WhyNoRunFolder(runFolderError, "fr"));
        return outcome;
    }
    const std::filesystem::path runFolder = folder.Path();
    const RunFolderCleanup cleanup{folder, workFolder_};
    const std::filesystem::path parameters = runFolder / kParameterFile;
    if (!platform::WriteFileAtomically(parameters, kztPath + "\r\n", nullptr, platform::LinkRule::Replace,
                                       &errorNumber)) {
        outcome.message = "Impossible d'écrire le fichier " + parameters.string() + " : " +
                          WriteFailureReason(parameters, errorNumber) + ".\nLe calcul n'a pas été lancé.";
        return outcome;
    }
    // An .out left by an earlier run must not pass for this run's results.
    const std::string outPath = StudySibling(kztPath, ".out");
    const std::string listing = ListingPath(kztPath);
    // (A FIFO or a device under that name is no result and stays.)
    platform::RemoveOutputFile(outPath);
    // The outputs as they are before the engine runs: afterwards, those it did not write and that an
    // earlier run left (a write-protected one stays) are named as not this run's.
    const std::vector<std::pair<std::string, FileIdentity>> outputsBefore = {{listing, IdentityOf(listing)},
                                                                             {outPath, IdentityOf(outPath)}};

    platform::ProcessRequest request;
    request.program = engine_;
    request.workingDirectory = runFolder;
    // The engine says why it failed on its error stream: kept for the message.
    const std::filesystem::path errors = runFolder / "lumarel.err";
    request.standardError = errors;
    const platform::ProcessResult result = platform::CurrentProcessRunner().Run(request);
    // The engine's console message ends by pointing at its listing, which the message below names
    // when this run wrote it.
    std::string reason = EngineReason(errors);
    if (const std::string pointer = " (voir " + listing + ")";
        reason.size() >= pointer.size() && reason.compare(reason.size() - pointer.size(), pointer.size(), pointer) == 0)
        reason.erase(reason.size() - pointer.size());
    if (result.status == platform::ProcessResult::Status::FailedToStart &&
        result.errorNumber == platform::kNotARegularFileError) {
        outcome.message = "Impossible d'écrire le fichier " + errors.string() + " : " +
                          WriteFailureReason(errors, result.errorNumber) + ".\nLe calcul n'a pas été lancé.";
        return outcome;
    }
    if (result.status == platform::ProcessResult::Status::FailedToStart) {
        outcome.message = "Le module de calcul est introuvable. Réinstallez Lumarel.";
        return outcome;
    }
    const std::string writtenListing = WrittenSince(listing, outputsBefore[0].second) ? listing : std::string();
    outcome.listing = writtenListing;
    if (!result.ExitedWithZero()) {
        std::string why = result.status == platform::ProcessResult::Status::Exited
                              ? platform::StringPrintf("le module de calcul s'est terminé avec le code %d",
                                                       result.exitCode)
                              : std::string("le module de calcul s'est arrêté anormalement");
        if (!reason.empty()) why += " :\n" + reason;
        outcome.message = EngineFailure(why, writtenListing) + EarlierRunFiles(outputsBefore);
        return outcome;
    }
    // Numbers are read only from the results file this run wrote: an earlier run's left under its
    // name (one the engine could not replace) would pass for this study's.
    if (IdentityOf(outPath).regular && !WrittenSince(outPath, outputsBefore[1].second)) {
        outcome.message = EngineFailure(platform::FormatChecked(platform::LookUpMessageText(kResultsNotWrittenText), outPath),
                                        writtenListing) +
                          EarlierRunFiles(outputsBefore);
        return outcome;
    }
    if (!platform::ReadFileBytes(outPath, outcome.results, nullptr, std::size_t(1) << 24)) {
        outcome.message = EngineFailure("le fichier de résultats " + outPath + " est illisible (" +
                                            ReadFailureReason(outPath) + ")",
                                        writtenListing) +
                          EarlierRunFiles(outputsBefore);
        return outcome;
    }
    outcome.resultsFile = outPath;
    outcome.ok = true;
    return outcome;
}

EngineOutcome InProcessConsolidationEngine::Run(const std::string& kztPath, const std::string& inputText,
                                                bool keepFiles) {
    EngineOutcome outcome;
    // The engine reads its input as bytes: the same bytes as the file the process path writes.
    const std::string input = Encoded(inputText);
    const EngineRun run = RunConsolidation(input);
    const bool ok = run.status == kSuccess;
    std::string writtenListing;
    if (keepFiles || !ok) {
        const std::string listing = ListingPath(kztPath), out = StudySibling(kztPath, ".out");
        const std::string targets[] = {kztPath, listing, out};
        const std::string_view contents[] = {input, run.listing, run.results};
        platform::AtomicFileWriter writers[3];
        std::vector<platform::AtomicFileWriter*> open;
        for (int i = 0; i < 3; ++i) {
            open.push_back(&writers[i]);
            if (!writers[i].Open(targets[i], platform::LinkRule::Replace) || !writers[i].Write(contents[i])) break;
        }
        std::vector<std::pair<std::string, FileIdentity>> before;
        for (const std::string& target : targets) before.emplace_back(target, IdentityOf(target));
        std::size_t failed = 0;
        if (!platform::CommitFilesAtomically(open, nullptr, &failed)) {
            const std::size_t i = std::min<std::size_t>(failed, 2);
            // The library computed, but what it computed went nowhere: no result of it is shown.
            outcome.message = "Impossible d'écrire le fichier " + targets[i] + " : " +
                              WriteFailureReason(targets[i], writers[i].ErrorNumber()) + ".\n" +
                              platform::LookUpMessageText(kNoResultShownText) + EarlierRunFiles(before);
            return outcome;
        }
        writtenListing = listing;
        outcome.resultsFile = out;
    }
    outcome.listing = writtenListing;
    if (!ok) {
        outcome.message = EngineFailure(run.error.empty() ? "erreur du module de calcul" : run.error, writtenListing);
        return outcome;
    }
    outcome.results = run.results;
    outcome.ok = true;
    return outcome;
}

double SettlementTimeAt(int k) { return k < 99 ? std::pow(1.25, k) : 3.1536e9; }

int TruncateLoadHistory(LumarelStudy& study, double t) {
    const int n = static_cast<int>(study.cas.size());
    if (n == 0) return 0;
    double acc = 0.0;  // s: time taken by the cases kept whole
    int written = 1;
    for (int i = 0; i + 1 < n; ++i) {
        CCasCharge& c = *study.cas[std::size_t(i)];
        const int periods = c.GetPeriodCount();
        if (periods == 0 || (periods == 1 && c.GetPeriod(0) == 0.0)) {
            ++written;
            continue;
        }
        const double last = c.GetPeriod(periods - 1);
        const int unit = c.GetPeriodUnit(periods - 1);
        const double end = acc + CCasCharge::ConvertToSeconds(last, unit);
        c.SetPeriodCount(1);
        if (end >= t) {
            c.SetPeriod(0, t - acc, CCasCharge::kSeconds);
            return written;
        }
        c.SetPeriod(0, last, unit);
        acc = end;
        ++written;
    }
    // The last case runs from acc: its one period ends at the instant t.
    CCasCharge& lastCase = *study.cas.back();
    lastCase.SetPeriodCount(1);
    lastCase.SetPeriod(0, t - acc, CCasCharge::kSeconds);
    return written;
}

void EvaluateTrapezoidalFills(LumarelStudy& study) {
    CCasChargeRemblaiTrapeze* first = nullptr;
    for (auto& c : study.cas) {
        if (c->GetKindIndex() != 5) continue;
        auto& fill = static_cast<CCasChargeRemblaiTrapeze&>(*c);
        fill.ComputeStresses(study.sousCouches, study.sols, study.site);
        if (!first) {
            first = &fill;
            continue;
        }
        CCasChargeRemblaiTrapeze::Trapezoid common;
        if (!CCasChargeRemblaiTrapeze::IntersectTrapezoids(*first, fill, common)) continue;
        // The common part is already loaded by the first fill: only the rest adds stress.
        CCasChargeRemblaiTrapeze overlap;
        overlap.SetShape(common);
        overlap.SetCalculationAbscissa(fill.GetCalculationAbscissa());
        overlap.ComputeStresses(study.sousCouches, study.sols, study.site);
        for (int k = 0; k < overlap.GetRowCount() && k < CCasCharge::kMaxRows; ++k)
            fill.SubtractIncrease(k, overlap.GetRowIncrease(k));
    }
}

namespace {

class Series {
public:
    // `keptRun`: the run (from 1) whose files stay beside the study.
    Series(const std::string& kztPath, ConsolidationEngine& engine, RunProgress* progress, int keptRun)
        : kztPath_(kztPath), engine_(engine), progress_(progress), keptRun_(keptRun) {}
    ~Series() {
        if (shown_) progress_->Hide();
    }

    void ShowProgress(int range) {
        if (!progress_) return;
        progress_->Show(range);
        shown_ = true;
    }
    void Step() {
        if (shown_) progress_->Step();
    }

    // One engine run on the first `cases` cases of `study`; false with the message on failure.
    bool Run(const LumarelStudy& study, int cases, CResultatsTassement& into) {
        const bool keep = ++runs_ == keptRun_;
        const EngineOutcome outcome = engine_.Run(kztPath_, study.WriteEngineInput(cases), keep);
        if (!outcome.ok) {
            message_ = outcome.message;
            return false;
        }
        platform::LineReader reader;
        reader.OpenBytes(outcome.results, platform::TextEncoding::Windows1252);
        into.Clear();
        std::string why;
        if (!into.ReadResultFile(reader, &why)) {
            message_ = outcome.resultsFile.empty()
                           ? "Les résultats du calcul sont illisibles (" + why + ")."
                           : "Le fichier de résultats " + outcome.resultsFile + " est illisible (" + why + ").";
            if (!outcome.listing.empty()) message_ += "\nVoir le listing " + outcome.listing + ".";
            return false;
        }
        return true;
    }
    int Runs() const { return runs_; }
    const std::string& Message() const { return message_; }

private:
    std::string kztPath_;
    ConsolidationEngine& engine_;
    RunProgress* progress_;
    int keptRun_;
    int runs_ = 0;
    bool shown_ = false;
    std::string message_;
};

// The settlement since the start of the first case at the end of the last written case's only
// period. A period of 1e-4 s or less gets no time row from the engine: the settlement is then
// the one reached when that case began.
double CurveValue(const CResultatsTassement& r, int writtenCases) {
    const int last = std::min(writtenCases, r.m_nCases) - 1;
    if (last < 0) return 0.0;
    const int times = r.m_nTimes[last];
    if (times == 0 || CaseHasNoTimeRows(times, r.m_dTimes[last][0])) return SettlementReachedBefore(r, last);
    return r.m_dTimeRows[last][0][CResultatsTassement::kCumulatedSettlement];
}

void SetAbscissa(LumarelStudy& study, double x) {
    for (auto& c : study.cas) c->SetCalculationAbscissa(x);
    EvaluateTrapezoidalFills(study);
}

}  // namespace

RunOutcome RunConsolidationStudy(const LumarelStudy& study, const std::string& kztPath, ConsolidationEngine& engine,
                                 RunProgress* progress) {
    RunOutcome outcome;
    ConsolidationResults& r = outcome.results;
    const bool timeSeries = study.optionTempsTassement;
    const int allCases = static_cast<int>(study.cas.size());
    const CCasChargeRemblaiTrapeze* trapezoid = FirstTrapezoidalFill(study.cas);

    if (!trapezoid) {
        // The files left beside the study are those of the study itself, not of a truncated history.
        Series series(kztPath, engine, progress, 1);
        LumarelStudy work = study;
        if (!series.Run(work, allCases, r.engine)) {
            outcome.message = series.Message();
            r.engineRuns = series.Runs();
            return outcome;
        }
        if (timeSeries) {
            const CResultatsTassement full = r.engine;
            r.curveCount = 1;
            series.ShowProgress(kCurvePoints);
            for (int k = 0; k < kCurvePoints; ++k) {
                work = study;
                const int written = TruncateLoadHistory(work, SettlementTimeAt(k));
                if (!series.Run(work, written, r.engine)) {
                    outcome.message = series.Message();
                    r.engineRuns = series.Runs();
                    return outcome;
                }
                r.curves[0][std::size_t(k)] = CurveValue(r.engine, written);
                series.Step();
            }
            r.engine = full;
        }
        r.page = r.engine;
        r.engineRuns = series.Runs();
        outcome.ok = true;
        return outcome;
    }

    const int n = trapezoid->GetAbscissaCount();
    for (int j = 0; j < n; ++j) r.abscissae.push_back(trapezoid->GetAbscissa(j));
    const double x1 = trapezoid->m_dCourbeDe, x2 = trapezoid->m_dCourbeA;
    const bool profile = x1 < x2;
    // The files left beside the study are those of its last calculation abscissa.
    Series series(kztPath, engine, progress, n);
    auto fail = [&]() {
        outcome.message = series.Message();
        r.engineRuns = series.Runs();
        return outcome;
    };
    LumarelStudy work = study;
    for (int j = 0; j < n; ++j) {
        SetAbscissa(work, r.abscissae[std::size_t(j)]);
        if (!series.Run(work, allCases, r.engine)) return fail();
        r.byAbscissa.push_back(r.engine);
    }
    series.ShowProgress(timeSeries ? kCurvePoints * (n + 1) : kCurvePoints);
    r.profileFrom = x1;
    r.profileTo = x2;
    if (profile) {
        for (int k = 0; k < kProfilePoints; ++k) {
            series.Step();
            SetAbscissa(work, x1 + k * (x2 - x1) / (kProfilePoints - 1));
            if (!series.Run(work, allCases, r.engine)) return fail();
            r.profile[std::size_t(k)] = CombinedFinalSettlement(r.engine);
        }
    }
    if (timeSeries) {
        r.curveCount = std::min(n, 3);
        for (int k = 0; k < kCurvePoints; ++k) {
            LumarelStudy truncated = study;
            const int written = TruncateLoadHistory(truncated, SettlementTimeAt(k));
            for (int j = 0; j < n; ++j) {
                SetAbscissa(truncated, r.abscissae[std::size_t(j)]);
                if (!series.Run(truncated, written, r.engine)) return fail();
                r.curves[std::size_t(j)][std::size_t(k)] = CurveValue(r.engine, written);
                series.Step();
            }
        }
    }
    r.profileShown = true;
    r.engineRuns = series.Runs();
    outcome.ok = true;
    return outcome;
}

}  // namespace lumarel
