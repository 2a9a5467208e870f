/*
 * Reads and writes the variation coefficients of the probabilistic approach, kept in the project's
 * StockApprProba as tables indexed by sounding and point, plus a few separate value lists. Most
 * sections are open lists without a count: ReadRows scans them line by line and ReadAppendedRows
 * spreads the columns over the first list of each table. The deep pressuremeter and penetrometer
 * sections use a counted form with several soundings from version index 22 on, read by
 * ReadCountedVariations. WriteProbabilisticSections takes most row counts from the soundings
 * themselves, and EntryOf supplies 0 where a table has no list for a sounding. The column order of
 * a section must be the same in its reader and in the writer.
 */
#include "tarvane/document/ProbabilisticSections.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "platform/core/NumberText.h"
#include "tarvane/document/SectionSupport.h"

using namespace sections;

namespace {

using Table = std::vector<std::vector<double>>;

// The index is one of the TAB_ constants of CStockApprProba; this overload gives the readers a
// table they can grow.
Table& TableOf(CProjet& project, int table)
{
    return project.StockApprProba.vvTables[static_cast<std::size_t>(table)];
}

const Table& TableOf(const CProjet& project, int table)
{
    return project.StockApprProba.vvTables[static_cast<std::size_t>(table)];
}

// The list of the first sounding of a table, created when the table has none.
std::vector<double>& FirstList(CProjet& project, int table)
{
    Table& t = TableOf(project, table);
    // The returned reference holds only until the table itself gets more lists, as a resize may
    // move them; the callers use it at once.
    if (t.empty())
        t.resize(1);
    return t.front();
}

// Gives 0 for a sounding that the table has no list for. The writers can therefore follow the
// points of the soundings without first bringing the tables to the same size.
double EntryOf(const CProjet& project, int table, int sounding, int point)
{
    const Table& t = TableOf(project, table);
    if (sounding < 0 || sounding >= static_cast<int>(t.size()))
        return 0.0;
    return ValueOrZero(t[static_cast<std::size_t>(sounding)], point);
}

// Entry 0 of a per-sounding list, created when the list is empty.
double& FirstValue(std::vector<double>& list)
{
    // The list is extended only when empty, so a value already there is kept and stays in force if
    // the line scanned into it is short.
    if (list.empty())
        list.resize(1);
    return list.front();
}

// Without a current sounding of the kind the count is 0, which makes the writers leave the whole
// section out.
int CurrentPointCount(const CProjet& project, int kind)
{
    const CValPressio* s = CurrentSoundingOf(project, kind);
    return s != nullptr ? s->Count() : 0;
}

// An open list of rows of `count` reals, each row within the point limit handed to `store`. `missing`
// are the values of the last fields of a row, set before each line, that lines of files older than the
// version index `writtenFrom` may lack; the values a short line lacks are otherwise those of the line
// before (and reported).
template <typename Store>
void ReadRows(ProjectReader& reader, std::size_t count, Store store, std::initializer_list<double> missing = {},
              int writtenFrom = kCurrentVersionIndex)
{
    RowLimit limit(reader, project_limits::kPointsPerSounding);
    std::vector<double> values(count, 0.0);
    // Index of the first field that may be absent. With two columns and one default it is 1; with
    // no defaults it equals the number of columns, is never reached in the loop, and every field
    // is required.
    const std::size_t required = count - missing.size();
    int rows = 0;
    for (std::string line; reader.RowLine(line); ++rows) {
        // Repeated for each line because the vector is reused: otherwise a short line would take
        // the optional value of the line before. With a default of 10.0, the lines "0.12 8" and
        // "0.3" give (0.12, 8) and (0.3, 10).
        std::copy(missing.begin(), missing.end(), values.begin() + static_cast<std::ptrdiff_t>(required));
        FieldScanner fields(line);
        for (std::size_t k = 0; k < count; ++k) {
            if (k == required)
                OlderFilesMayLackTheRest(fields, reader, writtenFrom);
            fields.Double(values[k]);
        }
        reader.Check(fields);
        // Rows past the limit are skipped, not ended: the list has no count, so its lines must be
        // read to the end to leave the reader after it.
        if (!limit.Fits(rows))
            continue;
        store(values);
    }
}

// An open list whose lines hold one value per table, each rounded and appended to the first list of
// its table (`missing` and `writtenFrom` as for ReadRows).
void ReadAppendedRows(ProjectReader& reader, std::initializer_list<int> tables,
                      std::initializer_list<double> missing = {}, int writtenFrom = kCurrentVersionIndex)
{
    CProjet& project = reader.Project();
    // One row adds one entry to the first list of each table named, in column order, so that an
    // index stands for the same point across the tables.
    ReadRows(
        reader, tables.size(),
        [&](const std::vector<double>& values) {
            std::size_t k = 0;
            for (int table : tables)
                FirstList(project, table).push_back(R4(values[k++]));
        },
        missing, writtenFrom);
}

// Writes an open list for the first sounding of each table, one line per point of the current
// sounding. The number of lines follows the sounding and not the tables; a table without any list
// yields "0.000000" in its column. The keyword is left out when there are no points.
void WritePointRows(ProjectWriter& writer, const CProjet& project, int kind, const char* keyword,
                    std::initializer_list<int> tables)
{
    const int points = CurrentPointCount(project, kind);
    if (points == 0)
        return;
    writer.Line("%s", keyword);
    std::string line;
    for (int i = 0; i < points; ++i) {
        line.clear();
        for (int table : tables) {
            if (!line.empty())
                line += ' ';
            platform::AppendPrintf(line, "%f", EntryOf(project, table, 0, i));
        }
        writer.Line("%s", line.c_str());
    }
}

// The counted form of the deep soundings: the number of soundings, then per sounding its point count
// and one "%f %f" line per point, stored as read. Every version of this form writes both numbers;
// `secondDefault` is the value of the second on a line cut before it.
void ReadCountedVariations(ProjectReader& reader, int first, int second, double secondDefault)
{
    CProjet& project = reader.Project();
    Table& a = TableOf(project, first);
    Table& b = TableOf(project, second);
    std::string line;
    reader.DataLine(line);
    const int announced = reader.Count(line, 0, project_limits::kSoundingsPerKind);
    // The other sections expect one list per table at least.
    const int kept = std::clamp(announced, 1, project_limits::kSoundingsPerKind);
    // Both tables get the same number of lists, never fewer than one: an announced 0 leaves one
    // list in each.
    a.resize(static_cast<std::size_t>(kept));
    b.resize(static_cast<std::size_t>(kept));
    int j = 0;
    for (bool complete = true; complete && j < announced; ++j) {
        if (!reader.DataLine(line))
            break;
        const int points = reader.Count(line, 0, project_limits::kPointsPerSounding);
        const int stored = std::min(points, project_limits::kPointsPerSounding);
        std::vector<double> ignoredA, ignoredB;
        // Soundings beyond the kept number go to throwaway lists, so that their lines are consumed
        // and the next count is read from the right place.
        std::vector<double>& listA = j < kept ? a[static_cast<std::size_t>(j)] : ignoredA;
        std::vector<double>& listB = j < kept ? b[static_cast<std::size_t>(j)] : ignoredB;
        listA.resize(static_cast<std::size_t>(stored));
        listB.resize(static_cast<std::size_t>(stored));
        int rows = 0;
        for (; rows < points; ++rows) {
            if (!reader.DataLine(line))
                break;
            // Set anew for each line, so a line with only its first number takes the default of
            // the section and not the value of the point before.
            double va = 0.0, vb = secondDefault;
            FieldScanner fields(line);
            fields.Double(va);
            fields.Double(vb);
            reader.Check(fields);
            if (rows < stored) {
                listA[static_cast<std::size_t>(rows)] = va;
                listB[static_cast<std::size_t>(rows)] = vb;
            }
        }
        // The lists were sized for the announced points and are now cut to those read. With 5
        // announced and 3 found, both keep 3 entries, with no zeros passing for coefficients, and
        // reading stops since what follows cannot be placed.
        if (rows < points) {
            reader.RowsMissing(points, rows);
            listA.resize(static_cast<std::size_t>(std::min(rows, stored)));
            listB.resize(static_cast<std::size_t>(std::min(rows, stored)));
            complete = false;
        }
    }
    if (j < announced)
        reader.RowsMissing(announced, j);
}

} // namespace

// Reads the single line of calculation choices and targets. The capacity pair exists from version
// index 2 on; for older files it is set to 0 explicitly, so that nothing from an earlier state of
// the project remains.
void ReadProbabilisticSettingsSection(ProjectReader& reader)
{
    CStockApprProba& proba = reader.Project().StockApprProba;
    std::string line;
    if (!reader.DataLine(line))
        return;
    // A reference into the list: the scan and the rounding below work directly on its first entry.
    double& alphaDeviation = FirstValue(proba.vValeurs1);
    FieldScanner fields(line);
    fields.Int(proba.nCalculTassement);
    fields.Double(alphaDeviation);
    fields.Int(proba.nLoiSortie);
    fields.Double(proba.dValeurCibleTassement);
    if (reader.Version() >= 2) {
        fields.Int(proba.nCalculCapacite);
        fields.Double(proba.dValeurCibleCapacite);
    } else {
        proba.nCalculCapacite = 0;
        proba.dValeurCibleCapacite = 0.0;
    }
    reader.Check(fields);
    alphaDeviation = R4(alphaDeviation);
    proba.dValeurCibleTassement = R4(proba.dValeurCibleTassement);
}

// The tables are named in the order of the columns, which WriteProbabilisticSections repeats for
// "#APPRESSIO"; changing one alone would swap coefficients when a file is read back.
void ReadPressioVariationSection(ProjectReader& reader)
{
    ReadAppendedRows(reader, {CStockApprProba::TAB_PRESSIO_PL, CStockApprProba::TAB_PRESSIO_E,
                              CStockApprProba::TAB_PRESSIO_ALPHA});
}

void ReadPenetroVariationSection(ProjectReader& reader)
{
    ReadAppendedRows(reader, {CStockApprProba::TAB_PENETRO_1, CStockApprProba::TAB_PENETRO_2});
}

void ReadDynamicPenetroVariationSection(ProjectReader& reader)
{
    ReadAppendedRows(reader, {CStockApprProba::TAB_PENEDYN});
}

void ReadSptVariationSection(ProjectReader& reader)
{
    ReadAppendedRows(reader, {CStockApprProba::TAB_SPT});
}

void ReadCPhiVariationSection(ProjectReader& reader)
{
    // Every line holds the same three coefficients: the last line wins.
    CStockApprProba& proba = reader.Project().StockApprProba;
    for (std::string line; reader.RowLine(line);) {
        double& second = FirstValue(proba.vValeurs5);
        double& first = FirstValue(proba.vValeurs4);
        double& third = FirstValue(proba.vValeurs6);
        FieldScanner fields(line);
        fields.Double(second);
        fields.Double(first);
        fields.Double(third);
        reader.Check(fields);
        second = R4(second);
        first = R4(first);
        third = R4(third);
    }
}

// Chooses among three layouts by version index: counted soundings from 22 on, an open list of two
// columns from 7 to 21, and an open list of one column before that. Index 7 stands for V1.3.
void ReadDeepPressioVariationSection(ProjectReader& reader)
{
    if (reader.Version() >= 22) {
        ReadCountedVariations(reader, CStockApprProba::TAB_PRESSIO_PROF_PL, CStockApprProba::TAB_PRESSIO_PROF_E, 0.0);
        return;
    }
    // One sounding; before V1.3 a line held the coefficient of Pl only.
    if (reader.Version() < 7) {
        CProjet& project = reader.Project();
        // The second table gets a 0 for each row, although the file has no such column, so that
        // both lists stay the same length.
        ReadRows(reader, 1, [&project](const std::vector<double>& v) {
            FirstList(project, CStockApprProba::TAB_PRESSIO_PROF_PL).push_back(R4(v[0]));
            FirstList(project, CStockApprProba::TAB_PRESSIO_PROF_E).push_back(0.0);
        });
        return;
    }
    ReadAppendedRows(reader, {CStockApprProba::TAB_PRESSIO_PROF_PL, CStockApprProba::TAB_PRESSIO_PROF_E});
}

// Same choice of layout as for the deep pressuremeter, but a second number that is absent means
// 10.0 and not 0, in the counted form as in the open list.
void ReadDeepPenetroVariationSection(ProjectReader& reader)
{
    if (reader.Version() >= 22) {
        ReadCountedVariations(reader, CStockApprProba::TAB_PENETRO_PROF_1, CStockApprProba::TAB_PENETRO_PROF_2, 10.0);
        return;
    }
    // Lines before V1.4 hold one number, the second being 10.0; from V1.4 on they hold both.
    ReadAppendedRows(reader, {CStockApprProba::TAB_PENETRO_PROF_1, CStockApprProba::TAB_PENETRO_PROF_2}, {10.0}, 8);
}

// Reads one line with the alpha deviation and the column deviations, then an open list of five
// columns. The rows are read even when the first line was not.
void ReadColumnsVariationSection(ProjectReader& reader)
{
    CStockApprProba& proba = reader.Project().StockApprProba;
    std::string line;
    if (reader.DataLine(line)) {
        double& alpha = FirstValue(proba.vValeurs2);
        FieldScanner fields(line);
        fields.Double(alpha);
        for (double& d : proba.dEcartTypeColonne)
            fields.Double(d);
        reader.Check(fields);
        alpha = R4(alpha);
        for (double& d : proba.dEcartTypeColonne)
            d = R4(d);
    }
    CProjet& project = reader.Project();
    // Four columns go to tables and the fifth to vValeurs3, a plain list; the writer takes it from
    // there by point index.
    ReadRows(reader, 5, [&project, &proba](const std::vector<double>& v) {
        FirstList(project, CStockApprProba::TAB_COLBAL_PL).push_back(R4(v[0]));
        FirstList(project, CStockApprProba::TAB_COLBAL_E).push_back(R4(v[1]));
        FirstList(project, CStockApprProba::TAB_COLBAL_ALPHA).push_back(R4(v[2]));
        FirstList(project, CStockApprProba::TAB_COLBAL_REM).push_back(R4(v[3]));
        proba.vValeurs3.push_back(R4(v[4]));
    });
}

// Reads the alpha deviation, then the rows. From version index 28 on a row has five columns,
// starting with E and then Pl; older rows have three and start with Pl, so the two forms cannot
// share a table order.
void ReadInclusionVariationSection(ProjectReader& reader)
{
    CStockApprProba& proba = reader.Project().StockApprProba;
    std::string line;
    if (reader.DataLine(line)) {
        double& alpha = FirstValue(proba.vValeurs7);
        FieldScanner fields(line);
        fields.Double(alpha);
        reader.Check(fields);
        alpha = R4(alpha);
    }
    if (reader.Version() >= 28) {
        ReadAppendedRows(reader, {CStockApprProba::TAB_IR_E, CStockApprProba::TAB_IR_PL, CStockApprProba::TAB_IR_ALPHA,
                                  CStockApprProba::TAB_IR_GAMMA, CStockApprProba::TAB_IR_NU});
        return;
    }
    // Three coefficients per point (Pl, alpha, nu); E and gamma had none.
    CProjet& project = reader.Project();
    // An older row "0.1 0.2 0.05" gives Pl 0.1, alpha 0.2 and nu 0.05, with 0 added for E and
    // gamma to keep the five lists the same length.
    ReadRows(reader, 3, [&project](const std::vector<double>& v) {
        FirstList(project, CStockApprProba::TAB_IR_PL).push_back(R4(v[0]));
        FirstList(project, CStockApprProba::TAB_IR_E).push_back(0.0);
        FirstList(project, CStockApprProba::TAB_IR_ALPHA).push_back(R4(v[1]));
        FirstList(project, CStockApprProba::TAB_IR_GAMMA).push_back(0.0);
        FirstList(project, CStockApprProba::TAB_IR_NU).push_back(R4(v[2]));
    });
}

void ReadDeepCPhiVariationSection(ProjectReader& reader)
{
    ReadAppendedRows(reader, {CStockApprProba::TAB_TRAD_PROF_PHI, CStockApprProba::TAB_TRAD_PROF_C});
}

// Writes the settings in every case and the other sections only when their soundings have points.
// Rows without a count must follow the keyword directly, since their readers take lines until the
// list ends; the deep sections state their counts first.
void WriteProbabilisticSections(ProjectWriter& writer, const CProjet& project)
{
    const CStockApprProba& proba = project.StockApprProba;
    writer.Line("#APPRPROBA");
    writer.Line("%d %f %d %f %d %f", proba.nCalculTassement, ValueOrZero(proba.vValeurs1, 0), proba.nLoiSortie,
                proba.dValeurCibleTassement, proba.nCalculCapacite, proba.dValeurCibleCapacite);

    WritePointRows(writer, project, kSoundingPressioFooting, "#APPRESSIO",
                   {CStockApprProba::TAB_PRESSIO_PL, CStockApprProba::TAB_PRESSIO_E, CStockApprProba::TAB_PRESSIO_ALPHA});
    WritePointRows(writer, project, kSoundingPenetroFooting, "#APPENETRO",
                   {CStockApprProba::TAB_PENETRO_1, CStockApprProba::TAB_PENETRO_2});
    WritePointRows(writer, project, kSoundingDynamicPenetro, "#APPENEDYN", {CStockApprProba::TAB_PENEDYN});
    WritePointRows(writer, project, kSoundingSpt, "#APSPT", {CStockApprProba::TAB_SPT});

    if (const int points = CurrentPointCount(project, kSoundingCPhiFooting); points > 0) {
        writer.Line("#APTRAD");
        // The three coefficients hold for the whole sounding, so the same line is repeated for
        // each point, which suits a reader that keeps the last line.
        for (int i = 0; i < points; ++i)
            writer.Line("%f %f %f", ValueOrZero(proba.vValeurs5, 0), ValueOrZero(proba.vValeurs4, 0),
                        ValueOrZero(proba.vValeurs6, 0));
    }

    // The deep soundings: written when one sounding of the kind has a point. A last sounding still
    // empty (just appended) must not take the coefficients of the others with it.
    const auto anyHasPoint = [&project](int kind) {
        const std::vector<CValPressio>& soundings = project.DonneesGenerales.GetSoundings(kind);
        return std::any_of(soundings.begin(), soundings.end(), [](const CValPressio& s) { return s.Count() > 0; });
    };
    if (anyHasPoint(kSoundingPressioDeep)) {
        // Sized by the lists of coefficients.
        const Table& pl = TableOf(project, CStockApprProba::TAB_PRESSIO_PROF_PL);
        writer.Line("#APPRESSIOPROF");
        writer.Line("%d", static_cast<int>(pl.size()));
        // The Pl lists give both counts and the rows, so the numbers announced agree with the
        // lines written. The E value comes through EntryOf, which gives 0 when the E table has
        // fewer soundings.
        for (std::size_t j = 0; j < pl.size(); ++j) {
            writer.Line("%d", static_cast<int>(pl[j].size()));
            for (std::size_t i = 0; i < pl[j].size(); ++i)
                writer.Line("%f %f", pl[j][i],
                            EntryOf(project, CStockApprProba::TAB_PRESSIO_PROF_E, static_cast<int>(j), static_cast<int>(i)));
        }
    }
    if (anyHasPoint(kSoundingPenetroDeep)) {
        // Sized by the soundings.
        const std::vector<CValPressio>& soundings = project.DonneesGenerales.GetSoundings(kSoundingPenetroDeep);
        writer.Line("#APPENETROPROF");
        writer.Line("%d", static_cast<int>(soundings.size()));
        // Here the points of each sounding set the counts. A sounding without coefficients still
        // gets its lines, filled with 0, and an empty one is written as a count of 0 with no lines
        // after it.
        for (int j = 0; j < static_cast<int>(soundings.size()); ++j) {
            const int points = soundings[static_cast<std::size_t>(j)].Count();
            writer.Line("%d", points);
            for (int i = 0; i < points; ++i)
                writer.Line("%f %f", EntryOf(project, CStockApprProba::TAB_PENETRO_PROF_1, j, i),
                            EntryOf(project, CStockApprProba::TAB_PENETRO_PROF_2, j, i));
        }
    }

    // The line of deviations precedes the rows because ReadColumnsVariationSection takes the first
    // line for it, whatever the rows hold.
    if (const int points = CurrentPointCount(project, kSoundingPressioColumns); points > 0) {
        writer.Line("#APPRESSIOCB");
        const auto& d = proba.dEcartTypeColonne;
        writer.Line("%f %f %f %f %f %f", ValueOrZero(proba.vValeurs2, 0), d[0], d[1], d[2], d[3], d[4]);
        for (int i = 0; i < points; ++i)
            writer.Line("%f %f %f %f %f", EntryOf(project, CStockApprProba::TAB_COLBAL_PL, 0, i),
                        EntryOf(project, CStockApprProba::TAB_COLBAL_E, 0, i),
                        EntryOf(project, CStockApprProba::TAB_COLBAL_ALPHA, 0, i),
                        EntryOf(project, CStockApprProba::TAB_COLBAL_REM, 0, i), ValueOrZero(proba.vValeurs3, i));
    }
    // Uses the five-column order that the reader expects from version index 28 on: E, Pl, alpha,
    // gamma, nu, after a line with the alpha deviation alone.
    if (const int points = CurrentPointCount(project, kSoundingPressioInclusion); points > 0) {
        writer.Line("#APPRESSIOIR");
        writer.Line("%f", ValueOrZero(proba.vValeurs7, 0));
        for (int i = 0; i < points; ++i)
            writer.Line("%f %f %f %f %f", EntryOf(project, CStockApprProba::TAB_IR_E, 0, i),
                        EntryOf(project, CStockApprProba::TAB_IR_PL, 0, i),
                        EntryOf(project, CStockApprProba::TAB_IR_ALPHA, 0, i),
                        EntryOf(project, CStockApprProba::TAB_IR_GAMMA, 0, i),
                        EntryOf(project, CStockApprProba::TAB_IR_NU, 0, i));
    }
    WritePointRows(writer, project, kSoundingCPhiDeep, "#APTRADPROF",
                   {CStockApprProba::TAB_TRAD_PROF_PHI, CStockApprProba::TAB_TRAD_PROF_C});
}
