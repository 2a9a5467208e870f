#pragma once
// The file-open box and the popup menus of the dialogs, as replaceable services: the programs use
// the Qt ones (the default), tests install scripted ones that answer from a queue and keep what
// was asked, so that a dialog test runs without a modal box waiting for a click.
//
//   std::string path = platform::CurrentFileDialogs().GetOpenFileName(this, caption, filter);
//   int command = platform::CurrentPopupMenus().Track(list, globalPos, {{32834, "Effacer"}, ...});
//
// In a test:
//   platform::ScriptedFileDialogs files;  platform::ScopedFileDialogs useFiles(files);
//   files.Queue("/tmp/sondage.csv");
//   platform::ScriptedPopupMenus menus;   platform::ScopedPopupMenus useMenus(menus);
//   menus.Queue(32835);

#include <deque>
#include <string>
#include <vector>

class QPoint;
class QWidget;

namespace platform {

class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    // The file chosen to open, empty when the box was cancelled. The filter is written
    // "Label (*.a *.b);;Other (*.c)".
    virtual std::string GetOpenFileName(QWidget* parent, const std::string& caption, const std::string& filter) = 0;
};

struct PopupItem {
    int command = 0;
    std::string text;
};

class PopupMenuService {
public:
    virtual ~PopupMenuService() = default;
    // Shows the menu at a screen position and returns the command chosen, 0 for none.
    virtual int Track(QWidget* parent, const QPoint& globalPos, const std::vector<PopupItem>& items) = 0;
};

FileDialogService& CurrentFileDialogs();
FileDialogService* SetCurrentFileDialogs(FileDialogService* service); // nullptr: the Qt one again
PopupMenuService& CurrentPopupMenus();
PopupMenuService* SetCurrentPopupMenus(PopupMenuService* service);

class ScriptedFileDialogs : public FileDialogService {
public:
    std::string GetOpenFileName(QWidget*, const std::string& caption, const std::string& filter) override;
    void Queue(std::string path) { answers_.push_back(std::move(path)); }
    const std::vector<std::string>& Filters() const { return filters_; }

private:
    std::deque<std::string> answers_;
    std::vector<std::string> filters_;
};

class ScriptedPopupMenus : public PopupMenuService {
public:
    int Track(QWidget*, const QPoint&, const std::vector<PopupItem>& items) override;
    void Queue(int command) { answers_.push_back(command); }
    // The items of every menu shown, in order.
    const std::vector<std::vector<PopupItem>>& Shown() const { return shown_; }

private:
    std::deque<int> answers_;
    std::vector<std::vector<PopupItem>> shown_;
};

class ScopedFileDialogs {
public:
    explicit ScopedFileDialogs(FileDialogService& s) : previous_(SetCurrentFileDialogs(&s)) {}
    ~ScopedFileDialogs() { SetCurrentFileDialogs(previous_); }
    ScopedFileDialogs(const ScopedFileDialogs&) = delete;
    ScopedFileDialogs& operator=(const ScopedFileDialogs&) = delete;

private:
    FileDialogService* previous_;
};

class ScopedPopupMenus {
public:
    explicit ScopedPopupMenus(PopupMenuService& s) : previous_(SetCurrentPopupMenus(&s)) {}
    ~ScopedPopupMenus() { SetCurrentPopupMenus(previous_); }
    ScopedPopupMenus(const ScopedPopupMenus&) = delete;
    ScopedPopupMenus& operator=(const ScopedPopupMenus&) = delete;

private:
    PopupMenuService* previous_;
};

} // namespace platform
