#pragma once
// The print box driven as a user drives it, for the tests of the programs' print commands, and a
// FIFO that tells whether anything opened it to write.
//
//   platform::test::WatchedFifo fifo(folder / "tube.pdf");
//   platform::test::PrintBoxScript script(fifo.Path());   // before the command opens the box
//   frame.Action("&Imprimer...")->trigger();
//   EXPECT_FALSE(fifo.OpenedToWrite());
//
// The script types the name into the box of a print to a file and presses its print button, as a
// click or Enter does (the button's "accepted" signal, which Qt's own checks of the name hang on;
// QDialog::accept would pass them by). A question Qt asks (whether to replace the file) is answered
// Yes and recorded. A box still open after the press (its name refused) is closed.
//
// The FIFO's reading end is held open without blocking, so that a program that opens it to write is
// never held: the test fails where it would otherwise hang. Linux says on the reading end that a
// writer came and went.

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/qt/FileNames.h"

namespace platform::test {

class WatchedFifo {
public:
    explicit WatchedFifo(std::filesystem::path path) : path_(std::move(path))
    {
        made_ = ::mkfifo(path_.c_str(), 0600) == 0;
        if (made_)
            reader_ = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    }
    ~WatchedFifo()
    {
        if (reader_ >= 0)
            ::close(reader_);
    }
    WatchedFifo(const WatchedFifo&) = delete;
    WatchedFifo& operator=(const WatchedFifo&) = delete;

    bool Ready() const { return made_ && reader_ >= 0; }
    const std::filesystem::path& Path() const { return path_; }
    // A writer opened the FIFO since it was made (and closed it, or wrote into it).
    bool OpenedToWrite() const
    {
        pollfd watch{reader_, POLLIN, 0};
        return ::poll(&watch, 1, 0) > 0 && (watch.revents & (POLLHUP | POLLIN)) != 0;
    }

private:
    std::filesystem::path path_;
    bool made_ = false;
    int reader_ = -1;
};

class PrintBoxScript {
public:
    explicit PrintBoxScript(const std::filesystem::path& name) : name_(QtFromPath(name))
    {
        // Each step acts from a call of its own: the timer does not fire again inside its handler,
        // and the box and Qt's questions run event loops of their own.
        QObject::connect(&timer_, &QTimer::timeout, [this] { Step(); });
        timer_.start(10);
    }

    bool Pressed() const { return pressed_; }
    const QStringList& Questions() const { return questions_; }

private:
    void Step()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* question = qobject_cast<QMessageBox*>(modal)) {
            if (answered_ == question)
                return;
            answered_ = question;
            questions_ << question->text();
            QTimer::singleShot(0, question, [question] {
                if (QAbstractButton* yes = question->button(QMessageBox::Yes))
                    yes->click();
                else
                    question->accept();
            });
        } else if (auto* box = qobject_cast<QPrintDialog*>(modal); box != nullptr && !pressed_) {
            pressed_ = true;
            QTimer::singleShot(0, box, [box, name = name_] {
                if (auto* field = box->findChild<QLineEdit*>(QStringLiteral("filename")))
                    field->setText(name);
                if (auto* buttons = box->findChild<QDialogButtonBox*>())
                    if (QPushButton* print = buttons->button(QDialogButtonBox::Ok))
                        print->click();
            });
        } else if (box != nullptr && closing_ != box) {
            closing_ = box;
            QTimer::singleShot(0, box, [box] { box->reject(); });
        }
    }

    QString name_;
    QTimer timer_;
    bool pressed_ = false;
    QStringList questions_;
    QPointer<QMessageBox> answered_;
    QPointer<QPrintDialog> closing_;
};

} // namespace platform::test
