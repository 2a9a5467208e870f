// Brisquet [DECK.bqt]: prepares, saves and runs the staged beam on non-linear springs.
// With BRISQUET_QUIT_AFTER_START set, messages go to the error stream and the program ends as
// soon as its window is up (how the suite's tests start it).
#include <QApplication>
#include <QTimer>

#include <cstdlib>

#include "brisquet/QeshmoreDoc.h"
#include "brisquet/qt/MainFrame.h"
#include "platform/core/LanguageFile.h"
#include "platform/core/Paths.h"
#include "platform/core/UserMessages.h"
#include "platform/qt/FileNames.h"
#include "platform/qt/GuardedApplication.h"
#include "platform/qt/QtTranslations.h"
#include "platform/qt/QtUserMessages.h"
#include "platform/qt/ScreenFit.h"

int main(int argc, char** argv)
{
    platform::GuardedApplication app(argc, argv);
    QApplication::setApplicationName("Brisquet");
    QApplication::setApplicationDisplayName("Brisquet");
    platform::FitWindowsToScreen();
    // Brisquet speaks French: Qt's own texts (file dialogs, standard buttons) too.
    platform::UseQtTranslations("fr");
    const bool quitAfterStart = std::getenv("BRISQUET_QUIT_AFTER_START") != nullptr;
    platform::QtUserMessages boxes;
    platform::ConsoleUserMessages console;
    platform::ScopedUserMessages use(quitAfterStart ? static_cast<platform::UserMessages&>(console)
                                                    : static_cast<platform::UserMessages&>(boxes));
    // The suite's own texts that the platform says (a settings file skipped, a failure caught), in
    // French; a suite without them is said at once.
    platform::UseSuiteFrenchTextsOrSaySo(platform::ProgramFolder());

    brisquet::QeshmoreDoc doc;
    doc.OnNewDocument();
    brisquet::MainFrame frame(doc);
    // A deck named on the command line is opened; one that cannot be read ends the start-up.
    // Its name as the system gave it: a file name's bytes are kept whole.
    const std::vector<std::filesystem::path> arguments = platform::ArgumentPaths(argc, argv);
    if (!arguments.empty() && !frame.OpenDocumentFile(arguments.front()))
        return 1;
    frame.showMaximized();
    doc.ReadLastFolder();
    if (quitAfterStart) {
        const std::string summary = "Brisquet: " + doc.Title() + ", " + std::to_string(doc.Tables().StepCount) + " étape(s)";
        QTimer::singleShot(0, &app, [summary] {
            std::fprintf(stderr, "%s\n", summary.c_str());
            QApplication::exit(0);
        });
    }
    return QApplication::exec();
}
