// Lumarel: consolidation settlement of a layered soil under successive load cases.
//   Lumarel [STUDY.qvd]
// With LUMAREL_QUIT_AFTER_START set, messages go to the error stream and the program ends as soon
// as its window is up (how the suite's tests start it).
#include "lumarel/MainFrame.h"

#include "platform/core/CompanionPrograms.h"
#include "platform/core/UserMessages.h"
#include "platform/qt/QtTranslations.h"
#include "platform/qt/QtUserMessages.h"
#include "platform/qt/ScreenFit.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lumarel"));
    platform::FitWindowsToScreen();
    // Lumarel speaks French: so do Qt's own dialogs (files, printing) and buttons.
    const bool qtInFrench = platform::UseQtTranslations("fr");
    const bool quitAfterStart = std::getenv("LUMAREL_QUIT_AFTER_START") != nullptr;
    platform::QtUserMessages boxes;
    platform::ConsoleUserMessages console;
    platform::ScopedUserMessages use(quitAfterStart ? static_cast<platform::UserMessages&>(console)
                                                    : static_cast<platform::UserMessages&>(boxes));
    lumarel::CMainFrame frame;
    // A study named on the command line is opened; one that cannot be read ends the start-up.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1 && !frame.OpenStudy(arguments.at(1).toStdString())) return 1;
    frame.showMaximized();
    if (quitAfterStart) {
        // What it found: the study and the engine beside it or in the suite's folder above it.
        const std::string summary = "Lumarel: " + frame.Study().cartouche.m_strTitre + ", " +
                                    std::to_string(frame.Study().cas.size()) + " cas de charge, moteur " +
                                    platform::FindSuiteProgram("lumarel.orv").string() +
                                    (qtInFrench ? ", dialogues de Qt en français" : ", dialogues de Qt en anglais");
        QTimer::singleShot(0, &app, [summary] {
            std::fprintf(stderr, "%s\n", summary.c_str());
            QApplication::exit(0);
        });
    }
    return QApplication::exec();
}
