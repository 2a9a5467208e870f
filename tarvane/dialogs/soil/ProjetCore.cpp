/*
 * Holds a working copy of the project's soil parameters: the constructor turns the stored numbers
 * into texts and check states, and the accessors touch only that copy. Finish parses all the texts
 * in one pass, then writes rounded numbers back through the same project reference, so the project
 * must outlive this object. The test kind and standard in the project's output settings are read
 * afresh at each call; they decide which soil-type list applies and which groups are shown.
 */
#include "tarvane/dialogs/soil/ProjetCore.h"

#include "platform/core/NumberText.h"
#include "tarvane/controls/DataExchange.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/ChoiceLists.h"
#include "tarvane/model/Rounding.h"

namespace {

// Ten significant digits without trailing zeros: 2.50 gives "2.5", and 0.1 + 0.2 gives "0.3"
// rather than its binary tail.
std::string Shown(double value)
{
    return platform::StringPrintf("%.10g", value);
}

} // namespace

ProjetCore::ProjetCore(CProjet& project) : project_(project)
{
    const CDonneesGenerales& d = project_.DonneesGenerales;
    texts_[kUnitWeightAfter] = Shown(d.dGammaApresTravaux);
    texts_[kUnitWeightBefore] = Shown(d.dGammaAvantTravaux);
    // The same conversion is used here and in Finish, so the round trip relies on it being its own
    // inverse.
    texts_[kWaterDepth] = Shown(d.modeCote.ToDepth(d.dProfNappe));
    texts_[kReloading] = Shown(d.dRapportRechargement);
    texts_[kCohesion] = Shown(d.dCohesionSousFondation);
    texts_[kFriction] = Shown(d.dPhiSousFondation);
    texts_[kEmbedmentDepth] = Shown(d.dProfCalculDe);
    texts_[kImposedDe] = Shown(d.dDeImpose);
    texts_[kAverageDepthLimit] = Shown(d.dProfLimiteMoyennes);
    texts_[kYoung] = Shown(d.dModuleSousFondation);
    texts_[kPoisson] = Shown(d.dPoissonSousFondation);
    checks_[kWaterTable] = d.bNappe;
    checks_[kUseReloading] = d.bModuleRechargement;
    checks_[kImposeDe] = d.bImposerDe;
    checks_[kLimitAverages] = d.bLimiterProfMoyennes;
    soilType = EightTypes() ? d.nTypeSol : d.nTypeSolNF;
}

std::string ProjetCore::Text(int control) const
{
    const auto it = texts_.find(control);
    return it == texts_.end() ? std::string() : it->second;
}

void ProjetCore::SetText(int control, const std::string& text)
{
    texts_[control] = text;
}

bool ProjetCore::Check(int control) const
{
    const auto it = checks_.find(control);
    return it != checks_.end() && it->second;
}

void ProjetCore::SetCheck(int control, bool on)
{
    checks_[control] = on;
}

// Returns 0, which is no field's id, for a check that governs none.
int ProjetCore::FieldOf(int check)
{
    switch (check) {
    case kWaterTable: return kWaterDepth;
    case kUseReloading: return kReloading;
    case kImposeDe: return kImposedDe;
    case kLimitAverages: return kAverageDepthLimit;
    default: return 0;
    }
}

// The constructor, SoilTypes and Finish must all get the same answer here, or soilType would index
// the other list.
bool ProjetCore::EightTypes() const
{
    const CConfigSortie& c = project_.ConfigSortie;
    return c.g_testKind == 2 || c.g_testKind == 3 || c.g_standard == 3 || c.g_standard == 5;
}

std::vector<std::string> ProjetCore::SoilTypes() const
{
    // Choice list 5 holds the eight soil types, list 6 the four.
    return g_choiceLists[EightTypes() ? 4 : 5];
}

bool ProjetCore::ElevationMode() const
{
    return project_.DonneesGenerales.modeCote.IsElevationMode();
}

bool ProjetCore::ShowsReloading() const
{
    return project_.ConfigSortie.g_testKind == 0;
}

bool ProjetCore::ShowsClassification() const
{
    return project_.ConfigSortie.g_standard != 10;
}

bool ProjetCore::ShowsSoilValues() const
{
    return project_.ConfigSortie.g_testKind != 4;
}

ProjetCore::Finished ProjetCore::Finish()
{
    // A map keeps its nodes in place as it grows, so the pointers gathered below stay valid; a
    // growing vector would break them.
    std::map<int, double> v;
    std::vector<controls::NumberField> fields;
    // Fields go in whatever their checks say, so a bad number under an unticked check still stops
    // Finish.
    for (int control : kFields)
        fields.push_back({control, Text(control), &v[control]});
    if (const int bad = controls::ExchangeNumbers(fields))
        return {false, bad};
    CDonneesGenerales& d = project_.DonneesGenerales;
    d.bNappe = Check(kWaterTable);
    // Converted first, then rounded: a depth of 2.34567 is stored as 2.3457.
    d.dProfNappe = RoundToDecimals(d.modeCote.ToDepth(v[kWaterDepth]), 4);
    d.dGammaApresTravaux = RoundToDecimals(v[kUnitWeightAfter], 4);
    d.dGammaAvantTravaux = RoundToDecimals(v[kUnitWeightBefore], 4);
    d.dProfCalculDe = RoundToDecimals(v[kEmbedmentDepth], 4);
    d.dRapportRechargement = RoundToDecimals(v[kReloading], 4);
    d.bModuleRechargement = Check(kUseReloading);
    // A soil type typed into the box that names no entry keeps the stored one: an index past the
    // list names no soil for the calculation.
    if (soilType >= 0 && soilType < static_cast<int>(SoilTypes().size()))
        (EightTypes() ? d.nTypeSol : d.nTypeSolNF) = soilType;
    d.bImposerDe = Check(kImposeDe);
    d.dDeImpose = RoundToDecimals(v[kImposedDe], 4);
    d.bLimiterProfMoyennes = Check(kLimitAverages);
    d.dProfLimiteMoyennes = RoundToDecimals(v[kAverageDepthLimit], 4);
    // The four values under the foundation keep three decimals, not four: 0.33333 becomes 0.333.
    d.dPhiSousFondation = RoundToDecimals(v[kFriction], 3);
    d.dCohesionSousFondation = RoundToDecimals(v[kCohesion], 3);
    d.dModuleSousFondation = RoundToDecimals(v[kYoung], 3);
    d.dPoissonSousFondation = RoundToDecimals(v[kPoisson], 3);
    // Without a document the values are still stored; with one, it is marked modified even if no
    // value changed.
    if (g_document != nullptr) {
        g_document->RefreshFrameMenus();
        g_document->SetModifiedFlag(true);
    }
    return {true, 0};
}
