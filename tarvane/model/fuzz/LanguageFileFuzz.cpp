// Any bytes as a language file (and as the language choice of Langue.orv), read as Tarvane reads its
// text tables and as the companion programs read the suite's French texts. Whatever the file holds,
// it is read or refused without a fault or a hang; every text read can be looked up, used as the
// format of a message and named as a field; and Tarvane and the companions, which read the file
// through one reader, give the same text for every id.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "platform/core/CheckedFormat.h"
#include "platform/core/LanguageFile.h"
#include "platform/core/UserMessages.h"
#include "tarvane/model/FieldCaption.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/TextTable.h"

namespace {

namespace fs = std::filesystem;

// A program folder of this process's own (its Lang folder) and a user data folder, removed when it ends.
struct Folders {
    fs::path root;
    Folders()
    {
        char name[] = "/tmp/language-fuzz-XXXXXX";
        if (::mkdtemp(name) == nullptr)
            return;
        root = name;
        std::error_code ec;
        fs::create_directories(root / "program" / "Lang", ec);
        fs::create_directories(root / "data", ec);
    }
    ~Folders()
    {
        std::error_code ec;
        if (!root.empty())
            fs::remove_all(root, ec);
    }
    fs::path Program() const { return root / "program"; }
    fs::path Data() const { return root / "data"; }
};

Folders g_folders;

// The tables and language choices as they were, put back after each input (the replay test runs other
// targets in the same process).
struct KeepTables {
    CTableTextes interface = g_TableTextesInterface;
    CTableTextes output = g_TableTextesSortie;
    int languages[2] = {g_languages[0], g_languages[1]};
    ~KeepTables()
    {
        g_TableTextesInterface = std::move(interface);
        g_TableTextesSortie = std::move(output);
        g_languages[0] = languages[0];
        g_languages[1] = languages[1];
        platform::SetMessageTextLookup(nullptr);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (g_folders.root.empty())
        return 0;
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::ofstream(g_folders.Program() / "Lang" / "FR.lng", std::ios::binary | std::ios::trunc) << input;
    std::ofstream(g_folders.Data() / "Langue.orv", std::ios::binary | std::ios::trunc) << input;

    platform::RecordingUserMessages messages;
    const platform::ScopedUserMessages quiet(messages);
    const KeepTables keep;

    CTableTextes table;
    const bool tarvane = LoadLanguageTable(table, kLanguageFrench, g_folders.Program());
    // The companions take the file exactly when Tarvane does.
    if (platform::UseSuiteFrenchTexts(g_folders.Program()) != tarvane)
        std::abort();
    if (tarvane) {
        if (table.nNbTextes != static_cast<int>(table.nIds.size()) || table.nIds.size() != table.sTextes.size())
            std::abort();
        g_TableTextesInterface = table;
        for (int k = 0; k < table.nNbTextes; ++k) {
            const int id = table.nIds[static_cast<std::size_t>(k)];
            const std::string text = GetText(id);
            if (platform::LookUpMessageText(id) != text)
                std::abort();
            (void)platform::FormatChecked(text, 12, 2.5, "texte");
            (void)platform::FormatChecked(text, std::string("a"), 1.0e300, -7);
            (void)GetLabelText(id);
            (void)FieldCaption(id);
        }
    }

    // The whole road of a start: the choice of languages read, then the tables of those languages.
    (void)ReadLanguageSettings(g_folders.Data(), g_folders.Program());
    (void)GetText(0);
    return 0;
}
