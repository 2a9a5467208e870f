#pragma once

// What the calculation-run tests share: the source folder, a scratch folder, a file's bytes, the
// French texts, a host that cancels, the calculate command on a project file, a series set on the
// mode's settings, and the sample's deep sounding and rigid inclusion.

#include "platform/core/UserMessages.h"
#include "tarvane/calc/deep/tests/StructureFixtures.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/ConfigSortie.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/ProgramFolders.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextMatching.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/model/ValPressio.h"
#include "tarvane/run/CalculationRun.h"
#include "tarvane/run/ConsoleRunHost.h"
#include "tarvane/run/ContourPicture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace runtest {

namespace fs = std::filesystem;

inline fs::path SourceDir()
{
    const char* dir = std::getenv("TARVANE_SOURCE_DIR");
    return dir ? fs::path(dir) : fs::current_path();
}

inline std::string Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The French texts of the repository, as the messages and legends read them; the project reader
// finds a series parameter's code from its text in any of the four languages.
inline void LoadFrenchTexts()
{
    g_programFolder = SourceDir();
    ResetTextMatchingTables();
    LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, SourceDir());
    LoadLanguageTable(g_TableTextesSortie, kLanguageFrench, SourceDir());
}

// An empty folder of this process, removed with what it holds at the end of the test.
struct Scratch {
    fs::path folder;
    explicit Scratch(const std::string& name)
    {
        folder = fs::temp_directory_path() / ("tarvane_run_" + std::to_string(::getpid()) + "_" + name);
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~Scratch() { fs::remove_all(folder); }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
};

// Asks to cancel once it has been told of `n` runs.
struct CancelAfter : ConsoleRunHost {
    int after;
    int reports = 0;
    explicit CancelAfter(int n) : after(n) {}
    void ReportProgress(int, int) override { ++reports; }
    bool CancelRequested() override { return reports >= after; }
};

// The calculate command on a project file, in a project of its own.
struct RunOnFile {
    CProjet project;
    ScopedCurrentProject current{project};
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use{messages};
    CTarvaneDoc document;
    bool ok = false;

    RunOnFile(const fs::path& file, CalculationRunHost& host)
    {
        SetContourRenderer(nullptr);
        EXPECT_TRUE(document.OnOpenDocument(file));
        ok = OnRunCalculation(document, host);
    }
    std::string FirstMessage() const
    {
        return messages.Shown().empty() ? std::string() : messages.Shown().front().text;
    }
};

// A host that counts the switches to the result mode and the clearings of the pile settlement sheet.
struct RecordingHost : ConsoleRunHost {
    int resultMode = 0;
    int cleared = 0;
    void SwitchToResultMode() override { ++resultMode; }
    void ClearPileSettlementSheet() override { ++cleared; }
};

// The calculate command on a project file, in a fresh current project with a host of its own.
struct ProjectRun {
    CProjet project;
    ScopedCurrentProject current{project};
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use{messages};
    CTarvaneDoc document;
    RecordingHost host;
    bool ok = false;

    explicit ProjectRun(const fs::path& file)
    {
        SetContourRenderer(nullptr);
        EXPECT_TRUE(document.OnOpenDocument(file)) << file;
        ok = OnRunCalculation(document, host);
    }
};

// A series of the first parameter `p1` from `lo` to `hi` (table step `step`), without a second one.
inline void SetSeries(CConfigSortie& c, int p1, double lo, double hi, double step)
{
    c.g_calcKind = 1;
    c.SetSeriesParam1(p1);
    c.dSeriesMin1 = lo;
    c.dSeriesMax1 = hi;
    c.dSeriesTableStep = step;
    c.bSeriesParam2 = false;
}

// The second parameter `p2` of a series from `lo` to `hi` by `step`.
inline void SetSecond(CConfigSortie& c, int p2, double lo, double hi, double step)
{
    c.bSeriesParam2 = true;
    c.SetSeriesParam2(p2);
    c.dSeriesMin2 = lo;
    c.dSeriesMax2 = hi;
    c.dSeriesStep2 = step;
}

// In a project read from the sample pieu-pressio.tvx: its deep pressuremeter sounding as the
// rigid-inclusion sounding (alpha 0.5, gamma 18, nu 0.33) and the inclusion of the deep-foundation
// tests; the rigid-inclusion mode, its standard left to the caller.
inline void UseSampleSoundingForAnInclusion(CProjet& p)
{
    CValPressio sounding;
    const CValPressio& pile = p.DonneesGenerales.GetSoundings(5).at(0);
    for (int k = 0; k < pile.Count(); ++k)
        sounding.AddPoint6(pile.vProfondeur[static_cast<std::size_t>(k)], pile.GetValueAtPoint(k, 1),
                           pile.GetValueAtPoint(k, 2), pile.GetValueAtPoint(k, 3), 0.5, 18.0, 0.33);
    sounding.bValeurUniforme = false; // alpha from the points
    p.DonneesGenerales.GetSoundings(8) = {sounding};
    p.currentSounding[8] = 0;
    p.ConfigSortie.g_foundationKind = 4;
    deepfixture::SetWorkingInclusion(p.InclusionRigide);
}

} // namespace runtest
