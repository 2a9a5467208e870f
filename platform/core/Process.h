#pragma once
// Starting other programs (the engines, the companion programs, the viewer) and waiting for them.
//
// A program is started by its absolute path with an argument vector: no shell, no quoting,
// no command line to split, so a file name with blanks, quotes or ';' reaches the child as
// one argument exactly as given. The working directory is set for the child only (the
// parent's current folder never changes). The child gets its own process group, so killing it
// on a time-out also ends the programs it started.
//
//   platform::ProcessRequest request;
//   request.program = platform::ProgramFolder() / "calcul-qesh.qsh";
//   request.arguments = {deckPath};
//   request.workingDirectory = deckFolder;
//   platform::ProcessResult result = platform::CurrentProcessRunner().Run(request, std::chrono::seconds(60));
//   if (result.status == platform::ProcessResult::Status::Killed) ... // still running after 60 s
//
// A caller that repaints while it waits starts the process and polls:
//   auto process = runner.Start(request, &error);
//   while (process && !process->WaitFor(std::chrono::milliseconds(500))) repaint();
//
// A program whose working directory is a run folder that this program holds (platform::RunFolder)
// holds the folder too while it runs (the lock's descriptor, 3, is its only descriptor beyond the
// standard streams): the folder is not taken for a leftover and removed under it, even when the
// program that started it is killed.
//
// Code that starts programs takes a ProcessRunner (or uses CurrentProcessRunner()), so tests
// put a FakeProcessRunner in its place: it records each request and plays the program's part
// (writes its output files, returns an exit code, or never ends).

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct ProcessRequest {
    std::filesystem::path program;           // absolute path of the executable
    std::vector<std::string> arguments;      // the arguments after the program name, as they are
    std::filesystem::path workingDirectory;  // the child's current folder; empty: the parent's
    std::filesystem::path standardOutput;    // file that receives the child's output (created or
                                             // emptied); empty: the parent's output
    std::filesystem::path standardError;     // the same for the child's error stream (a program's
                                             // reason of a failure, for the user's message)
    // Variables set for the child on top of the parent's environment (a name given here
    // replaces the parent's value), e.g. the file names an engine writes its channels to.
    std::vector<std::pair<std::string, std::string>> environment;
    // The child's standard input is /dev/null: a program started from a window never waits
    // for typed input.
};

struct ProcessResult {
    enum class Status {
        Exited,        // ended by itself; exitCode holds its code
        Crashed,       // ended by a signal it did not get from us; signal holds it
        Killed,        // ended by Kill() (Run kills a program that outlives its time limit)
        FailedToStart, // error says why (missing file, not executable, missing working folder)
    };
    Status status = Status::FailedToStart;
    int exitCode = -1;
    int signal = 0;
    std::string error;   // for the record, in English
    int errorNumber = 0; // FailedToStart: the system's error number, for the user's message

    bool ExitedWithZero() const { return status == Status::Exited && exitCode == 0; }
};

class RunningProcess {
public:
    virtual ~RunningProcess() = default;
    // Waits at most `timeout` (zero: only looks); true when the process has ended.
    virtual bool WaitFor(std::chrono::milliseconds timeout) = 0;
    // Waits without limit.
    virtual void Wait() = 0;
    // Ends the process and the processes of its group at once (SIGKILL) and waits for it.
    virtual void Kill() = 0;
    // How it ended; meaningful once WaitFor returned true, or after Wait or Kill.
    virtual ProcessResult Result() const = 0;
    // The system's process id (0 for a fake process).
    virtual int Id() const = 0;
};

class ProcessRunner {
public:
    static constexpr std::chrono::milliseconds kNoTimeLimit{-1};

    virtual ~ProcessRunner() = default;
    // Starts the program. nullptr, with the reason in `error` (for the record, in English) and the
    // system's error number in `errorNumber` (for the user's message), when it cannot start.
    virtual std::unique_ptr<RunningProcess> Start(const ProcessRequest& request, std::string* error = nullptr,
                                                  int* errorNumber = nullptr) = 0;

    // Starts the program and waits for its end, at most `timeLimit` (kNoTimeLimit: no limit);
    // a program still running then is killed and the result says Killed.
    ProcessResult Run(const ProcessRequest& request, std::chrono::milliseconds timeLimit = kNoTimeLimit);
};

// Starts real processes (posix_spawn).
class SystemProcessRunner : public ProcessRunner {
public:
    std::unique_ptr<RunningProcess> Start(const ProcessRequest& request, std::string* error = nullptr,
                                          int* errorNumber = nullptr) override;
};

// Plays the part of the programs in tests.
class FakeProcessRunner : public ProcessRunner {
public:
    struct Outcome {
        int exitCode = 0;
        bool hangs = false;         // never ends by itself: WaitFor answers false until Kill
        bool failsToStart = false;  // Start returns nullptr with `error`
        std::string error = "cannot start the program";
        int errorNumber = 0;
    };
    using Handler = std::function<Outcome(const ProcessRequest&)>;

    // Called at every Start with the request, in place of the program: it may write the files
    // the program would write, and says how the program ends. Default: exits with 0 at once.
    void SetHandler(Handler handler) { handler_ = std::move(handler); }

    std::unique_ptr<RunningProcess> Start(const ProcessRequest& request, std::string* error = nullptr,
                                          int* errorNumber = nullptr) override;

    const std::vector<ProcessRequest>& Requests() const { return requests_; }

private:
    Handler handler_;
    std::vector<ProcessRequest> requests_;
};

// The number of cores this process may run on: those of its CPU affinity (taskset, a container's
// cpuset), at least 1. The parallel runs take this many threads unless told otherwise.
int UsableCores();

// The runner the programs use (a SystemProcessRunner unless another is installed).
ProcessRunner& CurrentProcessRunner();
// Installs `runner` (nullptr: the system runner) and returns the previous one; the caller
// keeps ownership and keeps it alive while it is installed.
ProcessRunner* SetCurrentProcessRunner(ProcessRunner* runner);

} // namespace platform
