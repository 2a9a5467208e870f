#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>

#include "platform/qt/WindowTitle.h"

namespace {

int TitleWidth(const QString& shown)
{
    QFont bold = QApplication::font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(shown) + 120;
}

// A small dialog is widened to its title; the program's display name counts when the frame adds
// it; a dialog already wider keeps its own width.
TEST(FitToTitle, WidensASmallWindowToItsTitle)
{
    const QString name = QApplication::applicationDisplayName();
    QApplication::setApplicationDisplayName("Corvex");
    QDialog plain, named, wide;
    for (QDialog* d : {&plain, &named, &wide})
        d->setWindowTitle("Caractéristiques générales du problème");
    wide.setMinimumWidth(2000);
    platform::FitToTitle(&plain);
    platform::FitToTitle(&named, true);
    platform::FitToTitle(&wide, true);
    EXPECT_EQ(plain.minimumWidth(), TitleWidth("Caractéristiques générales du problème"));
    EXPECT_EQ(named.minimumWidth(), TitleWidth(QString::fromUtf8("Caractéristiques générales du problème \u2014 Corvex")));
    EXPECT_GT(named.minimumWidth(), plain.minimumWidth());
    EXPECT_EQ(wide.minimumWidth(), 2000);
    QApplication::setApplicationDisplayName(name);
}

}  // namespace
