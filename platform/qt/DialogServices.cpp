/*
 * Puts Qt's open box, popup menu and colour box behind replaceable services, and runs the save box
 * directly. Three pointers hold the services in use: they start at the Qt objects, and the Current
 * functions follow them at each call. The Set functions swap a pointer and return the old one,
 * which the caller hands back to restore it. A service is held by address, not owned, so it must
 * live as long as it is installed. The scripted services record each request, then answer from the
 * front of a queue.
 */
#include "platform/qt/DialogServices.h"
#include "platform/qt/FileNames.h"

#include <QAction>
#include <QColorDialog>
#include <QFileDialog>
#include <QMenu>

namespace platform {

std::filesystem::path AskSaveFileName(QWidget* parent, const QString& caption, const std::filesystem::path& proposed,
                                      const QString& filter, bool native)
{
    QFileDialog dialog(parent, caption, QtFromPath(proposed), filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog, !native);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The folder the box shows: the proposal's, or another one when Qt cannot show that.
    const QString shown = dialog.directory().absolutePath();
    // The folder is read before this call because the user may move to another one while the box
    // is open.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QString chosen = dialog.selectedFiles().value(0);
    if (chosen.isEmpty())
        return {};
    return ChosenPathFromQt(chosen, proposed, shown);
}

namespace {

class QtFileDialogs : public FileDialogService {
public:
    std::string GetOpenFileName(QWidget* parent, const std::string& caption, const std::string& filter) override
    {
        // The system's name of the file chosen, through the platform's file-name encoding.
        return PathFromQt(QFileDialog::getOpenFileName(parent, QString::fromStdString(caption), QString(),
                                                       QString::fromStdString(filter)))
            .string();
    }
};

class QtPopupMenus : public PopupMenuService {
public:
    int Track(QWidget* parent, const QPoint& globalPos, const std::vector<PopupItem>& items) override
    {
        QMenu menu(parent);
        for (const PopupItem& item : items) {
            if (item.separator) {
                menu.addSeparator();
                continue;
            }
            QAction* action = menu.addAction(QString::fromStdString(item.text));
            // The command travels in the action's data, so the choice is read back without
            // searching the items.
            action->setData(item.command);
            action->setEnabled(item.enabled);
        }
        QAction* chosen = menu.exec(globalPos);
        // Closing the menu without a choice gives a null action, hence 0; an item whose command is
        // 0 would look the same.
        return chosen != nullptr ? chosen->data().toInt() : 0;
    }
};

class QtColourDialogs : public ColourDialogService {
public:
    std::optional<std::uint32_t> GetColour(QWidget* parent, std::uint32_t initial) override
    {
        // Red sits in the lowest byte: 0x001E1EBE gives red 190, green 30, blue 30.
        const QColor start(static_cast<int>(initial & 0xFF), static_cast<int>((initial >> 8) & 0xFF),
                           static_cast<int>((initial >> 16) & 0xFF));
        const QColor chosen = QColorDialog::getColor(start, parent);
        // A cancelled box returns an invalid colour, which differs from black, a valid 0.
        if (!chosen.isValid())
            return std::nullopt;
        return static_cast<std::uint32_t>(chosen.red()) | static_cast<std::uint32_t>(chosen.green()) << 8 |
               static_cast<std::uint32_t>(chosen.blue()) << 16;
    }
};

QtFileDialogs qtFiles;
QtPopupMenus qtMenus;
QtColourDialogs qtColours;
FileDialogService* currentFiles = &qtFiles;
PopupMenuService* currentMenus = &qtMenus;
ColourDialogService* currentColours = &qtColours;

} // namespace

FileDialogService& CurrentFileDialogs()
{
    return *currentFiles;
}

FileDialogService* SetCurrentFileDialogs(FileDialogService* service)
{
    FileDialogService* previous = currentFiles;
    // Null selects the Qt service, so the pointer is never null and CurrentFileDialogs can
    // dereference it unchecked.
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

ColourDialogService& CurrentColourDialogs()
{
    return *currentColours;
}

ColourDialogService* SetCurrentColourDialogs(ColourDialogService* service)
{
    ColourDialogService* previous = currentColours;
    currentColours = service != nullptr ? service : &qtColours;
    return previous;
}

std::optional<std::uint32_t> ScriptedColourDialogs::GetColour(QWidget*, std::uint32_t initial)
{
    // Recorded before the queue is looked at, so a request that ends as cancelled is kept too.
    initial_.push_back(initial);
    if (answers_.empty())
        return std::nullopt;
    const std::optional<std::uint32_t> answer = answers_.front();
    answers_.pop_front();
    return answer;
}

std::string ScriptedFileDialogs::GetOpenFileName(QWidget*, const std::string&, const std::string& filter)
{
    filters_.push_back(filter);
    if (answers_.empty())
        return {};
    // Moved out first, since pop_front destroys the element.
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
    // The queued command is used up even when it cannot be chosen: with 5 queued and item 5
    // disabled, this call gives 0 and the next takes the following answer.
    for (const PopupItem& item : items)
        if (!item.separator && item.enabled && item.command == command)
            return command;
    return 0;
}

} // namespace platform
