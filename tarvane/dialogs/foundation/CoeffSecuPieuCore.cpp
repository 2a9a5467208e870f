/*
 * Lets a dialog edit the pile partial factors on a private copy of the configuration, which the
 * caller takes back after a successful finish. The constructor works out the pile-type and soil
 * codes once, then fills the field texts with the effective values. Typed texts and stored values
 * are kept apart: a text can be wrong or not yet stored while the copy holds the last good value.
 * The imposed flag in the copy decides whether typing reaches it, and switching that flag rewrites
 * the texts. Finishing checks all fields before it stores any.
 */
#include "tarvane/dialogs/foundation/CoeffSecuPieuCore.h"

#include <vector>

#include "platform/core/NumberText.h"
#include "platform/core/UserMessages.h"
#include "tarvane/controls/DataExchange.h"
#include "tarvane/controls/NumericFilter.h"
#include "tarvane/model/DepthCodes.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/Rounding.h"

namespace {

using Getter = double (CConfigSortie::*)() const;
using Setter = void (CConfigSortie::*)(double);

// Ties a field to a pair of member functions of the configuration, so that reading and storing
// need no switch over the ids.
struct Factor {
    int control;
    Getter get; // null for gamma R;d1, whose default needs the codes of the toe and the base
    Setter set;
};

// Each id in kFields needs a row here: without one, Effective gives 0 and Store does nothing. A
// row with a null getter also needs its own branch in Effective.
const Factor kFactors[] = {
    {CoeffSecuPieuCore::kRd1Compression, nullptr, &CConfigSortie::SetGammaRd1Compression},
    {CoeffSecuPieuCore::kRd1Traction, nullptr, &CConfigSortie::SetGammaRd1Traction},
    {CoeffSecuPieuCore::kRd2Compression, &CConfigSortie::GetGammaRd2Compression,
     &CConfigSortie::SetGammaRd2Compression},
    {CoeffSecuPieuCore::kRd2Traction, &CConfigSortie::GetGammaRd2Traction, &CConfigSortie::SetGammaRd2Traction},
    {CoeffSecuPieuCore::kBDurable, &CConfigSortie::GetGammaBDurable, &CConfigSortie::SetGammaBDurable},
    {CoeffSecuPieuCore::kBAccidental, &CConfigSortie::GetGammaBAccidental, &CConfigSortie::SetGammaBAccidental},
    {CoeffSecuPieuCore::kBSeismic, &CConfigSortie::GetGammaBSeismic, &CConfigSortie::SetGammaBSeismic},
    {CoeffSecuPieuCore::kSDurable, &CConfigSortie::GetGammaSDurable, &CConfigSortie::SetGammaSDurable},
    {CoeffSecuPieuCore::kSAccidental, &CConfigSortie::GetGammaSAccidental, &CConfigSortie::SetGammaSAccidental},
    {CoeffSecuPieuCore::kSSeismic, &CConfigSortie::GetGammaSSeismic, &CConfigSortie::SetGammaSSeismic},
    {CoeffSecuPieuCore::kStDurable, &CConfigSortie::GetGammaStDurable, &CConfigSortie::SetGammaStDurable},
    {CoeffSecuPieuCore::kStAccidental, &CConfigSortie::GetGammaStAccidental, &CConfigSortie::SetGammaStAccidental},
    {CoeffSecuPieuCore::kStSeismic, &CConfigSortie::GetGammaStSeismic, &CConfigSortie::SetGammaStSeismic},
    {CoeffSecuPieuCore::kCrCharacteristic, &CConfigSortie::GetGammaCrCharacteristic,
     &CConfigSortie::SetGammaCrCharacteristic},
    {CoeffSecuPieuCore::kCrQuasiPermanent, &CConfigSortie::GetGammaCrQuasiPermanent,
     &CConfigSortie::SetGammaCrQuasiPermanent},
    {CoeffSecuPieuCore::kCrtCharacteristic, &CConfigSortie::GetGammaCrtCharacteristic,
     &CConfigSortie::SetGammaCrtCharacteristic},
    {CoeffSecuPieuCore::kCrtQuasiPermanent, &CConfigSortie::GetGammaCrtQuasiPermanent,
     &CConfigSortie::SetGammaCrtQuasiPermanent},
};

// Returns null for an id outside the table; callers test for it. The pointer is into a constant
// table and stays valid.
const Factor* Find(int control)
{
    for (const Factor& f : kFactors)
        if (f.control == control)
            return &f;
    return nullptr;
}

// Gives null when the selected index is negative or past the end, which covers an empty list. The
// pointer is into the project's own list, so it must not be kept across a change of that list.
const CValPressio* CurrentSounding(const CProjet& project, int kind)
{
    const std::vector<CValPressio>& soundings = project.DonneesGenerales.GetSoundings(kind);
    const int index = project.currentSounding[static_cast<std::size_t>(kind)];
    return index >= 0 && index < static_cast<int>(soundings.size()) ? &soundings[static_cast<std::size_t>(index)]
                                                                       : nullptr;
}

} // namespace

PileBaseCodes ComputePileBaseCodes(const CProjet& project, const CConfigSortie& config)
{
    const CFondationProf& pile = project.FondationProf;
    // Both codes start at 0, and soilCode stays 0 when there is no current sounding or the test
    // kind is neither 0 nor 1.
    PileBaseCodes codes;
    // The toe lies dLongueur below the head; the pile-type intervals are looked up by depth below the
    // natural ground, where the toe is at dProfBase.
    codes.pileType = pile.bTypeVariable ? pile.GetPileTypeNFAtDepth(pile.dProfBase) : pile.nTypeNF;

    // The two pointers are set together: wherever sounding is not null, formation is not null
    // either, which the lookup below relies on.
    const CValPressio* sounding = nullptr;
    const std::vector<double>* formation = nullptr;
    if (config.g_testKind == 0) {
        // Foundation kind 4 takes its pressuremeter soundings from a list of its own.
        const int kind = config.g_foundationKind == 4 ? kSoundingPressioInclusion : kSoundingPressioDeep;
        sounding = CurrentSounding(project, kind);
        if (sounding != nullptr)
            formation = &sounding->vValeur3.Values();
    } else if (config.g_testKind == 1) {
        sounding = CurrentSounding(project, kSoundingPenetroDeep);
        if (sounding != nullptr)
            formation = &sounding->vValeur2.Values();
    }
    if (sounding != nullptr) {
        // Just below the base, so that a base on a layer boundary takes the layer beneath it.
        double z = pile.dProfBase + 0.01;
        // For a base at 8.0 the lookup is made at 8.01.
        codes.soilCode = GetCodeAtDepth(z, sounding->vProfondeur, *formation);
    }
    return codes;
}

CoeffSecuPieuCore::CoeffSecuPieuCore(const CProjet& project, const CConfigSortie& config)
    : config_(config), codes_(ComputePileBaseCodes(project, config)),
      showSecondModelRow_(project.DonneesGenerales.nModelisation == 1)
{
    // Comes after the initialisers because it reads both the copied configuration and the codes.
    // The project is not kept, so later changes to it do not reach this object.
    ShowEffectiveValues();
}

double CoeffSecuPieuCore::Effective(int control) const
{
    // The two gamma R;d1 factors are handled before the table lookup because their rows have no
    // getter to call.
    if (control == kRd1Compression)
        return config_.GetGammaRd1Compression(codes_.pileType, codes_.soilCode);
    if (control == kRd1Traction)
        return config_.GetGammaRd1Traction(codes_.pileType, codes_.soilCode);
    const Factor* f = Find(control);
    return f != nullptr ? (config_.*(f->get))() : 0.0;
}

// Overwrites all field texts, including one that was typed but never stored. The format drops
// trailing zeros: 1.4 shows as "1.4" and 2.0 as "2".
void CoeffSecuPieuCore::ShowEffectiveValues()
{
    for (int control : kFields)
        texts_[control] = platform::StringPrintf("%.10g", Effective(control));
}

void CoeffSecuPieuCore::SetImposed(bool imposed)
{
    // The flag is set first because the effective values shown next depend on it. With 1.3 typed
    // over a default of 1.4, clearing shows 1.4 and setting again shows 1.3.
    config_.bImposePartialFactors = imposed;
    ShowEffectiveValues();
}

std::string CoeffSecuPieuCore::Text(int control) const
{
    // Uses find because operator[] would insert an empty text and cannot be called in a const
    // method.
    const auto it = texts_.find(control);
    return it == texts_.end() ? std::string() : it->second;
}

// Does not check the sign: both callers make sure the rounded value is above zero. The field text
// is left as typed, so 1.23456 stays on show while 1.235 is stored.
void CoeffSecuPieuCore::Store(int control, double value)
{
    // To 3 decimals, as the project file keeps them: the run before a save uses what a reopening reads.
    if (const Factor* f = Find(control))
        (config_.*(f->set))(RoundToDecimals(value, 3));
}

void CoeffSecuPieuCore::SetText(int control, const std::string& text)
{
    if (Find(control) == nullptr)
        return;
    // The text is kept even when it is not stored, so that Finish judges what the user sees.
    texts_[control] = text;
    double value = 0.0;
    // The sign is tested after rounding: 0.0004 is positive but would be stored as 0, so it is
    // left out and the copy keeps its previous value.
    if (config_.bImposePartialFactors && ParseCellNumber(text, value) && RoundToDecimals(value, 3) > 0.0)
        Store(control, value);
}

CoeffSecuPieuCore::Finished CoeffSecuPieuCore::Finish()
{
    // The fields below hold pointers into this map. That works because std::map does not move its
    // elements when others are inserted; a growing vector would leave them dangling.
    std::map<int, double> values;
    std::vector<controls::NumberField> fields;
    for (int control : kFields)
        fields.push_back({control, Text(control), &values[control]});
    // A result other than 0 is the id of the field that does not read as a number.
    if (const int bad = controls::ExchangeNumbers(fields))
        return {false, bad};
    // The fields then show defaults; storing them would overwrite the imposed values kept in the
    // copy for a later use.
    if (!config_.bImposePartialFactors)
        return {true, 0};
    // The resistances are divided by these factors: zero or less would give an infinite or negative
    // resistance. 0.0005 and less reads as zero once kept to 3 decimals.
    for (int control : kFields)
        if (RoundToDecimals(values[control], 3) <= 0.0) {
            // Stops at the first bad field in the order of kFields, so one message is shown and
            // that field gets the focus.
            platform::ShowMessage(kNotPositiveText);
            return {false, control};
        }
    // A separate loop after the checks, so that a bad field late in the list does not leave the
    // earlier ones already stored by this call.
    for (int control : kFields)
        Store(control, values[control]);
    return {true, 0};
}
