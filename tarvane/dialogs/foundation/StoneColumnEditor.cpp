/*
 * Edits the stone columns as texts and writes them to the project when the dialog is confirmed.
 * The constructor loads the texts and copies the sounding's diameters; EditModulus keeps the two
 * moduli consistent through Poisson's ratio while the user types; Finish parses all fields before
 * storing any. Diameters take another path: StoreDiameter writes them straight into the current
 * sounding, so Cancel has to restore them from the copy.
 */
#include "tarvane/dialogs/foundation/StoneColumnEditor.h"

#include <cmath>

#include "platform/core/NumberText.h"
#include "platform/core/UserMessages.h"
#include "tarvane/controls/DataExchange.h"
#include "tarvane/controls/NumericFilter.h"
#include "tarvane/dialogs/foundation/FootingEditor.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/Rounding.h"

namespace {

CValPressio* ColumnSounding(CProjet& project)
{
    // The pointer refers to an element of the project's vector, so it must not be kept across a
    // change to that vector. An index outside the vector gives null, which the callers test.
    std::vector<CValPressio>& soundings = project.DonneesGenerales.GetSoundings(kSoundingPressioColumns);
    const int current = project.currentSounding[kSoundingPressioColumns];
    if (current < 0 || current >= static_cast<int>(soundings.size()))
        return nullptr;
    return &soundings[static_cast<std::size_t>(current)];
}

std::string Two(double value)
{
    // The test catches -0.0 because it compares equal to 0.0. Callers pass values already rounded
    // to 2 decimals; an unrounded -0.001 would still print with a minus sign.
    return platform::StringPrintf("%.2f", value == 0.0 ? 0.0 : value); // never "-0.00"
}

} // namespace

StoneColumnEditor::StoneColumnEditor(CProjet& project) : project_(project)
{
    const CColonneBallastees& c = project_.ColonneBallastees;
    const CModeCote& mode = project_.DonneesGenerales.modeCote;
    // ToDepth is applied here to show the stored depths and again in Finish to the typed levels,
    // so the round trip relies on the conversion being its own inverse.
    const std::map<int, double> values{
        {kDiameter, c.dDiametre},         {kLength, c.dLongueur},
        {kEmbedment, c.dEncastrementFondation}, {kFoundationLevel, mode.ToDepth(c.dProfondeurTF)},
        {kSubstratum, mode.ToDepth(c.dProfondeurSubstratum)}, {kOedometric, c.dModuleOedometrique},
        {kPoisson, c.dCoefPoisson},       {kAngle, c.dAngleFrottement},
        {kUnitWeight, c.dPoidsVolumique}, {kPlStar, c.dPlEtoile},
        {kRheological, c.dCoefRheologique}, {kMesh, c.dTailleMaille},
        {kFootingWidth, c.dLargeurFondation}, {kFootingLength, c.dLongueurFondation},
        {kColumnCount, c.nNbColonnes}};
    for (const auto& [field, value] : values)
        texts_[field] = FieldText(value);
    double e = 0.0;
    // E has no stored member: it is derived from M and nu at each opening, and left blank where
    // the relation gives no value.
    texts_[kYoung] = YoungFromOedometric(c.dModuleOedometrique, c.dCoefPoisson, e) ? FieldText(e) : std::string();
    layout = c.nTypeImplantation;
    underFooting = c.bSousSemelle;
    variableDiameter = !c.bDiametreConstant;
    soilType = c.nTypeSol;
    // The index is remembered with the copy so that Cancel restores the sounding that was current
    // at opening, even if another has become current since.
    if (CValPressio* s = ColumnSounding(project_)) {
        diameters_ = s->vValeur5;
        sounding_ = project_.currentSounding[kSoundingPressioColumns];
    }
}

const std::vector<int>& StoneColumnEditor::Fields()
{
    static const std::vector<int> fields{kDiameter,  kLength,     kEmbedment,    kFoundationLevel, kSubstratum,
                                         kOedometric, kYoung,     kPoisson,      kAngle,           kUnitWeight,
                                         kPlStar,     kRheological, kMesh,       kFootingWidth,    kFootingLength,
                                         kColumnCount};
    return fields;
}

bool StoneColumnEditor::Elevations() const
{
    return project_.DonneesGenerales.modeCote.IsElevationMode();
}

bool StoneColumnEditor::YoungFromOedometric(double m, double nu, double& e)
{
    if (1.0 - nu == 0.0)
        return false; // no value: E stays as it is
    // For M = 90 and nu = 0.25: 0.5 * 1.25 * 90 / 0.75 = 75.
    const double value = RoundToDecimals((1.0 - 2.0 * nu) * (1.0 + nu) * m / (1.0 - nu), 2);
    if (!std::isfinite(value))
        return false;
    e = value;
    return true;
}

bool StoneColumnEditor::OedometricFromYoung(double e, double nu, double& m)
{
    // The factor is zero at nu = 0.5 and at nu = -1. Otherwise this inverts the relation above: E
    // = 75 and nu = 0.25 give 0.75 * 75 / 0.625 = 90.
    const double factor = (1.0 - 2.0 * nu) * (1.0 + nu);
    if (factor == 0.0)
        return false;
    const double value = RoundToDecimals((1.0 - nu) * e / factor, 2);
    if (!std::isfinite(value))
        return false;
    m = value;
    return true;
}

StoneColumnEditor::Linked StoneColumnEditor::EditModulus(int field, const std::string& line)
{
    Linked linked;
    linked.own = line;
    if (line.empty() || line.size() > 100)
        return linked;
    const FilteredNumericText typed = FilterNumericText(line, NumericSign::PositiveOnly);
    if (typed.refused) {
        linked.own = texts_[field]; // the field keeps the text it had
        return linked;
    }
    const std::string& filtered = typed.text;
    double value = 0.0;
    // A text that passes the filter but does not parse as a number leaves the stored texts and the
    // linked field alone.
    if (!ParseCellNumber(filtered, value))
        return linked;
    double m = 0.0, e = 0.0, nu = 0.0;
    ParseCellNumber(texts_[kOedometric], m);
    ParseCellNumber(texts_[kYoung], e);
    ParseCellNumber(texts_[kPoisson], nu);
    double out = 0.0;
    if (field == kOedometric) {
        linked.own = texts_[kOedometric] = filtered;
        // The typed text is kept even when the relation has no value; the linked field then keeps
        // its previous text and `other` stays 0.
        if (YoungFromOedometric(value, nu, out)) {
            linked.other = kYoung;
            linked.otherText = texts_[kYoung] = Two(out);
        }
    } else if (field == kYoung) {
        linked.own = texts_[kYoung] = filtered;
        if (OedometricFromYoung(value, nu, out)) {
            linked.other = kOedometric;
            linked.otherText = texts_[kOedometric] = Two(out);
        }
    } else if (field == kPoisson) {
        linked.own = texts_[kPoisson] = filtered;
        // A new nu holds E and recomputes M: with E = 75, changing nu to 0.2 gives M = 0.8 * 75 /
        // 0.72 = 83.33.
        if (OedometricFromYoung(e, value, out)) {
            linked.other = kOedometric;
            linked.otherText = texts_[kOedometric] = Two(out);
        }
    }
    return linked;
}

CValPressio* StoneColumnEditor::Sounding() const
{
    return ColumnSounding(project_);
}

int StoneColumnEditor::Finish()
{
    std::map<int, double> read;
    std::vector<controls::NumberField> fields;
    for (int field : Fields())
        if (field != kYoung)
            fields.push_back({field, texts_[field], &read[field]});
    if (const int bad = controls::ExchangeNumbers(fields))
        return bad;
    const double count = read[kColumnCount];
    // NaN fails the first comparison since it differs from itself, and the upper bound keeps the
    // later cast to int in range.
    if (count != std::floor(count) || count < 0.0 || count > 1e6) {
        controls::ReportNotANumber(kColumnCount);
        return kColumnCount;
    }
    CColonneBallastees& c = project_.ColonneBallastees;
    const CModeCote& mode = project_.DonneesGenerales.modeCote;
    const auto r4 = [](double v) { return RoundToDecimals(v, 4); };
    c.dDiametre = r4(read[kDiameter]);
    c.dLongueur = r4(read[kLength]);
    c.dEncastrementFondation = r4(read[kEmbedment]);
    c.dProfondeurTF = r4(mode.ToDepth(read[kFoundationLevel]));
    c.dProfondeurSubstratum = r4(mode.ToDepth(read[kSubstratum]));
    c.dModuleOedometrique = r4(read[kOedometric]);
    // Poisson's ratio keeps 5 decimals where the other stored numbers keep 4.
    c.dCoefPoisson = RoundToDecimals(read[kPoisson], 5);
    c.dAngleFrottement = r4(read[kAngle]);
    c.dPoidsVolumique = r4(read[kUnitWeight]);
    c.dPlEtoile = r4(read[kPlStar]);
    c.dCoefRheologique = r4(read[kRheological]);
    c.dTailleMaille = r4(read[kMesh]);
    c.dLargeurFondation = r4(read[kFootingWidth]);
    c.dLongueurFondation = r4(read[kFootingLength]);
    c.nNbColonnes = static_cast<int>(count);
    c.bSousSemelle = underFooting;
    c.bDiametreConstant = !variableDiameter;
    // A layout code outside 0 to 3 matches no choice, so the stored one is kept.
    if (layout >= 0 && layout <= 3)
        c.nTypeImplantation = layout;
    c.nTypeSol = soilType;
    if (g_document != nullptr)
        g_document->SetModifiedFlag(true);
    return 0;
}

void StoneColumnEditor::Cancel()
{
    std::vector<CValPressio>& soundings = project_.DonneesGenerales.GetSoundings(kSoundingPressioColumns);
    // The index and size are checked again because the soundings may have changed since opening: a
    // sounding that is gone, or now has another number of diameters, is left as it is.
    if (sounding_ >= 0 && sounding_ < static_cast<int>(soundings.size()) &&
        soundings[static_cast<std::size_t>(sounding_)].vValeur5.size() == diameters_.size())
        soundings[static_cast<std::size_t>(sounding_)].vValeur5 = diameters_;
}

namespace StoneColumnDiameters {

int RowCount(const CProjet& project)
{
    // The cast is needed because the lookup takes a non-const project; the sounding is only read
    // here.
    const CValPressio* s = ColumnSounding(const_cast<CProjet&>(project));
    return s != nullptr ? s->Count() : 0;
}

std::string CellText(const CProjet& project, int row, int column)
{
    const CValPressio* s = ColumnSounding(const_cast<CProjet&>(project));
    if (s == nullptr || row < 0 || row >= s->Count())
        return std::string();
    // Maps a grid column to a value number, so column 3 shows value 4 and column 4 the diameter.
    // Column 0 is the depth and does not use its entry.
    static const int values[] = {0, 1, 2, 4, 5};
    if (column < 0 || column > 4)
        return std::string();
    const double v = column == 0 ? s->vProfondeur[static_cast<std::size_t>(row)] : s->GetValueAtPoint(row, values[column]);
    return platform::StringPrintf("%.3g", v);
}

bool StoreDiameter(CProjet& project, int row, const std::string& text)
{
    CValPressio* s = ColumnSounding(project);
    double value = 0.0;
    // The row is tested against the diameter vector as well as the point count, because that
    // vector is indexed directly below.
    if (s == nullptr || row < 0 || row >= s->Count() || row >= static_cast<int>(s->vValeur5.size()) ||
        !ParseCellNumber(text, value))
        return false;
    s->vValeur5[static_cast<std::size_t>(row)] = RoundToDecimals(value, 3);
    return true;
}

} // namespace StoneColumnDiameters
