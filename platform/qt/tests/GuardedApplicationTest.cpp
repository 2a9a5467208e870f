#include "platform/core/UserMessages.h"
#include "platform/qt/GuardedApplication.h"
#include "platform/qt/QtRender.h"

#include <QCoreApplication>
#include <QFile>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace guarded_test {

// A widget whose paint fails half way, as the title block did on a logo path that named a folder.
class FailingPaint : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::red);
        throw std::runtime_error("paint failed");
    }
};

TEST(GuardedApplication, AnExceptionLeavingAPaintIsCaughtReportedOnceAndTheProgramGoesOn)
{
    auto* app = dynamic_cast<platform::GuardedApplication*>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr) << "the test program runs on the programs' application object";
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    app->SetFailureMessage([](const std::string& reason) { return "failed: " + reason; });
    const std::size_t before = app->FailureCount();

    FailingPaint widget;
    widget.resize(40, 30);
    // Painted through the application's event delivery, twice: the program stays up both times.
    const QImage first = widget.grab().toImage();
    const QImage second = widget.grab().toImage();
    EXPECT_EQ(first.pixelColor(5, 5), QColor(Qt::red)) << "what was painted before the failure stays";
    ASSERT_EQ(app->FailureCount(), before + 2);
    EXPECT_EQ(app->LastFailure(), "paint failed");

    // The message comes once the event loop is back, and only once in the session.
    EXPECT_TRUE(messages.Shown().empty()) << "never from inside the paint";
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.ShownTexts(), std::vector<std::string>{"failed: paint failed"});
    widget.grab();
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.Shown().size(), 1u);
}

// Pages printed or exported are painted outside the event loop: a page whose paint fails gives no
// file and no picture, never one cut short as if whole.
TEST(QtRender, APageWhosePaintFailsGivesNoPdfAndNoPicture)
{
    const auto failing = [](platform::DeviceContext& dc, int page) {
        dc.rectangle(0, 0, 10, 10);
        if (page == 1)
            throw std::runtime_error("page 2 failed");
    };
    const QString path = QString::fromStdString(::testing::TempDir()) + "guarded_failing.pdf";
    QFile::remove(path);
    bool written = true;
    EXPECT_NO_THROW(written = platform::paintToPdf(path, 3, failing));
    EXPECT_FALSE(written);
    EXPECT_FALSE(QFile::exists(path));

    QImage image;
    EXPECT_NO_THROW(image = platform::paintToImage(20, 20, [&](platform::DeviceContext& dc) { failing(dc, 1); }));
    EXPECT_TRUE(image.isNull());
    EXPECT_TRUE(platform::paintToImageOnOneThread(20, 20, [&](platform::DeviceContext& dc) { failing(dc, 1); })
                    .isNull());
}

} // namespace guarded_test
