#include "platform/qt/LockIndicators.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QtGui/qguiapplication_platform.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

// Each pane shows its text while its lock is on, is blank while it is off, and is greyed while
// its state is not known.
TEST(LockIndicators, PanesShowOnOffAndUnknown)
{
    QStatusBar bar;
    platform::LockIndicators locks(&bar, {QStringLiteral("MAJ"), QStringLiteral("NUM"), QStringLiteral("DEF")});
    struct Case {
        platform::LockStates states;
        QStringList texts;
        std::array<bool, 3> known;
    };
    const Case cases[] = {
        {{}, {"MAJ", "NUM", "DEF"}, {false, false, false}},
        {{true, false, std::nullopt}, {"MAJ", "", "DEF"}, {true, true, false}},
        {{false, true, true}, {"", "NUM", "DEF"}, {true, true, true}},
    };
    for (const Case& c : cases) {
        locks.SetStates(c.states);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(locks.Pane(i)->text(), c.texts[i]) << i;
            EXPECT_EQ(locks.Pane(i)->isEnabled(), c.known[static_cast<std::size_t>(i)]) << i;
        }
    }
    // A pane keeps the width of its text when it is blank, so that the bar does not move.
    EXPECT_GE(locks.Pane(0)->minimumWidth(), locks.Pane(0)->fontMetrics().horizontalAdvance(QStringLiteral("MAJ")));
}

// On X11 a key event's state tells caps lock (Lock, bit 1) and num lock (Mod2, bit 4); scroll lock
// has no bit, and other platforms tell nothing.
TEST(LockIndicators, KeyEventsTellCapsAndNumLockOnX11Only)
{
    const QKeyEvent both(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, 38, 97, 0x12, QStringLiteral("a"));
    const QKeyEvent none(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, 38, 97, 0x01, QStringLiteral("a"));
    EXPECT_EQ(platform::LockStatesOfKeyEvent(both, QStringLiteral("xcb")), (platform::LockStates{true, true, std::nullopt}));
    EXPECT_EQ(platform::LockStatesOfKeyEvent(none, QStringLiteral("xcb")), (platform::LockStates{false, false, std::nullopt}));
    EXPECT_EQ(platform::LockStatesOfKeyEvent(both, QStringLiteral("wayland")), platform::LockStates{});
    EXPECT_EQ(platform::LockStatesOfKeyEvent(both, QStringLiteral("offscreen")), platform::LockStates{});
}

// On an X server (QT_QPA_PLATFORM=xcb, under xvfb-run for instance) the panes follow the keyboard's
// indicators: caps lock and num lock locked through Xkb light theirs. Elsewhere nothing is read.
TEST(LockIndicators, TheXServersIndicatorsAreRead)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        EXPECT_EQ(platform::ReadX11LockIndicators(), std::nullopt);
        GTEST_SKIP() << "no X server: " << QGuiApplication::platformName().toStdString();
    }
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_NE(x11, nullptr);
    void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
    ASSERT_NE(library, nullptr);
    using LockModifiers = int (*)(Display*, unsigned int, unsigned int, unsigned int);
    using Sync = int (*)(Display*, int);
    auto lock = reinterpret_cast<LockModifiers>(dlsym(library, "XkbLockModifiers"));
    auto sync = reinterpret_cast<Sync>(dlsym(library, "XSync"));
    ASSERT_TRUE(lock != nullptr && sync != nullptr);
    constexpr unsigned int kCoreKeyboard = 0x0100, kLockMask = 1u << 1, kMod2Mask = 1u << 4;
    auto set = [&](unsigned int mask, bool on) {
        lock(x11->display(), kCoreKeyboard, mask, on ? mask : 0);
        sync(x11->display(), 0);
    };
    set(kLockMask | kMod2Mask, false);
    std::optional<platform::LockStates> read = platform::ReadX11LockIndicators();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->caps, false);
    EXPECT_EQ(read->num, false);
    EXPECT_TRUE(read->scroll.has_value()) << "the X server names its scroll-lock indicator";
    set(kLockMask, true);
    read = platform::ReadX11LockIndicators();
    EXPECT_EQ(read->caps, true);
    EXPECT_EQ(read->num, false);
    set(kMod2Mask, true);
    QStatusBar bar;
    platform::LockIndicators locks(&bar, {QStringLiteral("MAJ"), QStringLiteral("NUM"), QStringLiteral("DEF")});
    EXPECT_EQ(locks.Pane(0)->text(), QStringLiteral("MAJ")) << "read at once";
    EXPECT_EQ(locks.Pane(1)->text(), QStringLiteral("NUM"));
    EXPECT_TRUE(locks.Pane(2)->isEnabled());
    set(kLockMask | kMod2Mask, false);
}

} // namespace
