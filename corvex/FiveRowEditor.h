#pragma once
// The scrolling editor of five rows used by the pile, section, soil and increment dialogs: a
// list of n entries shown five at a time with a vertical scroll bar, the first row showing
// entry Top(). Rows whose entry does not exist stay hidden. Before any change of Top() and on
// OK the shown rows are written back (store), after a change they are refilled (load).

#include <functional>

namespace corvex {

class FiveRowEditor {
public:
    static constexpr int kRows = 5;
    enum class Scroll { LineUp, LineDown, PageUp, PageDown, Thumb };
    using RowCallback = std::function<void(int row, int entry)>;

    FiveRowEditor(int count, RowCallback load, RowCallback store);

    // Top at 0 and the shown rows filled.
    void Open();
    // A scroll request (Thumb: the final position of a drag); true when the top changed.
    bool Request(Scroll request, int thumbPosition = 0);
    // OK: the shown rows written back.
    void Confirm() { StoreShown(); }

    int Top() const { return top_; }
    int Count() const { return count_; }
    bool RowShown(int row) const { return row >= 0 && row < kRows && row < count_; }
    // The scroll bar's range 0 .. ScrollMaximum().
    int ScrollMaximum() const { return count_ - kRows > 1 ? count_ - kRows : 1; }

private:
    void StoreShown();
    void LoadShown();

    int count_;
    int top_ = 0;
    RowCallback load_;
    RowCallback store_;
};

}  // namespace corvex
