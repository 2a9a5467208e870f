/*
 * Holds a private copy of the configuration and a text for each factor, and moves values between
 * the two. The constructor finds the pile type and the soil code that the first model factors
 * depend on, then ShowEffective fills the texts from the copy's getters. Typed texts reach the
 * copy in two ways: leniently in SetImposed, which skips unusable ones, and strictly in Store,
 * which refuses them. The caller's configuration changes only when Store succeeds.
 */
#include "tarvane/dialogs/config/PartialFactorsCore.h"

#include "platform/core/NumberText.h"
#include "platform/core/UserMessages.h"
#include "tarvane/controls/DataExchange.h"
#include "tarvane/controls/NumericFilter.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/DepthCodes.h"
#include "tarvane/model/Projet.h"

PartialFactorsCore::PartialFactorsCore(const CConfigSortie& config, const CProjet& project)
    : copy_(config), groundModel_(project.DonneesGenerales.nModelisation == 1)
{
    const CFondationProf& pile = project.FondationProf;
    // A pile whose type varies with depth is represented by the type found at its full length,
    // that is at the toe.
    pileType_ = pile.bTypeVariable ? pile.GetPileTypeNFAtDepth(pile.dLongueur) : pile.nTypeNF;
    // The soil at the base: the formation of the current sounding just below the base depth.
    int kind = -1;
    // Picks the list of soundings to search. Test kinds other than 0 and 1 leave kind at -1, and
    // the soil code then keeps its initial 0, as it does when no current sounding is chosen.
    if (copy_.g_testKind == 0)
        kind = copy_.g_foundationKind == 4 ? 8 : 5;
    else if (copy_.g_testKind == 1)
        kind = 6;
    if (kind >= 0) {
        const std::vector<CValPressio>& soundings = project.DonneesGenerales.GetSoundings(kind);
        const int current = project.currentSounding[static_cast<std::size_t>(kind)];
        if (current >= 0 && current < static_cast<int>(soundings.size())) {
            const CValPressio& s = soundings[static_cast<std::size_t>(current)];
            // The small offset looks past the base itself: a base at 12.00 is looked up at 12.01,
            // so a layer boundary lying exactly at the base gives the layer underneath.
            double z = pile.dProfBase + 0.01;
            // The column holding the soil codes depends on the sounding: the second value for kind
            // 6, the third for the others.
            soilCode_ = GetCodeAtDepth(z, s.vProfondeur, kind == 6 ? s.vValeur2 : s.vValeur3);
        }
    }
    ShowEffective();
}

// The case numbers must match those in Set and the list in kControls. A factor missing here would
// show as 0, and Store would then refuse it while factors are imposed.
double PartialFactorsCore::Effective(int control) const
{
    const CConfigSortie& c = copy_;
    switch (control) {
    case 2046: return c.GetGammaRd1Compression(pileType_, soilCode_);
    case 2048: return c.GetGammaRd1Traction(pileType_, soilCode_);
    case 2047: return c.GetGammaRd2Compression();
    case 2049: return c.GetGammaRd2Traction();
    case 2059: return c.GetGammaBDurable();
    case 2061: return c.GetGammaBAccidental();
    case 2065: return c.GetGammaBSeismic();
    case 2060: return c.GetGammaSDurable();
    case 2062: return c.GetGammaSAccidental();
    case 2066: return c.GetGammaSSeismic();
    case 2063: return c.GetGammaStDurable();
    case 2064: return c.GetGammaStAccidental();
    case 2067: return c.GetGammaStSeismic();
    case 2068: return c.GetGammaCrCharacteristic();
    case 2070: return c.GetGammaCrQuasiPermanent();
    case 2069: return c.GetGammaCrtCharacteristic();
    case 2071: return c.GetGammaCrtQuasiPermanent();
    default: return 0.0;
    }
}

void PartialFactorsCore::Set(int control, double v)
{
    CConfigSortie& c = copy_;
    switch (control) {
    case 2046: c.SetGammaRd1Compression(v); break;
    case 2048: c.SetGammaRd1Traction(v); break;
    case 2047: c.SetGammaRd2Compression(v); break;
    case 2049: c.SetGammaRd2Traction(v); break;
    case 2059: c.SetGammaBDurable(v); break;
    case 2061: c.SetGammaBAccidental(v); break;
    case 2065: c.SetGammaBSeismic(v); break;
    case 2060: c.SetGammaSDurable(v); break;
    case 2062: c.SetGammaSAccidental(v); break;
    case 2066: c.SetGammaSSeismic(v); break;
    case 2063: c.SetGammaStDurable(v); break;
    case 2064: c.SetGammaStAccidental(v); break;
    case 2067: c.SetGammaStSeismic(v); break;
    case 2068: c.SetGammaCrCharacteristic(v); break;
    case 2070: c.SetGammaCrQuasiPermanent(v); break;
    case 2069: c.SetGammaCrtCharacteristic(v); break;
    case 2071: c.SetGammaCrtQuasiPermanent(v); break;
    default: break;
    }
}

void PartialFactorsCore::ShowEffective()
{
    // Ten significant digits hide binary rounding, so 1.3 shows as 1.3. This overwrites the texts,
    // so typed values have to be read before it is called.
    for (int control : kControls)
        texts_[control] = platform::StringPrintf("%.10g", Effective(control));
}

void PartialFactorsCore::SetImposed(bool on)
{
    // Runs before the flag changes and before ShowEffective replaces the texts.
    if (copy_.bImposePartialFactors) {
        // What was typed while imposed stays in the copy (a text that is no number is dropped).
        for (int control : kControls) {
            double v = 0.0;
            // Zero and negative numbers are skipped too, and the copy keeps the factor it had.
            if (ParseCellNumber(Text(control), v) && v > 0.0)
                Set(control, v);
        }
    }
    copy_.bImposePartialFactors = on;
    ShowEffective();
}

std::string PartialFactorsCore::Text(int control) const
{
    const auto it = texts_.find(control);
    return it == texts_.end() ? std::string() : it->second;
}

PartialFactorsCore::Stored PartialFactorsCore::Store(CConfigSortie& config)
{
    if (copy_.bImposePartialFactors) {
        std::map<int, double> values;
        std::vector<controls::NumberField> fields;
        // The addresses handed out stay valid while further factors are added, because inserting
        // into a std::map does not move its existing elements.
        for (int control : kControls)
            fields.push_back({control, Text(control), &values[control]});
        if (const int bad = controls::ExchangeNumbers(fields))
            return {false, bad};
        // Written as a negation so that a NaN is refused as well.
        for (int control : kControls)
            if (!(values[control] > 0.0)) {
                platform::ShowMessage(kNotPositiveText, platform::MessageIcon::Warning);
                return {false, control};
            }
        // Reached only when all the factors have passed, so a refused entry leaves the copy as it
        // was.
        for (int control : kControls)
            Set(control, values[control]);
    }
    // Assigns the whole configuration, not just the factors. When nothing is imposed the texts are
    // not read at all.
    config = copy_;
    if (g_document != nullptr)
        g_document->SetModifiedFlag(true);
    return {true, 0};
}
