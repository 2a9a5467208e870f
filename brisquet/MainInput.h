#pragma once
// The main input dialog ("Fenêtre de saisie principale") without its window: the current step,
// its description and its five "keep the data of the previous step" boxes over the working copy,
// the moves between steps, steps added, inserted and deleted, and the commit on OK.
#include <array>
#include <string>

#include "brisquet/WorkingTables.h"

namespace brisquet {

// The five boxes, in the order of their table-1 fields.
constexpr std::array<StepControlField, 5> kHoldFields = {HoldDeflections, HoldTable2, HoldTable3, HoldTable4,
                                                          HoldTable5};

class MainInput {
public:
    explicit MainInput(const DeckTables& tables) : copy_(SplitTables(tables)) { Load(); }

    WorkingCopy& Copy() { return copy_; }
    int CurrentStep() const { return current_; }
    int StepCount() const { return copy_.tables.StepCount; }

    // What the fields show for the current step.
    std::string description;
    std::array<bool, 5> holds{};  // in kHoldFields order

    // The fields into the current step (step 1 has no previous step: its boxes stay clear). The
    // description is kept whole: one longer than its card field is refused by the moves of the
    // window (DescriptionFits) and by Commit, never cut.
    void Save();
    // False with the message (which gives the limit) when the description typed is longer than
    // the 36 characters of its card field.
    bool DescriptionFits(std::string* message) const;
    // The current step into the fields.
    void Load();

    // The moves: each saves the fields first. False with the message when refused.
    void Previous();
    void Next();
    // A typed step number: to that step when it exists (else the fields show the current one).
    void GoTo(int step);
    bool Add(std::string* message);
    bool Insert(std::string* message);
    bool Delete(std::string* message);

    // A box clicked: its value goes into the current step at once.
    void SetHold(std::size_t box, bool held);
    // "Caractéristiques géotechniques du sol et de la poutre" is of no use when the step keeps
    // its deflections, its characteristics and its curves.
    bool StationButtonVisible() const { return !(holds[2] && holds[3] && holds[4]); }

    // OK: the fields saved, then the copy into `into`; false with the message when refused (a
    // description too long for its card included).
    bool Commit(DeckTables& into, std::string* message);

private:
    WorkingCopy copy_;
    int current_ = 1;
};

}  // namespace brisquet
