#pragma once
// The texts that end a run because an output (a page, the results file, the CSV export) would show a
// text the language files do not give. They say that those files are damaged, so they cannot depend
// on them: when no file gives one (every file lacks it), the program's own words are used, in the
// language of the windows.
//
//   WarnText(47906, FormatRunEndingText(47906, line, text.c_str()));

#include <string>
#include <string_view>

#include "platform/core/CheckedFormat.h"

// The text of `id` from the tables, or its built-in words when the tables lack it. Ids without
// built-in words answer as GetText does.
std::string RunEndingText(int id);

template <typename... Args>
std::string FormatRunEndingText(int id, const Args&... arguments)
{
    return platform::FormatChecked(RunEndingText(id), arguments...);
}

// Whether a text of an output holds a text the language files did not give ("#Error ID = 36617"), or a
// translation whose conversions did not fit its values.
bool HoldsMissingText(std::string_view text);
