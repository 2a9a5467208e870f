// The message boxes of the programs show their whole text, whatever its words: a path or a file name
// longer than the box is broken into lines as words are, and the box keeps its width through later
// layouts (a resize, a screen fit). A name of 240 letters made the box 102 px wide, its text « Impossible… »
// behind a scroll bar.
#include "platform/qt/QtUserMessages.h"
#include "platform/qt/ScreenFit.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTextLayout>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

namespace {

struct Seen {
    int width = 0;
    bool textWhole = false;
    QString shown;
};

// Shows `message` and looks at its box once it is up and laid out again.
Seen LookAtBox(const platform::UserMessage& message)
{
    Seen seen;
    QTimer::singleShot(0, [&seen] {
        QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // A later layout of the box, as any resize or screen fit makes.
        QCoreApplication::postEvent(box, new QEvent(QEvent::LayoutRequest));
        QApplication::processEvents();
        seen.width = box->width();
        seen.textWhole = true;
        for (QLabel* label : box->findChildren<QLabel*>()) {
            if (label->text().isEmpty() || label->pixmap().isNull() == false)
                continue;
            seen.shown += label->text();
            // Every line of its text within the label: the height its width needs, and no wider word.
            seen.textWhole = seen.textWhole && label->isVisible() && label->height() >= label->heightForWidth(label->width()) &&
                             label->visibleRegion().boundingRect().width() == label->width();
        }
        box->accept();
    });
    platform::QtUserMessages boxes;
    boxes.Show(message);
    return seen;
}

TEST(QtUserMessages, ALongNameWithoutBlanksIsShownWhole)
{
    platform::FitWindowsToScreen(); // as the programs' boxes are fitted to their screen
    const std::string folder = "/home/ingenieur/projets/";
    struct Case {
        std::string text;
        const char* why;
    };
    const Case cases[] = {
        {"Impossible d'enregistrer le fichier " + folder + std::string(240, 'a') + ".tvx : Nom de fichier trop long",
         "240 letters and .tvx"},
        {"Le fichier " + folder + [] {
             std::string e;
             for (int i = 0; i < 120; ++i)
                 e += "\xc3\xa9";
             return e;
         }() + ".tvx est protégé en écriture",
         "120 accented letters"},
        {"Impossible d'enregistrer le fichier " + std::string(300, 'b'), "no folder, one word of 300 letters"},
    };
    for (const Case& c : cases) {
        platform::UserMessage message;
        message.text = c.text;
        message.icon = platform::MessageIcon::Error;
        const Seen seen = LookAtBox(message);
        // Qt sizes a box of long text to at least half the screen (the offscreen one is 800 px wide).
        EXPECT_GE(seen.width, 400) << c.why;
        EXPECT_TRUE(seen.textWhole) << c.why << ", box " << seen.width << " px wide";
        // What the box shows is the text, a break allowed here and there (U+200B, which shows nothing).
        EXPECT_EQ(QString(seen.shown).remove(QChar(0x200B)).toStdString(), c.text) << c.why;
    }
}

// A quoted name is one piece of the text: no line of the box ends inside it, whatever the box's width
// (a line ended on « Donnez-le dans « and the next began with « Itérations » »). A long quotation
// breaks as words do.
TEST(QtUserMessages, AQuotedNameIsNeverBrokenAcrossLines)
{
    platform::FitWindowsToScreen();
    const std::string text =
        "Le nombre maximum d'itérations de l'étape n°1 est 0 : le calcul n'en ferait aucune et ne donnerait que des "
        "zéros. Donnez-le dans « Itérations » (« Nombre maximum d'itérations »). Les textes \"Method (settlement)\", "
        "„Verfahren (Setzung)“ et « une citation de bien plus de quarante caractères, qui se coupe comme un texte ».";
    platform::UserMessage message;
    message.text = text;
    message.icon = platform::MessageIcon::Error;
    const Seen seen = LookAtBox(message);
    EXPECT_TRUE(seen.textWhole);
    const QString shown = QString(seen.shown).remove(QChar(0x200B));
    EXPECT_EQ(QString(shown).replace(QChar(0x00A0), QChar(u' ')).toStdString(), text) << "the text itself is whole";
    // Laid out at every width from 120 px on, no line ends within a short quotation.
    const QStringList whole = {QStringLiteral("« Itérations »"), QStringLiteral("« Nombre maximum d'itérations »"),
                               QStringLiteral("\"Method (settlement)\""), QStringLiteral("„Verfahren (Setzung)“")};
    for (int width = 120; width <= 800; width += 7) {
        QTextLayout layout(shown, QApplication::font());
        layout.beginLayout();
        QStringList lines;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines << shown.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
        for (const QString& name : whole) {
            bool onOneLine = false;
            for (const QString& line : lines)
                onOneLine = onOneLine || QString(line).replace(QChar(0x00A0), QChar(u' ')).contains(name);
            EXPECT_TRUE(onOneLine) << name.toStdString() << " at " << width << " px";
        }
    }
    // A quotation longer than forty characters keeps its blanks: it may break.
    EXPECT_TRUE(shown.contains(QStringLiteral("« une citation de bien plus")));
}

} // namespace
