/*
 * Holds the seismic fields as texts between opening and closing the dialog. The constructor fills
 * the texts from the project data, edits change only the texts and the two public members, and
 * Finish parses everything before writing back. Target is the single mapping from control id to
 * stored value, used in both directions.
 */
#include "tarvane/dialogs/foundation/SismiqueCore.h"

#include <vector>

#include "platform/core/NumberText.h"
#include "tarvane/controls/DataExchange.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/Rounding.h"

SismiqueCore::SismiqueCore(CDonneesGenerales& data) : data_(data)
{
    frictional = data_.bSolFrottantSismique;
    groundType = data_.nTypeSolSismique;
    // Target returns null for an unknown id, so each id in kFields needs a case there before it is
    // dereferenced here.
    for (int control : kFields)
        texts_[control] = platform::StringPrintf("%.10g", RoundToDecimals(*Target(control), 3));
}

double* SismiqueCore::Target(int control)
{
    switch (control) {
    case kCu: return &data_.dCuSismique;
    case kPhi: return &data_.dPhiSismique;
    case kGravity: return &data_.dGravite;
    case kAgr: return &data_.dAgr;
    case kGammaI: return &data_.dGammaI;
    case kR: return &data_.dRSismique;
    case kSt: return &data_.dSt;
    case kS: return &data_.dSSol;
    case kAvAh: return &data_.dRapportAvAh;
    case kDelta: return &data_.dDeltaSolStructure;
    default: return nullptr;
    }
}

std::string SismiqueCore::Text(int control) const
{
    const auto it = texts_.find(control);
    return it == texts_.end() ? std::string() : it->second;
}

void SismiqueCore::SetText(int control, const std::string& text)
{
    texts_[control] = text;
}

SismiqueCore::Finished SismiqueCore::Finish()
{
    std::map<int, double> values;
    std::vector<controls::NumberField> fields;
    // The addresses taken from the map stay valid while further entries are inserted, because
    // std::map never moves its elements.
    for (int control : kFields)
        fields.push_back({control, Text(control), &values[control]});
    // Returning here precedes the first write, so one bad field leaves the project data untouched.
    if (const int bad = controls::ExchangeNumbers(fields))
        return {false, bad};
    data_.bSolFrottantSismique = frictional;
    for (int control : kFields)
        *Target(control) = RoundToDecimals(values[control], 3);
    // A ground type typed in the box that names no entry keeps the one stored: -1 names no class.
    if (groundType >= 0)
        data_.nTypeSolSismique = groundType;
    if (g_document != nullptr)
        g_document->SetModifiedFlag(true);
    return {true, 0};
}
