#include "platform/qt/DialogServices.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>

namespace platform {
namespace {

class QtFileDialogs : public FileDialogService {
public:
    std::string GetOpenFileName(QWidget* parent, const std::string& caption, const std::string& filter) override
    {
        return QFileDialog::getOpenFileName(parent, QString::fromStdString(caption), QString(),
                                            QString::fromStdString(filter))
            .toStdString();
    }
};

class QtPopupMenus : public PopupMenuService {
public:
    int Track(QWidget* parent, const QPoint& globalPos, const std::vector<PopupItem>& items) override
    {
        QMenu menu(parent);
        for (const PopupItem& item : items)
            menu.addAction(QString::fromStdString(item.text))->setData(item.command);
        QAction* chosen = menu.exec(globalPos);
        return chosen != nullptr ? chosen->data().toInt() : 0;
    }
};

QtFileDialogs qtFiles;
QtPopupMenus qtMenus;
FileDialogService* currentFiles = &qtFiles;
PopupMenuService* currentMenus = &qtMenus;

} // namespace

FileDialogService& CurrentFileDialogs()
{
    return *currentFiles;
}

FileDialogService* SetCurrentFileDialogs(FileDialogService* service)
{
    FileDialogService* previous = currentFiles;
    currentFiles = service != nullptr ? service : &qtFiles;
    return previous;
}

PopupMenuService& CurrentPopupMenus()
{
    return *currentMenus;
}

PopupMenuService* SetCurrentPopupMenus(PopupMenuService* service)
{
    PopupMenuService* previous = currentMenus;
    currentMenus = service != nullptr ? service : &qtMenus;
    return previous;
}

std::string ScriptedFileDialogs::GetOpenFileName(QWidget*, const std::string&, const std::string& filter)
{
    filters_.push_back(filter);
    if (answers_.empty())
        return {};
    std::string path = std::move(answers_.front());
    answers_.pop_front();
    return path;
}

int ScriptedPopupMenus::Track(QWidget*, const QPoint&, const std::vector<PopupItem>& items)
{
    shown_.push_back(items);
    if (answers_.empty())
        return 0;
    const int command = answers_.front();
    answers_.pop_front();
    return command;
}

} // namespace platform
