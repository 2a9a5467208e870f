// The built program, started from the build folder as a person or CI starts it.

#include "platform/core/Process.h"
#include "platform/core/Settings.h"
#include "tarvane/shell/RecentFiles.h"
#include "tarvane/shell/tests/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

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

} // namespace

TEST(TarvaneProgram, StartsWithAndWithoutAProjectAndPrintsToPdf)
{
    Scratch scratch("program");
    const fs::path project = scratch.Example("semelle-pressio.tvx");
    setenv("TARVANE_QUIT_AFTER_START", "1", 1);
    EXPECT_TRUE(Start({}, scratch.folder).ExitedWithZero());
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
}
