/*
 * Keeps the deck's values with the texts they were read from, and answers which table 2 governs a
 * step. FieldTexts files each text under its place and the bits of its value; a Turns hands them
 * out with counters of its own, so a new Turns starts from the first text again. It holds only a
 * pointer, so the FieldTexts must outlive it.
 */
#include "brisquet/ProblemTables.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace brisquet {

// Shrinking drops the last descriptions and controls, but entries of tables 2 to 5 marked with
// those steps stay.
void DeckTables::SetStepCount(int count)
{
    StepCount = count;
    StepDescription.resize(static_cast<std::size_t>(count));
    StepControl.resize(static_cast<std::size_t>(count), StepControlValues{});
}

FieldTexts::Key FieldTexts::MakeKey(int slot, double value, double base)
{
    // By the bits: -0.0 and 0.0 are two values of a field ("-0.0" reads the first).
    return {slot, std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(base)};
}

void FieldTexts::Keep(int slot, double value, double base, std::string_view text)
{
    if (text.find_first_not_of(' ') == std::string_view::npos)
        return;
    texts_[MakeKey(slot, value, base)].emplace_back(text);
}

const std::string* FieldTexts::Turns::Next(int slot, double value, double base)
{
    const Key key = MakeKey(slot, value, base);
    const auto found = texts_->texts_.find(key);
    if (found == texts_->texts_.end())
        return nullptr;
    std::size_t& taken = taken_[key];
    // A key exists only once a text was added to it, so size() - 1 cannot wrap. With two texts
    // kept, successive calls take 0, 1, 1, 1.
    const std::size_t at = std::min(taken, found->second.size() - 1);
    ++taken;
    // Points into the store: a later Keep for the same key may move the texts and leave it
    // dangling.
    return &found->second[at];
}

void FieldTexts::KeepCard(std::string key, std::vector<std::string> lines)
{
    cards_[std::move(key)].push_back(std::move(lines));
}

const std::vector<std::string>* FieldTexts::Turns::NextCard(const std::string& key)
{
    const auto found = texts_->cards_.find(key);
    if (found == texts_->cards_.end())
        return nullptr;
    std::size_t& taken = cardsTaken_[key];
    const std::size_t at = std::min(taken, found->second.size() - 1);
    ++taken;
    return &found->second[at];
}

void FieldTexts::KeepPlace(int table, int step, int rank, std::vector<std::string> lines)
{
    // A second card kept for the same place replaces the first.
    places_[{table, step, rank}] = std::move(lines);
}

const std::vector<std::string>* FieldTexts::Place(int table, int step, int rank) const
{
    const auto found = places_.find({table, step, rank});
    return found != places_.end() ? &found->second : nullptr;
}

DeckTables& ProblemTables()
{
    static DeckTables tables;
    return tables;
}

void ResetProblemTables(DeckTables& tables) { tables = DeckTables(); }

const ConstantsEntry* TableInForce(const DeckTables& tables, int step)
{
    const ConstantsEntry* inForce = nullptr;
    // The last match in table order wins, not the highest step, so entries must be in step order.
    // With entries for steps 1 and 3, step 2 gets the first and step 4 the second.
    for (const ConstantsEntry& entry : tables.Table2) {
        if (Whole(entry.Step) <= step)
            inForce = &entry;
    }
    return inForce;
}

int IncrementsInForce(const DeckTables& tables, int step)
{
    const ConstantsEntry* entry = TableInForce(tables, step);
    return entry != nullptr ? Whole(entry->IncrementCount) : 0;
}

int Whole(double value)
{
    // Cut towards zero; values beyond an int (or not a number) become values that every
    // range check refuses.
    if (std::isnan(value))
        return std::numeric_limits<int>::min();
    // The limits are tested before the cast, which is undefined for a double outside int. 2.9
    // gives 2, -0.9 gives 0.
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

int CharacterCount(const std::string& text)
{
    int count = 0;
    // UTF-8 continuation bytes (10xxxxxx) are skipped, so the two bytes of "é" count once.
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

std::string FirstCharacters(const std::string& text, int count)
{
    int seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            // Cuts where the next character begins, never inside one: "été" cut to 2 gives "ét",
            // three bytes.
            if (seen == count)
                return text.substr(0, i);
            ++seen;
        }
    }
    return text;
}

}  // namespace brisquet
