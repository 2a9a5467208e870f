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

#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class QPoint;
class QString;
class QWidget;

namespace platform {

class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    // The file chosen to open, empty when the box was cancelled. The filter is written
    // "Label (*.a *.b);;Other (*.c)".
    virtual std::string GetOpenFileName(QWidget* parent, const std::string& caption, const std::string& filter) = 0;
};

// One line of a popup menu: a command with its text, shown grey (and not choosable) when disabled, or
// a separator line.
struct PopupItem {
    int command = 0;
    std::string text;
    bool enabled = true;
    bool separator = false;

    static PopupItem Separator() { return PopupItem{0, {}, false, true}; }
};

class PopupMenuService {
public:
    virtual ~PopupMenuService() = default;
    // Shows the menu at a screen position and returns the command chosen, 0 for none (a disabled
    // item or a separator is never chosen).
    virtual int Track(QWidget* parent, const QPoint& globalPos, const std::vector<PopupItem>& items) = 0;
};

// The colour box: the colour chosen from `initial` (0x00BBGGRR), nothing when it was cancelled.
class ColourDialogService {
public:
    virtual ~ColourDialogService() = default;
    virtual std::optional<std::uint32_t> GetColour(QWidget* parent, std::uint32_t initial) = 0;
};

// Qt's save box, opened on `proposed` (a folder and a name): the file chosen, empty when cancelled. A
// folder whose name Qt cannot show (bytes that are not text in the file-name encoding) is kept when the
// user did not change the folder the box showed instead: only the name typed is taken
// (platform::ChosenPathFromQt). The filter is written as for GetOpenFileName.
// `native` false keeps Qt's own box where the desktop would give its own.
std::filesystem::path AskSaveFileName(QWidget* parent, const QString& caption, const std::filesystem::path& proposed,
                                      const QString& filter, bool native = true);

FileDialogService& CurrentFileDialogs();
FileDialogService* SetCurrentFileDialogs(FileDialogService* service); // nullptr: the Qt one again
PopupMenuService& CurrentPopupMenus();
PopupMenuService* SetCurrentPopupMenus(PopupMenuService* service);
ColourDialogService& CurrentColourDialogs();
ColourDialogService* SetCurrentColourDialogs(ColourDialogService* service);

// Answers from a queue (an empty answer: cancelled) and keeps the initial colours it was shown.
class ScriptedColourDialogs : public ColourDialogService {
public:
    std::optional<std::uint32_t> GetColour(QWidget*, std::uint32_t initial) override;
    void Queue(std::optional<std::uint32_t> answer) { answers_.push_back(answer); }
    const std::vector<std::uint32_t>& Initial() const { return initial_; }

private:
    std::deque<std::optional<std::uint32_t>> answers_;
    std::vector<std::uint32_t> initial_;
};

class ScopedColourDialogs {
public:
    explicit ScopedColourDialogs(ColourDialogService& s) : previous_(SetCurrentColourDialogs(&s)) {}
    ~ScopedColourDialogs() { SetCurrentColourDialogs(previous_); }
    ScopedColourDialogs(const ScopedColourDialogs&) = delete;
    ScopedColourDialogs& operator=(const ScopedColourDialogs&) = delete;

private:
    ColourDialogService* previous_;
};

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
    // The next menu shown answers `command`, as a click on it: 0 when the menu has no enabled item
    // with that command.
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
