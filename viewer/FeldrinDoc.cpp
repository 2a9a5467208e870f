#include "viewer/FeldrinDoc.h"

#include <limits>
#include <set>
#include <system_error>
#include <utility>

#include "platform/core/OwnFiles.h"
#include "platform/core/ReadFile.h"
#include "platform/core/Paths.h"
#include "platform/core/TextEncoding.h"
#include "platform/core/TextFile.h"
#include "platform/core/UserMessages.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/SettingsFiles.h"
#include "tarvane/model/TextTable.h"

namespace resqesh {

namespace fs = std::filesystem;

namespace {

std::string AsUtf8(const std::string& bytes)
{
    return platform::IsValidUtf8(bytes) ? bytes : platform::Windows1252ToUtf8(bytes);
}

} // namespace

fs::path ViewerFolders::DefaultInputFolder()
{
    return platform::DataHome() / "ORVA" / "Brisquet";
}

fs::path ViewerFolders::DefaultSettingsFolder()
{
    return platform::ConfigHome() / "ORVA" / "res-qesh";
}

ViewerFolders ViewerFolders::ForCommandLine(int argc, const char* const* argv)
{
    ViewerFolders folders;
    folders.input = argc > 1 && argv[1] != nullptr && argv[1][0] != '\0' ? fs::path(argv[1]) : DefaultInputFolder();
    folders.settings = DefaultSettingsFolder();
    return folders;
}

bool ReadDrawingFile(const fs::path& path, int fileIndex, qesh::DrawingStore& store)
{
    // Only a regular file is read: a device or a pipe named like a figure must not hang the viewer.
    std::string text;
    if (!platform::ReadFileBytes(path, text, nullptr, kMaxFigureBytes))
        return false;
    // Read at LFs, a figure whose lines end in CR alone would be one command line.
    if (platform::LinesEndInCrAlone(text)) {
        platform::ShowMessage(path.string() + "\n" + platform::CrAloneDocumentMessage(), platform::MessageIcon::Error);
        return false;
    }
    const qesh::DrawingReadResult result = qesh::ReadDrawingCommands(text, fileIndex, store);
    if (!result.ok) {
        if (result.line > 0) {
            platform::UserMessage message;
            message.textId = result.message.empty() ? kUnreadLineText : kRefusedLineText;
            message.text = FormatText(message.textId, path.string(), result.line, AsUtf8(result.lineText),
                                      AsUtf8(result.message));
            message.icon = platform::MessageIcon::Error;
            platform::ShowMessage(message);
        } else if (!result.message.empty()) {
            platform::ShowMessage(result.message, platform::MessageIcon::Error);
        }
        return false;
    }
    for (auto& page : store.files[fileIndex == 1 ? 1 : 0].pages)
        for (qesh::DrawingItem& item : page)
            if (item.kind == qesh::DrawingItemKind::Text)
                item.text = AsUtf8(item.text);
    return true;
}

int CalibrageDamage(const fs::path& file)
{
    if (platform::ProbeSettingsFile(file, std::numeric_limits<std::size_t>::max()) != platform::SettingsFileState::Read)
        return 0; // missing (the defaults), or not a regular file (said as such)
    std::string start;
    if (!platform::ReadFileStart(file, start, 24))
        return 0;
    if (start.empty())
        return platform::kEmptyFileText;
    // Three doubles are no text: a file that gives them as they stand is the page setup, whatever
    // its first two bytes (a zoom's last digits may be those of a UTF-16 mark).
    CCalibrage read;
    const CalibrageRead found = start.size() < 24 ? CalibrageRead::TooShort : ReadCalibrageFile(file, read);
    if (found == CalibrageRead::AsStored)
        return 0;
    if (start.size() >= 2 && (start.substr(0, 2) == "\xFF\xFE" || start.substr(0, 2) == "\xFE\xFF"))
        return platform::kUtf16FileText;
    if (start.size() < 24)
        return kShortCalibrageText;
    switch (found) {
    case CalibrageRead::AsStored: return 0;
    case CalibrageRead::HeldToThePage: return kCalibrageOutOfRangeText;
    case CalibrageRead::NotFinite: return kNotFiniteCalibrageText;
    case CalibrageRead::TooShort: break;
    }
    return kShortCalibrageText;
}

void ReportUnusableCalibrage(const fs::path& file)
{
    const int damage = CalibrageDamage(file);
    if (damage == 0)
        return;
    platform::UserMessage message;
    if (damage == kCalibrageOutOfRangeText) {
        message.textId = kCalibrageOutOfRangeText;
        message.text = FormatText(kCalibrageOutOfRangeText, file.string().c_str());
    } else {
        std::string found;
        if (damage == kShortCalibrageText) {
            std::error_code ec;
            found = FormatText(kShortCalibrageText, static_cast<int>(fs::file_size(file, ec)));
        } else {
            found = GetText(damage);
        }
        message.textId = kUnusableCalibrageText;
        message.text = FormatText(kUnusableCalibrageText, file.string().c_str(), found.c_str());
    }
    message.icon = platform::MessageIcon::Warning;
    platform::ReportSkippedOwnFile(file, message);
}

CFeldrinDoc::CFeldrinDoc(ViewerFolders folders) : folders_(std::move(folders)) {}

std::optional<int> CFeldrinDoc::Load()
{
    std::error_code ec;
    if (folders_.input.empty() || !fs::is_directory(folders_.input, ec)) {
        platform::UserMessage message;
        message.textId = 58009;
        message.text = FormatText(58009, folders_.input.string().c_str());
        message.icon = platform::MessageIcon::Error;
        platform::ShowMessage(message);
        return kExitNoFolder;
    }
    // The page setup and the page-slot count are read from their start, whatever their size; one that
    // is there but is no readable regular file is taken as missing, and said.
    for (const fs::path& settings : {CalibrageFile(), PageCountFile()})
        CheckSettingsFileOrReport(settings, std::numeric_limits<std::size_t>::max());
    if (!ReadCalibrage(CalibrageFile(), calibrage_))
        ReportUnusableCalibrage(CalibrageFile());
    store_ = qesh::DrawingStore();
    pictures_.clear();
    // A figure that cannot be read is named: the viewer may have been started on another folder
    // than the one its engine wrote to.
    const std::pair<fs::path, int> figures[] = {{folders_.input / "brisqtemp.gra1", 45940},
                                                {folders_.input / "brisqtemp.gra2", 45941}};
    for (int index = 0; index < 2; ++index) {
        const auto& [figure, textId] = figures[index];
        if (!ReadDrawingFile(figure, index, store_)) {
            platform::UserMessage message;
            message.textId = textId;
            message.text = FormatText(textId, figure.string().c_str());
            message.icon = platform::MessageIcon::Error;
            platform::ShowMessage(message);
            return kExitFatalInput;
        }
    }
    SortTextItemsFirst(store_);
    NormalizePagePositions(store_, false);
    if (HasUnknownLineStyle(store_))
        platform::ShowMessage(58006, platform::MessageIcon::Error);

    const fs::path titleFile = folders_.input / "qesh.fic";
    std::string text;
    if (!platform::ReadFileBytes(titleFile, text, nullptr, kMaxFigureBytes)) {
        platform::ShowMessage(58004, platform::MessageIcon::Error);
        return kExitFatalInput;
    }
    // Its first line: the end-of-file mark of old editors is none of its characters, and a file whose
    // lines end in CR alone (an old Mac OS editor's) ends it at its first CR, as a deck's path holds none.
    text.resize(platform::EndOfTextBeforeMark(text));
    text = platform::CrAloneLineEndsAsLf(std::move(text));
    std::string line = text.substr(0, text.find('\n'));
    // The CRs before the LF are the line end (CR LF, CR CR LF of a file converted twice); a mark that
    // ends the line is no character of the path, whatever lines follow.
    while (!line.empty() && line.back() == '\r')
        line.pop_back();
    line.resize(platform::EndOfTextBeforeMark(line));
    title_ = AsUtf8(line);

    // The deck and the figures, which no write of the viewer's settings may go into.
    const fs::path deck(title_);
    openFiles_.Set({deck.is_absolute() && deck.has_filename() ? deck : fs::path(), folders_.input / "brisqtemp.gra1",
                    folders_.input / "brisqtemp.gra2", titleFile});

    npages_ = 2;
    if (!ReadPageCountFile(PageCountFile(), npages_))
        platform::ShowMessage(58005);
    return std::nullopt;
}

bool CFeldrinDoc::ApplyCalibrage(const CCalibrage& calibrage)
{
    calibrage_ = calibrage;
    SanitizeCalibrage(calibrage_);
    // A page setup file that could not be used (said at start), or that is the deck or a figure
    // the viewer has open, is not written over.
    // (An empty one holds nothing to lose; one whose values were held to the page was read.)
    const int damage = CalibrageDamage(CalibrageFile());
    const bool unreadable = platform::ProbeSettingsFile(CalibrageFile(), std::numeric_limits<std::size_t>::max()) ==
                            platform::SettingsFileState::Skipped; // a FIFO, a device: never replaced
    if (unreadable || (damage != 0 && damage != platform::kEmptyFileText && damage != kCalibrageOutOfRangeText) ||
        platform::RefuseSettingsWriteOverOpenDocument(CalibrageFile()) || !WriteCalibrage(CalibrageFile(), calibrage_)) {
        platform::ShowMessage(58008);
        return false;
    }
    return true;
}

void CFeldrinDoc::UseCalibrage(const CCalibrage& calibrage)
{
    calibrage_ = calibrage;
    SanitizeCalibrage(calibrage_);
}

const platform::Image* CFeldrinDoc::Picture(const std::string& name)
{
    auto found = pictures_.find(name);
    if (found != pictures_.end())
        return found->second.get();
    std::unique_ptr<platform::Image> picture;
    if (!name.empty()) {
        fs::path path = fs::path(name);
        if (path.is_relative())
            path = folders_.input / path;
        if (std::optional<platform::Image> image = platform::Image::load(path.string(), kMaxPictureBytes))
            picture = std::make_unique<platform::Image>(std::move(*image));
    }
    return pictures_.emplace(name, std::move(picture)).first->second.get();
}

DrawContext CFeldrinDoc::Context(bool paper)
{
    DrawContext context;
    context.paper = paper;
    context.fonts = &store_.fonts;
    context.calibrage = calibrage_;
    context.image = [this](const std::string& name) { return Picture(name); };
    return context;
}

platform::InputFiles CFeldrinDoc::InputFiles() const
{
    // The title is the deck's path when Brisquet started the viewer; a plain title names no file.
    const fs::path deck(title_);
    platform::InputFiles files(deck.is_absolute() && deck.has_filename() ? deck : fs::path());
    files.Add({folders_.input / "brisqtemp.gra1", folders_.input / "brisqtemp.gra2", folders_.input / "qesh.fic",
               CalibrageFile(), PageCountFile()});
    // Every picture an IMAGE command names, drawn yet or not: a print of both figures reads the
    // pictures of the figure not shown while it writes its file.
    std::set<std::string> pictures;
    for (const qesh::DrawingFile& file : store_.files)
        for (const std::vector<qesh::DrawingItem>& page : file.pages)
            for (const qesh::DrawingItem& item : page)
                if (item.kind == qesh::DrawingItemKind::Image && !item.text.empty())
                    pictures.insert(item.text);
    for (const std::string& name : pictures) {
        const fs::path path(name);
        files.Add(path.is_relative() ? folders_.input / path : path);
    }
    // The texts come from the main program's language files, chosen in its data folder.
    files.Add(LanguageInputFiles(platform::DataHome() / "ORVA" / "Tarvane", platform::ProgramFolder()));
    return files;
}

fs::path CFeldrinDoc::ProposedOutput(std::string_view extension) const
{
    const fs::path deck(title_);
    // A deck never named is kept by Brisquet in the run folder of its window, inside its hidden work
    // folder (the viewer's default input folder): the user would not find a file proposed there.
    // A folder named on the command line is the user's own, where a deck beside the figures is
    // proposed beside as any other.
    const fs::path work = ViewerFolders::DefaultInputFolder();
    if (deck.is_absolute() && deck.has_filename() && deck.has_parent_path() &&
        !platform::IsSameFileOrPath(deck.parent_path(), work) &&
        !platform::IsSameFileOrPath(deck.parent_path() / "..", work))
        return platform::ReplaceExtension(deck.string(), extension);
    return platform::HomeFolder() / (std::string("figure.") + std::string(extension));
}

} // namespace resqesh
