#pragma once
// The popup menu of the point lists (menu 245 of the windows): "delete the selected row" (32834),
// "delete every row" (32835), a separator line and, where the list offers it, "sort the list"
// (32836). A list without the sort item keeps the separator, as the menu it is cut from does.
//
//   const int command = platform::CurrentPopupMenus().Track(list, at, PointListMenu(GetText(111), GetText(110), GetText(131)));

#include "platform/qt/DialogServices.h"

#include <optional>
#include <string>
#include <vector>

inline std::vector<platform::PopupItem> PointListMenu(std::string deleteOne, std::string deleteAll,
                                                      std::optional<std::string> sort = std::nullopt)
{
    std::vector<platform::PopupItem> items{{32834, std::move(deleteOne)}, {32835, std::move(deleteAll)},
                                           platform::PopupItem::Separator()};
    if (sort)
        items.push_back({32836, std::move(*sort)});
    return items;
}
