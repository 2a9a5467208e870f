/*
 * Models the load cases of a consolidation study: each kind resets, validates, saves, reloads and
 * describes itself, and writes its record for the settlement engine. The base class handles the
 * name and the calculation times, and derived methods call it first, then add their own values.
 * Study sections store values as entered, while engine input holds derived ones such as times in
 * seconds. For a trapezoidal fill, ComputeStresses has to run before WriteEngineInput, because the
 * engine rows come from its results. The geometry helpers near the end find the part that two
 * trapezoidal fills have in common.
 */
#include "lumarel/CasCharge.h"

#include "lumarel/DonneesSite.h"
#include "lumarel/LumarelHelpers.h"
#include "lumarel/SolsTassement.h"
#include "lumarel/SousCouches.h"
#include "engines/lumarel/LoadCodes.h"
#include "platform/core/CheckedFormat.h"
#include "platform/core/NumberText.h"
#include "platform/core/UserMessages.h"

#include <algorithm>
#include <cmath>

namespace lumarel {

using platform::AppendPrintf;
using platform::StringPrintf;

namespace {

// Ten decimals match the %.10f with which the period block is written, so a value read back keeps
// the precision of the file.
double R10(double v) { return RoundToDecimals(v, 10); }

// The result is false in every case, which lets a reader report the bad count and leave in one
// return statement.
bool FailCount(StudyLines& in, const char* what, int value, int max) {
    in.Fail(StringPrintf("%s %d hors de 0 à %d (ligne %zu)", what, value, max, in.LineNumber()));
    return false;
}

// A dimension of 1 m or less counts as 1 in the figure scales.
double AtLeastOne(double d) { return d > 1.0 ? d : 1.0; }

}  // namespace

// ---- base -------------------------------------------------------------------------------------

double CCasCharge::ConvertToSeconds(double value, int unit) {
    // Two months give 2 * 2592000 = 5184000 s. A unit that is neither months nor years is taken as
    // seconds already.
    switch (unit) {
    case kMonths: return value * 2592000.0;   // months of 30 days
    case kYears: return value * 31536000.0;   // years of 365 days
    default: return value;
    }
}

// An index outside the entered periods gives -1, which cannot be confused with a duration of zero
// or more.
double CCasCharge::GetTimeSeconds(int i) const {
    if (i < 0 || i >= m_nPeriods) return -1.0;
    return ConvertToSeconds(m_dPeriods[i], m_nUnits[i]);
}

// Insertion sort on the length in seconds, not on the typed number: 13 months (33696000 s) go
// after 1 year (31536000 s). Equal lengths keep their order because the comparison is strict.
void CCasCharge::SortPeriods() {
    for (int i = 1; i < m_nPeriods; ++i)
        for (int j = i; j > 0 && GetTimeSeconds(j) < GetTimeSeconds(j - 1); --j) {
            // Value and unit have to move together, otherwise a 2 entered in years could become 2
            // months.
            std::swap(m_dPeriods[j], m_dPeriods[j - 1]);
            std::swap(m_nUnits[j], m_nUnits[j - 1]);
        }
}

void CCasCharge::Reset() {
    m_nKind = 0;
    // The count alone decides which periods exist, so setting it to 0 empties the list whatever
    // the arrays still hold.
    m_nPeriods = 0;
    m_dPeriods[0] = 0.0;
}

void CCasCharge::Validate(std::vector<std::string>&, int) const {}

void CCasCharge::WriteEngineInput(std::string& out) const {
    // The engine numbers the kinds from 1, while m_nKind counts from 0.
    AppendPrintf(out, "%d,\n", m_nKind + 1);
    // Without periods the engine still gets a time list, made of the single time 0. With 30 s and
    // 1 month the line starts with 2, followed by 30 and 2592000.
    if (m_nPeriods == 0) {
        out += "1, 0,\n";
        return;
    }
    AppendPrintf(out, "%d, ", m_nPeriods);
    for (int i = 0; i < m_nPeriods; ++i)
        AppendPrintf(out, i + 1 < m_nPeriods ? "%.10f, " : "%.10f,\n", GetTimeSeconds(i));
}

// Stores each period as typed, with its unit code, so that 2 years come back as 2 years and not as
// 63072000 s. The count comes before the name, the order ReadPeriodBlock expects.
void CCasCharge::WritePeriodBlock(std::string& out) const {
    AppendPrintf(out, "%d\n", m_nPeriods);
    out += m_strName;
    out += '\n';
    for (int i = 0; i < m_nPeriods; ++i) AppendPrintf(out, "%.10f %d\n", m_dPeriods[i], m_nUnits[i]);
}

void CCasCharge::WriteSection(std::string& out) const { WritePeriodBlock(out); }

// Common start of every section, read after the tag line has been consumed. The period count is
// stored last: if a line fails, m_nPeriods keeps its former value, although the name and some
// entries may already be replaced.
bool CCasCharge::ReadPeriodBlock(StudyLines& in, int fileVersion) {
    int count = 0;
    if (!ScanLine(in, 1, "%d", &count)) return false;
    // The bound protects the fixed-size period arrays, which the loop below fills without a
    // further check.
    if (count < 0 || count > kMaxPeriods) return FailCount(in, "nombre de périodes", count, kMaxPeriods);
    std::string name;
    if (!in.Next(name)) {
        in.Fail("fin de fichier inattendue après la ligne " + std::to_string(in.LineNumber()));
        return false;
    }
    m_strName = name;
    for (int i = 0; i < count; ++i) {
        double value = 0.0;
        int unit = 0;
        // Before version 3 a period line held only its value, so the unit stays at 0 for those
        // files.
        if (fileVersion < 3) {
            if (!ScanLine(in, 1, "%lf", &value)) return false;
        } else if (!ScanLine(in, 2, "%lf %d", &value, &unit)) {
            return false;
        }
        m_dPeriods[i] = R10(value);
        // An unknown unit code does not reject the file; it becomes 0, and the length check below
        // then uses that replaced unit.
        m_nUnits[i] = (unit >= 0 && unit <= 2) ? unit : 0;
        // A period whose length in seconds overflows could not be written to the engine.
        if (!std::isfinite(ConvertToSeconds(m_dPeriods[i], m_nUnits[i]))) {
            in.Fail("ligne " + std::to_string(in.LineNumber()) + " : durée de période hors limites");
            return false;
        }
    }
    m_nPeriods = count;
    return true;
}

bool CCasCharge::ReadSection(StudyLines& in, int fileVersion) { return ReadPeriodBlock(in, fileVersion); }

std::vector<std::string> CCasCharge::DescriptionLines() const {
    std::vector<std::string> lines{m_strName + " :", GetTitle()};
    if (m_nPeriods > 0) {
        std::string times = StringPrintf("Calcul pour %d période(s) de temps : ", m_nPeriods);
        for (int i = 0; i < m_nPeriods; ++i) {
            if (i > 0) times += ", ";
            // %g switches to an exponent from a million upwards, so one month would read
            // 2.592e+06; hence the pass through WithoutExponents.
            times += platform::WithoutExponents(StringPrintf("t = %g s", GetTimeSeconds(i)));
        }
        lines.push_back(times);
    }
    return lines;
}

// ---- kind 1 -----------------------------------------------------------------------------------

void CCasChargeEfforts::Reset() {
    CCasCharge::Reset();
    m_nKind = 0;
    m_nRows = 0;
    for (Row& r : m_rows) r = Row{};
}

// A list longer than kMaxRows is ignored as a whole and the former rows stay; it is not shortened
// to fit.
void CCasChargeEfforts::SetRows(const std::vector<Row>& rows) {
    if (rows.size() > std::size_t(kMaxRows)) return;
    m_nRows = static_cast<int>(rows.size());
    std::copy(rows.begin(), rows.end(), m_rows);
}

// The caller passes the number of rows the study needs. The row test is written as a negated
// "greater than zero" so that NaN is reported along with zero and negative values. Only pf and p0
// are checked, pp is not.
void CCasChargeEfforts::Validate(std::vector<std::string>& messages, int expectedRows) const {
    const char* name = m_strName.c_str();
    if (m_nRows != expectedRows) messages.push_back(StringPrintf("%s : nombre de lignes saisies incorrect", name));
    for (int i = 0; i < m_nRows; ++i)
        if (!(m_rows[i].pf > 0.0 && m_rows[i].p0 > 0.0))
            messages.push_back(StringPrintf("%s : ligne %d non correctement saisie", name, i + 1));
}

void CCasChargeEfforts::WriteEngineInput(std::string& out) const {
    CCasCharge::WriteEngineInput(out);
    for (int i = 0; i < m_nRows; ++i)
        AppendPrintf(out, "%d, %.10f, %.10f, %.10f,\n", i + 1, m_rows[i].p0, m_rows[i].pp, m_rows[i].pf);
}

void CCasChargeEfforts::WriteSection(std::string& out) const {
    out += "#CASCHARGE1\n";
    WritePeriodBlock(out);
    AppendPrintf(out, "%d\n", m_nRows);
    for (int i = 0; i < m_nRows; ++i) AppendPrintf(out, "%.10f %.10f %.10f\n", m_rows[i].p0, m_rows[i].pp, m_rows[i].pf);
}

// Rows go straight into m_rows as they are read, but m_nRows changes only once all of them have
// been accepted.
bool CCasChargeEfforts::ReadSection(StudyLines& in, int fileVersion) {
    if (!ReadPeriodBlock(in, fileVersion)) return false;
    int count = 0;
    if (!ScanLine(in, 1, "%d", &count)) return false;
    if (count < 0 || count > kMaxRows) return FailCount(in, "nombre de lignes", count, kMaxRows);
    for (int i = 0; i < count; ++i) {
        Row r;
        if (!ScanLine(in, 3, "%lf %lf %lf", &r.p0, &r.pp, &r.pf)) return false;
        m_rows[i] = Row{R10(r.p0), R10(r.pp), R10(r.pf)};
    }
    m_nRows = count;
    return true;
}

std::vector<std::string> CCasChargeEfforts::DescriptionLines() const {
    auto lines = CCasCharge::DescriptionLines();
    lines.push_back("Voir les valeurs des efforts dans le tableau récapitulatif du cas correspondant.");
    return lines;
}

// ---- kind 2 -----------------------------------------------------------------------------------

void CCasChargeNappe::Reset() {
    CCasCharge::Reset();
    // The base Reset sets kind 0, so the kind has to be assigned after that call. The other
    // derived classes follow the same order.
    m_nKind = 1;
    m_dNouvelleNappe = 0.0;
}

void CCasChargeNappe::Validate(std::vector<std::string>& messages, int) const {
    if (m_dNouvelleNappe < 0.0)
        messages.push_back(StringPrintf("%s : L'altitude de la nappe doit être positive", m_strName.c_str()));
}

void CCasChargeNappe::WriteEngineInput(std::string& out) const {
    CCasCharge::WriteEngineInput(out);
    AppendPrintf(out, "%.10f,\n", m_dNouvelleNappe);
}

void CCasChargeNappe::WriteSection(std::string& out) const {
    out += "#CASCHARGE2\n";
    WritePeriodBlock(out);
    AppendPrintf(out, "%.10f\n", m_dNouvelleNappe);
}

bool CCasChargeNappe::ReadSection(StudyLines& in, int fileVersion) {
    if (!ReadPeriodBlock(in, fileVersion)) return false;
    double z = 0.0;
    if (!ScanLine(in, 1, "%lf", &z)) return false;
    m_dNouvelleNappe = R10(z);
    return true;
}

std::vector<std::string> CCasChargeNappe::DescriptionLines() const {
    auto lines = CCasCharge::DescriptionLines();
    lines.push_back(platform::WithoutExponents(StringPrintf("Nouvelle altitude de la nappe : %g m", m_dNouvelleNappe)));
    return lines;
}

// The scale is the inverse of the water table's move: from 10 m to 12 m gives 0.5. Moves under 1 m
// are not raised to 1 here, so 0.5 m gives 2. An unchanged level would divide by zero and
// therefore gives 1.
double CCasChargeNappe::GetFigureScale(double referenceAltitude) const {
    const double d = std::fabs(m_dNouvelleNappe - referenceAltitude);
    return d == 0.0 ? 1.0 : 1.0 / d;
}

// ---- kind 3 -----------------------------------------------------------------------------------

void CCasChargeRemblaiInfini::Reset() {
    CCasCharge::Reset();
    m_nKind = 2;
    // Altitude and thickness both at 0 mean that no fill has been entered yet, a state Validate
    // reports.
    m_dNouvelleAltitude = m_dEpaisseur = m_dGamma = 0.0;
}

void CCasChargeRemblaiInfini::Validate(std::vector<std::string>& messages, int) const {
    const char* name = m_strName.c_str();
    if (!(m_dGamma > 0.0))
        messages.push_back(StringPrintf("%s : Le poids volumique du remblai doit être positif", name));
    if (m_dNouvelleAltitude < 0.0) messages.push_back(StringPrintf("%s : L'altitude du remblai doit être positive", name));
    // Neither a thickness nor a new altitude: the engine, reading no thickness change, would lower the
    // ground to the altitude 0 the record holds, below every sub-layer (their altitudes are positive).
    if (!GivesThickness() && m_dNouvelleAltitude == 0.0)
        messages.push_back(platform::FormatChecked(platform::LookUpMessageText(kFillNotGivenText), name));
}

void CCasChargeRemblaiInfini::WriteEngineInput(std::string& out) const {
    CCasCharge::WriteEngineInput(out);
    AppendPrintf(out, "%.10f, %.10f, %.10f,\n", m_dNouvelleAltitude, m_dEpaisseur, m_dGamma);
}

void CCasChargeRemblaiInfini::WriteSection(std::string& out) const {
    out += "#CASCHARGE3\n";
    WritePeriodBlock(out);
    AppendPrintf(out, "%.10f %.10f %.10f\n", m_dNouvelleAltitude, m_dEpaisseur, m_dGamma);
}

bool CCasChargeRemblaiInfini::ReadSection(StudyLines& in, int fileVersion) {
    if (!ReadPeriodBlock(in, fileVersion)) return false;
    double z = 0.0, t = 0.0, g = 0.0;
    if (!ScanLine(in, 3, "%lf %lf %lf", &z, &t, &g)) return false;
    m_dNouvelleAltitude = R10(z);
    m_dEpaisseur = R10(t);
    m_dGamma = R10(g);
    return true;
}

bool CCasChargeRemblaiInfini::GivesThickness() const { return GivesThicknessChange(m_dEpaisseur); }

double CCasChargeRemblaiInfini::AddedThickness(double groundAltitude) const {
    return FillThicknessChange(groundAltitude, m_dNouvelleAltitude, m_dEpaisseur);
}

// A thickness takes precedence over an altitude. A record with neither also answers false, so an
// empty fill is presented as a thickness of 0.
bool CCasChargeRemblaiInfini::ShowsAltitude() const { return !GivesThickness() && m_dNouvelleAltitude != 0.0; }

// Stores one form of the fill and clears the other, so that the two cannot compete.
void CCasChargeRemblaiInfini::StoreFill(bool byAltitude, double value) {
    // Storing the displayed value again changes nothing. A record that holds thickness 2 and
    // altitude 15 keeps the 15 if 2 is stored again, but loses it if 3 is stored.
    if (byAltitude == ShowsAltitude() && value == (byAltitude ? m_dNouvelleAltitude : m_dEpaisseur)) return;
    m_dNouvelleAltitude = byAltitude ? value : 0.0;
    m_dEpaisseur = byAltitude ? 0.0 : value;
}

std::vector<std::string> CCasChargeRemblaiInfini::DescriptionLines() const {
    auto lines = CCasCharge::DescriptionLines();
    if (!GivesThickness())
        lines.push_back(platform::WithoutExponents(StringPrintf("Nouvelle altitude de la surface du sol : %g m", m_dNouvelleAltitude)));
    else
        lines.push_back(platform::WithoutExponents(StringPrintf("Epaisseur de remblai ajoutée (+) ou retirée (-) : %g m", m_dEpaisseur)));
    lines.push_back(platform::WithoutExponents(StringPrintf("Poids volumique du remblai : %g kN/m³", m_dGamma)));
    return lines;
}

// Size of the fill for the figure, at least 1 so that callers can divide by it. A thickness of -3
// gives 3; an altitude of 14 over a reference of 10 gives 4; an altitude of 10.5 over the same
// reference gives 1.
double CCasChargeRemblaiInfini::FillDimension(double referenceAltitude) const {
    if (GivesThickness()) return AtLeastOne(std::fabs(m_dEpaisseur));
    if (m_dNouvelleAltitude != 0.0 && m_dNouvelleAltitude != referenceAltitude)
        return AtLeastOne(std::fabs(m_dNouvelleAltitude - referenceAltitude));
    return 1.0;
}

double CCasChargeRemblaiInfini::GetFigureScale(double referenceAltitude) const {
    return 1.0 / FillDimension(referenceAltitude);
}

// ---- kind 4 -----------------------------------------------------------------------------------

void CCasChargeRemblaiSemiInfini::Reset() {
    CCasChargeRemblaiInfini::Reset();
    m_nKind = 3;
    m_dLargeur = m_dAxe = 0.0;
    m_bDejaugeage = false;
}

void CCasChargeRemblaiSemiInfini::Validate(std::vector<std::string>& messages, int rows) const {
    CCasChargeRemblaiInfini::Validate(messages, rows);
    if (!(m_dLargeur > 0.0))
        messages.push_back(StringPrintf("%s : La largeur du remblai doit être positive", m_strName.c_str()));
}

void CCasChargeRemblaiSemiInfini::WriteEngineInput(std::string& out) const {
    // Calls the base writer and not the one of the infinite fill, which would add its own
    // three-value record before this six-value one.
    CCasCharge::WriteEngineInput(out);
    // The engine takes the distance from the strip's axis to the calculation vertical.
    AppendPrintf(out, "%.10f, %.10f, %.10f, %.10f, %.10f, %d,\n", m_dNouvelleAltitude, m_dEpaisseur, m_dGamma,
                 m_dLargeur, m_dAxe - m_dAbscisseCalcul, m_bDejaugeage ? 1 : 0);
}

// Saves the strip's axis itself, not the distance sent to the engine. That distance also depends
// on m_dAbscisseCalcul, which is not part of this section.
void CCasChargeRemblaiSemiInfini::WriteSection(std::string& out) const {
    out += "#CASCHARGE4\n";
    WritePeriodBlock(out);
    AppendPrintf(out, "%.10f %.10f %.10f %.10f %.10f %d\n", m_dNouvelleAltitude, m_dEpaisseur, m_dGamma, m_dLargeur,
                 m_dAxe, m_bDejaugeage ? 1 : 0);
}

bool CCasChargeRemblaiSemiInfini::ReadSection(StudyLines& in, int fileVersion) {
    if (!ReadPeriodBlock(in, fileVersion)) return false;
    double z = 0.0, t = 0.0, g = 0.0, w = 0.0, axis = 0.0;
    int buoyancy = 0;
    // The six values go through locals, so a malformed line leaves the fill's fields as they were;
    // only the period block has been replaced by then.
    if (!ScanLine(in, 6, "%lf %lf %lf %lf %lf %d", &z, &t, &g, &w, &axis, &buoyancy)) return false;
    m_dNouvelleAltitude = R10(z);
    m_dEpaisseur = R10(t);
    m_dGamma = R10(g);
    m_dLargeur = R10(w);
    m_dAxe = R10(axis);
    m_bDejaugeage = buoyancy != 0;
    return true;
}

std::vector<std::string> CCasChargeRemblaiSemiInfini::DescriptionLines() const {
    auto lines = CCasChargeRemblaiInfini::DescriptionLines();
    lines.push_back(platform::WithoutExponents(StringPrintf("Largeur de la bande de remblai : %g m", m_dLargeur)));
    // The distance the engine computes at: from the strip's axis to the calculation vertical.
    lines.push_back(platform::WithoutExponents(StringPrintf("Calcul effectue à %g m du centre de la bande de remblai",
                                 std::fabs(m_dAxe - m_dAbscisseCalcul))));
    lines.push_back(m_bDejaugeage ? "Avec prise en compte de l'effet de déjaugeage"
                                  : "Sans prise en compte de l'effet de déjaugeage");
    return lines;
}

// The larger of fill height and strip width sets the scale: 4 m high and 20 m wide gives 1 / 20 =
// 0.05.
double CCasChargeRemblaiSemiInfini::GetFigureScale(double referenceAltitude) const {
    return 1.0 / std::max(FillDimension(referenceAltitude), m_dLargeur);
}

// ---- kind 5 -----------------------------------------------------------------------------------

void CCasChargeRemblaiCirculaire::Reset() {
    CCasChargeRemblaiInfini::Reset();
    m_nKind = 4;
    m_dDiametre = m_dDistanceRayon = 0.0;
    m_bDejaugeage = false;
    m_nFacteurs = 0;
}

void CCasChargeRemblaiCirculaire::Validate(std::vector<std::string>& messages, int rows) const {
    CCasChargeRemblaiInfini::Validate(messages, rows);
    if (!(m_dDiametre > 0.0))
        messages.push_back(StringPrintf("%s : La largeur du remblai doit être positive", m_strName.c_str()));
    // The engine reads one factor per sub-layer from the line that follows the fill's record.
    if (FactorsGiven() && m_nFacteurs != rows)
        messages.push_back(StringPrintf("%s : %d facteur(s) d'influence donné(s) pour %d sous-couche(s)",
                                        m_strName.c_str(), m_nFacteurs, rows));
}

void CCasChargeRemblaiCirculaire::WriteEngineInput(std::string& out) const {
    CCasCharge::WriteEngineInput(out);
    AppendPrintf(out, "%.10f, %.10f, %.10f, %.10f, %.10f, %d,\n", m_dNouvelleAltitude, m_dEpaisseur, m_dGamma,
                 m_dDiametre, m_dDistanceRayon, m_bDejaugeage ? 1 : 0);
    // The factors form one comma-separated line after the fill's record, with the line end after
    // the last one. A count of 0 writes no line at all.
    if (FactorsGiven())
        for (int i = 0; i < m_nFacteurs; ++i)
            AppendPrintf(out, i + 1 < m_nFacteurs ? "%.10f, " : "%.10f,\n", m_dFacteurs[i]);
}

void CCasChargeRemblaiCirculaire::WriteSection(std::string& out) const {
    out += "#CASCHARGE5\n";
    WritePeriodBlock(out);
    AppendPrintf(out, "%.10f %.10f %.10f %.10f %.10f %d\n", m_dNouvelleAltitude, m_dEpaisseur, m_dGamma, m_dDiametre,
                 m_dDistanceRayon, m_bDejaugeage ? 1 : 0);
    // The factor block is present only when FactorsGiven holds, and ReadSection asks the same
    // question to know whether to expect it. Both sides have to change together.
    if (FactorsGiven()) {
        AppendPrintf(out, "%d\n", m_nFacteurs);
        for (int i = 0; i < m_nFacteurs; ++i) AppendPrintf(out, "%g\n", m_dFacteurs[i]);
    }
}

bool CCasChargeRemblaiCirculaire::ReadSection(StudyLines& in, int fileVersion) {
    if (!ReadPeriodBlock(in, fileVersion)) return false;
    double z = 0.0, t = 0.0, g = 0.0, d = 0.0, ratio = 0.0;
    int buoyancy = 0;
    if (!ScanLine(in, 6, "%lf %lf %lf %lf %lf %d", &z, &t, &g, &d, &ratio, &buoyancy)) return false;
    m_dNouvelleAltitude = R10(z);
    m_dEpaisseur = R10(t);
    m_dGamma = R10(g);
    m_dDiametre = R10(d);
    m_dDistanceRayon = R10(ratio);
    m_bDejaugeage = buoyancy != 0;
    // Clears the count first, so that a record without factors does not keep those of an earlier
    // read. FactorsGiven is asked only after the fields of the record have been stored.
    m_nFacteurs = 0;
    if (!FactorsGiven()) return true;
    int count = 0;
    if (!ScanLine(in, 1, "%d", &count)) return false;
    if (count < 0 || count > kMaxRows) return FailCount(in, "nombre de facteurs d'influence", count, kMaxRows);
    for (int i = 0; i < count; ++i) {
        double f = 0.0;
        if (!ScanLine(in, 1, "%lf", &f)) return false;
        m_dFacteurs[i] = R10(f);
    }
    m_nFacteurs = count;
    return true;
}

std::vector<std::string> CCasChargeRemblaiCirculaire::DescriptionLines() const {
    auto lines = CCasChargeRemblaiInfini::DescriptionLines();
    lines.push_back(platform::WithoutExponents(StringPrintf("Diamètre de la zone de remblai : %g m", m_dDiametre)));
    if (FactorsGiven())
        lines.push_back(platform::WithoutExponents(StringPrintf("Facteurs d'influence donnés pour %d sous-couche(s)", m_nFacteurs)));
    else
        lines.push_back(platform::WithoutExponents(StringPrintf("Calcul effectué à %g rayon(s) du centre de la zone de remblai", m_dDistanceRayon)));
    lines.push_back(m_bDejaugeage ? "Avec prise en compte de l'effet de déjaugeage"
                                  : "Sans prise en compte de l'effet de déjaugeage");
    return lines;
}

double CCasChargeRemblaiCirculaire::GetFigureScale(double referenceAltitude) const {
    return 1.0 / std::max(FillDimension(referenceAltitude), m_dDiametre);
}

// ---- kind 6 -----------------------------------------------------------------------------------

void CCasChargeRemblaiTrapeze::Reset() {
    CCasCharge::Reset();
    m_nKind = 5;
    m_dGamma = m_dH = m_dBg = m_dBd = m_dB = m_dAxe = 0.0;
    // The same range, -1 to 1, is set by ReadSection for files older than version 2, which do not
    // store it.
    m_dCourbeDe = -1.0;
    m_dCourbeA = 1.0;
    m_nAbscisses = 0;
    m_nRows = 0;
}

// Changes the geometry only. The stress rows stay those of the last ComputeStresses, which has to
// run again before engine input is written.
void CCasChargeRemblaiTrapeze::SetShape(const Trapezoid& t) {
    m_dH = t.h;
    m_dB = t.b;
    m_dBg = t.bg;
    m_dBd = t.bd;
    m_dAxe = t.axis;
    m_dGamma = t.gamma;
}

// Keeps the first kMaxAbscissae distances and drops the rest without a message.
void CCasChargeRemblaiTrapeze::SetAbscissae(const std::vector<double>& distances) {
    m_nAbscisses = static_cast<int>(std::min<std::size_t>(distances.size(), kMaxAbscissae));
    for (int i = 0; i < m_nAbscisses; ++i) m_dAbscisses[i] = distances[std::size_t(i)];
}

void CCasChargeRemblaiTrapeze::Validate(std::vector<std::string>& messages, int) const {
    const char* name = m_strName.c_str();
    if (!(m_dGamma > 0.0))
        messages.push_back(StringPrintf("%s : Le poids volumique du remblai doit être positif", name));
    if (!(m_dH > 0.0)) messages.push_back(StringPrintf("%s : La hauteur du remblai doit être positive", name));
    // A crest width of 0 is accepted, which gives a triangular fill. Side widths of 0 pass as well
    // and stand for vertical sides.
    if (m_dB < 0.0) messages.push_back(StringPrintf("%s : La largeur du remblai doit être positive", name));
    if (m_dBg < 0.0 || m_dBd < 0.0)
        messages.push_back(StringPrintf("%s : La base du remblai doit être plus large que la tête", name));
    if (m_nAbscisses < 1)
        messages.push_back(StringPrintf("%s : Au moins une abscisse doit être définie pour le calcul", name));
}

// Writes the rows left by ComputeStresses: initial stress, preconsolidation stress and stress
// increase for each sub-layer. After a Reset there are none, and only the kind and the times are
// written.
void CCasChargeRemblaiTrapeze::WriteEngineInput(std::string& out) const {
    CCasCharge::WriteEngineInput(out);
    for (int i = 0; i < m_nRows; ++i)
        AppendPrintf(out, "%d, %.10f, %.10f, %.10f,\n", i + 1, m_dP0[i], m_dPp[i], m_dIncrease[i]);
}

// Saves the shape, the abscissae and the curve range. The computed stresses are left out, so they
// have to be worked out again after loading.
void CCasChargeRemblaiTrapeze::WriteSection(std::string& out) const {
    out += "#CASCHARGE6\n";
    WritePeriodBlock(out);
    AppendPrintf(out, "%.10f %.10f %.10f %.10f %.10f %.10f\n", m_dGamma, m_dBg, m_dBd, m_dH, m_dB, m_dAxe);
    AppendPrintf(out, "%d\n", m_nAbscisses);
    for (int i = 0; i < m_nAbscisses; ++i) AppendPrintf(out, "%.10f\n", m_dAbscisses[i]);
    AppendPrintf(out, "%.10f %.10f\n", m_dCourbeDe, m_dCourbeA);
}

bool CCasChargeRemblaiTrapeze::ReadSection(StudyLines& in, int fileVersion) {
    if (!ReadPeriodBlock(in, fileVersion)) return false;
    if (fileVersion == 0) {
        double g = 0.0, base = 0.0, h = 0.0, b = 0.0;
        if (!ScanLine(in, 4, "%lf %lf %lf %lf", &g, &base, &h, &b)) return false;
        m_dGamma = R10(g);
        m_dH = R10(h);
        m_dB = R10(b);
        // Version 0 gave the whole base width and no axis. What the base has beyond the crest is
        // shared equally: base 20 and crest 8 give 6 on each side, centred on 0.
        m_dBg = m_dBd = R10((R10(base) - m_dB) / 2.0);
        m_dAxe = 0.0;
    } else {
        double g = 0.0, bg = 0.0, bd = 0.0, h = 0.0, b = 0.0, axis = 0.0;
        if (!ScanLine(in, 6, "%lf %lf %lf %lf %lf %lf", &g, &bg, &bd, &h, &b, &axis)) return false;
        m_dGamma = R10(g);
        m_dBg = R10(bg);
        m_dBd = R10(bd);
        m_dH = R10(h);
        m_dB = R10(b);
        m_dAxe = R10(axis);
    }
    int count = 0;
    if (!ScanLine(in, 1, "%d", &count)) return false;
    if (count < 0 || count > 1000) return FailCount(in, "nombre d'abscisses de calcul", count, 1000);
    m_nAbscisses = 0;
    for (int i = 0; i < count; ++i) {
        double x = 0.0;
        if (!ScanLine(in, 1, "%lf", &x)) return false;
        // Lines beyond kMaxAbscissae are still read but not kept, so that the reader reaches the
        // curve range that follows them.
        if (i < kMaxAbscissae) m_dAbscisses[m_nAbscisses++] = R10(x);
    }
    if (fileVersion < 2) {
        m_dCourbeDe = -1.0;
        m_dCourbeA = 1.0;
        return true;
    }
    double from = 0.0, to = 0.0;
    if (!ScanLine(in, 2, "%lf %lf", &from, &to)) return false;
    m_dCourbeDe = R10(from);
    m_dCourbeA = R10(to);
    return true;
}

std::vector<std::string> CCasChargeRemblaiTrapeze::DescriptionLines() const {
    auto lines = CCasCharge::DescriptionLines();
    lines.push_back(platform::WithoutExponents(StringPrintf("Poids volumique du remblai : %g kN/m³", m_dGamma)));
    lines.push_back(platform::WithoutExponents(StringPrintf("dist. origine/axe : %g m", m_dAxe)));
    return lines;
}

// Takes the inverse of the larger of height and horizontal reach, with the height counted as at
// least 1. Height 5, axis 3, crest 10 and sides of 6 each give a reach of 25 and a scale of 0.04.
// The reference altitude plays no part.
double CCasChargeRemblaiTrapeze::GetFigureScale(double) const {
    const double v = AtLeastOne(std::fabs(m_dH));
    const double w = std::fabs(m_dAxe) + m_dB + m_dBd + m_dBg;
    return (w == 0.0 || !(w > v)) ? 1.0 / v : 1.0 / w;
}

// Goes down the sub-layers and works out, at mid-height of each, the effective stress before
// loading and the increase caused by the fill below m_dAbscisseCalcul. Sub-layers must be ordered
// from the ground down, since each one starts at the bottom of the one before.
void CCasChargeRemblaiTrapeze::ComputeStresses(const CSousCouches& subLayers, const CSolsTassement& soils,
                                               const CDonneesSite& site) {
    const double ground = site.GetAltitudeTN();
    const double water = site.GetAltitudeNappe();
    const double gammaW = site.GetGammaW();
    const double x = m_dAbscisseCalcul;
    // The limit keeps the loop inside the fixed stress arrays; sub-layers past kMaxRows get no
    // row.
    m_nRows = std::min(subLayers.GetCount(), int(kMaxRows));
    double sigma = 0.0;  // total vertical stress at the top of the sub-layer, kPa
    for (int k = 0; k < m_nRows; ++k) {
        const double top = k == 0 ? ground : subLayers.GetBottom(k - 1);
        const double bottom = subLayers.GetBottom(k);
        const double zc = (top + bottom) / 2.0;
        // Pore pressure at mid-height, zero when the water table is not above it. Water standing
        // above the ground counts only from ground level, in keeping with sigma, which starts at 0
        // there and leaves out the weight of that water.
        const double u = water > zc ? gammaW * (std::min(ground, water) - zc) : 0.0;
        const double gamma = soils.Get(subLayers.GetSoil(k)).gamma;
        // With ground 100, water 98, gamma 20, gammaW 10 and a first bottom at 94, mid-height is
        // 97: p0 = 20 * 3 + 0 - 10 = 50. Sigma then becomes 120. A second layer of the same soil
        // down to 90 gives 20 * 2 + 120 - 60 = 100.
        const double p0 = gamma * (top - zc) + sigma - u;
        // Has to follow p0: sigma must still be the stress at the top of this layer there, and
        // from here on it includes the layer's full weight for the next one.
        sigma += gamma * (top - bottom);
        const double precons = subLayers.GetPreconsolidation(k);
        m_dP0[k] = p0;
        // A preconsolidation stress below the present stress is raised to it: 30 entered where p0
        // is 50 gives 50.
        m_dPp[k] = precons > p0 ? precons : p0;
        const double z = ground - zc;
        // The fill is split into its crest strip and two side slopes, with the slopes placed at
        // the crest edges. For axis 5 and crest 8 these edges are 1 and 9. Negative influences are
        // cut to 0 before they are added.
        const double i0 = std::max(0.0, StripLoadInfluence(x, z, 0, m_dB, m_dAxe));
        const double i1 = std::max(0.0, StripLoadInfluence(x, z, 1, m_dBg, m_dAxe - m_dB / 2.0));
        const double i2 = std::max(0.0, StripLoadInfluence(x, z, 2, m_dBd, m_dAxe + m_dB / 2.0));
        // gamma * h is the pressure under the full height: 20 * 5 = 100 kPa, so influences adding
        // up to 0.6 give an increase of 60 kPa.
        m_dIncrease[k] = m_dGamma * m_dH * (i0 + i1 + i2);
    }
}

namespace {

// Represents y = slope * x + intercept. When vertical is set, the two numbers stay at 0 and must
// not be used.
struct Line {
    double slope = 0.0, intercept = 0.0;
    bool vertical = false;
};

// The line through two points; flagged vertical when x1 equals x2.
Line LineThroughPoints(double x1, double y1, double x2, double y2) {
    Line l;
    if (x1 == x2) {
        l.vertical = true;
        return l;
    }
    l.slope = (y2 - y1) / (x2 - x1);
    l.intercept = y1 - l.slope * x1;
    return l;
}

// Horizontal limits of a fill: l and r are the crest edges, lf and rf the feet.
struct Extent {
    double l, r, lf, rf;
};
// Axis 10, crest 6, left side 4 and right side 2 give crest edges 7 and 13 and feet 3 and 15. The
// axis is the middle of the crest, not of the base.
Extent ExtentOf(const CCasChargeRemblaiTrapeze::Trapezoid& t) {
    const double l = t.axis - t.b / 2.0, r = t.axis + t.b / 2.0;
    return {l, r, l - t.bg, r + t.bd};
}

// The inner fill, cut at height h when it is the higher one.
CCasChargeRemblaiTrapeze::Trapezoid CutAt(CCasChargeRemblaiTrapeze::Trapezoid inner, double h) {
    if (inner.h > h && inner.h > 0.0) {
        const double ratio = h / inner.h;
        // The crest gains what the sides lose. Height 4 cut at 3 with crest 6 and sides of 4 each
        // gives crest 8 and sides of 3, and the base stays 14 wide. This line needs the uncut
        // sides and height, so it comes before they are changed.
        inner.b += (inner.bg + inner.bd) * (inner.h - h) / inner.h;
        inner.bg *= ratio;
        inner.bd *= ratio;
        inner.h = h;
    }
    return inner;
}

// `left` lies on the left of `right`: the part under left's right slope and right's left slope.
bool LeftRightOverlap(const CCasChargeRemblaiTrapeze::Trapezoid& left, const CCasChargeRemblaiTrapeze::Trapezoid& right,
                      CCasChargeRemblaiTrapeze::Trapezoid& out) {
    const Extent a = ExtentOf(left), b = ExtentOf(right);
    // The crests meet or overlap, so the common part has a flat top at the lower height. The side
    // that belongs to the higher fill is shortened in proportion: a right fill 6 high with a left
    // side of 4, cut at 3, keeps 2.
    if (b.l <= a.r) {
        double crestFrom = 0.0, crestTo = 0.0;
        if (left.h <= right.h) {
            out.h = left.h;
            out.bg = right.h != 0.0 ? right.bg * left.h / right.h : right.bg;
            out.bd = left.bd;
            crestFrom = b.lf + out.bg;
            crestTo = a.r;
        } else {
            out.h = right.h;
            out.bg = right.bg;
            out.bd = left.bd * right.h / left.h;
            crestFrom = b.l;
            crestTo = a.rf - out.bd;
        }
        out.b = crestTo - crestFrom;
        out.axis = (crestFrom + crestTo) / 2.0;
        return true;
    }
    const Line down = LineThroughPoints(a.r, left.h, a.rf, 0.0);
    const Line up = LineThroughPoints(b.lf, 0.0, b.l, right.h);
    if (down.vertical || up.vertical || down.slope == up.slope) return false;
    // Equates the two slopes. A side falling from (10, 4) to (14, 0) and one rising from (12, 0)
    // to (16, 4) cross at x = -26 / -2 = 13, y = 1, which leaves a side of 1 on either hand.
    const double x = (up.intercept - down.intercept) / (down.slope - up.slope);
    const double y = down.slope * x + down.intercept;
    out.h = y;
    out.b = 0.0;
    out.bg = x - b.lf;
    out.bd = a.rf - x;
    out.axis = x;
    return true;
}

}  // namespace

// Compares the feet of both fills to choose between one lying within the other and a staggered
// pair. Argument order matters for the unit weight, which is taken from b.
bool CCasChargeRemblaiTrapeze::IntersectTrapezoids(const CCasChargeRemblaiTrapeze& a, const CCasChargeRemblaiTrapeze& b,
                                                   Trapezoid& common) {
    const Trapezoid ta = a.GetShape(), tb = b.GetShape();
    const Extent ea = ExtentOf(ta), eb = ExtentOf(tb);
    // Strict comparisons, so fills whose feet only touch have nothing in common. This exit leaves
    // the output untouched.
    if (!(eb.lf < ea.rf && ea.lf < eb.rf)) return false;
    const double lower = std::min(ta.h, tb.h);
    bool found = false;
    // The fill whose feet lie within the other's serves as the common part, cut to the lower
    // height. Equal limits also end up here, with a as the inner fill.
    if (eb.lf <= ea.lf && ea.rf <= eb.rf) {
        common = CutAt(ta, lower);
        found = true;
    } else if (ea.lf <= eb.lf && eb.rf <= ea.rf) {
        common = CutAt(tb, lower);
        found = true;
    } else if (ea.lf <= eb.lf && ea.rf <= eb.rf) {
        // LeftRightOverlap expects the left fill first, hence the swapped arguments in the
        // mirrored case below.
        found = LeftRightOverlap(ta, tb, common);
    } else if (eb.lf <= ea.lf && eb.rf <= ea.rf) {
        found = LeftRightOverlap(tb, ta, common);
    }
    common.gamma = tb.gamma;
    return found;
}

// Takes the numbers used in the "#CASCHARGE" tags, 1 to 6, which are one above the stored kind
// index. Any other number gives a null pointer, which the caller has to check.
std::unique_ptr<CCasCharge> CreateCasCharge(int kind) {
    switch (kind) {
    case 1: return std::make_unique<CCasChargeEfforts>();
    case 2: return std::make_unique<CCasChargeNappe>();
    case 3: return std::make_unique<CCasChargeRemblaiInfini>();
    case 4: return std::make_unique<CCasChargeRemblaiSemiInfini>();
    case 5: return std::make_unique<CCasChargeRemblaiCirculaire>();
    case 6: return std::make_unique<CCasChargeRemblaiTrapeze>();
    default: return nullptr;
    }
}

// The returned pointer still belongs to the list and is valid only as long as that case exists.
// Null means that there is no such fill.
const CCasChargeRemblaiTrapeze* FirstTrapezoidalFill(const std::vector<std::unique_ptr<CCasCharge>>& cases) {
    for (const auto& c : cases)
        if (c && c->GetKindIndex() == 5) return static_cast<const CCasChargeRemblaiTrapeze*>(c.get());
    return nullptr;
}

}  // namespace lumarel
