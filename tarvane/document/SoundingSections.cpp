#include "tarvane/document/SoundingSections.h"

#include <algorithm>
#include <string>

#include "tarvane/document/SectionSupport.h"

using namespace sections;

namespace {

constexpr int kPressioDeep = kSoundingPressioDeep;
constexpr int kPenetroDeep = kSoundingPenetroDeep;

// Positions of the four imposed-value lists in CProjet::currentImposedValues.
constexpr int kImposedPressioProf = 0;
constexpr int kImposedPenetroProf = 1;
constexpr int kImposedIR = 2;
constexpr int kImposedGroupe = 3;

// The counted form of the deep soundings and of their imposed values: the keyword, the number of blocks,
// then each block as its count and its rows; nothing when every block is empty.
template <typename Block, typename WriteRows>
void WriteCountedBlocks(ProjectWriter& writer, const std::vector<Block>& blocks, const char* keyword,
                        WriteRows writeRows)
{
    int total = 0;
    for (const Block& block : blocks)
        total += block.Count();
    if (total == 0)
        return;
    writer.Line("%s", keyword);
    writer.Line("%d", static_cast<int>(blocks.size()));
    for (const Block& block : blocks) {
        writer.Line("%d", block.Count());
        writeRows(writer, block);
    }
}

// The "%d %f" header of a sounding: uniform flag and uniform value.
void WriteUniformHeader(ProjectWriter& writer, const CValPressio& sounding)
{
    writer.Line("%d %f", Flag(sounding.bValeurUniforme), sounding.dValeurUniforme);
}

void ReadUniformHeader(ProjectReader& reader, CValPressio& sounding)
{
    std::string line;
    if (!reader.DataLine(line))
        return;
    int uniform = 0;
    double value = 0.0;
    FieldScanner fields(line);
    fields.Int(uniform);
    fields.Double(value);
    reader.Check(fields);
    sounding.dValeurUniforme = R4(value);
    sounding.bValeurUniforme = uniform != 0;
}

// Depth and the first three value columns, then the point flag.
void WritePoints3(ProjectWriter& writer, const CValPressio& s)
{
    for (int i = 0; i < s.Count(); ++i) {
        const auto k = static_cast<std::size_t>(i);
        writer.Line("%f %f %f %f %d", s.vProfondeur[k], s.vValeur1[k], s.vValeur2[k], s.vValeur3[k], Flag(s.vbAjoute[k]));
    }
}

// One result of an add-point operation: a sounding already holding its 10000 points refuses the
// rest, which the report counts; a depth already present is dropped silently, as it always was.
void Added(RowLimit& limit, int result)
{
    if (result == CValPressio::kFull)
        limit.Ignored();
}

// The open list of "%f %f %f %f %d" point lines of kinds 0 to 4: a point is flagged only when its
// flag reads exactly 1 (a line of an older file without its flag gives an unflagged point).
void ReadPoints3List(ProjectReader& reader, CValPressio& sounding)
{
    RowLimit limit(reader, project_limits::kPointsPerSounding);
    CValPressioAppender points(sounding);
    double depth = 0.0, v1 = 0.0, v2 = 0.0, v3 = 0.0;
    for (std::string line; reader.RowLine(line);) {
        int flag = -1;
        FieldScanner fields(line);
        fields.Double(depth);
        fields.Double(v1);
        fields.Double(v2);
        fields.Double(v3);
        OlderFilesMayLackTheRest(fields, reader);
        fields.Int(flag);
        reader.Check(fields);
        Added(limit, points.AddPoint3Flag(R4(depth), R4(v1), R4(v2), R4(v3), flag == 1));
    }
}

void ReadPointsSection(ProjectReader& reader, int kind)
{
    CValPressio& sounding = reader.CurrentSounding(kind);
    ReadUniformHeader(reader, sounding);
    ReadPoints3List(reader, sounding);
}

// The current sounding of a kind under its keyword, its uniform header and its point rows; nothing
// when it has no point.
void WritePointsSection(ProjectWriter& writer, const CProjet& project, int kind, const char* keyword,
                        void (*writeRows)(ProjectWriter&, const CValPressio&) = WritePoints3)
{
    const CValPressio* s = CurrentSoundingOf(project, kind);
    if (s == nullptr || s->Count() == 0)
        return;
    writer.Line("%s", keyword);
    WriteUniformHeader(writer, *s);
    writeRows(writer, *s);
}

// Lists kept in step with the number of soundings of kind 5 or 6.
void ResizeDeepSoundingLists(CProjet& project, int kind, int count)
{
    const auto n = static_cast<std::size_t>(count);
    project.DonneesGenerales.GetSoundings(kind).resize(n);
    (kind == kPressioDeep ? project.imposedPressioProf : project.imposedPenetroProf).resize(n);
    project.FondationProf.vSolsFrottementNegatif.resize(n);
    CStockApprProba& proba = project.StockApprProba;
    const int first = kind == kPressioDeep ? CStockApprProba::TAB_PRESSIO_PROF_PL : CStockApprProba::TAB_PENETRO_PROF_1;
    proba.vvTables[static_cast<std::size_t>(first)].resize(n);
    proba.vvTables[static_cast<std::size_t>(first + 1)].resize(n);
}

// One point line of the deep soundings. Kind 5 flags a point when its flag is not 0 and reads no
// flag as 0; kind 6 reads no flag as -1, hence a flagged point. Every version wrote the four values,
// also those it then set aside (the third of kind 5 before V1.3, of kind 6 before V1.4): a line
// without one was cut.
int AddDeepPoint(ProjectReader& reader, CValPressioAppender& sounding, int kind, const std::string& line, double& depth,
                 double& v1, double& v2, double& v3)
{
    const int version = reader.Version();
    int flag = kind == kPressioDeep ? 0 : -1;
    FieldScanner fields(line);
    fields.Double(depth);
    fields.Double(v1);
    fields.Double(v2);
    fields.Double(v3);
    OlderFilesMayLackTheRest(fields, reader);
    fields.Int(flag);
    reader.Check(fields);
    if (kind == kPressioDeep && version < 7) {
        // The first versions held Pl and a category: E was taken as ten times Pl.
        return sounding.AddPoint3(R4(depth), R4(v1), R4(10.0 * R4(v1)), R4(v2));
    }
    if (kind == kPenetroDeep && version < 8)
        v3 = 1.0;
    return sounding.AddPoint3Flag(R4(depth), R4(v1), R4(v2), R4(v3), flag != 0);
}

void ReadDeepSoundings(ProjectReader& reader, int kind)
{
    CProjet& project = reader.Project();
    if (reader.Version() < 22) {
        // One sounding, no counts: an open list into the current sounding of the kind.
        CValPressioAppender points(reader.CurrentSounding(kind));
        RowLimit limit(reader, project_limits::kPointsPerSounding);
        double depth = 0.0, v1 = 0.0, v2 = 0.0, v3 = 0.0;
        for (std::string line; reader.RowLine(line);)
            Added(limit, AddDeepPoint(reader, points, kind, line, depth, v1, v2, v3));
        return;
    }
    std::string line;
    reader.DataLine(line);
    const int announced = reader.Count(line, 1, project_limits::kSoundingsPerKind);
    // Every kind keeps at least one sounding.
    const int kept = std::clamp(announced, 1, project_limits::kSoundingsPerKind);
    ResizeDeepSoundingLists(project, kind, kept);
    std::vector<CValPressio>& soundings = project.DonneesGenerales.GetSoundings(kind);
    int blocks = 0;
    for (bool complete = true; complete && blocks < announced; ++blocks) {
        if (!reader.DataLine(line))
            break;
        const int points = reader.Count(line, 0, project_limits::kPointsPerSounding);
        CValPressio ignored;
        CValPressio& sounding = blocks < kept ? soundings[static_cast<std::size_t>(blocks)] : ignored;
        RowLimit limit(reader, project_limits::kPointsPerSounding);
        CValPressioAppender appender(sounding);
        double depth = 0.0, v1 = 0.0, v2 = 0.0, v3 = 0.0;
        int rows = 0;
        for (; rows < points; ++rows) {
            if (!reader.DataLine(line))
                break;
            if (limit.Fits(rows))
                Added(limit, AddDeepPoint(reader, appender, kind, line, depth, v1, v2, v3));
        }
        if (rows < points) {
            // This sounding keeps what was read; the soundings announced after it are missing.
            reader.RowsMissing(points, rows);
            complete = false;
        }
        if (kind == kPenetroDeep && blocks < kept) {
            const int stored = std::min(rows, project_limits::kPointsPerSounding);
            project.StockApprProba.ResizePointList(CStockApprProba::TAB_PENETRO_PROF_1, blocks, stored);
            project.StockApprProba.ResizePointList(CStockApprProba::TAB_PENETRO_PROF_2, blocks, stored);
        }
    }
    if (blocks < announced) {
        reader.RowsMissing(announced, blocks);
        ResizeDeepSoundingLists(project, kind, std::clamp(blocks, 1, kept));
    }
}

void WriteIntervals(ProjectWriter& writer, const CValImposees& list)
{
    for (int i = 0; i < list.Count(); ++i) {
        const auto k = static_cast<std::size_t>(i);
        writer.Line("%f %f %d %f %d %f", list.vProfHaut[k], list.vProfBas[k], list.vnImposerQs[k], list.vQs[k],
                    list.vnImposerKp[k], list.vKp[k]);
    }
}

// Row values kept from one interval line to the next of the same list.
struct IntervalRow {
    double top = 0.0, bottom = 0.0, qs = 0.0, kp = 0.0;
    int imposeQs = 0, imposeKp = 0;
};

void AddInterval(ProjectReader& reader, CValImposees& list, const std::string& line, IntervalRow& row)
{
    FieldScanner fields(line);
    fields.Double(row.top);
    fields.Double(row.bottom);
    fields.Int(row.imposeQs);
    fields.Double(row.qs);
    fields.Int(row.imposeKp);
    fields.Double(row.kp);
    reader.Check(fields);
    list.AddInterval(R4(row.top), R4(row.bottom), R4(row.qs), row.imposeQs != 0 ? 1 : 0, R4(row.kp),
                     row.imposeKp != 0 ? 1 : 0);
}

// A count line and that many interval lines into `list` (rows past the limit are read and ignored).
// False when the count line or a row is missing.
bool ReadCountedIntervals(ProjectReader& reader, CValImposees& list)
{
    std::string line;
    if (!reader.DataLine(line))
        return false;
    const int announced = reader.Count(line, 0, project_limits::kIntervalsPerList);
    IntervalRow row;
    int rows = 0;
    for (; rows < announced; ++rows) {
        if (!reader.DataLine(line))
            break;
        if (rows < project_limits::kIntervalsPerList)
            AddInterval(reader, list, line, row);
    }
    if (rows == announced)
        return true;
    reader.RowsMissing(announced, rows);
    return false;
}

void ReadIntervalList(ProjectReader& reader, CValImposees& list)
{
    IntervalRow row;
    RowLimit limit(reader, project_limits::kIntervalsPerList);
    int rows = 0;
    for (std::string line; reader.RowLine(line); ++rows)
        if (limit.Fits(rows))
            AddInterval(reader, list, line, row);
}

void ReadDeepImposed(ProjectReader& reader, int imposedList)
{
    if (reader.Version() < 22) {
        ReadIntervalList(reader, reader.CurrentImposedList(imposedList));
        return;
    }
    CProjet& project = reader.Project();
    std::vector<CValImposees>& lists =
        imposedList == kImposedPressioProf ? project.imposedPressioProf : project.imposedPenetroProf;
    std::string line;
    reader.DataLine(line);
    const int announced = reader.Count(line, 1, project_limits::kSoundingsPerKind);
    const int kept = std::clamp(announced, 1, project_limits::kSoundingsPerKind);
    lists.resize(static_cast<std::size_t>(kept));
    int read = 0;
    for (bool complete = true; complete && read < announced; ++read) {
        CValImposees ignored;
        complete = ReadCountedIntervals(reader, read < kept ? lists[static_cast<std::size_t>(read)] : ignored);
    }
    if (read < announced) {
        reader.RowsMissing(announced, read);
        lists.resize(static_cast<std::size_t>(std::clamp(read, 1, kept)));
    }
}

// Depth and six value columns, then the flag (stone columns and rigid inclusions).
void WritePoints6(ProjectWriter& writer, const CValPressio& s)
{
    for (int i = 0; i < s.Count(); ++i) {
        const auto k = static_cast<std::size_t>(i);
        writer.Line("%f %f %f %f %f %f %f %d", s.vProfondeur[k], s.vValeur1[k], s.vValeur2[k], s.vValeur3[k],
                    s.vValeur4[k], s.vValeur5[k], s.vValeur6[k], Flag(s.vbAjoute[k]));
    }
}

} // namespace

void WriteModuleSection(ProjectWriter& writer, const CProjet& project)
{
    writer.Line("#MODULE");
    writer.Line("%d", project.calcModule);
}

void ReadModuleSection(ProjectReader& reader)
{
    std::string line;
    reader.DataLine(line);
    FieldScanner fields(line);
    fields.Int(reader.module);
    reader.Check(fields);
}

void ReadEntryModeSection(ProjectReader& reader)
{
    std::string line;
    if (!reader.DataLine(line))
        return;
    int elevation = 0;
    double reference = 0.0;
    FieldScanner fields(line);
    fields.Int(elevation);
    fields.Double(reference);
    reader.Check(fields);
    CModeCote& mode = reader.Project().DonneesGenerales.modeCote;
    // The choice goes to the input kind current at that moment (the reader reset the mode first).
    mode.SetElevationMode(elevation != 0, mode.nTypeSaisie);
    mode.SetReference(R4(reference));
}

void ReadOedometricSection(ProjectReader& reader)
{
    CValOedo& sounding = reader.CurrentOedometricSounding();
    std::string line;
    if (reader.DataLine(line)) {
        int waterTable = 0, drainingSubstratum = 0;
        double waterDepth = 0.0;
        FieldScanner fields(line);
        fields.Int(waterTable);
        fields.Double(waterDepth);
        fields.Int(drainingSubstratum);
        reader.Check(fields);
        sounding.bNappe = waterTable != 0;
        sounding.dProfNappe = R3(waterDepth);
        sounding.bSubstratumDrainant = drainingSubstratum != 0;
    }
    // Layer values kept from one layer to the next when a line lacks them.
    double thickness = 0.0, gamma = 0.0, cs = 0.0, cc = 0.0, e0 = 0.0, cv = 0.0, cr = 0.0, k = 0.0, ca = 0.0;
    double preconsolidation = 0.0, stressDepth = 0.0;
    int draining = 0, kAuto = 0, normallyConsolidated = 0, option = 0;
    RowLimit limit(reader, project_limits::kOedometricLayers);
    for (std::string name; reader.ListLine(name);) {
        // A layer may have an empty name; empty lines that end the list are nothing.
        if (name.empty() && reader.OnlyEmptyLinesToListEnd(0))
            break;
        std::string values;
        if (!reader.DataLine(values))
            break; // a name without its values: the layer is not added
        FieldScanner fields(values);
        fields.Double(thickness);
        fields.Int(draining);
        fields.Double(gamma);
        fields.Double(cs);
        fields.Double(cc);
        fields.Double(e0);
        fields.Double(cv);
        fields.Double(cr);
        fields.Int(kAuto);
        fields.Double(k);
        fields.Double(ca);
        fields.Int(normallyConsolidated);
        fields.Double(preconsolidation);
        fields.Double(stressDepth);
        fields.Int(option);
        reader.Check(fields);
        if (!limit.Fits(sounding.Count()))
            continue;
        sounding.AddLayer(name, R3(thickness), draining != 0, R3(gamma), cs, cc, e0, cv, cr, ca, kAuto != 0, k,
                          normallyConsolidated != 0, R3(preconsolidation), R3(stressDepth), option);
    }
}

void ReadPressioSection(ProjectReader& reader) { ReadPointsSection(reader, kSoundingPressioFooting); }
void ReadPenetroSection(ProjectReader& reader) { ReadPointsSection(reader, kSoundingPenetroFooting); }
void ReadDynamicPenetroSection(ProjectReader& reader) { ReadPointsSection(reader, kSoundingDynamicPenetro); }

void ReadSptSection(ProjectReader& reader)
{
    // The coefficients of variation of the SPT points are not sized here: "#APSPT", later in the
    // file, appends them, and sizing the list first would put zeros before them and lose them when
    // the end of the read cuts the list to the point count.
    ReadPointsSection(reader, kSoundingSpt);
}

void ReadCPhiSection(ProjectReader& reader)
{
    CValPressio& sounding = reader.CurrentSounding(kSoundingCPhiFooting);
    std::string line;
    if (reader.DataLine(line)) {
        int uniform = 0;
        double value = 0.0, second = 0.0;
        FieldScanner fields(line);
        fields.Int(uniform);
        fields.Double(value);
        if (reader.Version() <= 22)
            fields.OptionalFromHere(); // one value stood for both
        fields.Double(second);
        reader.Check(fields);
        sounding.bValeurUniforme = uniform != 0;
        sounding.dValeurUniforme = R4(value);
        // Files up to V1.18 hold one value for both.
        sounding.dSecondeValeur = reader.Version() > 22 ? R4(second) : R4(value);
    }
    ReadPoints3List(reader, sounding);
}

void ReadDeepPressioSection(ProjectReader& reader) { ReadDeepSoundings(reader, kPressioDeep); }
void ReadDeepPenetroSection(ProjectReader& reader) { ReadDeepSoundings(reader, kPenetroDeep); }
void ReadDeepPressioImposedSection(ProjectReader& reader) { ReadDeepImposed(reader, kImposedPressioProf); }
void ReadDeepPenetroImposedSection(ProjectReader& reader) { ReadDeepImposed(reader, kImposedPenetroProf); }

void ReadColumnsPressioSection(ProjectReader& reader)
{
    CValPressio& sounding = reader.CurrentSounding(kSoundingPressioColumns);
    ReadUniformHeader(reader, sounding);
    RowLimit limit(reader, project_limits::kPointsPerSounding);
    CValPressioAppender points(sounding);
    const int version = reader.Version();
    double depth = 0.0, v1 = 0.0, v2 = 0.0, v3 = 0.0, v4 = 0.0;
    for (std::string line; reader.RowLine(line);) {
        double v5 = 0.0, v6 = 0.0;
        int flag = 0;
        FieldScanner fields(line);
        fields.Double(depth);
        fields.Double(v1);
        fields.Double(v2);
        fields.Double(v3);
        fields.Double(v4);
        if (version >= 10) { // V1.6 added values 5 and 6, V1.10 the flag
            fields.Double(v5);
            fields.Double(v6);
            if (version >= 14)
                fields.Int(flag);
        }
        reader.Check(fields);
        Added(limit, points.AddPoint(R4(depth), R4(v1), R4(v2), R4(v3), R4(v4), R4(v5), R4(v6), flag != 0));
    }
}

void ReadInclusionImposedSection(ProjectReader& reader)
{
    ReadCountedIntervals(reader, reader.CurrentImposedList(kImposedIR));
}

void ReadInclusionPressioSection(ProjectReader& reader)
{
    CValPressio& sounding = reader.CurrentSounding(kSoundingPressioInclusion);
    ReadUniformHeader(reader, sounding);
    RowLimit limit(reader, project_limits::kPointsPerSounding);
    CValPressioAppender points(sounding);
    double depth = 0.0, v1 = 0.0, v2 = 0.0, v3 = 0.0, v4 = 0.0;
    for (std::string line; reader.RowLine(line);) {
        double v5 = 0.0, v6 = 0.0;
        int flag = -1;
        FieldScanner fields(line);
        fields.Double(depth);
        fields.Double(v1);
        fields.Double(v2);
        fields.Double(v3);
        fields.Double(v4);
        OlderFilesMayLackTheRest(fields, reader);
        fields.Double(v5);
        fields.Double(v6);
        fields.Int(flag);
        reader.Check(fields);
        Added(limit, points.AddPoint(R4(depth), R4(v1), R4(v2), R4(v3), R4(v4), R4(v5), R4(v6), flag == 1));
    }
}

void ReadGroupPressioSection(ProjectReader& reader)
{
    CValPressio& sounding = reader.CurrentSounding(kSoundingPressioPileGroup);
    ReadUniformHeader(reader, sounding);
    RowLimit limit(reader, project_limits::kPointsPerSounding);
    CValPressioAppender points(sounding);
    double depth = 0.0, v1 = 0.0, v2 = 0.0, v3 = 0.0, v4 = 0.0, v5 = 0.0;
    for (std::string line; reader.RowLine(line);) {
        int flag = -1;
        FieldScanner fields(line);
        fields.Double(depth);
        fields.Double(v1);
        fields.Double(v2);
        fields.Double(v3);
        fields.Double(v4);
        fields.Double(v5);
        OlderFilesMayLackTheRest(fields, reader);
        fields.Int(flag);
        reader.Check(fields);
        Added(limit, points.AddPoint5Flag(R4(depth), R4(v1), R4(v2), R4(v3), R4(v4), R4(v5), flag == 1));
    }
}

void ReadGroupImposedSection(ProjectReader& reader)
{
    ReadIntervalList(reader, reader.CurrentImposedList(kImposedGroupe));
}

void ReadDeepCPhiSection(ProjectReader& reader)
{
    CValPressio& sounding = reader.CurrentSounding(kSoundingCPhiDeep);
    RowLimit limit(reader, project_limits::kPointsPerSounding);
    CValPressioAppender points(sounding);
    double depth = 0.0, v1 = 0.0, v2 = 0.0, v3 = 0.0, v4 = 0.0;
    for (std::string line; reader.RowLine(line);) {
        int flag = -1;
        FieldScanner fields(line);
        fields.Double(depth);
        fields.Double(v1);
        fields.Double(v2);
        fields.Double(v3);
        fields.Double(v4);
        OlderFilesMayLackTheRest(fields, reader);
        fields.Int(flag);
        reader.Check(fields);
        Added(limit, points.AddPoint4Flag(R4(depth), R4(v1), R4(v2), R4(v3), R4(v4), flag == 1));
    }
}

void WriteSoundingSections(ProjectWriter& writer, const CProjet& project)
{
    const CModeCote& mode = project.DonneesGenerales.modeCote;
    writer.Line("#MODELESONDAGE");
    writer.Line("%d %f", Flag(mode.IsElevationMode()), mode.GetReference());

    if (const CValOedo* oedo = ElementAt(project.soundingsOedo, project.currentOedoSounding);
        oedo != nullptr && oedo->Count() > 0) {
        writer.Line("#VALOEDO");
        writer.Line("%d %f %d", Flag(oedo->bNappe), oedo->dProfNappe, Flag(oedo->bSubstratumDrainant));
        for (int i = 0; i < oedo->Count(); ++i) {
            const auto k = static_cast<std::size_t>(i);
            std::string name = oedo->vsNomCouche[k];
            // A name read back as a keyword line would end the layer list and lose the layers after it;
            // the layer dialog refuses such names, and one that came in another way is kept readable.
            ProjectLineSource::CleanLine(name);
            if (!name.empty() && name[0] == '#')
                name = "_" + name;
            writer.Text(name);
            writer.Line("%f %d %f %g %g %g %g %g %d %g %g %d %f %f %d", oedo->vEpaisseur[k], Flag(oedo->vbDrainante[k]),
                        oedo->vGamma[k], oedo->vCs[k], oedo->vCc[k], oedo->vE0[k], oedo->vCv[k], oedo->vCr[k],
                        Flag(oedo->vbKAuto[k]), oedo->vK[k], oedo->vCa[k], Flag(oedo->vbNormalementConsolide[k]),
                        oedo->vContraintePreconso[k], oedo->vProfContrainte[k], oedo->vnOptionContrainte[k]);
        }
    }

    WritePointsSection(writer, project, kSoundingPressioFooting, "#VALPRESSIO");
    WritePointsSection(writer, project, kSoundingDynamicPenetro, "#VALPENEDYN");
    WritePointsSection(writer, project, kSoundingPenetroFooting, "#VALPENETRO");
    WritePointsSection(writer, project, kSoundingSpt, "#VALSPT");

    if (const CValPressio* s = CurrentSoundingOf(project, kSoundingCPhiFooting); s != nullptr && s->Count() > 0) {
        writer.Line("#VALTRAD");
        writer.Line("%d %f %f", Flag(s->bValeurUniforme), s->dValeurUniforme, s->dSecondeValeur);
        WritePoints3(writer, *s);
    }

    const CDonneesGenerales& g = project.DonneesGenerales;
    WriteCountedBlocks(writer, g.GetSoundings(kPressioDeep), "#VALPRESSIOPROF", WritePoints3);
    WriteCountedBlocks(writer, project.imposedPressioProf, "#VALIMPPROF", WriteIntervals);
    WriteCountedBlocks(writer, g.GetSoundings(kPenetroDeep), "#VALPENETROPROF", WritePoints3);
    WriteCountedBlocks(writer, project.imposedPenetroProf, "#VALIMPPENETEROPROF", WriteIntervals);

    WritePointsSection(writer, project, kSoundingPressioColumns, "#VALPRESSIOCB", WritePoints6);
    if (const CValImposees* list = ElementAt(project.imposedIR, project.currentImposedValues[kImposedIR]);
        list != nullptr && list->Count() > 0) {
        writer.Line("#VALIMPIR");
        writer.Line("%d", list->Count());
        WriteIntervals(writer, *list);
    }
    WritePointsSection(writer, project, kSoundingPressioInclusion, "#VALPRESSIOIR", WritePoints6);
    if (const CValPressio* s = CurrentSoundingOf(project, kSoundingPressioPileGroup); s != nullptr && s->Count() > 0) {
        writer.Line("#VALPRESSIOGROUPE");
        WriteUniformHeader(writer, *s);
        for (int i = 0; i < s->Count(); ++i) {
            const auto k = static_cast<std::size_t>(i);
            writer.Line("%f %f %f %f %f %f %d", s->vProfondeur[k], s->vValeur1[k], s->vValeur2[k], s->vValeur3[k],
                        s->vValeur4[k], s->vValeur5[k], Flag(s->vbAjoute[k]));
        }
    }
    if (const CValImposees* list = ElementAt(project.imposedGroupe, project.currentImposedValues[kImposedGroupe]);
        list != nullptr && list->Count() > 0) {
        writer.Line("#VALIMPGP");
        WriteIntervals(writer, *list);
    }
    if (const CValPressio* s = CurrentSoundingOf(project, kSoundingCPhiDeep); s != nullptr && s->Count() > 0) {
        writer.Line("#VALTRADPROF");
        for (int i = 0; i < s->Count(); ++i) {
            const auto k = static_cast<std::size_t>(i);
            writer.Line("%f %f %f %f %f %d", s->vProfondeur[k], s->vValeur1[k], s->vValeur2[k], s->vValeur3[k],
                        s->vValeur4[k], Flag(s->vbAjoute[k]));
        }
    }
}
