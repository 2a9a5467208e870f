// The pile model's several soundings of one kind: moving between them, appending and deleting one,
// with everything kept one per sounding (imposed values, negative-friction layers, coefficients of
// variation) moved in step, and the ground model's single sounding.
#include <algorithm>

#include "tarvane/dialogs/soil/SoundingEditor.h"
#include "platform/core/NumberText.h"
#include "tarvane/model/Rounding.h"

using namespace sounding_ids;

// Gives the list belonging to the editor's kind, or null for kinds that have none; the callers
// test for null before using it.
std::vector<CValImposees>* SoundingEditor::ImposedLists()
{
    switch (config_.kind) {
    case kSoundingPressioDeep: return &project_.imposedPressioProf;
    case kSoundingPenetroDeep: return &project_.imposedPenetroProf;
    default: return nullptr;
    }
}

// The stored index is returned as it is, without checking it against the number of soundings.
int SoundingEditor::SoundingIndex() const
{
    return project_.currentSounding[static_cast<std::size_t>(config_.kind)];
}

int SoundingEditor::SoundingCount() const
{
    return static_cast<int>(project_.DonneesGenerales.GetSoundings(config_.kind).size());
}

// Every current index of the kind (sounding, imposed list, layer list, probabilistic sounding) at once.
void SoundingEditor::SelectSounding(int index)
{
    SetCurrentDeepSounding(project_, config_.kind, index);
    // Indices count from 0, the number shown to the user from 1.
    texts_[kSoundingNumber] = std::to_string(index + 1);
}

// Each list kept one per sounding grows to `count` entries, new ones empty.
void SoundingEditor::ResizeParallel(std::size_t count)
{
    // resize sets the exact length, so lists that had fallen behind the soundings are brought
    // level here too.
    project_.DonneesGenerales.GetSoundings(config_.kind).resize(count);
    if (auto* imposed = ImposedLists())
        imposed->resize(count);
    project_.FondationProf.vSolsFrottementNegatif.resize(count);
    for (int t : config_.variationTables)
        project_.StockApprProba.vvTables[static_cast<std::size_t>(t)].resize(count);
}

// Takes the copies that RestoreSoundings puts back. The indices are copied before SelectSounding
// overwrites them, and the single sounding is copied after it, so that it is the one now selected.
void SoundingEditor::SaveSoundings()
{
    CDonneesGenerales& g = project_.DonneesGenerales;
    // Any non-zero type counts as 1 in the editor, while the snapshot below keeps the project's
    // own value.
    modelType_ = g.nModelisation == 0 ? 0 : 1;
    snapshot_.soundings = g.GetSoundings(config_.kind);
    if (auto* imposed = ImposedLists())
        snapshot_.imposed = *imposed;
    snapshot_.layers = project_.FondationProf.vSolsFrottementNegatif;
    snapshot_.index = SoundingIndex();
    snapshot_.imposedIndex = project_.currentImposedValues[config_.kind == kSoundingPressioDeep ? 0 : 1];
    snapshot_.layersIndex = project_.FondationProf.nSolsCourant;
    snapshot_.probaIndex = project_.StockApprProba.nIndiceSondage;
    snapshot_.modelType = g.nModelisation;
    snapshot_.surface = g.dSurfaceInvestigations;
    SelectSounding(modelType_ == 1 ? 0 : SoundingIndex());
    snapshot_.sounding = Sounding();
    // Only the shown text is rounded; the snapshot keeps the full value. %g also limits it to six
    // significant digits, so 1234.5678 becomes 1234.568 and is shown as 1234.57.
    texts_[kSurface] = platform::StringPrintf("%g", RoundToDecimals(g.dSurfaceInvestigations, 3));
}

// Needs an earlier SaveSoundings, as it writes the snapshot over the project's values whatever
// they now are.
void SoundingEditor::RestoreSoundings()
{
    CDonneesGenerales& g = project_.DonneesGenerales;
    g.GetSoundings(config_.kind) = snapshot_.soundings;
    if (auto* imposed = ImposedLists())
        *imposed = snapshot_.imposed;
    project_.FondationProf.vSolsFrottementNegatif = snapshot_.layers;
    // Each index as it was, even where a project held them apart.
    project_.currentSounding[static_cast<std::size_t>(config_.kind)] = snapshot_.index;
    project_.currentImposedValues[config_.kind == kSoundingPressioDeep ? 0 : 1] = snapshot_.imposedIndex;
    project_.FondationProf.nSolsCourant = snapshot_.layersIndex;
    project_.StockApprProba.nIndiceSondage = snapshot_.probaIndex;
    g.nModelisation = snapshot_.modelType;
    g.dSurfaceInvestigations = snapshot_.surface;
}

// Moves on by one, appending an empty sounding when the current one is the last: at index 2 of 3,
// next is 3 and the lists are resized to 4. With a single sounding (type 1) it does nothing.
void SoundingEditor::NextSounding()
{
    if (modelType_ != 0)
        return;
    const int next = SoundingIndex() + 1;
    if (next >= SoundingCount())
        ResizeParallel(static_cast<std::size_t>(next) + 1);
    SelectSounding(next);
    for (int control : {kDepth, config_.fields[1].control, config_.fields[2].control})
        texts_[control] = "0";
}

void SoundingEditor::PreviousSounding()
{
    if (modelType_ != 0)
        return;
    // At the first sounding the index stays 0, but the entry fields are still reset.
    SelectSounding(std::max(SoundingIndex() - 1, 0));
    for (int control : {kDepth, config_.fields[1].control, config_.fields[2].control})
        texts_[control] = "0";
}

bool SoundingEditor::DeleteSounding()
{
    std::vector<CValPressio>& soundings = project_.DonneesGenerales.GetSoundings(config_.kind);
    // The last remaining sounding is never deleted; this also guarantees a valid range for the
    // clamp below.
    if (soundings.size() <= 1)
        return false;
    // Fixed once before anything is erased, so every list loses the same position even if the
    // stored index lay outside the soundings.
    const auto at = static_cast<std::size_t>(std::clamp(SoundingIndex(), 0, static_cast<int>(soundings.size()) - 1));
    // Each list loses the deleted sounding's entry, so that every later sounding keeps its own.
    auto eraseAt = [at](auto& list) {
        // A parallel list may be shorter than the soundings; it then has no entry to lose.
        if (at < list.size())
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
    };
    eraseAt(soundings);
    if (auto* imposed = ImposedLists())
        eraseAt(*imposed);
    eraseAt(project_.FondationProf.vSolsFrottementNegatif);
    // The layer list is kept at one entry at least.
    if (project_.FondationProf.vSolsFrottementNegatif.empty())
        project_.FondationProf.vSolsFrottementNegatif.emplace_back();
    for (int t : config_.variationTables)
        eraseAt(project_.StockApprProba.vvTables[static_cast<std::size_t>(t)]);
    // Selects the sounding before the deleted one: deleting index 2 of 4 selects 1, while the
    // former index 3 becomes 2. Deleting the first selects the new first.
    SelectSounding(std::max(static_cast<int>(at) - 1, 0));
    texts_[kDepth] = "";
    texts_[config_.fields[1].control] = "";
    return true;
}

// Writes to the project at once, and RestoreSoundings can undo it. Type 1 moves to the first
// sounding but leaves the others in place, so going back to type 0 finds them again, with the
// first still selected.
void SoundingEditor::SetModelType(int type)
{
    modelType_ = type == 0 ? 0 : 1;
    project_.DonneesGenerales.nModelisation = modelType_;
    if (modelType_ == 1)
        SelectSounding(0);
}
