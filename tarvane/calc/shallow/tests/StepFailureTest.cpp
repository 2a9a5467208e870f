#include "tarvane/calc/shallow/CalcMessages.h"
#include "tarvane/calc/shallow/tests/CalcTestSupport.h"

#include <string>
#include <thread>

// The message that ends a run repeats where the failed step stopped, taken from that run only: not from
// a run before it on the same thread, nor from a run on another thread.
class StepFailureTest : public CalcTest {
protected:
    void SetUp() override { ForgetStepReason(); }
    void TearDown() override { ForgetStepReason(); }
};

TEST_F(StepFailureTest, TheEndingMessageRepeatsTheReasonOfItsOwnRunOnly)
{
    const std::string qce = GetText(10038);
    const std::string below = FormatText(10254, 12.0);
    struct Case {
        const char* what;
        bool shown;       // the step's message with its depth (10254 at 12 m) came first
        double noted;     // a depth the walk stopped at without a message of its own (0: none)
        bool forgotten;   // a new run started between the step and the ending message
        std::string text; // the ending message
    };
    const Case cases[] = {
        {"the step's message", true, 0.0, false, qce + " " + below},
        {"the first reason stays", true, 11.0, false, qce + " " + below},
        {"a depth without message", false, 11.0, false, qce + " " + FormatText(49204, 11.0)},
        {"nothing said", false, 0.0, false, qce},
        {"an earlier run's reason", true, 11.0, true, qce},
    };
    for (const Case& c : cases) {
        recorder_.Clear();
        ForgetStepReason();
        if (c.shown)
            ShowCalcText(10254, below);
        if (c.noted > 0.0)
            NoteStepDepth(c.noted);
        if (c.forgotten)
            ForgetStepReason();
        EXPECT_FALSE(ShowStepFailure(10038)) << c.what;
        ASSERT_FALSE(recorder_.Shown().empty()) << c.what;
        EXPECT_EQ(recorder_.Shown().back().text, c.text) << c.what;
        EXPECT_EQ(recorder_.Shown().back().textId, 10038) << c.what;
    }

    // The reason of a run on a worker thread stays there, and the worker does not see this thread's.
    recorder_.Clear();
    ShowCalcText(10254, below);
    std::string workerText;
    std::thread worker([&] {
        NoteStepDepth(3.0);
        platform::RecordingUserMessages own;
        {
            platform::ScopedUserMessages use(own);
            ShowStepFailure(10038);
        }
        workerText = own.Shown().empty() ? std::string() : own.Shown().back().text;
    });
    worker.join();
    EXPECT_EQ(workerText, qce + " " + FormatText(49204, 3.0));
    ShowStepFailure(10038);
    EXPECT_EQ(recorder_.Shown().back().text, qce + " " + below);
}
