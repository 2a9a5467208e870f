/*
 * Copies one sounding of the project into text fields keyed by control id, then parses them back
 * and replaces that sounding's contents. The fields hold raw text between the two, so a mistyped
 * number is only noticed in Finish. The constructor must run first, since Finish relies on the
 * list holding a sounding.
 */
#include "tarvane/dialogs/soil/ValTradCore.h"

#include <algorithm>

#include "platform/core/NumberText.h"
#include "tarvane/controls/DataExchange.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/Rounding.h"

ValTradCore::ValTradCore(CProjet& project) : project_(project)
{
    std::vector<CValPressio>& soundings = project_.DonneesGenerales.GetSoundings(kSoundingCPhiFooting);
    // The clamp below needs an upper bound of at least 0, so an empty list gets one default
    // sounding.
    if (soundings.empty())
        soundings.emplace_back();
    // A stale index is pulled into range: 5 with two soundings gives 1.
    const int index = std::clamp(project_.currentSounding[kSoundingCPhiFooting], 0, static_cast<int>(soundings.size()) - 1);
    const CValPressio& s = soundings[static_cast<std::size_t>(index)];
    double c = 0.0, phi = 0.0, g1 = 0.0, g2 = 0.0;
    // Without a point all four fields show 0, the unit weights included.
    if (s.Count() > 0) {
        c = s.vValeur1[0];
        phi = s.vValeur2[0];
        g1 = s.dValeurUniforme;
        g2 = s.dSecondeValeur;
    }
    texts_[kCohesion] = platform::StringPrintf("%g", c);
    texts_[kFriction] = platform::StringPrintf("%g", phi);
    texts_[kUnitWeight1] = platform::StringPrintf("%.10g", g1);
    texts_[kUnitWeight2] = platform::StringPrintf("%.10g", g2);
}

std::string ValTradCore::Text(int control) const
{
    const auto it = texts_.find(control);
    return it == texts_.end() ? std::string() : it->second;
}

void ValTradCore::SetText(int control, const std::string& text)
{
    texts_[control] = text;
}

ValTradCore::Finished ValTradCore::Finish()
{
    double c = 0.0, phi = 0.0, g1 = 0.0, g2 = 0.0;
    const int bad = controls::ExchangeNumbers({{kCohesion, Text(kCohesion), &c},
                                               {kFriction, Text(kFriction), &phi},
                                               {kUnitWeight1, Text(kUnitWeight1), &g1},
                                               {kUnitWeight2, Text(kUnitWeight2), &g2}});
    // Leaves before the sounding is touched, so a bad field changes nothing.
    if (bad != 0)
        return {false, bad};
    std::vector<CValPressio>& soundings = project_.DonneesGenerales.GetSoundings(kSoundingCPhiFooting);
    const int index = std::clamp(project_.currentSounding[kSoundingCPhiFooting], 0, static_cast<int>(soundings.size()) - 1);
    CValPressio& s = soundings[static_cast<std::size_t>(index)];
    // Copied before Clear and put back after, so the name survives it.
    const std::string name = s.sNom;
    s.Clear();
    s.sNom = name;
    // 12.34567 is stored as 12.3457; the unit weights below are stored unrounded.
    s.AddPoint3(0.0, RoundToDecimals(c, 4), RoundToDecimals(phi, 4), 0.0);
    s.dValeurUniforme = g1;
    s.dSecondeValeur = g2;
    if (g_document != nullptr)
        g_document->SetModifiedFlag(true);
    return {true, 0};
}
