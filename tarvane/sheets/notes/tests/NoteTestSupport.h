#pragma once
// What the note tests share: a project of their own with recorded messages and the French texts, the
// sample projects computed by the calculation run, and the lines a note page draws on the recording
// device, compared with golden lists kept beside the tests.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/NumberText.h"
#include "platform/core/UserMessages.h"
#include "platform/gfx/RecordingDC.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/run/CalculationRun.h"
#include "tarvane/run/ConsoleRunHost.h"
#include "tarvane/run/ContourPicture.h"
#include "tarvane/sheets/notes/NotePages.h"
#include "tarvane/sheets/notes/NoteText.h"
#include "tarvane/sheets/notes/PileSettlementSheet.h"

namespace notetest {

inline std::filesystem::path SourceDir()
{
    const char* dir = std::getenv("TARVANE_SOURCE_DIR");
    return dir ? std::filesystem::path(dir) : std::filesystem::current_path();
}

// A value as the notes write it with "%.3g".
inline std::string G3(double v)
{
    return FormatNote("%.3g", Val(v));
}

// A value as the notes write it with "%.4g".
inline std::string G4(double v)
{
    return FormatNote("%.4g", Val(v));
}

// The run's host of the tests: the note pages are made as the main window makes them.
struct NoteRunHost : ConsoleRunHost {
    void SetNotePages(int count, int seriesCopies) override
    {
        ConsoleRunHost::SetNotePages(count, seriesCopies);
        ::SetNotePages(count, seriesCopies, true);
    }
    void SetPileGroupNotePages(int loadCases, int piles) override
    {
        ConsoleRunHost::SetPileGroupNotePages(loadCases, piles);
        ::SetPileGroupNotePages(loadCases, piles, true);
    }
    void SetLateralPileNotePages(int loadCases, int soilCases) override
    {
        ConsoleRunHost::SetLateralPileNotePages(loadCases, soilCases);
        ::SetLateralPileNotePages(loadCases, soilCases, true);
    }
    void ShowPileSettlementSheet() override { SetPileSettlementSheetShown(true); }
    void ClearPileSettlementSheet() override { SetPileSettlementSheetShown(false); }
};

// The texts of a page as lines: the pieces of a formula line joined, the bounds of an integral sign
// (font entry 9 or 19) in brackets after the text before them, each line with its position from the page's top-left corner.
inline std::vector<std::string> PageLines(const platform::RecordingDC& dc, int pageLeft, int pageTop)
{
    std::vector<std::string> lines;
    int lineY = 0;
    int lastX = 0;
    bool open = false;
    std::vector<std::string> bounds; // the integral sign draws its upper bound, then its lower one
    for (const platform::DrawnText& t : dc.texts()) {
        const unsigned h = t.align & platform::TextAlign::HorizontalMask;
        if (h == platform::TextAlign::Centre && (t.font.height == 10 || t.font.height == 8) && open) {
            bounds.push_back(t.shown);
            if (bounds.size() == 2) {
                lines.back() += "∫[" + bounds[1] + "; " + bounds[0] + "]";
                bounds.clear();
            }
            continue;
        }
        if (open && h == platform::TextAlign::Left && t.at.y == lineY && t.at.x > lastX) {
            lines.back() += t.shown;
            lastX = t.at.x;
            continue;
        }
        lines.push_back(platform::StringPrintf("%d,%d: ", t.at.x - pageLeft, t.at.y - pageTop) + t.shown);
        lineY = t.at.y;
        lastX = t.at.x;
        open = true;
    }
    return lines;
}

// Compares lines with the golden list tests/golden/<name>; with TARVANE_UPDATE_GOLDEN set the list is
// written instead (to be read and checked by hand before it is committed).
inline void ExpectGolden(const std::vector<std::string>& lines, const std::string& name)
{
    const std::filesystem::path path = SourceDir() / "tarvane" / "sheets" / "notes" / "tests" / "golden" / name;
    if (std::getenv("TARVANE_UPDATE_GOLDEN") != nullptr) {
        std::ofstream out(path, std::ios::binary);
        for (const std::string& l : lines)
            out << l << '\n';
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "missing golden list " << path;
    std::vector<std::string> expected;
    for (std::string l; std::getline(in, l);)
        expected.push_back(l);
    const std::size_t n = std::max(expected.size(), lines.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::string e = i < expected.size() ? expected[i] : "<none>";
        const std::string a = i < lines.size() ? lines[i] : "<none>";
        EXPECT_EQ(a, e) << name << " line " << i + 1;
    }
}

// The line that starts (after its position) with `start`, or "" when none does.
inline std::string LineStarting(const std::vector<std::string>& lines, const std::string& start)
{
    for (const std::string& l : lines) {
        const std::size_t colon = l.find(": ");
        if (colon != std::string::npos && l.compare(colon + 2, start.size(), start) == 0)
            return l.substr(colon + 2);
    }
    return std::string();
}

class NoteTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, SourceDir());
        LoadLanguageTable(g_TableTextesSortie, kLanguageFrench, SourceDir());
        platform::SetMessageTextLookup([](int id) { return GetText(id); });
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override { ClearNotePages(); }

    // Copies a sample project into a scratch folder, opens it in this test's project and runs its
    // calculation; true when the run succeeded.
    // `change` alters the project before the run (another standard, another method).
    template <typename Change>
    bool RunExample(const std::string& name, Change change)
    {
        return RunProject(SourceDir() / "examples" / "projects" / name, change);
    }

    // The same with a project of the source tree (its path from the source folder's root).
    template <typename Change>
    bool RunProject(const std::filesystem::path& source, Change change)
    {
        const std::string name = source.filename().string();
        folder_ = std::filesystem::temp_directory_path() / ("tarvane_notes_" + std::to_string(::getpid()) + "_" + name);
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        const std::filesystem::path file = folder_ / name;
        std::filesystem::copy_file(source.is_absolute() ? source : SourceDir() / source, file);
        SetContourRenderer(nullptr);
        if (!document_.OnOpenDocument(file))
            return false;
        change();
        const bool ok = OnRunCalculation(document_, host_);
        // A fixed calculation time, so that the title block reads the same on every run.
        g_FeuilleResultat.nDateCalcul = 1'700'000'000; // 14/11/2023 22:13 UTC
        return ok;
    }

    bool RunExample(const std::string& name)
    {
        return RunExample(name, [] {});
    }

    // The lines of note page k, drawn on a fresh recording device with the pages at origin 0.
    std::vector<std::string> NotePageLines(int k)
    {
        platform::RecordingDC dc;
        g_FeuilleResultat.nOrigineX = 0;
        g_FeuilleResultat.nOrigineY = 0;
        DrawNotePage(dc, k, 1);
        return PageLines(dc, 0, static_cast<int>((1 + k) * 1166.0));
    }

    ~NoteTest() override
    {
        if (!folder_.empty())
            std::filesystem::remove_all(folder_);
    }

    CProjet project_;
    ScopedCurrentProject current_{project_};
    platform::RecordingUserMessages recorder_;
    platform::ScopedUserMessages messages_{recorder_};
    CTarvaneDoc document_;
    NoteRunHost host_;
    std::filesystem::path folder_;
};

} // namespace notetest
