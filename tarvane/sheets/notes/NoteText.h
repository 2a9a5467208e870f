#pragma once
// Values and texts of the calculation notes.
//
// A note shows what the result record holds; a value the record does not have for the page (a list
// shorter than the load case asks, an empty list, a number that is not finite) shows as "-" and the
// rest of the line stays:
//
//   FormatNote("q'u = %.3g MPa", At(r.vQu, caseIndex))        -> "q'u = 1.23 MPa" or "q'u = - MPa"
//   NoteText(31315, Scaled(At(r.vQMin, c), 0.001), qMax)      -> the language text filled in
//   NoteText(35000)                                            -> the text as it stands, "%%" shown as "%"
//
// Texts of the language files are formats from outside the program: a text whose conversions do not
// fit the values passed shows the "#Error format" marker, never undefined behaviour.

#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct NoteValue {
    double value = 0.0;
    bool present = false;
};

// A value that is there (a non-finite number counts as missing).
inline NoteValue Val(double value)
{
    return NoteValue{value, std::isfinite(value)};
}
inline NoteValue Missing()
{
    return NoteValue{};
}

// Element i of a list; missing outside the list.
inline NoteValue At(const std::vector<double>& list, int i)
{
    return i >= 0 && static_cast<std::size_t>(i) < list.size() ? Val(list[static_cast<std::size_t>(i)]) : Missing();
}
inline NoteValue At(const std::vector<std::vector<double>>& lists, int i, int j)
{
    return i >= 0 && static_cast<std::size_t>(i) < lists.size() ? At(lists[static_cast<std::size_t>(i)], j) : Missing();
}
// Element i of a list of integers, or `otherwise` outside the list.
inline int IntAt(const std::vector<int>& list, int i, int otherwise = 0)
{
    return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)] : otherwise;
}

// Unit changes of the shown values (MPa to kPa, MN to kN, ...); a missing value stays missing.
inline NoteValue Scaled(NoteValue v, double factor)
{
    return v.present ? Val(v.value * factor) : v;
}

// Fills a format with note values: each floating conversion takes the next value, "-" in its place
// for a missing one; "%%" shows "%". A format that is not valid, takes something else than numbers
// or more values than given gives the "#Error format" marker with the format.
std::string FormatNoteValues(std::string_view format, const std::vector<NoteValue>& values);

template <typename... V>
std::string FormatNote(std::string_view format, const V&... values)
{
    return FormatNoteValues(format, std::vector<NoteValue>{values...});
}

// A formula line written with French words ("Kv = ... avec βv = 2.35", "Avec a = ... et b = ...",
// "... >= 1/2 alors hr = ...", "F barre = ..."): each "avec", "Avec", "et", "alors" and "barre" standing
// alone in the output language's words, the formulas as they are.
std::string NoteWords(std::string_view text);

// A text that takes no value: as it stands, with only "%%" collapsed to "%".
std::string LiteralNoteText(std::string_view text);

// Text `id` of the output language: drawn as it stands when no value is passed, else filled with the
// values as FormatNote does.
std::string NoteTextValues(int id, const std::vector<NoteValue>& values);

template <typename... V>
std::string NoteText(int id, const V&... values)
{
    return NoteTextValues(id, std::vector<NoteValue>{values...});
}
