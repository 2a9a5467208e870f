#pragma once
// The main window on a project of its own, with the messages recorded rather than shown: what the
// window tests start from.
//
//   struct SoilWindow : shelltest::ProjectWindow {
//       SoilWindow() { frame.show(); }
//   };

#include "platform/core/UserMessages.h"
#include "tarvane/document/ProjectReset.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/Projet.h"
#include "tarvane/run/ContourPicture.h"
#include "tarvane/shell/MainFrame.h"
#include "tarvane/shell/PagePainting.h"

namespace shelltest {

// A contour renderer without a display: it writes no picture (as a renderer whose folder is read-only)
// and gives one band polygon per band value, so that an embankment's map has its data on the page.
struct BandsOnlyRenderer : ContourRenderer {
    bool Render(const ContourScene&, const std::filesystem::path&, std::string& error) override
    {
        error = "no display";
        return false;
    }
    std::vector<CBandeContour> Bands(const ContourScene& scene) override
    {
        std::vector<CBandeContour> bands;
        for (std::size_t k = 0; k < scene.colours.size(); ++k) {
            const double top = 660.0 * static_cast<double>(k) / static_cast<double>(scene.colours.size());
            bands.push_back({scene.colours[k], {0, top, 660, top, 660, top + 10, 0, top + 10}});
        }
        return bands;
    }
};

inline BandsOnlyRenderer& TestContourRenderer()
{
    static BandsOnlyRenderer renderer;
    return renderer;
}

struct ProjectWindow {
    CProjet project;
    ScopedCurrentProject current{project};
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use{messages};
    CTarvaneDoc document;
    MainFrame frame{document};

    ProjectWindow()
    {
        SetContourRenderer(&TestContourRenderer());
        ResetProjectRecords(project);
        document.OnNewDocument();
    }
    ~ProjectWindow()
    {
        ShellPagePainters() = PagePainters{};
        SetContourRenderer(nullptr);
    }
    ProjectWindow(const ProjectWindow&) = delete;
    ProjectWindow& operator=(const ProjectWindow&) = delete;
};

} // namespace shelltest
