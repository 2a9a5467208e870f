#include "platform/qt/QtUserMessages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <vector>

namespace platform {

namespace {

QMessageBox::StandardButton ButtonOf(MessageAnswer answer)
{
    switch (answer) {
    case MessageAnswer::Ok: return QMessageBox::Ok;
    case MessageAnswer::Cancel: return QMessageBox::Cancel;
    case MessageAnswer::Yes: return QMessageBox::Yes;
    case MessageAnswer::No: return QMessageBox::No;
    case MessageAnswer::Retry: return QMessageBox::Retry;
    case MessageAnswer::Abort: return QMessageBox::Abort;
    case MessageAnswer::Ignore: return QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon IconOf(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// Qt's message box breaks its text between words only. A word wider than the box (a path, a long file
// name) made it wrap anywhere, which its next layout (any resize after it showed) took for the least
// width of its text: the box came out 102 px wide with a scroll bar, its text cut to « Impossible… ».
// In a word longer than this many characters a zero-width space after each '/', and after every run of
// this many characters without one, lets the line break there as between words; nothing shows of it.
constexpr int kLongestUnbrokenRun = 40;

QString Breakable(const QString& text)
{
    const QChar breakHere(0x200B);
    QString out;
    out.reserve(text.size() + text.size() / kLongestUnbrokenRun + 1);
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = start;
        while (end < text.size() && !text[end].isSpace())
            ++end;
        const bool longWord = end - start > kLongestUnbrokenRun;
        int run = 0;
        for (qsizetype i = start; i < end; ++i) {
            const QChar c = text[i];
            out += c;
            ++run;
            // Never inside a character (a surrogate pair, a letter and its accent) nor at the word's end.
            const bool within = i + 1 < end && !c.isHighSurrogate() && !text[i + 1].isMark();
            if (longWord && within && (c == u'/' || run >= kLongestUnbrokenRun)) {
                out += breakHere;
                run = 0;
            }
        }
        // The blanks between words as they are.
        while (end < text.size() && text[end].isSpace())
            out += text[end++];
        start = end;
    }
    return out;
}

// A quoted name (« Itérations », « Nombre maximum d'itérations », "Method (settlement)", „Verfahren“)
// is read as one: a line may not end inside it, as « Donnez-le dans « at the end of a line and
// Itérations » » on the next did. Its blanks, and those between the quotes and the name, become
// no-break spaces, for a quotation of at most this many characters; a longer one (a quoted line of a
// file) breaks as words do.
constexpr int kLongestWholeQuotation = 40;

QString KeepQuotedWhole(const QString& text)
{
    struct Quotes {
        QChar open, close;
    };
    const Quotes kinds[] = {{QChar(0x00AB), QChar(0x00BB)}, {QChar(0x201E), QChar(0x201C)},
                            {QChar(0x201C), QChar(0x201D)}, {QChar(u'"'), QChar(u'"')}};
    QString out = text;
    for (const Quotes& q : kinds) {
        for (qsizetype open = out.indexOf(q.open); open >= 0; open = out.indexOf(q.open, open + 1)) {
            const qsizetype close = out.indexOf(q.close, open + 1);
            if (close < 0)
                break;
            if (close - open + 1 <= kLongestWholeQuotation && !out.mid(open, close - open).contains(u'\n')) {
                for (qsizetype i = open + 1; i < close; ++i) {
                    if (out[i] == u' ')
                        out[i] = QChar(0x00A0);
                }
            }
            open = close;
        }
    }
    return out;
}

} // namespace

MessageAnswer QtUserMessages::Show(const UserMessage& message)
{
    QMessageBox box(QApplication::activeWindow());
    box.setIcon(IconOf(message.icon));
    box.setWindowTitle(message.caption.empty() ? QApplication::applicationDisplayName()
                                               : QString::fromStdString(message.caption));
    if (message.heading.empty()) {
        box.setText(Breakable(KeepQuotedWhole(QString::fromStdString(message.text))));
    } else {
        box.setText(Breakable(KeepQuotedWhole(QString::fromStdString(message.heading))));
        box.setInformativeText(Breakable(KeepQuotedWhole(QString::fromStdString(message.text))));
    }
    const std::vector<MessageAnswer> answers = ButtonsOf(message.buttons);
    for (std::size_t i = 0; i < answers.size(); ++i) {
        QPushButton* button = box.addButton(ButtonOf(answers[i]));
        if (static_cast<int>(i) == message.defaultButton)
            box.setDefaultButton(button);
    }
    box.exec();
    const QMessageBox::StandardButton clicked = box.standardButton(box.clickedButton());
    for (MessageAnswer answer : answers)
        if (ButtonOf(answer) == clicked)
            return answer;
    // Closed without a button: Cancel when the box has one, else its default answer.
    for (MessageAnswer answer : answers)
        if (answer == MessageAnswer::Cancel)
            return answer;
    return DefaultAnswer(message);
}

} // namespace platform
