#pragma once
// Helpers of the window tests: controls by their template number, typing, and pictures of the
// windows for looking at them.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QWidget>

#include <filesystem>
#include <string>

namespace brisquet::qttest {

template <typename T = QWidget> T* Control(QWidget* parent, int id)
{
    return parent->findChild<T*>(QStringLiteral("c%1").arg(id));
}

inline void Type(QWidget* parent, int id, const QString& text) { Control<QLineEdit>(parent, id)->setText(text); }

inline void Click(QWidget* parent, const char* name)
{
    parent->findChild<QAbstractButton*>(QString::fromLatin1(name))->click();
}

inline void ClickId(QWidget* parent, int id) { Control<QAbstractButton>(parent, id)->click(); }

// Saves a picture of the window in the build folder's screenshots/brisquet/.
inline std::filesystem::path Screenshot(QWidget* window, const std::string& name)
{
    window->show();
    QApplication::processEvents();
    const std::filesystem::path folder = std::filesystem::current_path() / "screenshots" / "brisquet";
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / (name + ".png");
    window->grab().save(QString::fromStdString(file.string()));
    return file;
}

}  // namespace brisquet::qttest
