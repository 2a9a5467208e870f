// Lumarel: consolidation settlement of a layered soil under successive load cases.
//   Lumarel [STUDY.qvd]
// With LUMAREL_QUIT_AFTER_START set, messages go to the error stream and the program ends as soon
// as its window is up (how the suite's tests start it).
#include "lumarel/MainFrame.h"

#include "platform/core/CompanionPrograms.h"
#include "platform/core/InputFiles.h"
#include "platform/core/LanguageFile.h"
#include "platform/core/Paths.h"
#include "platform/core/UserMessages.h"
#include "platform/qt/FileNames.h"
#include "platform/qt/GuardedApplication.h"
#include "platform/qt/QtTranslations.h"
#include "platform/qt/QtUserMessages.h"
#include "platform/qt/ScreenFit.h"

#include <QApplication>

#include <filesystem>
#include <system_error>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    platform::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumarel"));
    platform::FitWindowsToScreen();
    // Lumarel speaks French: so do Qt's own dialogs (files, printing) and buttons.
    const bool qtInFrench = platform::UseQtTranslations("fr");
    const bool quitAfterStart = std::getenv("LUMAREL_QUIT_AFTER_START") != nullptr;
    platform::QtUserMessages boxes;
    platform::ConsoleUserMessages console;
    platform::ScopedUserMessages use(quitAfterStart ? static_cast<platform::UserMessages&>(console)
                                                    : static_cast<platform::UserMessages&>(boxes));
    // The suite's own texts that the platform says (a settings file skipped, a failure caught), in
    // French; a suite without them is said at once.
    platform::UseSuiteFrenchTextsOrSaySo(platform::ProgramFolder());
    // A study named on the command line is opened; one that cannot be read ends the start-up.
    // Its name as the system gave it: a file name's bytes are kept whole.
    const std::vector<std::filesystem::path> arguments = platform::ArgumentPaths(argc, argv);
    // It is Lumarel's document from the start: a settings file that is a link to it is said to be so,
    // once, rather than first read as damaged settings.
    platform::OpenDocumentFiles commandLineStudy;
    if (!arguments.empty()) {
        std::error_code ec;
        commandLineStudy.Set({std::filesystem::absolute(arguments.front(), ec)});
    }
    lumarel::CMainFrame frame;
    if (!arguments.empty() && !frame.OpenStudy(arguments.front().string())) return 1;
    commandLineStudy.Set({});
    frame.showMaximized();
    if (quitAfterStart) {
        // What it found: the study and the engine beside it or in the suite's folder above it;
        // then what its input panel shows.
        const lumarel::CDialPanneauSaisie& panel = *frame.Panel();
        QString cases;
        for (int i = 0; i < panel.LoadCaseList()->count(); ++i)
            cases += (i ? QStringLiteral(" / ") : QString()) + panel.LoadCaseList()->item(i)->text();
        const QString shown = QStringLiteral(", panneau : %1 couche(s), %2 sous-couche(s), %3 matériau(x), nappe %4, cas : %5")
                                  .arg(panel.Field(1013)->text(), panel.Field(1027)->text(), panel.Field(1038)->text(),
                                       panel.Field(1030)->text(), cases);
        const std::string summary = "Lumarel: " + frame.Study().cartouche.m_strTitre + ", " +
                                    std::to_string(frame.Study().cas.size()) + " cas de charge, moteur " +
                                    platform::FindSuiteProgram("lumarel.orv").string() +
                                    (qtInFrench ? ", dialogues de Qt en français" : ", dialogues de Qt en anglais") +
                                    shown.toStdString();
        QTimer::singleShot(0, &app, [summary] {
            std::fprintf(stderr, "%s\n", summary.c_str());
            QApplication::exit(0);
        });
    }
    return QApplication::exec();
}
