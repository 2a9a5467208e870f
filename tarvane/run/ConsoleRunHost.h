#pragma once
// The run's host for the console program and the end-to-end tests: no window, the files it writes
// stay beside the project, and the export tables of the run go to the CSV file beside the project.

#include "platform/core/RegularFile.h"
#include "platform/core/UserMessages.h"
#include "tarvane/export/ExportTableCollection.h"
#include "tarvane/run/CalculationRun.h"

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Start-up of a program without windows that computes projects: the program and user data folders,
// the texts in the user's language and the formation names of the pages and export tables, as the
// main program has them. False, with the reason, when the user data folder cannot be had.
bool StartConsoleProgram(std::string& error);

// Whether an output a console run writes beside `project` (the results file, the CSV tables) would
// be the project itself (a project named "x.res" or "x.csv", or a link to it), which it would
// destroy: the message then names that output.
bool OutputWouldBeTheProject(const std::filesystem::path& project);

class ConsoleRunHost;
class ConsoleRunMessages;

// The end of a console run that left outputs unwritten: 2, after message 46815 naming it, when one of
// them is now the project file itself (a link to the project put under its name after the check that
// the run starts with, and refused by the writer); else 1, after message 42203 naming them all (an
// older file of such a name is not this run's).
int UnwrittenOutputsExitCode(const ConsoleRunHost& host, const std::filesystem::path& project);

// The outputs an earlier run left beside a project (results file, CSV tables, contour picture), noted
// before a console run. After a run that failed, they stay as they are, and Say names those the run
// left as they were (message 51402: not this run's results), before the message that ends the run;
// nothing is said when there is none.
class EarlierRunOutputs {
public:
    explicit EarlierRunOutputs(const std::filesystem::path& project);
    void Say(ConsoleRunMessages& messages) const;

private:
    std::vector<std::pair<std::filesystem::path, platform::FileStamp>> found_;
};

// The messages of a program that runs a project without a window (tarvane-calc, Tarvane --print): each
// goes to the standard error stream with its default answer, as platform::ConsoleUserMessages writes it,
// but the last one is held until the program knows how the run ended. A run that fails ends on the
// message that refused it, which is written as an error ("error: ...") whatever icon the window's box
// shows it with; a run that succeeds writes it as it came. A message about the program itself (a
// language file that lacks texts) is written at once and never held: it is no run's reason to fail.
//
//   ConsoleRunMessages messages;
//   platform::ScopedUserMessages use(messages);
//   const bool ok = OnRunCalculation(document, host);
//   messages.EndRun(!ok);
class ConsoleRunMessages : public platform::UserMessages {
public:
    ~ConsoleRunMessages() override { EndRun(false); }
    platform::MessageAnswer Show(const platform::UserMessage& message) override;
    // Writes the message held, as an error when `failed`.
    void EndRun(bool failed);
    // Writes `message` at once, before the one held, which stays the last.
    void ShowBeforeLast(const platform::UserMessage& message);

private:
    std::mutex mutex_;
    std::optional<platform::UserMessage> held_;
    platform::ConsoleUserMessages console_;
};

class ConsoleRunHost : public CalculationRunHost {
public:
    bool GeneratedFilesAreTemporary() override { return false; }
    bool PersonPresent() override { return false; }
    // No one to ask: the sounding goes down with the values of its deepest point, as the window's
    // extrapolation dialog opens, and the error stream says why and how far (the points extrapolated).
    bool OfferSoundingExtension(CValPressio& sounding, double requiredDepth, const std::string& explanation) override;
    void OutputNotWritten(const std::filesystem::path& path) override { unwritten_.push_back(path); }
    // The outputs of the run that could not be written, in the order met.
    const std::vector<std::filesystem::path>& UnwrittenOutputs() const { return unwritten_; }
    void ClearExportTables() override;
    void BuildExportTables(const CProjet& project) override;
    const OrvaExportDatas::CExportTableCollection* BuiltExportTables() const override { return &tables_; }

    // Writes the export tables of the last run to the project's path with its file name's extension
    // replaced by "csv"; the path written goes to `written`. False, after a message, when the file
    // could not be written (it is then one of the unwritten outputs).
    bool WriteCsv(const std::filesystem::path& projectFile, std::filesystem::path* written = nullptr);
    int NotePages() const { return notePages_; }
    const OrvaExportDatas::CExportTableCollection& Tables() const { return tables_; }

    void SetNotePages(int count, int) override { notePages_ = count; }
    void SetPileGroupNotePages(int loadCases, int piles) override { notePages_ = loadCases * piles; }
    void SetLateralPileNotePages(int loadCases, int soilCases) override { notePages_ = loadCases + soilCases; }

private:
    int notePages_ = 0;
    std::vector<std::filesystem::path> unwritten_;
    OrvaExportDatas::CExportTableCollection tables_;
};
