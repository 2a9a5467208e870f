// The built program, started from the build folder as a person or CI starts it.

#include "platform/core/Process.h"
#include "platform/core/Settings.h"
#include "platform/core/SystemErrors.h"
#include "platform/core/TextFile.h"
#include "tarvane/document/ProjectFile.h"
#include "tarvane/document/ReadReport.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/shell/RecentFiles.h"
#include "tarvane/shell/tests/ShellTestSupport.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>

#include <sys/stat.h>

using namespace shelltest;

namespace {

platform::ProcessResult Start(std::vector<std::string> arguments, const fs::path& folder)
{
    platform::ProcessRequest request;
    const char* program = std::getenv("TARVANE_PROGRAM");
    request.program = program ? program : "Tarvane";
    request.arguments = std::move(arguments);
    request.workingDirectory = folder;
    request.standardOutput = folder / "stdout.txt";
    return platform::CurrentProcessRunner().Run(request, std::chrono::seconds(60));
}

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace

TEST(TarvaneProgram, StartsWithAndWithoutAProjectAndPrintsToPdf)
{
    Scratch scratch("program");
    const fs::path project = scratch.Example("semelle-pressio.tvx");
    setenv("TARVANE_QUIT_AFTER_START", "1", 1);
    // Without a project the welcome window greets the user, not the "not in this version" message.
    EXPECT_TRUE(Start({}, scratch.folder).ExitedWithZero());
    EXPECT_EQ(ReadBytes(scratch.folder / "stdout.txt"), "CDialBienvenue\n");
    EXPECT_TRUE(Start({project.string()}, scratch.folder).ExitedWithZero());
    unsetenv("TARVANE_QUIT_AFTER_START");

    // Printing from the command line, with settings of its own: the user's recent list stays as it was.
    const fs::path pdf = scratch.folder / "semelle.pdf";
    const std::string configHome = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    setenv("XDG_CONFIG_HOME", (scratch.folder / "config").c_str(), 1);
    const platform::ProcessResult printed = Start({project.string(), "--print", pdf.string()}, scratch.folder);
    EXPECT_TRUE(printed.ExitedWithZero()) << printed.exitCode;
    EXPECT_GE(PdfPageCount(pdf), 1);
    {
        platform::Settings settings("ORVA", "Tarvane");
        EXPECT_TRUE(RecentFiles(settings).Paths().empty());
    }
    setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);

    // A project that cannot be read: a message on the error stream and exit code 1, no PDF.
    const fs::path missing = scratch.folder / "absent.pdf";
    EXPECT_EQ(Start({(scratch.folder / "absent.tvx").string(), "--print", missing.string()}, scratch.folder).exitCode, 1);
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_EQ(Start({"--bad"}, scratch.folder).exitCode, 2);

    // The PDF named like the project (or through a link to it) would destroy it: exit 2 before
    // anything runs, the project as it was.
    const std::string original = ReadBytes(project);
    fs::create_symlink(project, scratch.folder / "link.pdf");
    for (const fs::path& output : {project, scratch.folder / "link.pdf", scratch.folder / "." / project.filename()}) {
        EXPECT_EQ(Start({project.string(), "--print", output.string()}, scratch.folder).exitCode, 2) << output;
        EXPECT_EQ(ReadBytes(project), original) << output;
    }
    // A project named like its results file ("x.res") would be replaced by its results: exit 2 too.
    const fs::path named = scratch.folder / "x.res";
    fs::copy_file(project, named);
    EXPECT_EQ(Start({named.string(), "--print", (scratch.folder / "x.pdf").string()}, scratch.folder).exitCode, 2);
    EXPECT_EQ(ReadBytes(named), original);
    EXPECT_FALSE(fs::exists(scratch.folder / "x.pdf"));

    // A damaged project is not computed: nothing is printed, exit code 1, and it is never saved over. A
    // link planted as the PDF is replaced by the PDF, the file it named is untouched.
    std::string damaged = original;
    const std::string keyword = std::string("#\0F\0O\0N\0D\0A\0T\0I\0O\0N\0", 20);
    ASSERT_NE(damaged.find(keyword), std::string::npos);
    damaged[damaged.find(keyword) + 14] = 'P';
    const fs::path damagedProject = scratch.folder / "damaged.tvx";
    WriteBytes(damagedProject, damaged);
    EXPECT_EQ(Start({damagedProject.string(), "--print", (scratch.folder / "damaged.pdf").string()}, scratch.folder).exitCode,
              1);
    EXPECT_FALSE(fs::exists(scratch.folder / "damaged.pdf"));
    EXPECT_EQ(ReadBytes(damagedProject), damaged);
    WriteBytes(scratch.folder / "secret.txt", "mine");
    fs::create_symlink(scratch.folder / "secret.txt", scratch.folder / "planted.pdf");
    EXPECT_TRUE(Start({project.string(), "--print", (scratch.folder / "planted.pdf").string()}, scratch.folder)
                    .ExitedWithZero());
    EXPECT_EQ(ReadBytes(scratch.folder / "secret.txt"), "mine");
    EXPECT_FALSE(fs::is_symlink(scratch.folder / "planted.pdf"));
}

// Printing from the command line, a calculation that is refused prints nothing and ends with exit code
// 1, its refusal written last and as an error, as tarvane-calc writes it (it was a warning).
TEST(TarvaneProgram, PrintingARefusedCalculationEndsOnItsRefusalAsAnError)
{
    Scratch scratch("refused-print");
    const fs::path project = scratch.Example("semelle-pressio.tvx");
    std::string bytes = ReadBytes(project);
    const auto utf16 = [](const std::string& ascii) {
        std::string out;
        for (const char c : ascii)
            out += std::string{c, '\0'};
        return out;
    };
    // The footing's width B of 2 m becomes 0.
    const std::string line = utf16("1.000000 0 2.000000 2.000000");
    ASSERT_NE(bytes.find(line), std::string::npos);
    bytes.replace(bytes.find(line), line.size(), utf16("1.000000 0 0.000000 2.000000"));
    WriteBytes(project, bytes);
    platform::ProcessRequest request;
    const char* program = std::getenv("TARVANE_PROGRAM");
    request.program = program ? program : "Tarvane";
    const fs::path pdf = scratch.folder / "semelle.pdf";
    request.arguments = {project.string(), "--print", pdf.string()};
    request.workingDirectory = scratch.folder;
    request.standardOutput = scratch.folder / "stdout.txt";
    request.standardError = scratch.folder / "stderr.txt";
    // Settings of its own: the messages in French, the program's first language.
    const std::string configHome = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    const std::string dataHome = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    setenv("XDG_CONFIG_HOME", (scratch.folder / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (scratch.folder / "data").c_str(), 1);
    const platform::ProcessResult result = platform::CurrentProcessRunner().Run(request, std::chrono::seconds(60));
    setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_FALSE(fs::exists(pdf));
    const std::string err = ReadBytes(scratch.folder / "stderr.txt");
    const std::size_t last = err.rfind('\n', err.size() - 2);
    const std::string lastLine = err.substr(last == std::string::npos ? 0 : last + 1);
    EXPECT_EQ(lastLine.rfind("error: ", 0), 0u) << err;
    EXPECT_NE(lastLine.find("« Largeur B » vaut 0"), std::string::npos) << err;
    EXPECT_EQ(err.find("warning: "), std::string::npos) << err;
}

// A project for each structure under each standard and test kind the dashboard offers (the samples and
// the fixtures beside the run's tests), run by both programs without a window as a user runs them: the
// console program writes its results, the main program prints its pages, both with exit code 0 and
// without a value that is no number. A pile under NF P 94-262 with a modulus of 0 was never met here,
// for no sample computed a pile under that standard.
TEST(TarvaneProgram, EveryModeOfTheDashboardComputesInTheConsoleProgramAndPrints)
{
    std::vector<fs::path> projects;
    for (const fs::path& folder : {SourceDir() / "examples" / "projects", SourceDir() / "tarvane" / "run" / "tests" / "modes"})
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            if (entry.path().extension() == ".tvx")
                projects.push_back(entry.path());
    std::sort(projects.begin(), projects.end());
    ASSERT_GE(projects.size(), 27u);
    const char* mainProgram = std::getenv("TARVANE_PROGRAM");
    ASSERT_NE(mainProgram, nullptr);
    const fs::path calc = fs::path(mainProgram).parent_path() / "tarvane-calc";
    const std::string configHome = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    const std::string dataHome = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    for (const fs::path& source : projects) {
        Scratch scratch("mode-" + source.stem().string());
        setenv("XDG_CONFIG_HOME", (scratch.folder / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (scratch.folder / "data").c_str(), 1);
        const fs::path project = scratch.folder / source.filename();
        fs::copy_file(source, project);
        const auto run = [&](const fs::path& program, std::vector<std::string> arguments, const char* err) {
            platform::ProcessRequest request;
            request.program = program;
            request.arguments = std::move(arguments);
            request.workingDirectory = scratch.folder;
            request.standardOutput = scratch.folder / "out.txt";
            request.standardError = scratch.folder / err;
            return platform::CurrentProcessRunner().Run(request, std::chrono::seconds(120));
        };
        const std::string name = source.filename().string();
        EXPECT_TRUE(run(calc, {project.string()}, "calc.txt").ExitedWithZero())
            << name << ": " << ReadBytes(scratch.folder / "calc.txt");
        const std::string results = ReadBytes(fs::path(project).replace_extension(".res"));
        const std::string csv = ReadBytes(fs::path(project).replace_extension(".csv"));
        EXPECT_EQ(results.find("nan"), std::string::npos) << name;
        EXPECT_EQ(results.find("inf"), std::string::npos) << name;
        EXPECT_EQ(csv.find("Inf."), std::string::npos) << name;
        // A sample computes its load-settlement curve: one that met no load is no pass.
        for (const char* notComputed : {"non calculée", "not computed"})
            EXPECT_EQ(results.find(notComputed), std::string::npos) << name << ": " << results.substr(0, 300);
        const fs::path pdf = scratch.folder / "pages.pdf";
        EXPECT_TRUE(run(mainProgram, {project.string(), "--print", pdf.string()}, "print.txt").ExitedWithZero())
            << name << ": " << ReadBytes(scratch.folder / "print.txt");
        EXPECT_GE(PdfPageCount(pdf), 1) << name;
    }
    setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
}

// The user's own files of the program that are no regular file: a logo path in config.orv naming a
// folder aborted every start and every print (an exception out of the paint of the title block); a
// FIFO as Langue.orv or as the logo hung the program. Each is passed over with a message and the
// pages print without the logo.
TEST(TarvaneProgram, StartsAndPrintsWhateverItsSettingsFilesAre)
{
    Scratch scratch("settings");
    const fs::path project = scratch.Example("semelle-pressio.tvx");
    const std::string dataHome = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    const fs::path data = scratch.folder / "data";
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    const fs::path user = data / "ORVA" / "Tarvane";
    fs::create_directories(user);
    const std::string configHome = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    setenv("XDG_CONFIG_HOME", (scratch.folder / "config").c_str(), 1);
    const fs::path recentList = scratch.folder / "config" / "ORVA" / "Tarvane.ini";
    const fs::path folderLogo = scratch.folder / "logo-folder";
    fs::create_directories(folderLogo / "inside");
    const fs::path fifoLogo = scratch.folder / "logo-fifo.bmp";
    ASSERT_EQ(::mkfifo(fifoLogo.c_str(), 0600), 0);
    struct Case {
        std::function<void()> make;
        std::string named; // the file the message names
        const char* why;
    };
    const Case cases[] = {
        {[&] { WriteBytes(user / "config.orv", folderLogo.string()); }, folderLogo.string(), "a logo that is a folder"},
        {[&] { WriteBytes(user / "config.orv", fifoLogo.string()); }, fifoLogo.string(), "a logo that is a FIFO"},
        {[&] { ASSERT_EQ(::mkfifo((user / "Langue.orv").c_str(), 0600), 0); }, (user / "Langue.orv").string(),
         "Langue.orv a FIFO"},
        {[&] { fs::create_directory(user / "config.orv"); }, (user / "config.orv").string(), "config.orv a folder"},
        {[&] { fs::create_directories(recentList); }, recentList.string(), "the recent list's settings a folder"},
    };
    for (const Case& c : cases) {
        fs::remove_all(user);
        fs::create_directories(user);
        fs::remove_all(recentList);
        c.make();
        const fs::path pdf = scratch.folder / "out.pdf";
        fs::remove(pdf);
        platform::ProcessRequest request;
        request.program = std::getenv("TARVANE_PROGRAM") ? std::getenv("TARVANE_PROGRAM") : "Tarvane";
        request.arguments = {project.string(), "--print", pdf.string()};
        request.workingDirectory = scratch.folder;
        request.standardError = scratch.folder / "stderr.txt";
        const platform::ProcessResult printed = platform::CurrentProcessRunner().Run(request, std::chrono::seconds(60));
        EXPECT_TRUE(printed.ExitedWithZero()) << c.why << ": " << Bytes(scratch.folder / "stderr.txt");
        EXPECT_GE(PdfPageCount(pdf), 1) << c.why;
        EXPECT_NE(Bytes(scratch.folder / "stderr.txt").find(c.named), std::string::npos) << c.why;
    }
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
}

// The start test opens the project and closes the window with no one to answer "Enregistrer les
// modifications ?": a damaged project, which opens as modified, was saved over with its defaults.
TEST(TarvaneProgram, QuittingAfterTheStartWritesNoFile)
{
    Scratch scratch("quit");
    std::string damaged = Bytes(scratch.Example("semelle-pressio.tvx"));
    const std::string keyword = std::string("#\0F\0O\0N\0D\0A\0T\0I\0O\0N\0", 20);
    ASSERT_NE(damaged.find(keyword), std::string::npos);
    damaged[damaged.find(keyword) + 14] = 'P';
    const fs::path project = scratch.folder / "damaged.tvx";
    WriteBytes(project, damaged);
    const std::string configHome = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    const std::string dataHome = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    setenv("XDG_CONFIG_HOME", (scratch.folder / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (scratch.folder / "data").c_str(), 1);
    setenv("TARVANE_QUIT_AFTER_START", "1", 1);
    EXPECT_TRUE(Start({project.string()}, scratch.folder).ExitedWithZero());
    unsetenv("TARVANE_QUIT_AFTER_START");
    EXPECT_EQ(Bytes(project), damaged);
    {
        platform::Settings settings("ORVA", "Tarvane");
        EXPECT_TRUE(RecentFiles(settings).Paths().empty()) << "nor the recent list";
    }
    // A first run, of the window or of the console program, stores no logo path: it would be this
    // build's, which an installed Tarvane would then propose.
    const fs::path config = scratch.folder / "data" / "ORVA" / "Tarvane" / "config.orv";
    EXPECT_FALSE(fs::exists(config));
    EXPECT_TRUE(Start({"--", scratch.Example("semelle-pressio.tvx").string(), "--print", "x.pdf"}, scratch.folder).exitCode ==
                2)
        << "after --, --print is a file name: two projects";
    platform::ProcessRequest calc;
    calc.program = fs::path(std::getenv("TARVANE_PROGRAM")).parent_path() / "tarvane-calc";
    calc.arguments = {scratch.Example("semelle-pressio.tvx").string()};
    calc.workingDirectory = scratch.folder;
    EXPECT_TRUE(platform::CurrentProcessRunner().Run(calc, std::chrono::seconds(60)).ExitedWithZero());
    EXPECT_FALSE(fs::exists(config));
    setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
}

namespace {

platform::ProcessResult StartWithErrors(const fs::path& program, std::vector<std::string> arguments, const fs::path& folder,
                                        std::vector<std::pair<std::string, std::string>> environment = {})
{
    platform::ProcessRequest request;
    request.environment = std::move(environment);
    request.program = program;
    request.arguments = std::move(arguments);
    request.workingDirectory = folder;
    request.standardOutput = folder / "stdout.txt";
    request.standardError = folder / "stderr.txt";
    return platform::CurrentProcessRunner().Run(request, std::chrono::seconds(120));
}

fs::path TarvaneProgram()
{
    return std::getenv("TARVANE_PROGRAM") ? std::getenv("TARVANE_PROGRAM") : "Tarvane";
}

} // namespace

// Printing from the command line writes the very name it checked, whatever its bytes; says why it
// could not; leaves every file beside the project as it was; and keeps Qt's notices off the stream.
TEST(TarvaneProgram, PrintingWritesTheNameCheckedAndLeavesTheFilesBesideTheProject)
{
    Scratch scratch("print-names");
    // A project whose name holds the bytes Qt gives for an invalid one (U+FFFD), printed onto the
    // name with that invalid byte: the PDF goes to the name given, the project stays.
    const fs::path project = scratch.Example("semelle-pressio.tvx", "r\xef\xbf\xbdsultat.tvx");
    const std::string original = ReadBytes(project);
    const fs::path latin1 = scratch.folder / "r\xe9sultat.tvx";
    const platform::ProcessResult printed = StartWithErrors(TarvaneProgram(), {project.string(), "--print", latin1.string()}, scratch.folder);
    EXPECT_TRUE(printed.ExitedWithZero()) << ReadBytes(scratch.folder / "stderr.txt");
    EXPECT_EQ(ReadBytes(project), original);
    EXPECT_GE(PdfPageCount(latin1), 1);
    EXPECT_EQ(ReadBytes(scratch.folder / "stdout.txt"), latin1.string() + "\n");
    EXPECT_EQ(ReadBytes(scratch.folder / "stderr.txt").find("propagateSizeHints"), std::string::npos)
        << "Qt's notices are not the program's messages";

    // On a machine without a display and with no Qt platform chosen, the pages are still printed.
    const fs::path headless = scratch.folder / "sans-ecran.pdf";
    const platform::ProcessResult withoutDisplay =
        StartWithErrors(TarvaneProgram(), {project.string(), "--print", headless.string()}, scratch.folder,
                        {{"QT_QPA_PLATFORM", ""}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}});
    EXPECT_TRUE(withoutDisplay.ExitedWithZero()) << ReadBytes(scratch.folder / "stderr.txt");
    EXPECT_GE(PdfPageCount(headless), 1);
    EXPECT_EQ(ReadBytes(project), original);

    // A PDF that cannot be written: exit 1, with the system's reason after the name (the program in
    // French, with settings of its own: « ... le fichier NAME : REASON. », where the message without
    // a reason ends at the name).
    const fs::path absent = scratch.folder / "absent" / "sortie.pdf";
    const std::vector<std::pair<std::string, std::string>> french = {
        {"XDG_DATA_HOME", (scratch.folder / "data").string()}};
    EXPECT_EQ(StartWithErrors(TarvaneProgram(), {project.string(), "--print", absent.string()}, scratch.folder, french)
                  .exitCode,
              1);
    const std::string said = ReadBytes(scratch.folder / "stderr.txt");
    const std::size_t named = said.find("Impossible d'imprimer dans le fichier " + absent.string() + " : ");
    ASSERT_NE(named, std::string::npos) << said;
    const std::string reason = platform::SystemErrorText(ENOENT, "fr");
    if (!reason.empty()) {
        EXPECT_NE(said.find(reason, named), std::string::npos) << said;
    }

    // tarvane-calc's results and contour picture of a finite embankment, there before the print: the
    // print's run writes neither over them nor removes them.
    const fs::path embankment = scratch.Example("remblai-pressio.tvx");
    const fs::path results = scratch.folder / "remblai-pressio.res";
    const fs::path contour = scratch.folder / "remblai-pressio_contour.tiff";
    WriteBytes(results, "tarvane-calc's results");
    WriteBytes(contour, "tarvane-calc's picture");
    const fs::path pdf = scratch.folder / "remblai.pdf";
    EXPECT_TRUE(StartWithErrors(TarvaneProgram(), {embankment.string(), "--print", pdf.string()}, scratch.folder)
                    .ExitedWithZero())
        << ReadBytes(scratch.folder / "stderr.txt");
    EXPECT_GE(PdfPageCount(pdf), 1);
    EXPECT_EQ(ReadBytes(results), "tarvane-calc's results");
    EXPECT_EQ(ReadBytes(contour), "tarvane-calc's picture");

    // The contour picture named as a link to the project is an output that would be the project:
    // tarvane-calc refuses it with exit 2, as it refuses a results file that is, and writes nothing.
    fs::remove(contour);
    fs::remove(results);
    fs::create_symlink(embankment, contour);
    const std::string embankmentBytes = ReadBytes(embankment);
    EXPECT_EQ(StartWithErrors(TarvaneProgram().parent_path() / "tarvane-calc", {embankment.string()}, scratch.folder)
                  .exitCode,
              2);
    EXPECT_TRUE(fs::is_symlink(contour));
    EXPECT_EQ(ReadBytes(embankment), embankmentBytes);
    EXPECT_FALSE(fs::exists(results));
}

// The footing sample with a NUL inside the eccentricity of its ultimate load case: printed with the
// field's default (no eccentricity, a serviceability case) and exit code 0. The field is named, nothing
// is computed or printed, and the run ends with exit code 1 on its refusal. In the window the project
// still opens with its warning, for the user to mend it.
TEST(TarvaneProgram, PrintingAProjectReadWithAFieldLeftUnreadPrintsNothing)
{
    Scratch scratch("print-damaged");
    const fs::path project = scratch.Example("semelle-pressio.tvx");
    std::string bytes = ReadBytes(project);
    const auto utf16 = [](const std::string& text) {
        std::string out;
        for (const char c : text)
            out += std::string{c, '\0'};
        return out;
    };
    const std::string line = utf16("1 1400.000000 0.000000 0.100000 0.000000 1 3 0.000000");
    ASSERT_NE(bytes.find(line), std::string::npos);
    bytes.replace(bytes.find(line), line.size(),
                  utf16(std::string("1 1400.000000 0.000000 0.1") + '\0' + "00000 0.000000 1 3 0.000000"));
    WriteBytes(project, bytes);
    const fs::path pdf = scratch.folder / "semelle.pdf";
    const std::vector<std::pair<std::string, std::string>> french = {
        {"XDG_DATA_HOME", (scratch.folder / "data").string()}, {"XDG_CONFIG_HOME", (scratch.folder / "config").string()}};
    EXPECT_EQ(StartWithErrors(TarvaneProgram(), {project.string(), "--print", pdf.string()}, scratch.folder, french)
                  .exitCode,
              1);
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_EQ(ReadBytes(project), bytes);
    const std::string err = ReadBytes(scratch.folder / "stderr.txt");
    const std::size_t field =
        err.find("\nligne 35 (#CHARGEFONDATION) : un caractère NUL coupe la ligne dans son champ 4 ;");
    EXPECT_NE(field, std::string::npos) << err;
    const std::size_t last = err.rfind('\n', err.size() - 2);
    const std::string lastLine = err.substr(last == std::string::npos ? 0 : last + 1);
    EXPECT_EQ(lastLine.rfind("error: Le projet " + project.string() + " n'a pas pu être lu tel qu'il a été enregistré", 0), 0u) << err;
    EXPECT_LT(field, last) << err;
}

// A logo cut short printed as a black block with its first rows at the foot, without a word; a logo
// config.orv names that is not there printed none, without a word. Each is said, naming the file, and
// the logo's box stays as empty as without a logo; a whole logo is drawn in it.
TEST(TarvaneProgram, ALogoCutShortOrMissingIsSaidAndLeftOffThePages)
{
    Scratch scratch("logo");
    const fs::path project = scratch.Example("semelle-pressio.tvx");
    // A 200 x 100 bitmap, 24 bits, dark grey: rows of 600 bytes.
    std::string bmp = "BM";
    const auto u32 = [&](std::uint32_t v) {
        for (int k = 0; k < 4; ++k)
            bmp += static_cast<char>((v >> (8 * k)) & 0xFF);
    };
    u32(54 + 600 * 100), u32(0), u32(54), u32(40), u32(200), u32(100);
    bmp += std::string("\x01\x00\x18\x00", 4);
    u32(0), u32(600 * 100), u32(2835), u32(2835), u32(0), u32(0);
    bmp += std::string(600 * 100, '\x30');
    WriteBytes(scratch.folder / "logo.bmp", bmp);
    WriteBytes(scratch.folder / "coupe.bmp", bmp.substr(0, 54 + 600 * 33));
    // Dark pixels in the logo's box of the first page (the foot of its left cell), drawn at 50 dpi.
    const auto darkInTheLogoBox = [&](const fs::path& pdf) {
        platform::ProcessRequest request;
        request.program = "/usr/bin/pdftoppm";
        request.arguments = {"-png", "-r", "50", "-f", "1", "-l", "1", "-singlefile", pdf.string(),
                             (scratch.folder / "page").string()};
        request.workingDirectory = scratch.folder;
        EXPECT_TRUE(platform::CurrentProcessRunner().Run(request, std::chrono::seconds(60)).ExitedWithZero());
        const QImage page(QString::fromStdString((scratch.folder / "page.png").string()));
        int dark = 0;
        for (int y = static_cast<int>(0.91 * page.height()); y < static_cast<int>(0.97 * page.height()); ++y)
            for (int x = static_cast<int>(0.04 * page.width()); x < static_cast<int>(0.25 * page.width()); ++x)
                if (qRed(page.pixel(x, y)) < 90 && qGreen(page.pixel(x, y)) < 90 && qBlue(page.pixel(x, y)) < 90)
                    ++dark;
        return dark;
    };
    struct Case {
        const char* logo;
        const char* said; // in the message that names it; empty: nothing said
    };
    const Case cases[] = {{"absent.bmp", "est introuvable : les pages sont imprimées sans logo."},
                          {"coupe.bmp", "est une image coupée avant sa fin (fichier tronqué)"},
                          {"logo.bmp", ""}};
    std::map<std::string, int> dark;
    for (const Case& c : cases) {
        const fs::path data = scratch.folder / ("data-" + std::string(c.logo));
        fs::create_directories(data / "ORVA" / "Tarvane");
        const fs::path logo = scratch.folder / c.logo;
        WriteBytes(data / "ORVA" / "Tarvane" / "config.orv", logo.string());
        const fs::path pdf = scratch.folder / (std::string(c.logo) + ".pdf");
        EXPECT_TRUE(StartWithErrors(TarvaneProgram(), {project.string(), "--print", pdf.string()}, scratch.folder,
                                    {{"XDG_DATA_HOME", data.string()}, {"XDG_CONFIG_HOME", (scratch.folder / "config").string()}})
                        .ExitedWithZero())
            << c.logo;
        const std::string err = ReadBytes(scratch.folder / "stderr.txt");
        if (*c.said != '\0') {
            EXPECT_NE(err.find(logo.string() + (std::string(c.logo) == "absent.bmp" ? " nommé dans " : " ")), std::string::npos)
                << err;
            EXPECT_NE(err.find(c.said), std::string::npos) << err;
        } else {
            EXPECT_EQ(err, "") << c.logo;
        }
        dark[c.logo] = darkInTheLogoBox(pdf);
    }
    EXPECT_EQ(dark["coupe.bmp"], dark["absent.bmp"]) << "no block where the cut logo stands";
    EXPECT_GT(dark["logo.bmp"], dark["absent.bmp"] + 200) << "the box measured is the logo's";
}

// Langue.orv that could not be read or holds no language choice is never written over at start; a
// missing one is made with its default.
TEST(TarvaneProgram, ALanguageFileThatCouldNotBeReadIsNeverRewritten)
{
    Scratch scratch("language-file");
    const fs::path project = scratch.Example("semelle-pressio.tvx");
    const std::string dataHome = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    setenv("XDG_DATA_HOME", (scratch.folder / "data").c_str(), 1);
    const fs::path user = scratch.folder / "data" / "ORVA" / "Tarvane";
    const fs::path language = user / "Langue.orv";
    struct Case {
        std::string bytes; // the file's content; empty with `link` for a link to itself
        bool link;
        const char* why;
    };
    const Case cases[] = {
        {std::string("\xff\xfe" "1\0 \0" "0\0", 8), false, "UTF-16 \"1 0\""},
        {"", false, "an empty file"},
        {std::string(70 * 1024, '1'), false, "a file larger than any language choice"},
        {"", true, "a link to itself"},
    };
    for (const Case& c : cases) {
        fs::remove_all(user);
        fs::create_directories(user);
        if (c.link)
            fs::create_symlink(language, language);
        else
            WriteBytes(language, c.bytes);
        const fs::path pdf = scratch.folder / "out.pdf";
        EXPECT_TRUE(StartWithErrors(TarvaneProgram(), {project.string(), "--print", pdf.string()}, scratch.folder)
                        .ExitedWithZero())
            << c.why;
        if (c.link) {
            EXPECT_TRUE(fs::is_symlink(language)) << c.why;
        } else {
            EXPECT_EQ(ReadBytes(language), c.bytes) << c.why;
        }
    }
    fs::remove_all(user);
    fs::create_directories(user);
    EXPECT_TRUE(StartWithErrors(TarvaneProgram(), {project.string(), "--print", (scratch.folder / "o.pdf").string()},
                                scratch.folder)
                    .ExitedWithZero());
    EXPECT_EQ(ReadBytes(language), "0 0") << "made on the first start";
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
}

// An empty language file gave windows, pages and CSV headings of "#Error ID = 30031" and exit 0. The
// programs, linked into a folder of their own beside a Lang folder the test damages: a file that gives
// no text is replaced by French (or the next language that gives texts), named in a message; with none,
// both programs end with exit 1, saying why, and write nothing.
TEST(TarvaneProgram, ADamagedLanguageFileIsReplacedAndWithoutAnyTheRunEnds)
{
    const char* mainProgram = std::getenv("TARVANE_PROGRAM");
    ASSERT_NE(mainProgram, nullptr);
    const fs::path bin = fs::path(mainProgram).parent_path();
    // Beside the build's programs, so that a hard link (no copy of the programs) can be made.
    const fs::path programs = bin.parent_path() / ("lang-test-" + std::to_string(::getpid()));
    fs::remove_all(programs);
    fs::create_directories(programs / "Lang");
    for (const char* program : {"Tarvane", "tarvane-calc"}) {
        std::error_code ec;
        fs::create_hard_link(bin / program, programs / program, ec);
        if (ec)
            fs::copy_file(bin / program, programs / program);
    }
    Scratch scratch("damaged-lang");
    const std::string dataHome = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    const std::string configHome = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    setenv("XDG_DATA_HOME", (scratch.folder / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (scratch.folder / "config").c_str(), 1);
    const fs::path project = scratch.Example("semelle-pressio.tvx");
    const auto run = [&](const char* program, std::vector<std::string> arguments) {
        platform::ProcessRequest request;
        request.program = programs / program;
        request.arguments = std::move(arguments);
        request.workingDirectory = scratch.folder;
        request.standardOutput = scratch.folder / "out.txt";
        request.standardError = scratch.folder / "err.txt";
        return platform::CurrentProcessRunner().Run(request, std::chrono::seconds(120));
    };
    const fs::path pdf = scratch.folder / "pages.pdf";
    const fs::path csv = fs::path(project).replace_extension(".csv");

    // French, the default, empty: English texts, the file named.
    WriteBytes(programs / "Lang" / "FR.lng", "");
    for (const char* name : {"EN.lng", "ES.lng", "DE.lng"})
        fs::copy_file(bin / "Lang" / name, programs / "Lang" / name);
    EXPECT_TRUE(run("Tarvane", {project.string(), "--print", pdf.string()}).ExitedWithZero()) << Bytes(scratch.folder / "err.txt");
    EXPECT_GE(PdfPageCount(pdf), 1);
    EXPECT_NE(Bytes(scratch.folder / "err.txt").find((programs / "Lang" / "FR.lng").string()), std::string::npos)
        << Bytes(scratch.folder / "err.txt");
    // English was shown for want of French, not chosen: no choice is stored for the next start.
    EXPECT_FALSE(fs::exists(scratch.folder / "data" / "ORVA" / "Tarvane" / "Langue.orv"));
    EXPECT_TRUE(run("tarvane-calc", {project.string()}).ExitedWithZero()) << Bytes(scratch.folder / "err.txt");
    EXPECT_NE(Bytes(scratch.folder / "err.txt").find((programs / "Lang" / "FR.lng").string()), std::string::npos);
    EXPECT_FALSE(Bytes(csv).empty());
    EXPECT_EQ(Bytes(csv).find("#Error ID"), std::string::npos);

    // No file that gives texts: exit 1 with the reason, nothing written.
    for (const char* name : {"EN.lng", "ES.lng", "DE.lng"})
        WriteBytes(programs / "Lang" / name, "");
    fs::remove(pdf);
    fs::remove(csv);
    const platform::ProcessResult printed = run("Tarvane", {project.string(), "--print", pdf.string()});
    EXPECT_TRUE(printed.status == platform::ProcessResult::Status::Exited && printed.exitCode == 1) << Bytes(scratch.folder / "err.txt");
    EXPECT_NE(Bytes(scratch.folder / "err.txt").find("Aucun fichier de langue"), std::string::npos)
        << Bytes(scratch.folder / "err.txt");
    EXPECT_FALSE(fs::exists(pdf));
    const platform::ProcessResult calculated = run("tarvane-calc", {project.string()});
    EXPECT_TRUE(calculated.status == platform::ProcessResult::Status::Exited && calculated.exitCode == 1) << Bytes(scratch.folder / "err.txt");
    EXPECT_NE(Bytes(scratch.folder / "err.txt").find("Aucun fichier de langue"), std::string::npos)
        << Bytes(scratch.folder / "err.txt");
    EXPECT_FALSE(fs::exists(csv));

    fs::remove_all(programs);
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
}

// Printing, as tarvane-calc runs it, a probabilistic run of the sample footing that a single calculation
// refuses (Pl at 3 m, 1.1 MPa, moved by 150 %: 1.1 - 1.65 = -0.55 MPa in run 7 of 2 x 25), from a
// program folder whose FR.lng lacks the heading of the runs (text 46501): the collector of the runs
// looked the heading up under its lock, the lookup lent the text and said so into the same collector,
// and the program waited on itself until killed, printing nothing. It ends with exit code 1 and no PDF:
// the lack said first and once, under no run's heading, the refusal last, as the error, under the
// heading the English file lends.
TEST(TarvaneProgram, PrintingAProbabilisticRunWhoseHeadingTheFrenchFileLacksEndsOnTheRefusal)
{
    const char* mainProgram = std::getenv("TARVANE_PROGRAM");
    ASSERT_NE(mainProgram, nullptr);
    const fs::path bin = fs::path(mainProgram).parent_path();
    // Beside the build's programs, so that a hard link (no copy of the program) can be made.
    const fs::path programs = bin.parent_path() / ("proba-lang-test-" + std::to_string(::getpid()));
    fs::remove_all(programs);
    fs::create_directories(programs / "Lang");
    {
        std::error_code ec;
        fs::create_hard_link(bin / "Tarvane", programs / "Tarvane", ec);
        if (ec)
            fs::copy_file(bin / "Tarvane", programs / "Tarvane");
    }
    for (const char* name : {"EN.lng", "ES.lng", "DE.lng"})
        fs::copy_file(SourceDir() / "Lang" / name, programs / "Lang" / name);
    // FR.lng without its line "46501 ...".
    const std::string french = ReadBytes(SourceDir() / "Lang" / "FR.lng");
    const std::string prefix = platform::EncodeText("\n46501 ", platform::TextEncoding::Utf16Le);
    const std::size_t at = french.find(prefix);
    ASSERT_NE(at, std::string::npos);
    const std::size_t next = french.find(platform::EncodeText("\n", platform::TextEncoding::Utf16Le), at + 2);
    ASSERT_NE(next, std::string::npos);
    WriteBytes(programs / "Lang" / "FR.lng", french.substr(0, at) + french.substr(next));

    Scratch scratch("proba-lang");
    CProjet footing;
    ReadReport report;
    ASSERT_GE(ReadProjectFile(footing, SourceDir() / "examples" / "projects" / "semelle-pressio.tvx", report), 0);
    footing.ConfigSortie.g_calcKind = 2;
    const std::vector<double>& depths = footing.DonneesGenerales.GetSoundings(0).at(0).vProfondeur;
    ASSERT_GT(depths.size(), 3u);
    ASSERT_EQ(depths[3], 3.0);
    std::vector<double> pl(depths.size(), 0.0);
    pl[3] = 150.0;
    footing.StockApprProba.vvTables[CStockApprProba::TAB_PRESSIO_PL] = {pl};
    footing.StockApprProba.vvTables[CStockApprProba::TAB_PRESSIO_E] = {std::vector<double>(depths.size(), 0.0)};
    footing.StockApprProba.vValeurs1 = {0.0};
    footing.StockApprProba.nLoiSortie = 2;
    const fs::path project = scratch.folder / "refus.tvx";
    std::string error;
    ASSERT_TRUE(WriteProjectFile(footing, project, error)) << error;

    platform::ProcessRequest request;
    request.program = programs / "Tarvane";
    const fs::path pdf = scratch.folder / "refus.pdf";
    request.arguments = {project.string(), "--print", pdf.string()};
    request.workingDirectory = scratch.folder;
    request.standardOutput = scratch.folder / "out.txt";
    request.standardError = scratch.folder / "err.txt";
    const std::string dataHome = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    const std::string configHome = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    setenv("XDG_DATA_HOME", (scratch.folder / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (scratch.folder / "config").c_str(), 1);
    const platform::ProcessResult result = platform::CurrentProcessRunner().Run(request, std::chrono::seconds(120));
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
    fs::remove_all(programs);

    const std::string err = ReadBytes(scratch.folder / "err.txt");
    ASSERT_EQ(result.status, platform::ProcessResult::Status::Exited) << err;
    EXPECT_EQ(result.exitCode, 1) << err;
    EXPECT_FALSE(fs::exists(pdf));
    const std::string lack = "warning: Il manque 1 texte(s) au fichier de langue " + (programs / "Lang" / "FR.lng").string() +
                             " (le premier : n° 46501) : ils sont pris dans un autre fichier de langue. "
                             "Réinstallez le programme.\n";
    ASSERT_EQ(err.rfind(lack, 0), 0u) << err;
    const std::string refusal = err.substr(lack.size());
    EXPECT_EQ(refusal.rfind("error: Probabilistic approach, run 7 of 50: ", 0), 0u) << err;
    EXPECT_NE(refusal.find("-0.55"), std::string::npos) << err;
    EXPECT_EQ(std::count(refusal.begin(), refusal.end(), '\n'), 1) << err;
}
