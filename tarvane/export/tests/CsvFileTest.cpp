/*
 * Checks the CSV file as a whole: its exact bytes, how it is written to disk, the path proposed
 * for it, and the independence of a copied collection. The tests fill the fixture's collection
 * with small tables and compare CsvText with literal bytes, then use that text as the reference
 * for what lands on disk. WriteCsvFile only returns success or failure, while ExportCsvFile also
 * shows a message, which the fixture's recorder captures.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/core/ReadFile.h"
#include "tarvane/export/tests/ExportTestSupport.h"

using namespace OrvaExportDatas;
namespace fs = std::filesystem;

namespace {

class TempFolder {
public:
    TempFolder()
    {
        // The process id separates test processes running side by side, and the counter separates
        // folders made within one process.
        path_ = fs::temp_directory_path() / ("tarvane-export-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        fs::create_directories(path_);
    }
    ~TempFolder()
    {
        // Write permission is given back first, because a test may stop early while its folder is
        // read-only and the removal would then fail. The error-code overloads keep the destructor
        // from throwing.
        std::error_code ec;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    const fs::path& Path() const { return path_; }

private:
    static inline int counter_ = 0;
    fs::path path_;
};

std::string ReadAll(const fs::path& path)
{
    std::string bytes;
    platform::ReadFileBytes(path, bytes);
    return bytes;
}

CExportTable SmallTable(const std::string& title)
{
    CExportTable t("K", title, "");
    t.AddColumn("A", "A", "(m)", std::vector<double>{1.5});
    return t;
}

using CsvFile = ExportTest;

} // namespace

TEST_F(CsvFile, EmptyCollectionIsTheByteOrderMarkAndThreeEmptyLines)
{
    EXPECT_EQ(tables_.CsvText(), "\xEF\xBB\xBF\r\n\r\n\r\n");
    tables_.SetTitle("Calcul de pieu transversal");
    CExportTable hidden = SmallTable("T");
    hidden.header.exported = false;
    tables_.AddTable(hidden);
    // The byte-order mark is a literal of its own because a hex escape takes every hex digit that
    // follows: joined up, the "C" of "Calcul" would become part of \xBF.
    EXPECT_EQ(tables_.CsvText(), "\xEF\xBB\xBF" "Calcul de pieu transversal\r\n\r\n\r\n") << "an unexported table leaves no trace";
}

TEST_F(CsvFile, WholeFileBytes)
{
    tables_.SetTitle("Remblai φ = 30°");
    tables_.AddTable(SmallTable("σ'v0"));
    CExportTableValeurs v("V", "Valeurs", "c");
    v.AddValue("X", "x", "", 2.0);
    tables_.AddTable(v);
    // After the mark come the file's title and two empty lines, then each table closed by an empty
    // line. Line ends are CR LF, and letters such as φ take two bytes in UTF-8.
    const std::string expected = "\xEF\xBB\xBF" "Remblai \xCF\x86 = 30\xC2\xB0\r\n\r\n\r\n"
                                 "\xCF\x83'v0\r\n\r\n\r\nA;\r\n(m);\r\n1.5;\r\n\r\n"
                                 "Valeurs\r\nc\r\n\r\nx;;2;;\r\n\r\n";
    EXPECT_EQ(tables_.CsvText(), expected);

    TempFolder folder;
    const fs::path path = folder.Path() / "projet.csv";
    ASSERT_TRUE(tables_.WriteCsvFile(path.string()));
    ASSERT_TRUE(tables_.WriteCsvFile(path.string()));
    EXPECT_EQ(ReadAll(path), expected) << "writing twice gives one byte-order mark and one copy";
}

TEST_F(CsvFile, FailedWriteIsReportedAndKeepsThePreviousFile)
{
    TempFolder folder;
    tables_.AddTable(SmallTable("T"));

    // A missing folder, an empty path, a path that is a folder.
    EXPECT_FALSE(tables_.WriteCsvFile((folder.Path() / "absent" / "x.csv").string()));
    EXPECT_FALSE(tables_.WriteCsvFile(""));
    EXPECT_FALSE(tables_.WriteCsvFile(folder.Path().string()));

    // A folder that cannot be written (not as root, who writes anywhere): the old file stays
    // whole and no temporary file is left.
    const fs::path path = folder.Path() / "ancien.csv";
    {
        // The inner block closes the stream, so the old content is on disk before the folder loses
        // its write permission.
        std::ofstream old(path, std::ios::binary);
        old << "ancien contenu";
    }
    fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    if (::geteuid() != 0) {
        EXPECT_FALSE(ExportCsvFile(tables_, path.string()));
        EXPECT_EQ(ReadAll(path), "ancien contenu");
        ASSERT_EQ(recorder_.Shown().size(), 1u);
        EXPECT_EQ(recorder_.ShownIds(), std::vector<int>{10163});
        EXPECT_EQ(recorder_.Shown()[0].icon, platform::MessageIcon::Error);
    }
    // Permission must return before the export that is expected to succeed. The count also holds
    // for root, for whom the failing export was skipped: the old file is the only entry either
    // way.
    fs::permissions(folder.Path(), fs::perms::owner_all);
    size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder.Path()))
        ++entries;
    EXPECT_EQ(entries, 1u) << "no temporary file left beside the target";

    // Forgets the error message, so that the next check sees only the success message.
    recorder_.Clear();
    EXPECT_TRUE(ExportCsvFile(tables_, path.string()));
    EXPECT_EQ(recorder_.ShownIds(), std::vector<int>{10162});
    EXPECT_EQ(ReadAll(path), tables_.CsvText());
}

TEST(CsvPath, ExtensionOfTheFileNameOnlyIsReplaced)
{
    struct Case { const char* project; const char* csv; const char* why; };
    const Case cases[] = {
        {"/home/ing/projets/pont.tvx", "/home/ing/projets/pont.csv", "extension replaced"},
        {"/home/ing/v1.2/pont.tvx", "/home/ing/v1.2/pont.csv", "dotted folder, named file"},
        {"/home/ing/v1.2/pont", "/home/ing/v1.2/pont.csv", "dotted folder, no extension: added, never the parent"},
        {"pont", "pont.csv", "no dot at all: not a bare csv"},
        {"/home/ing/pont.ancien.tvx", "/home/ing/pont.ancien.csv", "only the last extension"},
        {"", "", "no project path: nothing proposed"},
    };
    // The dot is looked for in the file name alone. Taken from the whole path, the last dot of
    // "/home/ing/v1.2/pont" would give "/home/ing/v1.csv".
    for (const Case& c : cases)
        EXPECT_EQ(CExportTableCollection::ProposedCsvPath(c.project), c.csv) << c.why;
}

TEST_F(CsvFile, DialogCopyLeavesTheMainCollectionAlone)
{
    tables_.SetTitle("Titre");
    tables_.AddTable(SmallTable("T1"));
    tables_.AddTable(SmallTable("T2"));
    const std::string before = tables_.CsvText();

    CExportTableCollection dialog;
    dialog = tables_;
    dialog.tables[0]->header.exported = false;
    std::vector<CExportHeader> headers;
    dialog.tables[1]->GetColumns(headers);
    headers[0].exported = false;
    dialog.tables[1]->SetColumns(headers);
    // Shows that the switches did change the copy. Otherwise the unchanged main collection would
    // prove nothing.
    EXPECT_NE(dialog.CsvText(), before);
    EXPECT_EQ(tables_.CsvText(), before);

    // Clearing the source must not take the copy's tables with it.
    tables_.Clear();
    EXPECT_EQ(tables_.CsvText(), "\xEF\xBB\xBF\r\n\r\n\r\n");
    EXPECT_EQ(dialog.tables.size(), 2u) << "the copy owns its tables";
}
