// The numeric character references of a workbook's XML parts, checked before liborcus reads them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tarvane/dialogs/soil/TableSource.h"
#include "tarvane/dialogs/soil/PackageChecks.h"

namespace {

// The verdict on a whole text, fed at once and then one character at a time (a part is read in
// pieces that may cut a reference anywhere).
bool ReferencesWhole(const std::string& text)
{
    CharacterReferences whole;
    const bool atOnce = whole.Feed(text) && whole.Whole();
    CharacterReferences pieces;
    bool fed = true;
    for (char c : text)
        fed = pieces.Feed(std::string(1, c)) && fed;
    EXPECT_EQ(atOnce, fed && pieces.Whole()) << text;
    return atOnce;
}

TEST(CharacterReferences, AcceptCharactersAndRefuseWhatNamesNone)
{
    for (const char* good : {"<a t=\"&#65;&#x41;&#x0041;&#0065;\">&#9;&#xA;&#xd;</a>", "&#x10FFFF;&#xE000;&#xFFFD;",
                             "&amp;&lt;&unknown; & #x110000;", "<a>&#x30C3;&#12354;</a>", "no reference at all"})
        EXPECT_TRUE(ReferencesWhole(good)) << good;
    for (const char* bad : {"&#x110000;", "&#1114112;", "&#99999999999999999999;", "&#xZZ;", "&#xFF3face=\"&#xFF2D;",
                            "&#;", "&#x;", "&#0;", "&#x1F;", "&#xD800;", "&#xFFFE;", "&#X41;", "&#65x;", "&#-1;",
                            "<a t=\"&#65\"/>", "text &#x41"})
        EXPECT_FALSE(ReferencesWhole(bad)) << bad;
}

TEST(CharacterReferences, LeaveCommentsAndCDataSectionsUnread)
{
    EXPECT_TRUE(ReferencesWhole("<!-- &#xZZ; --><a>&#65;</a><![CDATA[ &#x110000; ]]>&#x42;"));
    EXPECT_FALSE(ReferencesWhole("<!-- a comment -->&#xZZ;"));
    EXPECT_FALSE(ReferencesWhole("<![CDATA[ x ]]>&#xZZ;"));
    // Something that only starts like a comment or a section is a tag: what follows is read.
    EXPECT_FALSE(ReferencesWhole("<!-x &#xZZ;"));
    EXPECT_FALSE(ReferencesWhole("<![CDAT &#xZZ;"));
}

std::string PackageFixture(const char* name)
{
    const char* dir = std::getenv("TARVANE_SOURCE_DIR");
    std::ifstream in(std::filesystem::path(dir != nullptr ? dir : ".") / "tarvane/dialogs/soil/tests/fixtures" / name,
                     std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(PackageChecks, WorkbooksThatLiborcusDoesNotSurviveAreRefusedAsDamaged)
{
    // bad-reference.xlsx: the sample workbook with its first sheet named "P&#xZZ;" (liborcus ends
    // the program on that reference). short-directory.xlsx: an end record that counts no entry while
    // its central directory lists nine, whose theme liborcus then read with "&#xFF3face=...".
    for (const char* name : {"bad-reference.xlsx", "short-directory.xlsx"}) {
        const std::string bytes = PackageFixture(name);
        ASSERT_FALSE(bytes.empty()) << name;
        const TableOpenResult r = OpenXlsxBytesInProcess(bytes);
        EXPECT_EQ(r.source, nullptr) << name;
        EXPECT_EQ(r.error, TableError::Damaged) << name;
    }
}

TEST(PackageChecks, TheCentralDirectoryIsCountedRecordByRecord)
{
    const std::string sample = PackageFixture("sondage.xlsx");
    const CentralDirectoryCount whole = CentralDirectoryEntries(sample);
    EXPECT_GT(whole.listed, 0);
    EXPECT_EQ(whole.found, whole.listed);
    const CentralDirectoryCount shortened = CentralDirectoryEntries(PackageFixture("short-directory.xlsx"));
    EXPECT_EQ(shortened.listed, 0);
    EXPECT_EQ(shortened.found, 9);
    EXPECT_EQ(CentralDirectoryEntries("not a package").listed, -1);
    // A package cut inside its end record has none.
    EXPECT_EQ(CentralDirectoryEntries(sample.substr(0, sample.size() - 4)).listed, -1);
}

} // namespace
