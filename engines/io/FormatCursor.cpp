/*
 * Steps through the flat item list, keeping a stack of open groups with the passes left in each,
 * so that repeats need no expanded copy of the format.
 */
#include "engines/io/FormatCursor.h"

namespace engines::io {

const FormatItem* FormatCursor::Next()
{
    const auto& items = format_.Items();
    for (;;) {
        if (pending_ > 0) {
            --pending_;
            return &items[current_];
        }
        if (index_ >= items.size()) return nullptr;
        const FormatItem& item = items[index_];
        if (item.kind == EditKind::GroupOpen) {
            Push({index_, item.repeat});
            ++index_;
            continue;
        }
        if (item.kind == EditKind::GroupClose) {
            // The count includes the pass just ended: 2(I5) starts at 2, goes back at 1 and leaves
            // at 0.
            if (depth_ > 0 && --Back().left > 0) {
                index_ = Back().open + 1;
            } else {
                if (depth_ > 0) Pop();
                ++index_;
            }
            continue;
        }
        current_ = index_++;
        // 6D11.3 is returned now and leaves 5 pending.
        if (IsDataEdit(item.kind) || item.kind == EditKind::Slash) pending_ = item.repeat - 1;
        return &item;
    }
}

void FormatCursor::Revert()
{
    index_ = format_.ReversionPoint();
    pending_ = 0;
    depth_ = 0;
    deeper_.clear();
}

void FormatCursor::Push(Level level)
{
    if (depth_ < kInline) inline_[depth_] = level;
    else deeper_.push_back(level);
    ++depth_;
}

void FormatCursor::Pop()
{
    // Tested before the decrement: the ninth level is the first one held in the vector.
    if (depth_ > kInline) deeper_.pop_back();
    --depth_;
}

std::size_t TabPosition(const FormatItem& item, std::size_t pos)
{
    if (item.kind == EditKind::SkipLeft)
        return pos > static_cast<std::size_t>(item.value) ? pos - static_cast<std::size_t>(item.value) : 0;
    return static_cast<std::size_t>(item.value - 1);
}

}  // namespace engines::io
