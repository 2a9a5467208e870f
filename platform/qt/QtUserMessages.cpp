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

} // namespace

MessageAnswer QtUserMessages::Show(const UserMessage& message)
{
    QMessageBox box(QApplication::activeWindow());
    box.setIcon(IconOf(message.icon));
    box.setWindowTitle(message.caption.empty() ? QApplication::applicationDisplayName()
                                               : QString::fromStdString(message.caption));
    if (message.heading.empty()) {
        box.setText(QString::fromStdString(message.text));
    } else {
        box.setText(QString::fromStdString(message.heading));
        box.setInformativeText(QString::fromStdString(message.text));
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
