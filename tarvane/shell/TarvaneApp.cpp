#include "tarvane/shell/TarvaneApp.h"

#include "platform/core/InputFiles.h"
#include "platform/core/OwnFiles.h"
#include "platform/core/Paths.h"
#include "platform/core/Settings.h"
#include "platform/core/UserMessages.h"
#include "platform/qt/GuardedApplication.h"
#include "platform/qt/QtImages.h"
#include "platform/qt/QtTranslations.h"
#include "platform/qt/QtUserMessages.h"
#include "platform/qt/ScreenFit.h"
#include "tarvane/document/GeneratedFiles.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/document/TarvaneInputs.h"
#include "tarvane/document/UserConfig.h"
#include "tarvane/model/ChoiceLists.h"
#include "tarvane/model/LanguageFiles.h"
#include "platform/core/OutputRefusal.h"
#include "platform/core/ReadFile.h"
#include "tarvane/model/ProgramFolders.h"
#include "tarvane/model/SettingsFiles.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/run/ConsoleRunHost.h"
#include "tarvane/run/ContourPicture.h"
#include "tarvane/run/VtkContourRenderer.h"
#include "tarvane/shell/MainFrame.h"
#include "tarvane/shell/ShellRules.h"
#include "tarvane/shell/TarvaneView.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

void KeepQtNoticesOffTheErrorStream(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        std::fflush(stderr);
    }
}

} // namespace

bool CTarvaneApp::InitialiseProgram(std::string* error)
{
    // The logo of the title block may be any picture the preferences offer, not only a bitmap.
    platform::installQtImageDecoder();
    g_programFolder = platform::ProgramFolder();
    g_userDataFolder = platform::UserDataFolder({"ORVA", "Tarvane"}, error);
    if (g_userDataFolder.empty())
        return false;
    // The language choice is made with its default on the first start; a file that is there is never
    // written over here, even one that could not be read or understood. Without any language file that
    // gives texts every window and page would read "#Error ID": the program ends, saying why.
    const LanguageStart languages = ReadLanguageSettings(g_userDataFolder, g_programFolder);
    if (!languages.failure.empty()) {
        if (error != nullptr)
            *error = languages.failure;
        return false;
    }
    // A language shown in place of a damaged file's is no choice: French stays the default.
    if (languages.choice == platform::SettingsFileState::Missing && !languages.replaced)
        WriteLanguageSettings(g_userDataFolder);
    // After the texts: a configuration or a logo that cannot be read is said in the user's language.
    LoadUserConfig();
    // The recent list's file: the settings library reads none that is not a regular file, and says
    // nothing; said here, once.
    platform::CheckSettingsFile(platform::Settings("ORVA", "Tarvane"));
    FillChoiceLists();
    return true;
}

int CTarvaneApp::Run(int& argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const CommandLine line = ParseCommandLine(arguments);
    if (!line.ok) {
        std::fprintf(stderr, "Tarvane: %s\nusage: Tarvane [--print OUT.pdf] [--] [PROJECT.tvx]\n", line.error.c_str());
        return 2;
    }
    // Qt takes its own options from the words it is given ("-style", "-reverse"): never from the
    // file names after "--".
    int qtArgc = argc;
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--") {
            qtArgc = i;
            break;
        }
    const bool printOnly = !line.printPdf.empty();
    const bool quitAfterStart = std::getenv("TARVANE_QUIT_AFTER_START") != nullptr;

    // Printing from the command line, the error stream carries the program's own messages only: Qt's
    // notices (the offscreen platform's "does not support propagateSizeHints()", font fallbacks)
    // are not the program's; its critical and fatal ones still are said.
    if (printOnly)
        qInstallMessageHandler(KeepQtNoticesOffTheErrorStream);
    // Printing shows no window: on a machine without a display (a server, a batch job) the pages are
    // painted off screen instead of Qt stopping for want of one. A platform the user chose stays.
    if (printOnly && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::GuardedApplication app(qtArgc, argv);
    QApplication::setOrganizationName("ORVA");
    QApplication::setApplicationName("Tarvane");
    platform::FitWindowsToScreen();

    // Without a person at the window (printing from the command line, the start test) messages go
    // to the error stream and take their default answer.
    // Printing, the message that refuses the run is written as an error, as tarvane-calc writes it.
    platform::QtUserMessages windowMessages;
    platform::ConsoleUserMessages consoleMessages;
    ConsoleRunMessages printMessages;
    platform::ScopedUserMessages messages(printOnly        ? static_cast<platform::UserMessages&>(printMessages)
                                          : quitAfterStart ? static_cast<platform::UserMessages&>(consoleMessages)
                                                           : static_cast<platform::UserMessages&>(windowMessages));
    const auto end = [&printMessages](int code) {
        printMessages.EndRun(code != 0);
        return code;
    };

    // The project named on the command line is the program's document from the start: a settings or
    // options file that is a link to it is said to be so, once, rather than read first as a damaged
    // settings file. The document holds its own record once it is open.
    platform::OpenDocumentFiles commandLineProject;
    if (!line.project.empty()) {
        std::error_code ec;
        commandLineProject.Set({std::filesystem::absolute(line.project, ec)});
    }

    std::string error;
    if (!CTarvaneApp::InitialiseProgram(&error)) {
        platform::ShowMessage(error, platform::MessageIcon::Error);
        return end(1);
    }
    // Qt's own dialogs and buttons speak the interface language.
    platform::UseQtTranslations(LanguageTag(g_languages[0]));
    if (printOnly) {
        // A PDF written over the project or another file the program reads (same file, whatever the
        // spelling or link) destroys it: refused before anything is computed or written.
        std::error_code ec;
        const std::filesystem::path project = std::filesystem::absolute(line.project, ec);
        if (platform::RefuseOutputOverInput(TarvaneInputFiles(project), line.printPdf, 42202, 45404, 46022))
            return end(2);
        // The run writes the results file named after the project: refused as tarvane-calc refuses it.
        if (const std::filesystem::path results = ResultsFilePath(project); platform::IsSameFile(results, project)) {
            platform::ShowMessage(FormatText(42202, results.string().c_str()), platform::MessageIcon::Error);
            return end(2);
        }
    }
    VtkContourRenderer renderer;
    SetContourRenderer(&renderer);

    CTarvaneDoc document;
    MainFrame frame(document, nullptr, printOnly ? MainFrame::Use::PrintOnly : MainFrame::Use::Window);
    frame.SetPersonPresent(!printOnly && !quitAfterStart);
    g_zoomPercent = 100;
    // Without a person the program leaves the user's recent list as it was.
    frame.RecordRecentFiles(!printOnly && !quitAfterStart);
    if (!line.project.empty()) {
        std::error_code ec;
        if (!frame.OpenProject(std::filesystem::absolute(line.project, ec)))
            return end(1);
        commandLineProject.Set({});
    } else {
        document.OnNewDocument();
        frame.RefreshFrameMenus();
    }

    if (printOnly) {
        // Printed from the command line: the results are computed first, so the pages are the
        // project's result pages; a calculation that fails prints nothing.
        if (!frame.RunCalculation())
            return end(1);
        if (!frame.PrintToPdf(line.printPdf)) {
            // A PDF name that became the project or another file the program reads meanwhile (a link
            // put under it after the check above), which the writer refused: as refused before.
            std::error_code ec;
            if (TarvaneInputFiles(std::filesystem::absolute(line.project, ec)).ClashWith(line.printPdf))
                return end(2);
            return end(1);
        }
        end(0);
        std::printf("%s\n", line.printPdf.string().c_str());
        return 0;
    }

    frame.showMaximized();
    if (line.project.empty()) {
        if (quitAfterStart) {
            // The start test: name the window that greets the user on the output, then close it
            // as Escape does.
            QTimer::singleShot(0, &app, [] {
                if (QWidget* greeting = QApplication::activeModalWidget()) {
                    std::printf("%s\n", greeting->objectName().toStdString().c_str());
                    std::fflush(stdout);
                    greeting->close();
                }
            });
        }
        frame.ShowWelcome();
    }
    if (quitAfterStart)
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    else
        frame.CheckForUpdates(true);
    return app.exec();
}
