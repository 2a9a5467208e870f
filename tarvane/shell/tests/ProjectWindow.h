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

struct ProjectWindow {
    CProjet project;
    ScopedCurrentProject current{project};
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use{messages};
    CTarvaneDoc document;
    MainFrame frame{document};

    ProjectWindow()
    {
        SetContourRenderer(nullptr);
        ResetProjectRecords(project);
        document.OnNewDocument();
    }
    ~ProjectWindow() { ShellPagePainters() = PagePainters{}; }
    ProjectWindow(const ProjectWindow&) = delete;
    ProjectWindow& operator=(const ProjectWindow&) = delete;
};

} // namespace shelltest
