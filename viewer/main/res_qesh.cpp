// res-qesh.orv: shows, pages, prints and exports the two figures calcul-qesh wrote.
//
//   res-qesh.orv [FOLDER]
//
// FOLDER holds brisqtemp.gra1, brisqtemp.gra2 and qesh.fic; without it the viewer reads
// Brisquet's work folder, $XDG_DATA_HOME/ORVA/Brisquet. With RES_QESH_QUIT_AFTER_START set the
// viewer writes its messages to the error stream instead of showing them and ends as soon as
// its window is up: how the suite's tests start it.
#include <QApplication>
#include <QTimer>

#include <cstdlib>

#include "platform/core/Paths.h"
#include "platform/core/UserMessages.h"
#include "platform/qt/GuardedApplication.h"
#include "platform/qt/QtImages.h"
#include "platform/qt/QtTranslations.h"
#include "platform/qt/QtUserMessages.h"
#include "platform/qt/ScreenFit.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/TextTable.h"
#include "viewer/FeldrinDoc.h"
#include "viewer/MainFrame.h"

int main(int argc, char** argv)
{
    platform::GuardedApplication app(argc, argv);
    QApplication::setApplicationDisplayName("res-qesh");
    platform::FitWindowsToScreen();
    platform::installQtImageDecoder();

    const bool quitAfterStart = std::getenv("RES_QESH_QUIT_AFTER_START") != nullptr;
    platform::QtUserMessages boxes;
    platform::ConsoleUserMessages console;
    platform::ScopedUserMessages use(quitAfterStart ? static_cast<platform::UserMessages&>(console)
                                                    : static_cast<platform::UserMessages&>(boxes));
    const LanguageStart languages = ReadLanguageSettings(platform::UserDataFolder({"ORVA", "Tarvane"}), platform::ProgramFolder());
    if (!languages.failure.empty()) {
        platform::ShowMessage(languages.failure, platform::MessageIcon::Error);
        return 1;
    }
    platform::UseQtTranslations(LanguageTag(g_languages[0]));

    resqesh::CFeldrinDoc doc(resqesh::ViewerFolders::ForCommandLine(argc, argv));
    if (const std::optional<int> exitCode = doc.Load())
        return *exitCode;
    resqesh::CMainFrame frame(doc);
    frame.showMaximized();
    if (quitAfterStart)
        QTimer::singleShot(0, &app, [] { QApplication::exit(0); });
    return QApplication::exec();
}
