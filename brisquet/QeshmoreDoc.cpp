#include "brisquet/QeshmoreDoc.h"

#include <system_error>

#include "brisquet/DeckFile.h"
#include "brisquet/DeckValidation.h"
#include "platform/core/NumberText.h"
#include "platform/core/OwnFiles.h"
#include "platform/core/Paths.h"
#include "platform/core/ReadFile.h"
#include "platform/core/RecentFileList.h"
#include "platform/core/Settings.h"
#include "platform/core/CheckedFormat.h"
#include "platform/core/UserMessages.h"
#include "register/Dudivoze.h"

namespace brisquet {

const char* const kSavedDespiteErrors =
    "Le fichier a été sauvegardé malgré les erreurs. Si vous ne les corrigez pas, le programme peut rencontrer des "
    "erreurs de lecture.";

namespace {
const char* const kSettingsKey = "Software\\ORVA\\Brisquet\\Settings";
constexpr int kRecentCount = 4;
}  // namespace

QeshmoreDoc::QeshmoreDoc(DeckTables& tables) : tables_(tables) {}

void QeshmoreDoc::OnNewDocument()
{
    ResetProblemTables(tables_);
    tables_.SetStepCount(1);
    path_.clear();
    onDisk_.reset();
    openFiles_.Set({});
    modified_ = false;
}

bool QeshmoreDoc::OpenDocument(const std::filesystem::path& path)
{
    DeckTables read;
    std::string error;
    std::vector<std::string> notes;
    // The bytes before the deck is read: a change made by another program meanwhile is one the window
    // does not show, found when the file is next written.
    std::string bytes;
    const bool bytesRead = platform::ReadFileBytes(path, bytes);
    if (!ReadDeckFile(path, read, &error, &notes)) {
        platform::ShowMessage(error == kCannotOpenForReading ? error : path.string() + "\n" + error,
                              platform::MessageIcon::Error);
        return false;
    }
    tables_ = std::move(read);
    // The deck by its full path: the engine and the viewer start in Brisquet's work folder, where a
    // name relative to the folder Brisquet was started in names another file (or none).
    path_ = platform::FullPath(path);
    onDisk_ = bytesRead ? std::optional(std::move(bytes)) : std::nullopt;
    openFiles_.Set({path_});
    modified_ = false;
    AddRecent(path_);
    // Steps whose table-1 count of table 2 or 3 disagrees with the flag that keeps it (read as the
    // engine reads them) and a tail that the engine refuses: said once, the file named.
    if (!notes.empty()) {
        std::string text = path.string();
        for (std::size_t i = 0; i < notes.size() && i < 10; ++i)
            text += "\n" + notes[i];
        if (notes.size() > 10)
            text += platform::StringPrintf("\n… et %zu autre(s) étape(s) de même.", notes.size() - 10);
        platform::ShowMessage(text, platform::MessageIcon::Warning);
    }
    // Its fault shown (the data stay as read), unless it is the tail just said.
    if (const std::string fault = FirstDeckFault(tables_); !fault.empty() && fault != DeckTailFault(tables_))
        platform::ShowMessage(fault, platform::MessageIcon::Error);
    return true;
}

namespace {
// The deck is 8-bit: what Windows-1252 cannot hold was written as '?', and the engineer must know
// before the title prints so.
void ReportReplaced(std::size_t replaced)
{
    if (replaced > 0)
        platform::ShowMessage(platform::StringPrintf("%zu caractère(s) que le fichier Brisquet ne peut pas contenir ont "
                                                     "été enregistrés sous la forme « ? ».",
                                                     replaced),
                              platform::MessageIcon::Warning);
}
}  // namespace

bool QeshmoreDoc::SaveDocument(const std::filesystem::path& path)
{
    if (!ValidateDeck(tables_))
        platform::ShowMessage(kSavedDespiteErrors);
    std::string error;
    std::size_t replaced = 0;
    if (!WriteDeckFile(tables_, path, &error, &replaced)) {
        // Text 10608: "Impossible d'enregistrer le fichier %s : %s"
        platform::ShowMessage(platform::FormatChecked(platform::LookUpMessageText(10608), path.string(), error),
                              platform::MessageIcon::Error);
        return false;
    }
    path_ = platform::FullPath(path);
    onDisk_ = DeckFileBytes(tables_);
    openFiles_.Set({path_});
    modified_ = false;
    AddRecent(path_);
    ReportReplaced(replaced);
    return true;
}

bool QeshmoreDoc::RunMustSave() const
{
    if (path_.empty())
        return true;
    std::string onDisk;
    if (!platform::ReadFileBytes(path_, onDisk))
        return true;
    if (onDisk == DeckFileBytes(tables_))
        return false;
    // The file holds other bytes: it is run as it is when calcul-qesh reads from it the values the
    // window shows (CR LF line ends, no line end after the last card, a document marked changed with
    // nothing changed), and written first when it no longer reads so (changed on disk since it was
    // read), so that the run computes what the window shows.
    DeckTables read;
    return !(ReadDeckFile(path_, read, nullptr) && read == tables_);
}

bool QeshmoreDoc::ChangedOnDisk() const
{
    std::string bytes;
    if (path_.empty() || !onDisk_ || !platform::ReadFileBytes(path_, bytes) || bytes == *onDisk_)
        return false;
    return RunMustSave();
}

bool QeshmoreDoc::SaveForRun(std::string* error)
{
    if (!RunMustSave()) {
        // The file holds the document as shown: nothing to write (its bytes, which another program may
        // have written in another form, are those the window stands for from now on).
        if (std::string bytes; platform::ReadFileBytes(path_, bytes))
            onDisk_ = std::move(bytes);
        modified_ = false;
        return true;
    }
    std::size_t replaced = 0;
    if (!WriteDeckFile(tables_, path_, error, &replaced))
        return false;
    onDisk_ = DeckFileBytes(tables_);
    modified_ = false;
    ReportReplaced(replaced);
    return true;
}

// Text 53054: "Sans titre".
std::string QeshmoreDoc::Title() const { return path_.empty() ? platform::LookUpMessageText(53054) : path_.filename().string(); }

std::vector<std::string> QeshmoreDoc::RecentFiles() const
{
    return platform::ReadRecentFiles(platform::Settings("ORVA", "Brisquet"), kRecentCount);
}

void QeshmoreDoc::AddRecent(const std::filesystem::path& path)
{
    const std::string full = std::filesystem::absolute(path).lexically_normal().string();
    // The list in one write, made to the list as the file holds it under the write's lock (another
    // window may have added to it): a settings folder held locked leaves it whole as it was.
    platform::Settings settings("ORVA", "Brisquet");
    platform::UpdateRecentFiles(settings, kRecentCount, [&full](std::vector<std::string>& files) {
        std::erase(files, full);
        files.insert(files.begin(), full);
    });
}

void QeshmoreDoc::ReadLastFolder()
{
    // Read as the window opens: a settings file that the settings library cannot read (a folder, a
    // FIFO, a device) leaves the folder and the recent list empty, and is said here, once.
    platform::CheckSettingsFile(platform::Settings("ORVA", "Brisquet"));
    char value[BDR_TAILLE_LECTURE] = {};
    if (BDR_lireChaine(BDR_HKEY_CURRENT_USER, kSettingsKey, "LastPath", value, sizeof value))
        lastFolder_ = value;
}

void QeshmoreDoc::RememberOpenFolder(const std::filesystem::path& chosen)
{
    if (!chosen.empty()) {
        const std::string text = chosen.string();
        lastFolder_ = text.substr(0, text.rfind('/') + 1);
    }
    // A fresh account has no key yet: the value would never be kept without it.
    if (BDR_creerCle(BDR_HKEY_CURRENT_USER, kSettingsKey))
        BDR_ecrireChaine(BDR_HKEY_CURRENT_USER, kSettingsKey, "LastPath", lastFolder_.c_str());
}

}  // namespace brisquet
