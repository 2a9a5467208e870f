/*
 * Exercises the three registry string functions on a real INI file: from C++, from C, and by
 * looking up their names in the built shared library. The fixture points XDG_CONFIG_HOME at a
 * temporary folder before each of its tests and restores the former state afterwards, so a test
 * can look directly at the file that the registry path leads to. The fixture tests go from the
 * create, write, read order to the buffer limits and then to the refused paths. The library test
 * stands apart from the fixture and needs DUDIVOZE_LIBRARY in the environment.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/tests/TempFolder.h"
#include "register/Dudivoze.h"

// Defined in a C source, hence the C linkage. It answers 0 on success and 1 to 4 for the step that
// failed.
extern "C" int DudivozeRoundTripFromC(void);

namespace {

namespace fs = std::filesystem;
constexpr const char* kKey = "Software\\ORVA\\Brisquet\\Settings";

// Every test gets its own configuration folder.
class Dudivoze : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* old = std::getenv("XDG_CONFIG_HOME");
        // An unset variable and an empty one are different states, so this flag tells TearDown
        // whether to restore the text or to unset the variable.
        hadOld_ = old != nullptr;
        // The text is copied at once, because the setenv that follows may invalidate the pointer
        // getenv returned.
        if (hadOld_)
            old_ = old;
        ::setenv("XDG_CONFIG_HOME", folder_.Path().c_str(), 1);
    }
    void TearDown() override
    {
        if (hadOld_)
            ::setenv("XDG_CONFIG_HOME", old_.c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
    }
    // The maker becomes the folder and the program the file: Software\ORVA\Brisquet leads to
    // ORVA/Brisquet.ini.
    fs::path IniFile() const { return folder_.Path() / "ORVA" / "Brisquet.ini"; }

    platform::testing::TempFolder folder_;
    bool hadOld_ = false;
    std::string old_;
};

TEST_F(Dudivoze, WriteNeedsAnExistingKeyWhichCreateMakes)
{
    EXPECT_FALSE(BDR_ecrireChaine(BDR_HKEY_CURRENT_USER, kKey, "LastPath", "/home/ing"));
    EXPECT_FALSE(fs::exists(IniFile())) << "a failed write creates nothing";

    ASSERT_TRUE(BDR_creerCle(BDR_HKEY_CURRENT_USER, kKey));
    EXPECT_TRUE(BDR_creerCle(BDR_HKEY_CURRENT_USER, kKey)) << "an existing key is opened";
    ASSERT_TRUE(BDR_ecrireChaine(BDR_HKEY_CURRENT_USER, kKey, "LastPath", "/home/ing/études"));

    char value[BDR_TAILLE_LECTURE] = "unchanged";
    ASSERT_TRUE(BDR_lireChaine(BDR_HKEY_CURRENT_USER, kKey, "LastPath", value, sizeof value));
    EXPECT_STREQ(value, "/home/ing/études");

    // The empty string is a value of its own, read back empty.
    ASSERT_TRUE(BDR_ecrireChaine(BDR_HKEY_CURRENT_USER, kKey, "Vide", ""));
    // Starting from a non-empty text shows that the read really wrote the empty string.
    std::strcpy(value, "x");
    ASSERT_TRUE(BDR_lireChaine(BDR_HKEY_CURRENT_USER, kKey, "Vide", value, sizeof value));
    EXPECT_STREQ(value, "");

    // Runs on the same folder, where the key and LastPath already exist, so it also covers
    // reopening a key and overwriting a value.
    EXPECT_EQ(DudivozeRoundTripFromC(), 0);
}

TEST_F(Dudivoze, ReadsAreBoundedAndLeaveTheValueOnFailure)
{
    ASSERT_TRUE(BDR_creerCle(BDR_HKEY_CURRENT_USER, kKey));
    const std::string fits(199, 'a');
    const std::string tooLong(200, 'b');
    ASSERT_TRUE(BDR_ecrireChaine(BDR_HKEY_CURRENT_USER, kKey, "Fits", fits.c_str()));
    ASSERT_TRUE(BDR_ecrireChaine(BDR_HKEY_CURRENT_USER, kKey, "TooLong", tooLong.c_str()));

    char value[BDR_TAILLE_LECTURE];
    ASSERT_TRUE(BDR_lireChaine(BDR_HKEY_CURRENT_USER, kKey, "Fits", value, sizeof value));
    EXPECT_EQ(std::string(value), fits) << "199 bytes and the terminator fill the 200-byte buffer";

    struct Case {
        const char* name;
        std::size_t bufferSize;
        const char* why;
    };
    const Case cases[] = {
        {"TooLong", BDR_TAILLE_LECTURE, "200 bytes leave no room for the terminator"},
        {"Missing", BDR_TAILLE_LECTURE, "a value that does not exist"},
        {"Fits", 199, "the caller's buffer is one byte short"},
        {"Fits", 0, "no buffer at all"},
    };
    for (const Case& c : cases) {
        // 199 'z' and a terminator are copied over the whole buffer, so memcmp catches a change in
        // any byte, even beyond the size given to the call.
        std::string before(BDR_TAILLE_LECTURE, 'z');
        before.back() = '\0';
        std::memcpy(value, before.data(), sizeof value);
        EXPECT_FALSE(BDR_lireChaine(BDR_HKEY_CURRENT_USER, kKey, c.name, value, c.bufferSize)) << c.why;
        EXPECT_EQ(std::memcmp(value, before.data(), sizeof value), 0) << c.why << ": the value is left as it was";
    }

    // A value of 300 bytes put in the file by another program is refused, not read past the buffer.
    {
        // Appending to the file directly goes round the write function; the enclosing block closes
        // the stream, so the bytes are in the file before the read.
        std::ofstream ini(IniFile(), std::ios::app);
        ini << "[Other]\nHuge=" << std::string(300, 'c') << "\n";
    }
    EXPECT_FALSE(BDR_lireChaine(BDR_HKEY_CURRENT_USER, "Software\\ORVA\\Brisquet\\Other", "Huge", value, sizeof value));
}

TEST_F(Dudivoze, PathsOutsideTheUsersKeyAreRefused)
{
    char value[BDR_TAILLE_LECTURE] = "";
    const char* badKeys[] = {
        "Software\\..\\Brisquet",         // maker leads out of the configuration folder
        "Software\\ORVA\\..",             // program name is the parent folder
        "Software\\ORVA\\a/../../evil",   // a slash inside a name
        "System\\ORVA\\Brisquet",         // not below Software
        "Software\\ORVA",                 // no program
    };
    for (const char* key : badKeys) {
        EXPECT_FALSE(BDR_creerCle(BDR_HKEY_CURRENT_USER, key)) << key;
        EXPECT_FALSE(BDR_ecrireChaine(BDR_HKEY_CURRENT_USER, key, "v", "x")) << key;
        EXPECT_FALSE(BDR_lireChaine(BDR_HKEY_CURRENT_USER, key, "v", value, sizeof value)) << key;
    }
    EXPECT_FALSE(BDR_creerCle(0x80000002UL, kKey)) << "only the current user's root is known";
    EXPECT_FALSE(BDR_creerCle(BDR_HKEY_CURRENT_USER, nullptr));
    EXPECT_FALSE(BDR_ecrireChaine(BDR_HKEY_CURRENT_USER, kKey, nullptr, "x"));
    EXPECT_FALSE(BDR_lireChaine(BDR_HKEY_CURRENT_USER, kKey, "v", nullptr, 10));
    // The null arguments are covered too: two of those calls use a valid key path and still must
    // not create its file.
    EXPECT_TRUE(fs::is_empty(folder_.Path())) << "nothing was created";
}

TEST(DudivozeLibrary, ExportsItsThreeFunctionsByName)
{
    const char* path = std::getenv("DUDIVOZE_LIBRARY");
    ASSERT_NE(path, nullptr);
    // RTLD_NOW resolves the library's functions at load, so an undefined one fails here and not at
    // a later call.
    void* library = ::dlopen(path, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << ::dlerror();
    for (const char* name : {"BDR_lireChaine", "BDR_ecrireChaine", "BDR_creerCle"})
        EXPECT_NE(::dlsym(library, name), nullptr) << name;
    // The settings store inside stays private to the library.
    EXPECT_EQ(::dlsym(library, "_ZN8platform17ParseRegistryPathESt17basic_string_viewIcSt11char_traitsIcEE"), nullptr);
    ::dlclose(library);
}

} // namespace
