#include "corvex/CarDocument.h"


#include <cerrno>
#include <cstring>

#include "corvex/EngineDecks.h"
#include "corvex/NumberFields.h"
#include "corvex/ProblemRecords.h"
#include "corvex/ProgramTexts.h"
#include "corvex/ReaderTexts.h"
#include "corvex/SystemReason.h"
#include "corvex/UnitSystems.h"
#include "corvex/ValidateProblem.h"
#include "engines/io/RecordSource.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/CheckedFormat.h"
#include "platform/core/InputFiles.h"
#include "platform/core/SystemErrors.h"
#include "platform/core/ReadFile.h"
#include "platform/core/NumberText.h"
#include "platform/core/OwnFiles.h"
#include "platform/core/Paths.h"
#include "platform/core/TextEncoding.h"
#include "platform/core/TextFile.h"
#include "platform/core/UserMessages.h"
#include "platform/core/VisibleText.h"

namespace corvex {

namespace {
// The lines of a problem or settings file as its reader takes them (SplitLines, which ends the file at
// the end-of-file mark of old editors): lines of blanks, tabs and such marks after the last one are
// nothing, as to the engines (engines::io::HoldsNothing).
std::vector<std::string> FileLines(std::string_view text)
{
    std::vector<std::string> lines = SplitLines(text);
    while (!lines.empty() && engines::io::HoldsNothing(lines.back()))
        lines.pop_back();
    return lines;
}

void ShowError(const std::string& text)
{
    platform::UserMessage message;
    message.text = text;
    message.icon = platform::MessageIcon::Error;
    platform::CurrentUserMessages().Show(message);
}

// The depth table rebuilt from the stations of a deck of the first versions: one point row per
// station.
void DepthTableFromStations(CorvexProblem& p)
{
    p.DepthTable.Clear();
    const StationArrays& s = p.Stations.Engine;
    for (int i = 0; i < p.Stations.StationCount && i < CTableProfondeur::kCapacity; ++i) {
        const auto k = static_cast<std::size_t>(i);
        p.DepthTable.AppendRow({s.Depth[k], s.Depth[k], s.Y[k], s.Kh[k], s.Pu[k]});
    }
}

}  // namespace

std::string FormatCarFile(const CorvexProblem& p)
{
    const TitleBlock& t = p.Title;
    std::string text = t.Title + "$" + t.Comment1 + "$" + t.Comment2 + "$" + t.Reference + "$" + t.FigureNumber + "$";
    platform::AppendPrintf(text, "%d$%s$", p.ProblemMode, kProgramVersion);
    if (p.ProblemMode == kModeCorvex) {
        text += "\n";
        text += kDepthSectionMarker;
        text += "\n";
        for (const DepthRow& r : p.DepthTable.Rows())
            platform::AppendPrintf(text, "%f %f %f %f %f\n", r.DepthFrom, r.DepthTo, r.SoilDisplacement,
                                   r.ReactionModulus, r.UltimatePressure);
    }
    return text;
}

bool ParseDocumentHeader(std::string_view line, CorvexProblem& p, std::string* why)
{
    std::string* fields[5] = {&p.Title.Title, &p.Title.Comment1, &p.Title.Comment2, &p.Title.Reference,
                              &p.Title.FigureNumber};
    std::size_t start = 0;
    for (int f = 0; f < 7; ++f) {
        const std::size_t dollar = line.find('$', start);
        if (dollar == std::string_view::npos)
            return f >= 2;
        const std::string_view value = line.substr(start, dollar - start);
        if (f < 5) {
            *fields[f] = std::string(value);
        } else if (f == 5) {
            // The whole field is the mode: "1.9x" is no mode 1.
            if (!platform::ParseInt(value, p.ProblemMode)) {
                if (why != nullptr)
                    *why = Say(kHeaderModeNotWholeText, platform::VisibleText(value));
                return false;
            }
            // A header that ends after the mode carries no version word: a file of the first version.
            if (line.find('$', dollar + 1) == std::string_view::npos)
                p.FileVersion = 0;
        } else {
            if (value.empty() || value == "v1.0")
                p.FileVersion = 0;
            else if (value == "v1.1")
                p.FileVersion = 1;
            else if (value == "v1.2")
                p.FileVersion = 2;
        }
        start = dollar + 1;
    }
    return true;
}

std::string TitleBlockFault(const CorvexProblem& p)
{
    const std::pair<int, const std::string*> fields[5] = {
        {kTitleFieldText, &p.Title.Title},          {kCommentsFieldText, &p.Title.Comment1},
        {kCommentsFieldText, &p.Title.Comment2},    {kReferenceFieldText, &p.Title.Reference},
        {kFigureFieldText, &p.Title.FigureNumber}};
    for (const auto& [name, value] : fields)
        if (value->find_first_of("$\r\n") != std::string::npos)
            return platform::LookUpMessageText(name);
    return {};
}

namespace {

// What makes a header line that ParseDocumentHeader took (two '$' or more, a whole mode) no header
// of a problem; empty when none. ParseDocumentHeader keeps, as the first programs did, the mode
// and the version of the file read before when the line stops short of them, and reads no further
// than the seventh field: a '$' typed in a title-block field (which the first programs did not
// refuse) shifts the fields after it, and the mode would be read from the figure number.
std::string HeaderFault(std::string_view line)
{
    std::vector<std::size_t> dollars;
    for (std::size_t at = line.find('$'); at != std::string_view::npos; at = line.find('$', at + 1))
        dollars.push_back(at);
    const int fields = static_cast<int>(dollars.size());
    if (fields < 6)
        return platform::FormatChecked(platform::LookUpMessageText(kHeaderTooShortText), fields, platform::VisibleText(line));
    // Past the seventh field, or after the last '$', the line holds nothing but blanks.
    const std::size_t end = dollars[std::min<std::size_t>(dollars.size(), 7) - 1] + 1;
    if (line.find_first_not_of(" \t", end) != std::string_view::npos)
        return platform::FormatChecked(platform::LookUpMessageText(kHeaderTextAfterFieldsText),
                                       platform::VisibleText(line.substr(end)), std::min(fields, 7));
    if (fields == 7) {
        const std::string_view version = line.substr(dollars[5] + 1, dollars[6] - dollars[5] - 1);
        if (!version.empty() && version != "v1.0" && version != "v1.1" && version != "v1.2")
            return platform::FormatChecked(platform::LookUpMessageText(kHeaderUnknownVersionText), platform::VisibleText(version));
    }
    return {};
}

}  // namespace

std::string SavedTexts(const CorvexProblem& problem)
{
    // As SaveDocument makes them: the deck first (the bending pile's values turn to the engine's
    // units on a copy), then the .car.
    CorvexProblem saved = problem;
    std::string deck, error;
    const bool deckWritten = FormatDeck(saved, deck, error);
    return FormatCarFile(saved) + '\0' + (deckWritten ? deck : "\1" + error);
}

bool SaveDocument(CorvexProblem& problem, const std::filesystem::path& path)
{
    CorvexProblem saved = problem;
    saved.DocumentPath = path.string();
    saved.DocumentFileName = path.filename().string();
    if (ValidateProblem(saved))
        return false;
    if (const std::string field = TitleBlockFault(saved); !field.empty()) {
        ShowError(Say(kTitleFieldUnsavableText, field));
        return false;
    }
    std::string deck, error;
    if (!FormatDeck(saved, deck, error)) {
        ShowError(error);
        return false;
    }
    std::size_t replacedInCar = 0, replacedInDeck = 0;
    const std::string carBytes = platform::Utf8ToWindows1252(FormatCarFile(saved), '?', &replacedInCar);
    const std::string deckBytes = platform::Utf8ToWindows1252(deck, '?', &replacedInDeck);
    const std::filesystem::path deckPath = DeckPathFor(saved.DocumentPath);
    if (deckPath == path) {
        ShowError(Say(kNotCarExtensionText, path.string()));
        return false;
    }
    // A deck that is the problem file under another name (a link, a second name of the same
    // file) would take the problem's place: refused before anything is written.
    if (platform::IsSameFile(deckPath, path)) {
        ShowError(Say(kDeckIsProblemText, deckPath.string(), path.string()));
        return false;
    }
    const platform::FileToWrite files[] = {{path, carBytes}, {deckPath, deckBytes}};
    std::size_t failed = 0;
    int errorNumber = 0;
    if (!platform::WriteFilesAtomically(files, &error, platform::LinkRule::Replace, &failed, &errorNumber)) {
        const std::filesystem::path& which = failed < 2 ? files[failed].target : path;
        ShowError(Say(kSaveFailedText, which.string(), SystemReason(errorNumber)));
        return false;
    }
    // The file on disk is now of this version: a run must not take it for a first-version file
    // (whose header a run rewrites) and drop its depth table.
    saved.FileVersion = 2;
    problem = std::move(saved);
    // The files are 8-bit: what Windows-1252 cannot hold was written as '?', and the engineer
    // must know before the title block prints so.
    if (replacedInCar > 0) {
        platform::UserMessage message;
        message.text = Say(kCharactersReplacedText, static_cast<long long>(replacedInCar));
        message.icon = platform::MessageIcon::Warning;
        platform::CurrentUserMessages().Show(message);
    }
    (void)replacedInDeck;  // the deck repeats the title of the .car: counted once
    return true;
}

bool ReadDepthSection(const std::vector<std::string>& lines, const std::string& fileName, CorvexProblem& p,
                      std::string& error)
{
    // A file of this version holds its table after the marker: a second line that is something else
    // would have its rows left unread, the table made again from the stations of the deck.
    if (p.FileVersion == 2 && lines.size() >= 2 && lines[1] != kDepthSectionMarker &&
        lines[1].find_first_not_of(" \t") != std::string::npos) {
        error = platform::FormatChecked(platform::LookUpMessageText(kMissingDepthSectionText), fileName, platform::VisibleText(lines[1]));
        return false;
    }
    if (p.FileVersion != 2 || lines.size() < 2 || lines[1] != kDepthSectionMarker) {
        DepthTableFromStations(p);
        return true;
    }
    for (std::size_t i = 2; i < lines.size() && (lines[i].empty() || lines[i][0] != '#'); ++i) {
        if (lines[i].find_first_not_of(" \t") == std::string::npos)
            continue;
        float v[5] = {};
        if (!ScanNumbers(lines[i], v, 5)) {
            error = Say(kDepthRowUnreadableText, fileName, static_cast<long long>(i + 1), platform::VisibleText(lines[i]));
            return false;
        }
        if (!p.DepthTable.AppendRow({v[0], v[1], v[2], v[3], v[4]})) {
            error = Say(kTooManyDepthRowsText, fileName, CTableProfondeur::kCapacity);
            return false;
        }
    }
    return true;
}

OpenOutcome OpenDocument(CorvexProblem& problem, const std::filesystem::path& path,
                         const std::vector<std::filesystem::path>& unitsFiles)
{
    std::string bytes, error;
    int errorNumber = 0;
    if (!platform::ReadFileBytes(path, bytes, &error, std::size_t(64) << 20, &errorNumber)) {
        ShowError(Say(kFileNotOpenedText, path.string(), SystemReason(errorNumber)));
        return OpenOutcome::Refused;
    }
    if (platform::LinesEndInCrAlone(bytes)) {
        ShowError(path.string() + "\n" + platform::CrAloneDocumentMessage());
        return OpenOutcome::Refused;
    }
    const std::vector<std::string> lines = FileLines(platform::Windows1252ToUtf8(bytes));
    CorvexProblem read = problem;
    read.ResetForNewDocument();
    read.DocumentPath = path.string();
    read.DocumentFileName = path.filename().string();
    std::string why;
    const bool header = !lines.empty() && ParseDocumentHeader(lines[0], read, &why);
    if (header)
        why = HeaderFault(lines[0]);
    if (header && why.empty() && (read.ProblemMode < kModeCorvex || read.ProblemMode > kModeOstrel))
        why = Say(kHeaderModeOutOfRangeText, read.ProblemMode, kModeCorvex, kModeOstrel);
    if (!header || !why.empty()) {
        ShowError(why.empty() ? Say(kNotAProblemText, path.string()) : Say(kNotAProblemBecauseText, path.string(), why));
        return OpenOutcome::Refused;
    }
    // The deck's values (cm, kg) are shown in the user's units: read before the deck.
    if (read.ProblemMode == kModeCorvex && !unitsFiles.empty() && !ReadUnitSystemOrSay(unitsFiles, read.UnitSystem))
        return OpenOutcome::Refused;
    if (!ReadDeckFile(read))
        return OpenOutcome::Refused;

    if (read.ProblemMode == kModeCorvex) {
        std::string error;
        if (!ReadDepthSection(lines, path.string(), read, error)) {
            ShowError(error);
            return OpenOutcome::Refused;
        }
    }
    const bool fault = ValidateProblem(read);
    read.ResultsValid = !fault;
    read.NembraShowsProfiles = true;
    read.EngineResultsLoaded = false;
    problem = std::move(read);
    return fault ? OpenOutcome::NotValidated : OpenOutcome::Opened;
}

std::filesystem::path SettingsFolder() { return platform::ConfigHome() / "ORVA" / "Pescadin"; }

bool ReadUnitsFile(const std::vector<std::filesystem::path>& candidates, int& system)
{
    for (const auto& path : candidates) {
        std::string bytes;
        if (platform::ReadOwnFile(path, bytes, 4096) != platform::SettingsFileState::Read)
            continue;
        if (ParseUnitsText(bytes, system))
            return true;
        platform::UserMessage warning;
        warning.text = Say(kUnitsFileIgnoredText, path.string());
        warning.icon = platform::MessageIcon::Warning;
        platform::ReportSkippedOwnFile(path, warning);
    }
    return false;
}

bool ReadUnitSystemOrSay(const std::vector<std::filesystem::path>& candidates, int& system)
{
    if (ReadUnitsFile(candidates, system))
        return true;
    std::string tried;
    for (const std::filesystem::path& path : candidates)
        tried += "\n" + path.string();
    ShowError(Say(kNoUnitSystemText, tried));
    return false;
}

// A settings file holds nothing after its values (FileLines has left out the blank lines that end it).
// One whose lines end in CR alone (an old Mac OS editor's) reads as its lines: a value holds no CR.
bool ParseUnitsText(std::string_view bytes, int& system)
{
    const std::vector<std::string> lines = FileLines(platform::CrAloneLineEndsAsLf(std::string(bytes)));
    int value = -1;
    if (lines.empty() || !ScanWholeNumber(lines[0], value) || value < 0 || value > 2 || lines.size() > 1)
        return false;
    system = value;
    return true;
}

std::optional<bool> ParseOptionsText(std::string_view bytes)
{
    const std::vector<std::string> lines = FileLines(platform::CrAloneLineEndsAsLf(std::string(bytes)));
    if (lines.empty() || lines[0].find("ORIENTATION_TEXTE") == std::string::npos)
        return false;
    // A value that is no whole number ("nan", "1e999", "1 2") or a missing one is a malformed file.
    int value = 0;
    if (lines.size() < 2 || !ScanWholeNumber(lines[1], value) || lines.size() > 2)
        return std::nullopt;
    return value > 0;
}

namespace {

// A settings file written in its folder (made when missing); `errorNumber` takes the system's
// error number of a failure.
bool WriteSettingsFile(const std::filesystem::path& folder, const char* name, const std::string& text,
                       std::string* error, int* errorNumber)
{
    int number = 0;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    bool ok = std::filesystem::is_directory(folder);
    if (!ok) {
        number = ec ? ec.value() : ENOTDIR;
        if (error != nullptr)
            *error = "cannot create the folder " + folder.string();
    } else if (platform::OpenDocumentFileAt(folder / name)) {
        // A settings file that is the open problem or its deck (a link to it) is not written over.
        ok = false;
        number = platform::kOpenDocumentError;
        if (error != nullptr)
            *error = (folder / name).string() + " is a document the program has open";
    } else {
        ok = platform::WriteFileAtomically(folder / name, text, error, platform::LinkRule::Follow, &number);
    }
    if (errorNumber != nullptr)
        *errorNumber = ok ? 0 : number;
    return ok;
}

}  // namespace

bool WriteUnitsFile(const std::filesystem::path& folder, int system, std::string* error, int* errorNumber)
{
    return WriteSettingsFile(folder, kUnitsFileName, platform::StringPrintf("%d\n", system), error, errorNumber);
}

bool ChangeUnitSystem(CorvexProblem& problem, int system, const std::filesystem::path& folder, std::string* error,
                      int* errorNumber)
{
    if (errorNumber != nullptr)
        *errorNumber = 0;
    if (system == problem.UnitSystem)
        return true;
    if (system < 0 || system > 2 || !WriteUnitsFile(folder, system, error, errorNumber))
        return false;
    problem.UnitSystem = system;
    ConvertEngineToUser(problem);
    return true;
}

bool ReadOptionsFile(const std::vector<std::filesystem::path>& candidates)
{
    for (const auto& path : candidates) {
        std::string bytes;
        if (platform::ReadOwnFile(path, bytes, 4096) != platform::SettingsFileState::Read)
            continue;
        if (const std::optional<bool> turned = ParseOptionsText(bytes))
            return *turned;
        platform::UserMessage warning;
        warning.textId = kMalformedOptionsFileText;
        warning.text = platform::FormatChecked(platform::LookUpMessageText(kMalformedOptionsFileText), path.string());
        warning.icon = platform::MessageIcon::Warning;
        platform::ReportSkippedOwnFile(path, warning);
    }
    return false;
}

bool WriteOptionsFile(const std::filesystem::path& folder, bool textOrientation, std::string* error, int* errorNumber)
{
    return WriteSettingsFile(folder, kOptionsFileName,
                             platform::StringPrintf("ORIENTATION_TEXTE\n%d\n", textOrientation ? 1 : 0), error,
                             errorNumber);
}

}  // namespace corvex
