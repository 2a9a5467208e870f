#include "corvex/CorvexApp.h"

#include <QApplication>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <string>
#include <vector>

#include "corvex/CommandLine.h"
#include "corvex/MainFrame.h"
#include "corvex/ProblemRecords.h"
#include "platform/core/InputFiles.h"
#include "platform/core/LanguageFile.h"
#include "platform/core/Paths.h"
#include "platform/core/UserMessages.h"
#include "platform/qt/FileNames.h"
#include "platform/qt/GuardedApplication.h"
#include "platform/qt/QtImages.h"
#include "platform/qt/QtTranslations.h"
#include "platform/qt/QtUserMessages.h"
#include "platform/qt/ScreenFit.h"

namespace corvex {

bool UseFrenchQtTexts() { return platform::UseQtTranslations("fr"); }

int RunCorvexProgram(int argc, char** argv)
{
    platform::GuardedApplication app(argc, argv);
    // No display name: the frame would add " — Corvex" after every title, the main window's
    // "Sans titre - Pescadin (Corvex)" among them.
    platform::FitWindowsToScreen();
    platform::installQtImageDecoder();
    UseFrenchQtTexts();
    const bool quitAfterStart = std::getenv("CORVEX_QUIT_AFTER_START") != nullptr;
    platform::QtUserMessages boxes;
    platform::ConsoleUserMessages console;
    platform::ScopedUserMessages use(quitAfterStart ? static_cast<platform::UserMessages&>(console)
                                                    : static_cast<platform::UserMessages&>(boxes));
    // The suite's own texts that the platform says (a settings file skipped, a failure caught), in
    // French; a suite without them is said at once.
    platform::UseSuiteFrenchTextsOrSaySo(platform::ProgramFolder());

    // The words as the system gave them: a file name's bytes are kept whole.
    std::vector<std::string> words;
    for (const std::filesystem::path& word : platform::ArgumentPaths(argc, argv))
        words.push_back(word.string());
    const CommandLine line = ParseCommandLine(words);
    // The problem named on the command line is Corvex's document from the start: a settings file that
    // is a link to it is said to be so, once, rather than first read as damaged settings.
    platform::OpenDocumentFiles commandLineProblem;
    if (!line.File.empty()) {
        std::error_code ec;
        commandLineProblem.Set({std::filesystem::absolute(line.File, ec)});
    }
    CMainFrame frame(line, CorvexFolders::ForUser());
    if (quitAfterStart) {
        // Nobody answers the mode dialog: the start takes its first choice, the bending pile.
        frame.SetModeChooser([](int) { return kModeCorvex; });
    }
    if (!frame.Start())
        return 0;  // "Quitter", or a problem that could not be opened: the message was shown
    commandLineProblem.Set({});
    frame.showMaximized();
    if (quitAfterStart)
        QTimer::singleShot(0, &app, [] { QApplication::exit(0); });
    return QApplication::exec();
}

}  // namespace corvex
