// Embankment tables: settlements at the calculation points, the oedometric settlements and
// consolidation times, the section of an infinite embankment, settlement against time and the
// depth profiles of stress increment and settlement; the settlement map of a finite embankment.
// Three variants sit side by side: the embankment alone, with a crest surcharge, with a preload.

#include "tarvane/export/ExportTableCollection.h"

#include "tarvane/calc/embankment/OedoConsolidation.h"
#include "tarvane/export/ExportValues.h"

#include "platform/core/NumberText.h"
#include "tarvane/model/PointReel.h"
#include "tarvane/model/ResultatsOedoRemblai.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/model/ValPressio.h"

namespace OrvaExportDatas {

namespace {

// Time steps and target times arrive in seconds, and the columns marked (j) show them in days:
// 259200 s gives 3. The result times printed in column titles are not converted with it; they keep
// the unit that their own code names.
constexpr double kSecondsPerDay = 86400.0;

// Keeps the order of the points, so that row j of a position column belongs to the same point as
// row j of the settlement columns beside it. PointY works the same way for the other coordinate.
std::vector<double> PointX(const std::vector<CPointReel>& points)
{
    std::vector<double> x;
    x.reserve(points.size());
    for (const CPointReel& p : points)
        x.push_back(p.dX);
    return x;
}

std::vector<double> PointY(const std::vector<CPointReel>& points)
{
    std::vector<double> y;
    y.reserve(points.size());
    for (const CPointReel& p : points)
        y.push_back(p.dY);
    return y;
}

// Ends the title of a column that belongs to one point, since the tables by time and by depth have
// no position column. An infinite embankment is described by X alone. The format keeps three
// significant digits, so 12.345 is printed as 12.3.
std::string PointCaption(bool infinite, const CPointReel& p)
{
    return platform::WithoutNegativeZeros(infinite ? platform::StringPrintf("(Pos X=%.3g m)", p.dX)
                                                   : platform::StringPrintf("(Pos X=%.3g m-Y=%.3g m)", p.dX, p.dY));
}

// Unit of a result time as its code names it (0 s, 1 h, 2 days, 3 months, 4 years).
const char* TimeUnitText(int code)
{
    // The spaces belong to the texts, because the caller appends them directly to a number in a
    // title. A code outside 0 to 4 gives an empty text, and the title then ends at the number.
    switch (code) {
    case 0: return " seconde(s)";
    case 1: return " heure(s)";
    case 2: return " jour(s)";
    case 3: return " mois";
    case 4: return " an(s)";
    default: return "";
    }
}

// Settlement of the soil from each depth down to the bottom of the profile: the layers' own
// settlements summed from the deepest up, listed from the top down. Above a layer whose own settlement
// the record lacks, the sum is not given.
std::vector<ExportNumber> CumulatedFromBottom(const std::vector<ExportNumber>& own, double factor)
{
    // The entries start without a value, and those the loop does not fill stay that way. The
    // result has as many rows as the input, so it lines up with the depth column.
    std::vector<ExportNumber> sums(own.size());
    // Starts at a real 0 and not at "no value", because the test in the loop needs a present sum
    // before it adds the deepest layer.
    ExportNumber sum = 0.0;
    // The test compares k before lowering it, so the body runs from the last index down to 0, and
    // an empty list skips it without the unsigned index wrapping round.
    for (size_t k = own.size(); k-- > 0;) {
        // Once reset, the sum stays missing for the layers above, because this test also asks for
        // the sum itself. With a factor of 1, own values 1, missing, 3, 2 from the top give
        // missing, missing, 5, 2.
        if (sum && own[k])
            sum = *sum + *own[k];
        else
            sum.reset();
        // The factor is applied to the stored figure and not to the running sum, which stays in
        // the input's unit. Layers of 0.01, 0.02 and 0.03 m with a factor of 100 give 6, 5 and 3
        // cm from the top down.
        if (sum)
            sums[k] = *sum * factor;
    }
    return sums;
}

// For lists in which each layer has a figure. Building a list of ExportNumber picks the overload
// above, so the call does not come back to this one.
std::vector<ExportNumber> CumulatedFromBottom(const std::vector<double>& own, double factor)
{
    return CumulatedFromBottom(std::vector<ExportNumber>(own.begin(), own.end()), factor);
}

} // namespace

// Gives one row per calculation point. The settlement lists are passed on unchanged, so they must
// follow the order of the points and already be in centimetres. The two flags decide whether a
// variant has a column, not whether its list is empty.
void CExportTableCollection::AddEmbankmentPointsTable(bool infinite, const std::vector<CPointReel>& points,
                                                      const std::vector<double>& alone, bool withSurcharge,
                                                      const std::vector<double>& surcharge, bool withPreloading,
                                                      const std::vector<double>& preload)
{
    CExportTable table("KEY_REMB_RES", GetText(37208), GetText(37209));
    table.AddColumn("POS_X", GetText(37210), "(m)", PointX(points));
    if (!infinite)
        table.AddColumn("POS_Y", GetText(37211), "(m)", PointY(points));
    table.AddColumn("TASS_REMB_SEUL", GetText(37212), "(cm)", alone);
    if (withSurcharge)
        table.AddColumn("TASS_REMB_CHARGE", GetText(37213), "(cm)", surcharge);
    if (withPreloading)
        table.AddColumn("TASS_REMB_PRE", GetText(37214), "(cm)", preload);
    AddTable(table);
}

// Unlike the points table, this one has its own abscissas, those of the section. The settlement
// unit is a text chosen by the caller and put on each settlement column; no value is converted
// here, so the lists must already be in that unit.
void CExportTableCollection::AddEmbankmentSectionTable(const std::vector<double>& x, const std::string& settlementUnit,
                                                       const std::vector<double>& alone, bool withSurcharge,
                                                       const std::vector<double>& surcharge, bool withPreloading,
                                                       const std::vector<double>& preload)
{
    CExportTable table("KEY_REMB_COUPE", GetText(37203), "");
    table.AddColumn("POS_X", GetText(37204), "(m)", x);
    table.AddColumn("POS_TASS", GetText(37205), settlementUnit, alone);
    if (withSurcharge)
        table.AddColumn("TASS_REMB_CHARGE", GetText(37206), settlementUnit, surcharge);
    if (withPreloading)
        table.AddColumn("TASS_REMB_PRE", GetText(37207), settlementUnit, preload);
    AddTable(table);
}

// Lays out one row per point: position, primary settlement, start of the secondary settlement, one
// column per target, then three columns per result time. The nested lists are read as
// [point][target] or [point][time], and the targets and times decide how many columns there are.
void CExportTableCollection::AddEmbankmentOedoTable(bool infinite, const std::string& tableTitle, const std::string& tableComment,
                                                    const std::vector<CPointReel>& points, const std::vector<double>& primary,
                                                    const std::vector<double>& secondaryStart, int secondaryStartUnit,
                                                    double secondaryStartValue, const std::vector<double>& targets,
                                                    const std::vector<int>& targetKinds,
                                                    const std::vector<std::vector<double>>& timeToTarget,
                                                    const std::vector<double>& resultTimes, const std::vector<int>& resultTimeUnits,
                                                    const std::vector<std::vector<double>>& degree,
                                                    const std::vector<std::vector<double>>& secondary,
                                                    const std::vector<std::vector<double>>& degreeByInstant,
                                                    double lastInstant)
{
    // The number of points sets the length of the computed columns. They are created with n empty
    // entries and filled where a value exists, which keeps the rows aligned when a result list is
    // shorter.
    const size_t n = points.size();
    // A time of 0 is one the calculation never reached within its time steps (the pages say "Non Calc."):
    // no figure, not 0 days.
    auto days = [](const ExportNumber& seconds) -> ExportNumber {
        if (!seconds || *seconds == 0.0)
            return std::nullopt;
        return *seconds / kSecondsPerDay;
    };
    CExportTable table("KEY_REMB_ODOF", tableTitle, tableComment);
    table.AddColumn("POS_X", "Position X / Centre", "(m)", PointX(points));
    if (!infinite)
        table.AddColumn("POS_Y", "Position Y / Centre", "(m)", PointY(points));
    table.AddColumn("TASS_PRIM", "Tassement primaire", "(m)", Prefix(primary, n));
    // The start of the secondary settlement: the time its degree of consolidation is reached, or the
    // time the project gives for it, each named for what it is.
    std::vector<ExportNumber> start(n);
    for (size_t j = 0; j < n; ++j)
        start[j] = days(ValueAt(secondaryStart, j));
    // Unit code 0 means that the start is given as a degree of consolidation in percent, so 95
    // yields "Temps Consolidation à 95%". With another code it is a given time, and the title is a
    // fixed text.
    const std::string startTitle =
        secondaryStartUnit == 0
            ? platform::WithoutNegativeZeros(platform::StringPrintf("Temps Consolidation à %g%%", secondaryStartValue))
            : GetText(46601);
    // A time of 0 where the time stepping ran is a target its last instant did not reach: the cell says
    // "> " and that instant in days, not an empty field as a time not computed.
    const std::string beyond = "> " + ExportNumberText(lastInstant / kSecondsPerDay);
    // Tells a target that the time stepping missed from a time that was not computed, as both end
    // up without a number of days. It passes on the degree at the point's last instant, and the
    // primary settlement, taken as 0 when it is missing.
    auto unreached = [&](size_t j, const ExportNumber& seconds, double target, bool isDegree) {
        // The order of these tests matters: the value is checked before it is read, the index
        // before the row is opened, and the row for emptiness before its last element is taken. A
        // missing or non-zero time, or no last instant, leaves the cell as it is.
        if (!seconds || *seconds != 0.0 || lastInstant <= 0.0 || j >= degreeByInstant.size() ||
            degreeByInstant[j].empty())
            return false;
        return ConsolidationTargetUnreached(target, isDegree, degreeByInstant[j].back(), ValueAt(primary, j).value_or(0.0));
    };
    CExportColumn startColumn("CONS_95", startTitle, "(j)", start);
    // Runs after the column is built because days() has already turned the zeros into empty cells;
    // the raw seconds are therefore read again here. A start given as a time has no target to
    // miss, hence the test on the unit code.
    for (size_t j = 0; j < n; ++j)
        if (secondaryStartUnit == 0 && unreached(j, ValueAt(secondaryStart, j), secondaryStartValue, true))
            startColumn.cells[j] = MakeExportCell(beyond);
    // The column is handed over and must not be used afterwards, so the "> " cells have to be in
    // place before this line.
    table.AddColumn(std::move(startColumn));
    // The target columns share one key, and their titles tell them apart: 50 reads "Temps
    // Tassement : 50 %" or "Temps Tassement : 50 cm" according to its kind. A target without a
    // kind counts as a settlement in centimetres.
    for (size_t k = 0; k < targets.size(); ++k) {
        const bool isDegree = ValueAt(targetKinds, k).value_or(0.0) != 0.0;
        std::string title = platform::StringPrintf("Temps Tassement : %g", targets[k]);
        title += isDegree ? " %" : " cm";
        std::vector<ExportNumber> reached(n);
        for (size_t j = 0; j < n; ++j)
            reached[j] = days(ValueAt(timeToTarget, j, k));
        CExportColumn column("TPS_TASS", title, "(j)", reached);
        for (size_t j = 0; j < n; ++j)
            if (unreached(j, ValueAt(timeToTarget, j, k), targets[k], isDegree))
                column.cells[j] = MakeExportCell(beyond);
        table.AddColumn(std::move(column));
    }
    for (size_t i = 0; i < resultTimes.size(); ++i) {
        // A result time without a unit code is given -1, which TimeUnitText answers with an empty
        // text, so a short list of units does not stop the table.
        const std::string unit = TimeUnitText(i < resultTimeUnits.size() ? resultTimeUnits[i] : -1);
        std::vector<ExportNumber> sec(n), cons(n), total(n);
        for (size_t j = 0; j < n; ++j) {
            const ExportNumber u = ValueAt(degree, j, i);
            const ExportNumber s2 = ValueAt(secondary, j, i);
            const ExportNumber s1 = ValueAt(primary, j);
            sec[j] = s2;
            if (u)
                cons[j] = *u * 100.0;
            // The degree is a fraction here and becomes a percentage only in its own column. A
            // degree of 0.8, a primary settlement of 0.10 m and a secondary one of 0.005 m give
            // 0.085 m. With one of them missing there is no total, since a partial sum would read
            // as a complete one.
            if (u && s1 && s2)
                total[j] = *u * *s1 + *s2;
        }
        table.AddColumn("TASS_SEC", platform::StringPrintf("Tassement secondaire à %g", resultTimes[i]) + unit, "(m)", sec);
        table.AddColumn("CONS", platform::StringPrintf("Consolidation à %g", resultTimes[i]) + unit, "(%)", cons);
        table.AddColumn("TASS_TOT", platform::StringPrintf("Tassement total à %g", resultTimes[i]) + unit, "(m)", total);
    }
    AddTable(table);
}

// Gives one row per time step, and for each point one column per variant present. The three arrays
// share the order of the variants table below: embankment alone, with surcharge, with preload.
// Changing one order means changing the others.
void CExportTableCollection::AddEmbankmentTimeTable(bool infinite, bool withSurcharge, bool withPreloading,
                                                    const std::vector<CPointReel>& points, const std::vector<double>& timeSteps,
                                                    const std::array<const std::vector<double>*, 3>& primary,
                                                    const std::array<const std::vector<std::vector<double>>*, 3>& degree,
                                                    const std::array<const std::vector<std::vector<double>>*, 3>& secondary)
{
    // A null pointer in the arrays stands for results that do not exist. These empty lists take
    // its place so that the references below have something to bind to, and the column comes out
    // with empty cells.
    static const std::vector<double> noValues;
    static const std::vector<std::vector<double>> noRows;
    const size_t steps = timeSteps.size();
    CExportTable table("KEY_REMB_PROF", "Tassements en fonction du temps", "pour chaque point de calcul");
    table.AddColumn("TEMPS", "Temps", "(j)", Scaled(timeSteps, steps, 1.0 / kSecondsPerDay));
    struct Variant { bool present; const char* key; const char* title; };
    const Variant variants[3] = {
        {true, "TASS_TEMPS", "Tassement total dû au remblai seul"},
        {withSurcharge, "TASS_TEMPS_SUR", "Tassement total dû au remblai + surcharge "},
        {withPreloading, "TASS_TEMPS_PRE", "Tassement total dû au remblai + préchargement "},
    };
    for (size_t j = 0; j < points.size(); ++j) {
        const std::string caption = PointCaption(infinite, points[j]);
        for (size_t v = 0; v < 3; ++v) {
            if (!variants[v].present)
                continue;
            const std::vector<double>& prim = primary[v] ? *primary[v] : noValues;
            const std::vector<std::vector<double>>& deg = degree[v] ? *degree[v] : noRows;
            const std::vector<std::vector<double>>& sec = secondary[v] ? *secondary[v] : noRows;
            std::vector<ExportNumber> cm(steps);
            for (size_t k = 0; k < steps; ++k) {
                const ExportNumber u = ValueAt(deg, j, k);
                const ExportNumber s1 = ValueAt(prim, j);
                const ExportNumber s2 = ValueAt(sec, j, k);
                // Adds the consolidated part of the primary settlement to the secondary one in
                // metres, then converts: 0.5 x 0.08 m + 0.002 m = 0.042 m, shown as 4.2 cm.
                if (u && s1 && s2)
                    cm[k] = 100.0 * (*u * *s1 + *s2);
            }
            table.AddColumn(variants[v].key, std::string(variants[v].title) + caption, "(cm)", cm);
        }
    }
    AddTable(table);
}

// Gives one row per sub-layer. The sub-layers must come from the top down, because the settlement
// columns are summed from the last record upwards. Each record holds its results by point, so a
// column is gathered by walking the records with the point index fixed.
void CExportTableCollection::AddEmbankmentDepthTable(bool infinite, bool withSurcharge, bool withPreloading,
                                                     const std::vector<CPointReel>& points,
                                                     const std::vector<CResultatsOedoRemblai>& sublayers)
{
    std::vector<double> depth, sigmaP, sigmaV0;
    for (const CResultatsOedoRemblai& s : sublayers) {
        depth.push_back(s.dProfondeur);
        sigmaP.push_back(s.dSigmaP);
        sigmaV0.push_back(s.dSigmaV0);
    }
    CExportTable table("KEY_REMB_PROF", "Tassements et contraintes en fonction de la profondeur", "fonction de chaque point de calcul");
    table.AddColumn("PROF", "Profondeur", "(m)", depth);
    table.AddColumn("SIGMA_P", "Contrainte de pré-consolidation (σ'p)", "(kPa)", sigmaP);
    table.AddColumn("SIGMA_V0", "Contrainte initiale (σ'v0)", "kPa", sigmaV0);
    using Member = std::vector<double> CResultatsOedoRemblai::*;
    // The last two fields are pointers to members: they name the lists of a record to read, and
    // s.*v.stress applies them to the record at hand. One loop thus serves the three variants.
    struct Variant { bool present; const char* stressKey; const char* stressTitle; const char* settlementKey;
                     const char* settlementTitle; Member stress; Member settlement; };
    const Variant variants[3] = {
        {true, "CONTR", "Contrainte dû au remblai ", "TASS", "Tassement dû au remblai ",
         &CResultatsOedoRemblai::vDeltaSigma, &CResultatsOedoRemblai::vTassement},
        {withSurcharge, "CONTR_SUR", "Contrainte dû au remblai + surcharge ", "TASS_SUR", "Tassement dû au remblai + surcharge ",
         &CResultatsOedoRemblai::vDeltaSigmaSur, &CResultatsOedoRemblai::vTassementSur},
        {withPreloading, "CONTR_PRE", "Contrainte dû au remblai + préchargement ", "TASS_PRE",
         "Tassement dû au remblai + préchargement ", &CResultatsOedoRemblai::vDeltaSigmaPre, &CResultatsOedoRemblai::vTassementPre},
    };
    for (size_t j = 0; j < points.size(); ++j) {
        const std::string caption = PointCaption(infinite, points[j]);
        for (const Variant& v : variants) {
            if (!v.present)
                continue;
            std::vector<ExportNumber> stress, own;
            for (const CResultatsOedoRemblai& s : sublayers) {
                stress.push_back(ValueAt(s.*v.stress, j));
                own.push_back(ValueAt(s.*v.settlement, j));
            }
            table.AddColumn(v.stressKey, v.stressTitle + caption, "(kPa)", stress);
            // Sub-layer settlements are in metres; the column is in centimetres.
            table.AddColumn(v.settlementKey, v.settlementTitle + caption, "(cm)", CumulatedFromBottom(own, 100.0));
        }
    }
    AddTable(table);
}

// Same layout as AddEmbankmentDepthTable for the pressuremeter method, but the results arrive as
// [point][depth], so row j already is the column of point j. The depths must run from the top down
// for the sums to start at the bottom.
void CExportTableCollection::AddEmbankmentPressioDepthTable(
    bool infinite, const std::vector<CPointReel>& points, const std::vector<double>& depths, const CValPressio& sounding,
    const std::vector<std::vector<double>>& increment, const std::vector<std::vector<double>>& settlement, bool withSurcharge,
    const std::vector<std::vector<double>>& incrementSurcharge, const std::vector<std::vector<double>>& settlementSurcharge,
    bool withPreloading, const std::vector<std::vector<double>>& incrementPreload,
    const std::vector<std::vector<double>>& settlementPreload)
{
    std::vector<double> pl, e, alpha;
    // The second argument selects the quantity read from the sounding: 1 fills the PL column, 2
    // the E column and 3 the alpha column. Reading at the result depths puts them on the same rows
    // as the stresses.
    for (double z : depths) {
        pl.push_back(sounding.GetValueAtDepth(z, 1));
        e.push_back(sounding.GetValueAtDepth(z, 2));
        alpha.push_back(sounding.GetValueAtDepth(z, 3));
    }
    CExportTable table("KEY_REMB_PROF", "Tassements et contraintes en fonction de la profondeur", "fonction de chaque point de calcul");
    table.AddColumn("PROF", "Profondeur", "(m)", depths);
    table.AddColumn("PL", "Pression limite", "(MPa)", pl);
    table.AddColumn("E", "Module pressiomètrique", "(MPa)", e);
    table.AddColumn("ALPHA", "alpha", "", alpha);
    // Holds the addresses of the caller's grids and not copies, so these entries are valid during
    // this call only. A variant whose flag is false is skipped before its grids are read.
    struct Variant { bool present; const char* stressKey; const char* stressTitle; const char* settlementKey;
                     const char* settlementTitle; const std::vector<std::vector<double>>* stress;
                     const std::vector<std::vector<double>>* settlement; };
    const Variant variants[3] = {
        {true, "CONTR", "Contrainte dû au remblai ", "TASS", "Tassement dû au remblai ", &increment, &settlement},
        {withSurcharge, "CONTR_SUR", "Contrainte dû au remblai + surcharge ", "TASS_SUR", "Tassement dû au remblai + surcharge ",
         &incrementSurcharge, &settlementSurcharge},
        {withPreloading, "CONTR_PRE", "Contrainte dû au remblai + préchargement ", "TASS_PRE",
         "Tassement dû au remblai + préchargement ", &incrementPreload, &settlementPreload},
    };
    for (size_t j = 0; j < points.size(); ++j) {
        const std::string caption = PointCaption(infinite, points[j]);
        for (const Variant& v : variants) {
            if (!v.present)
                continue;
            table.AddColumn(v.stressKey, v.stressTitle + caption, "(kPa)", RowAt(*v.stress, j));
            // Already in centimetres.
            table.AddColumn(v.settlementKey, v.settlementTitle + caption, "(cm)", CumulatedFromBottom(RowAt(*v.settlement, j), 1.0));
        }
    }
    AddTable(table);
}

void CExportTableCollection::AddEmbankmentIsoTable(const std::vector<double>& x, const std::vector<double>& y,
                                                   const std::vector<std::vector<double>>& grid,
                                                   const std::string& settlementUnit)
{
    // The grid's values have no heading of their own: the comment says their unit.
    CExportTable2D table("KEY_REMB_ISO", GetText(37201), GetText(37202) + " " + settlementUnit, "X", "Y", "(m)", "(m)", x,
                         y, grid);
    AddTable(table);
}

void CExportTableCollection::AddCapStiffnessMatrixTable(const std::string& loadCaseLabel,
                                                        const std::vector<std::vector<double>>& matrix)
{
    // The matrix has no axis headings, but the table type wants a label for each row and column.
    // Six blank ones on both axes mean that a 6 by 6 matrix is expected.
    const std::vector<std::string> blanks(6);
    CExportTable2D table("KEY_MATRICE_SEM", FormatText(32066, loadCaseLabel), "(en kN, kN.m, m et radians)", "", "", "", "",
                         blanks, blanks, matrix);
    AddTable(table);
}

} // namespace OrvaExportDatas
