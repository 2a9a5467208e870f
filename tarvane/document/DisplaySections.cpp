/*
 * Turns the closing settings of a project into text lines and back. One writer puts out the five
 * sections in a fixed order; each reader takes one section and stores it in the project that the
 * reader object holds, so a field the file lacks mostly keeps its value there. Values have no
 * names in the file: the order of the scanner calls must match the order of the writer's
 * arguments. Lists stand after a count line, and the readers consume rows past a limit without
 * storing them, which keeps the lines that follow in step.
 */
#include "tarvane/document/DisplaySections.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "tarvane/document/SectionSupport.h"

using namespace sections;

namespace {

// The keys of the method flags in the order "#CHMETHAFFICH" lists those that are off; the three
// seismic checks are not among them (one key tells which of them is on).
constexpr const char* kMethodKeysInFileOrder[] = {
    "bCpSemPressioFasc62", "bCpSemPressioDTU", "bCpSemPressioGlissement", "bCpSemPressioRenversement",
    "bCpSemPenetroStatFasc62", "bCpSemPenetroStatBowles", "bCpSemPenetroStatDTU", "bCpSemPenetroDynDTU",
    "bCpSemPenetroDynMeyerhoff", "bCpSemPenetroDynMeyerhoffRad", "bCpSemSPTMeyerhoff", "bCpSemSPTMeyerhoffRad",
    "bCpSemTradDTU", "bTassSemPressioFasc62", "bTassSemPressioYoung", "bTassSemPressioRaideur",
    "bTassSemPenetroStatMeyerhoff", "bTassSemPenetroStatSchmertmann", "bTassSemPenetroStatSchmertmannModif",
    "bTassSemPenetroDynBurland", "bTassSemPenetroDynTP", "bTassSemPenetroDynPB", "bTassSemPenetroDynAlpan",
    "bCpRembPressioTerzaghi", "bCpRembPressioCassan", "bCpRembPressioCassanModif", "bCpRembPressioMenard",
    "bCpRembPressioSilvestri", "bCpRembPressioMS", "bCpRembTradTerzaghi", "bCpRembTradCassan",
    "bCpRembTradCassanModif", "bCpRembTradMenard", "bCpRembTradSilvestri", "bCpRembTradMS", "bTassRembPressioMenard",
    "bCpPieuPressioFasc62Trac", "bCpPieuPressioFasc62Compr", "bCpPieuPenetroFasc62Trac", "bCpPieuPenetroFasc62Compr",
    "bCpPieuPressioEC7Trac", "bCpPieuPressioEC7Compr", "bCpPieuPenetroEC7Trac", "bCpPieuPenetroEC7Compr",
    "bCpPieuPressioDTU", "bCpPieuPressioFZ", "bCpPieuPenetroFZ", "bCPColPressioSemME", "bCPColPressioSemFHWA",
    "bTassColPressioSemPriebe", "bTassColPressioSemME", "bTassColPressioSemSoffons", "bTassColPressioSemFHWA",
    "bCPColPressioRadSoffons", "bCPColPressioRadPriebe", "bCPColPressioRadFHWA", "bTassPressioRadPriebe",
    "bTassPressioRadME", "bTassPressioRadFHWA",
};

// Looks the key up by a linear walk through the table of keys and reads the flag through the
// member pointer stored beside it, so the writer needs no code of its own per method.
bool MethodFlag(const CConfigSortie& config, std::string_view key)
{
    for (const CConfigSortie::MethodFlagKey& k : CConfigSortie::MethodFlagKeys())
        if (key == k.key)
            return config.*k.flag;
    // A key missing from the table counts as on. The writer lists methods that are off, so such a
    // key puts no line in the file.
    return true;
}

// A list of (value, code) rows announced by a count line: values rounded with `round`, appended.
template <typename Round>
void ReadValueCodeRows(ProjectReader& reader, std::vector<double>& values, std::vector<int>& codes, Round round)
{
    std::string line;
    reader.DataLine(line);
    const int announced = reader.Count(line, 0, project_limits::kResultEntries);
    // Both variables live across the rows, so a row that lacks a field repeats the one before:
    // after "10 4", a row "20" is stored as 20 with code 4.
    double value = 0.0;
    int code = 0;
    int rows = 0;
    for (; rows < announced; ++rows) {
        if (!reader.DataLine(line))
            break;
        FieldScanner fields(line);
        fields.Double(value);
        fields.Int(code);
        reader.Check(fields);
        // A row past the limit has already been consumed at this point; dropping it here, not
        // ending the loop, leaves the next count line where the caller expects it. Both columns
        // grow together, so one index serves both.
        if (rows < project_limits::kResultEntries) {
            values.push_back(round(value));
            codes.push_back(code);
        }
    }
    if (rows < announced)
        reader.RowsMissing(announced, rows);
}

} // namespace

void ReadSeriesSheetsSection(ProjectReader& reader)
{
    CChoixFeuilleAffichage& choice = reader.Project().ChoixFeuilleAffichage;
    std::string line;
    if (reader.DataLine(line)) {
        // The model does not hold this flag as a bool, so it passes through a local one. Starting
        // from the present value keeps it when the line is short.
        bool allSecond = choice.bToutesParam2 != 0;
        FieldScanner fields(line);
        fields.Bool(choice.bDefini);
        fields.Bool(choice.bToutesParam1);
        fields.Bool(allSecond);
        fields.Bool(choice.bToutesFeuilles);
        reader.Check(fields);
        // Normalised to 1 or 0: a 5 in the file comes back as 1.
        choice.bToutesParam2 = allSecond ? 1 : 0;
    }
    if (reader.TextLine(line))
        choice.sValeursParam1 = line;
    if (reader.TextLine(line))
        choice.sValeursParam2 = line;
}

void ReadShownMethodsSection(ProjectReader& reader)
{
    // Nothing is reset before the lines are applied, so a method that no line names keeps the
    // state it has in the project.
    CConfigSortie& config = reader.Project().ConfigSortie;
    for (std::string line; reader.ListLine(line);)
        config.ApplyMethodKeyLine(line); // a line that is no key is ignored
}

// Reads result points, result times, consolidation levels (from version 21) and one line of
// settings, in that order. The lists have no keyword of their own, so each one can be found only
// once the list before it has been read to its end.
void ReadEmbankmentSettlementSection(ProjectReader& reader)
{
    CConfigSortie& c = reader.Project().ConfigSortie;
    const int version = reader.Version();
    std::string line;
    reader.DataLine(line);
    const int points = reader.Count(line, 0, project_limits::kResultEntries);
    double x = 0.0, y = 0.0;
    int rows = 0;
    for (; rows < points; ++rows) {
        if (!reader.DataLine(line))
            break;
        FieldScanner fields(line);
        fields.Double(x);
        fields.Double(y);
        reader.Check(fields);
        // Points are appended, not replaced. The embankment line of versions 18 and 19 also adds
        // one to this list.
        if (rows < project_limits::kResultEntries)
            c.vResultPoints.emplace_back(R4(x), R4(y));
    }
    // When the points stop short there is no further data line in reach, so the times and the
    // settings are given up too and keep their values.
    if (rows < points) {
        reader.RowsMissing(points, rows);
        return;
    }
    ReadValueCodeRows(reader, c.vResultTimes, c.vResultTimeUnits, R3);
    if (version >= 21) // V1.17 added the consolidation levels
        ReadValueCodeRows(reader, c.vConsolidationTargets, c.vConsolidationTargetKinds, R3);
    if (!reader.DataLine(line))
        return;
    // Set before the scan, so these are the values for files below version 21 and for a newer line
    // that ends early. The integration depth is not among them: when its field is missing, the
    // project's present value stays.
    c.nOedometricLayers = 20;
    c.nSettlementLayers = 100;
    c.nEmbankmentCorrection = 0;
    c.dSecondaryStart = 95.0;
    c.nSecondaryStartUnit = 0;
    c.dTimeStep = 1.0;
    c.nTimeStepUnit = 4;
    FieldScanner fields(line);
    fields.Double(c.dIntegrationDepth);
    if (version >= 21) {
        fields.Int(c.nOedometricLayers);
        fields.Int(c.nSettlementLayers);
        fields.Int(c.nEmbankmentCorrection);
        fields.Double(c.dSecondaryStart);
        fields.Int(c.nSecondaryStartUnit);
        fields.Double(c.dTimeStep);
        fields.Int(c.nTimeStepUnit);
    }
    // The scanner learns the layout from the calls made on it, so every version test has to come
    // before this check; otherwise a short old line could not be told from a damaged one.
    reader.Check(fields);
    c.dIntegrationDepth = R3(c.dIntegrationDepth);
    c.dSecondaryStart = R3(c.dSecondaryStart);
    c.dTimeStep = R4(c.dTimeStep);
    // Sub-layer counts size the settlement computation's tables.
    c.nOedometricLayers = reader.Code(c.nOedometricLayers, 1, project_limits::kSettlementSublayers, 20);
    // The last argument is what a count outside the range becomes, the same 100 as the default set
    // above.
    c.nSettlementLayers = reader.Code(c.nSettlementLayers, 1, project_limits::kSettlementSublayers, 100);
}

// Reads the grid and step line, then one row per colour holding its position in decimal and its
// colour in hexadecimal. Without the first line nothing changes, not even the colour lists.
void ReadIsoValuesSection(ProjectReader& reader)
{
    CConfigSortie& c = reader.Project().ConfigSortie;
    std::string line;
    if (!reader.DataLine(line))
        return;
    // Zero is outside the grid's range of 1 to the limit, so a missing grid field ends up as 50
    // through the fallback below. The steps have no such fallback: a missing field stores 0.
    int gridX = 0, gridY = 0, steps = 0, colours = 0;
    FieldScanner fields(line);
    fields.Int(gridX);
    fields.Int(gridY);
    fields.Int(steps);
    fields.Int(colours);
    reader.Check(fields);
    // The grid sizes the contour computation's arrays.
    c.nIsoGridX = reader.Code(gridX, 1, project_limits::kIsoGrid, 50);
    c.nIsoGridY = reader.Code(gridY, 1, project_limits::kIsoGrid, 50);
    c.nIsoSteps = steps;
    // The count is reported but not changed. With -1 the loop does not run and no missing rows are
    // reported; with a count above the limit the surplus rows are consumed and dropped.
    if (colours < 0 || colours > project_limits::kIsoBaseColours)
        reader.Issue(ReadIssue::CountOutOfRange, colours, project_limits::kIsoBaseColours);
    // The section replaces the colours instead of adding to them. The table is emptied along with
    // the two lists that are filled below.
    c.vIsoColourTable.clear();
    c.vIsoColours.clear();
    c.vIsoPositions.clear();
    int position = 0;
    std::uint32_t colour = 0;
    int rows = 0;
    for (; rows < colours; ++rows) {
        if (!reader.DataLine(line))
            break;
        FieldScanner row(line);
        row.Int(position);
        row.Hex(colour);
        reader.Check(row);
        if (rows < project_limits::kIsoBaseColours) {
            c.vIsoPositions.push_back(position);
            c.vIsoColours.push_back(colour);
        }
    }
    if (rows < colours)
        reader.RowsMissing(colours, rows);
}

void ReadReferenceStressSection(ProjectReader& reader)
{
    CConfigSortie& c = reader.Project().ConfigSortie;
    std::string line;
    if (!reader.DataLine(line))
        return;
    FieldScanner fields(line);
    // Read straight into the settings: a missing or refused field leaves the method as it was.
    fields.Int(c.nRefStressMethod);
    reader.Check(fields);
}

// Writes the newest layout only; older layouts exist on the reading side alone. A field added here
// needs a version test in its reader, or older lines would count as too short.
void WriteDisplaySections(ProjectWriter& writer, const CProjet& project)
{
    const CChoixFeuilleAffichage& choice = project.ChoixFeuilleAffichage;
    writer.Line("#CHFEUILLESSORTIE");
    writer.Line("%d %d %d %d", Flag(choice.bDefini), Flag(choice.bToutesParam1), Flag(choice.bToutesParam2 != 0),
                Flag(choice.bToutesFeuilles));
    writer.Text(choice.sValeursParam1);
    writer.Text(choice.sValeursParam2);

    const CConfigSortie& c = project.ConfigSortie;
    writer.Line("#CHMETHAFFICH");
    // With every listed method on, the section holds nothing but the seismic line written after
    // this loop.
    for (const char* key : kMethodKeysInFileOrder)
        if (!MethodFlag(c, key))
            writer.Line("%s", key);
    // Which seismic check is on; when none is, a key that older readers skip as unknown keeps it so.
    writer.Line("%s", c.GetSeismicCheckKey());

    writer.Line("#CFGTASSREMB");
    writer.Line("%d", static_cast<int>(c.vResultPoints.size()));
    for (const CPointReel& p : c.vResultPoints)
        writer.Line("%f %f", p.dX, p.dY);
    // The count is the shorter of the two columns, so it always equals the rows written and no
    // index runs past an end: three times with two units give two rows.
    const std::size_t times = std::min(c.vResultTimes.size(), c.vResultTimeUnits.size());
    writer.Line("%d", static_cast<int>(times));
    for (std::size_t k = 0; k < times; ++k)
        writer.Line("%f %d", c.vResultTimes[k], c.vResultTimeUnits[k]);
    // Written in any case, even as 0, because the reader of version 21 and later expects this
    // count before the settings line.
    const std::size_t levels = std::min(c.vConsolidationTargets.size(), c.vConsolidationTargetKinds.size());
    writer.Line("%d", static_cast<int>(levels));
    for (std::size_t k = 0; k < levels; ++k)
        writer.Line("%f %d", c.vConsolidationTargets[k], c.vConsolidationTargetKinds[k]);
    writer.Line("%f %d %d %d %f %d %lf %d", c.dIntegrationDepth, c.nOedometricLayers, c.nSettlementLayers,
                c.nEmbankmentCorrection, c.dSecondaryStart, c.nSecondaryStartUnit, c.dTimeStep, c.nTimeStepUnit);

    writer.Line("#CFGTASSISO");
    const std::size_t colours = std::min(c.vIsoColours.size(), c.vIsoPositions.size());
    writer.Line("%d %d %d %d", c.nIsoGridX, c.nIsoGridY, c.nIsoSteps, static_cast<int>(colours));
    // Hexadecimal without "0x", the form that the scanner's Hex takes back; the cast gives "%x"
    // the unsigned int it requires.
    for (std::size_t k = 0; k < colours; ++k)
        writer.Line("%d %x", c.vIsoPositions[k], static_cast<unsigned>(c.vIsoColours[k]));

    writer.Line("#CFGCALCREF");
    writer.Line("%d", c.nRefStressMethod);
}
