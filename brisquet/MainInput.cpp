/*
 * Edits a working copy of the deck one step at a time. `description` and `holds` are a buffer for
 * step `current_`: Save writes it into the copy, Load fills it again. A move saves before
 * `current_` changes and loads after, otherwise the text typed for one step would land in another.
 * The caller's tables receive the copy at Commit.
 */
#include "brisquet/MainInput.h"

#include "platform/core/CheckedFormat.h"
#include "platform/core/NumberText.h"
#include "platform/core/UserMessages.h"

namespace brisquet {

void MainInput::Save()
{
    DeckTables& t = copy_.tables;
    // With no step at all, `current_` is 1 and the count 0; without this test Description would
    // throw.
    if (current_ < 1 || current_ > t.StepCount)
        return;
    t.Description(current_) = description;
    // Reads as (current_ > 1 && holds[i]) ? 1 : 0, so step 1 stores 0 even with a box ticked.
    for (std::size_t i = 0; i < kHoldFields.size(); ++i)
        t.Control(current_)[kHoldFields[i]] = current_ > 1 && holds[i] ? 1 : 0;
}

bool MainInput::DescriptionFits(std::string* message) const
{
    const int length = CharacterCount(description);
    if (length <= kMaxDescriptionLength)
        return true;
    if (message != nullptr)
        // "La description d'une étape a %d caractères au plus ; celle-ci en a %d."
        *message = platform::FormatChecked(platform::LookUpMessageText(53584), kMaxDescriptionLength, length);
    return false;
}

void MainInput::Load()
{
    DeckTables& t = copy_.tables;
    if (current_ < 1 || current_ > t.StepCount) {
        description.clear();
        holds = {};
        return;
    }
    description = t.Description(current_);
    for (std::size_t i = 0; i < kHoldFields.size(); ++i) {
        // Clears the flag in the copy as well as in the box, so a deck that sets it on step 1
        // loses it on loading.
        if (current_ == 1)
            t.Control(1)[kHoldFields[i]] = 0;
        holds[i] = t.Control(current_)[kHoldFields[i]] != 0;
    }
}

void MainInput::Previous()
{
    if (current_ <= 1)
        return;
    Save();
    --current_;
    Load();
}

void MainInput::Next()
{
    if (current_ >= StepCount())
        return;
    Save();
    ++current_;
    Load();
}

void MainInput::GoTo(int step)
{
    if (step >= 1 && step <= StepCount() && step != current_) {
        Save();
        current_ = step;
    }
    Load();
}

bool MainInput::Add(std::string* message)
{
    Save();  // the description typed for the step being left is kept
    if (!AddStep(copy_, message))
        return false;
    current_ = StepCount();
    Load();
    return true;
}

bool MainInput::Insert(std::string* message)
{
    Save();
    if (!InsertStep(copy_, current_, message))
        return false;
    Load();  // the new step, described "nouvelle étape"
    return true;
}

bool MainInput::Delete(std::string* message)
{
    if (!DeleteStep(copy_, current_, message))
        return false;
    // Deleting step 5 of 5 moves to step 4; deleting step 3 of 5 stays at 3, now the step that
    // followed.
    current_ = std::min(current_, StepCount());
    Load();
    return true;
}

void MainInput::SetHold(std::size_t box, bool held)
{
    holds[box] = held;
    if (current_ > 1)
        copy_.tables.Control(current_)[kHoldFields[box]] = held ? 1 : 0;
}

bool MainInput::Commit(DeckTables& into, std::string* message)
{
    // Tested before Save, so a refused description never reaches the copy through Commit.
    if (!DescriptionFits(message))
        return false;
    Save();
    return CommitTables(copy_, into, message);
}

}  // namespace brisquet
