#include "tarvane/document/ProjectFile.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>
#include <utility>

#include "platform/core/AtomicFile.h"
#include "platform/core/OwnFiles.h"
#include "platform/core/ReadFile.h"
#include "platform/core/TextFile.h"
#include "tarvane/document/DisplaySections.h"
#include "tarvane/document/FoundationSections.h"
#include "tarvane/document/PileSections.h"
#include "tarvane/document/ProbabilisticSections.h"
#include "tarvane/document/ProjectFileVersion.h"
#include "tarvane/document/ProjectReader.h"
#include "tarvane/document/ProjectWriter.h"
#include "tarvane/document/SectionSupport.h"
#include "tarvane/document/SoundingSections.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/TextTable.h"

namespace {

using SectionReader = void (*)(ProjectReader&);

// Every keyword the reader knows, the last two only in older files.
const std::unordered_map<std::string_view, SectionReader>& SectionReaders()
{
    static const std::unordered_map<std::string_view, SectionReader> readers = {
        {"#MODULE", ReadModuleSection},
        {"#CARTOUCHE", ReadTitleBlockSection},
        {"#MODELESONDAGE", ReadEntryModeSection},
        {"#VALOEDO", ReadOedometricSection},
        {"#VALPRESSIO", ReadPressioSection},
        {"#VALPENEDYN", ReadDynamicPenetroSection},
        {"#VALPENETRO", ReadPenetroSection},
        {"#VALSPT", ReadSptSection},
        {"#VALTRAD", ReadCPhiSection},
        {"#VALPRESSIOPROF", ReadDeepPressioSection},
        {"#VALIMPPROF", ReadDeepPressioImposedSection},
        {"#VALPENETROPROF", ReadDeepPenetroSection},
        {"#VALIMPPENETEROPROF", ReadDeepPenetroImposedSection},
        {"#VALPRESSIOCB", ReadColumnsPressioSection},
        {"#VALIMPIR", ReadInclusionImposedSection},
        {"#VALPRESSIOIR", ReadInclusionPressioSection},
        {"#VALPRESSIOGROUPE", ReadGroupPressioSection},
        {"#VALIMPGP", ReadGroupImposedSection},
        {"#VALTRADPROF", ReadDeepCPhiSection},
        {"#FONDATION", ReadFootingSection},
        {"#CHARGEFONDATION", ReadFootingLoadsSection},
        {"#RADIER", ReadRaftSection},
        {"#CHCOLBAL", ReadColumnsLoadSection},
        {"#ENCFORMPORT", ReadBearingEmbedmentSection},
        {"#NAPPE", ReadWaterTableSection},
        {"#TALUS", ReadFootingSlopeSection},
        {"#DEFORCE", ReadImposedEmbedmentSection},
        {"#PROFLIMITE", ReadDepthLimitSection},
        {"#TRADSEMELLE", ReadFootingCPhiSection},
        {"#OEDEOSEMELLE", ReadFootingModulusSection},
        {"#MODECALCEC7PROF", ReadDeepModelSection},
        {"#SOL", ReadSoilSection},
        {"#SISMIQUE", ReadSeismicSection},
        {"#COEFFSECUPARTIEL", ReadPartialFactorsSection},
        {"#PIEULIMITERS", ReadTractionLimitSection},
        {"#SOLCOLBAL", ReadColumnsSoilSection},
        {"#ESSAIS", ReadTestKindSection},
        {"#CONFSORTIES", ReadSeriesConfigurationSection},
        {"#SFSERIE", ReadSettlementMethodSection},
        {"#QUSERIE", ReadStandardSection},
        {"#REMBLAI", ReadEmbankmentSection},
        {"#COLBAL", ReadStoneColumnsSection},
        {"#INCLURIG", ReadInclusionSection},
        {"#TYPEIRVAR", ReadInclusionTypesSection},
        {"#MODYOUNGIR", ReadInclusionModulusSection},
        {"#DISCBIR", ReadInclusionBaseSection},
        {"#IRKTANDELTA", ReadInclusionFrictionSection},
        {"#GROUPEPIEUX", ReadPileGroupSection},
        {"#APPRPROBA", ReadProbabilisticSettingsSection},
        {"#APPRESSIO", ReadPressioVariationSection},
        {"#APPENETRO", ReadPenetroVariationSection},
        {"#APPENEDYN", ReadDynamicPenetroVariationSection},
        {"#APSPT", ReadSptVariationSection},
        {"#APTRAD", ReadCPhiVariationSection},
        {"#APPRESSIOPROF", ReadDeepPressioVariationSection},
        {"#APPENETROPROF", ReadDeepPenetroVariationSection},
        {"#APPRESSIOCB", ReadColumnsVariationSection},
        {"#APPRESSIOIR", ReadInclusionVariationSection},
        {"#APTRADPROF", ReadDeepCPhiVariationSection},
        {"#CMOLLE", ReadSoftLayerSection},
        {"#PIEU", ReadPileSection},
        {"#PIEUISOLE", ReadSinglePileSection},
        {"#CHARGEPIEUISOLE", ReadSinglePileLoadsSection},
        {"#DEPPIEUISOLE", ReadSoilDisplacementSection},
        {"#TYPEPIEUVAR", ReadPileTypesSection},
        {"#CHARGEFONDPROF", ReadSettlementLoadSection},
        {"#COMBINAISONS", ReadMaximumLoadsSection},
        {"#COMBINAISONSMIN", ReadMinimumLoadsSection},
        {"#QSCRAIES", ReadChalkFrictionSection},
        {"#CHARGEGROUPEPIEUX", ReadGroupLoadsSection},
        {"#MODYOUNG", ReadPileModulusSection},
        {"#DISCBPROF", ReadPileBaseSection},
        {"#FROTNEG", ReadNegativeFrictionSection},
        {"#CHFEUILLESSORTIE", ReadSeriesSheetsSection},
        {"#CHMETHAFFICH", ReadShownMethodsSection},
        {"#CFGTASSREMB", ReadEmbankmentSettlementSection},
        {"#CFGTASSISO", ReadIsoValuesSection},
        {"#CFGCALCREF", ReadReferenceStressSection},
        {"#DEBLAI", ReadExcavationSection},
        {"#EXCENTR", ReadEccentricitySection},
    };
    return readers;
}

// The sections the writer puts in every file, whatever the project holds, in their order.
const std::vector<std::string_view>& AlwaysWrittenSections()
{
    static const std::vector<std::string_view> sections = {
        "#MODULE", "#CARTOUCHE", "#MODELESONDAGE", "#FONDATION", "#CHARGEFONDATION", "#RADIER", "#CHCOLBAL",
        "#TRADSEMELLE", "#OEDEOSEMELLE", "#MODECALCEC7PROF", "#SOL", "#SISMIQUE", "#COEFFSECUPARTIEL",
        "#PIEULIMITERS", "#SOLCOLBAL", "#ESSAIS", "#CONFSORTIES", "#SFSERIE", "#QUSERIE", "#REMBLAI", "#COLBAL",
        "#INCLURIG", "#MODYOUNGIR", "#GROUPEPIEUX", "#APPRPROBA", "#PIEU", "#PIEUISOLE", "#CHARGEPIEUISOLE",
        "#DEPPIEUISOLE", "#CHARGEFONDPROF", "#COMBINAISONS", "#COMBINAISONSMIN", "#QSCRAIES", "#CHARGEGROUPEPIEUX",
        "#MODYOUNG", "#CHFEUILLESSORTIE", "#CHMETHAFFICH", "#CFGTASSREMB", "#CFGTASSISO", "#CFGCALCREF",
    };
    return sections;
}

void ResizeFirstList(CStockApprProba& proba, int table, int points)
{
    proba.ResizePointList(table, 0, points);
}

int PointsOfCurrent(const CProjet& project, int kind)
{
    const CValPressio* s = sections::CurrentSoundingOf(project, kind);
    return s != nullptr ? s->Count() : 0;
}

int PointsOfFirst(const CProjet& project, int kind)
{
    const std::vector<CValPressio>& soundings = project.DonneesGenerales.GetSoundings(kind);
    return soundings.empty() ? 0 : soundings.front().Count();
}

// What the reader does once the last line has been read.
void FinishRead(CProjet& project, ProjectReader& reader)
{
    CConfigSortie& c = project.ConfigSortie;
    // NF P 94-262 has no method on dynamic penetrometer data: such projects fall back to DTU 13.2.
    if (c.g_testKind == 3 && c.g_standard == 10)
        c.g_standard = 5;

    // The coefficients of variation follow the point counts of their soundings.
    CStockApprProba& proba = project.StockApprProba;
    using P = CStockApprProba;
    const int pressio = PointsOfCurrent(project, kSoundingPressioFooting);
    for (int table : {P::TAB_PRESSIO_PL, P::TAB_PRESSIO_E, P::TAB_PRESSIO_ALPHA})
        ResizeFirstList(proba, table, pressio);
    const int penetro = PointsOfCurrent(project, kSoundingPenetroFooting);
    for (int table : {P::TAB_PENETRO_1, P::TAB_PENETRO_2})
        ResizeFirstList(proba, table, penetro);
    ResizeFirstList(proba, P::TAB_PENEDYN, PointsOfCurrent(project, kSoundingDynamicPenetro));
    ResizeFirstList(proba, P::TAB_SPT, PointsOfCurrent(project, kSoundingSpt));
    // The deep pressuremeter lists serve the piles (kind 5) and the pile groups (kind 10): they follow
    // the group's sounding only in a pile-group project, so that a pile project keeps its coefficients.
    const int deepPressio = PointsOfFirst(project, kSoundingPressioDeep);
    const int group = PointsOfCurrent(project, kSoundingPressioPileGroup);
    for (int table : {P::TAB_PRESSIO_PROF_PL, P::TAB_PRESSIO_PROF_E}) {
        ResizeFirstList(proba, table, deepPressio);
        if (c.g_foundationKind == 5)
            proba.ResizePointList(
                table, P::ListOfSounding(kSoundingPressioPileGroup, project.currentSounding[kSoundingPressioPileGroup]), group);
    }
    const int deepPenetro = PointsOfFirst(project, kSoundingPenetroDeep);
    for (int table : {P::TAB_PENETRO_PROF_1, P::TAB_PENETRO_PROF_2})
        ResizeFirstList(proba, table, deepPenetro);
    const int columns = PointsOfCurrent(project, kSoundingPressioColumns);
    for (int table : {P::TAB_COLBAL_PL, P::TAB_COLBAL_E, P::TAB_COLBAL_REM})
        ResizeFirstList(proba, table, columns);
    proba.vValeurs3.resize(static_cast<std::size_t>(columns), 0.0);
    ResizeFirstList(proba, P::TAB_COLBAL_ALPHA, std::max(columns, group));
    const int deepCPhi = PointsOfCurrent(project, kSoundingCPhiDeep);
    for (int table : {P::TAB_TRAD_PROF_C, P::TAB_TRAD_PROF_PHI})
        ResizeFirstList(proba, table, deepCPhi);
    const int inclusion = PointsOfCurrent(project, kSoundingPressioInclusion);
    for (int table : {P::TAB_IR_PL, P::TAB_IR_E, P::TAB_IR_ALPHA, P::TAB_IR_GAMMA, P::TAB_IR_NU})
        ResizeFirstList(proba, table, inclusion);

    project.calcModule = reader.module == 0 || reader.module == 1 ? reader.module : 0;

    // A standard the mode does not know is kept as the file has it (the run refuses it), and said.
    if (!c.StandardKnownForMode(project.calcModule))
        reader.IssueAt(ReadIssue::UnknownStandard, reader.standardLine, reader.standardKeyword, c.g_standard);

    // Piles on pressuremeter or penetrometer data keep one negative-friction soil list per sounding.
    if (c.g_foundationKind == 3 && (c.g_testKind == 0 || c.g_testKind == 1)) {
        const int kind = c.g_testKind == 0 ? kSoundingPressioDeep : kSoundingPenetroDeep;
        const std::size_t soundings = project.DonneesGenerales.GetSoundings(kind).size();
        project.FondationProf.vSolsFrottementNegatif.resize(std::max<std::size_t>(soundings, 1));
    }

    // The head load of the load-settlement curve comes from the load chosen among the loads to verify
    // (MN in the file, kN for the curve).
    CFondationProf& pile = project.FondationProf;
    int chosen = CFondationProf::CHARGE_ELS_QP_MAX;
    switch (pile.nChargeTassement) {
    case 1: chosen = CFondationProf::CHARGE_ELS_RARE_MAX; break;
    case 2: chosen = CFondationProf::CHARGE_ELU_FOND_MAX; break;
    case 3: chosen = CFondationProf::CHARGE_ELU_ACC_MAX; break;
    case 4: chosen = CFondationProf::CHARGE_ELU_SISM_MAX; break;
    default: break;
    }
    const CFondationProf::Charge& load = pile.aCharges[static_cast<std::size_t>(chosen)];
    pile.dChargeTassement = load.bSaisie ? load.dValeur * 1000.0 : 0.0;
}

} // namespace

int ReadProjectFile(CProjet& project, std::string bytes, ReadReport& report)
{
    report = ReadReport();
    // A last line without its line feed is read whole, as every other: editors and scripts often end a
    // file so. A file cut inside a line lacks that line's last fields (or the sections after it), which
    // the sections report.
    ProjectLineSource source(std::move(bytes));
    project.DonneesGenerales.modeCote.Reset();
    const std::string header = source.ReadHeader();
    report.utf16 = source.IsUtf16();
    if (source.LinesEndInCrAlone()) {
        report.refused = true;
        report.error = platform::CrAloneDocumentMessage();
        report.errorTextId = platform::kDocumentNotOpenedText;
        return kProjectRefused;
    }
    report.versionIndex = ComputeDocumentVersionIndex(header);
    if (report.versionIndex == kUnknownVersionIndex) {
        report.refused = true;
        report.error = GetText(10126);
        report.errorTextId = 10126;
        return kProjectRefused;
    }
    if (source.LineHadNul()) {
        ReadIssue issue{ReadIssue::NulCharacter, 1, "", 0, 0};
        issue.field = source.NulField();
        report.issues.push_back(std::move(issue));
    }
    if (report.versionIndex == kCurrentVersionIndex && IsHeaderLaterThanProgram(header))
        report.issues.push_back({ReadIssue::LaterVersion, 1, header.substr(header.find('V')), 0, 0});
    ProjectReader reader(project, source, report, report.versionIndex);
    const auto& readers = SectionReaders();
    const bool currentVersion = report.versionIndex == kCurrentVersionIndex;
    std::unordered_set<std::string_view> seen;
    std::vector<ReadIssue> olderSkipped; // the first lines skipped in a file of an older version
    bool skipping = false;
    for (std::string line; reader.NextKeywordCandidate(line);) {
        const auto found = readers.find(line);
        if (found == readers.end()) {
            // A line no section reads. In a file of this version every section reader takes all
            // the lines written for it, so this is an unknown section or damaged data; older
            // versions wrote lines the reader passes over on purpose. Blank lines are harmless.
            if (!line.empty() && !skipping) {
                skipping = true;
                const std::string& section = line.front() == '#' ? line : reader.Keyword();
                const ReadIssue issue{ReadIssue::SkippedLines, source.LineNumber(), section, 0, 0};
                if (currentVersion)
                    report.issues.push_back(issue);
                else if (olderSkipped.empty())
                    olderSkipped.push_back(issue);
            }
            continue;
        }
        if (seen.count(found->first) != 0) {
            // Read twice, a list section would add its rows to the first one's (a pile group with
            // twice its piles): the repeat is skipped and reported.
            report.issues.push_back({ReadIssue::RepeatedSection, source.LineNumber(), std::string(found->first), 0, 0});
            skipping = true;
            continue;
        }
        skipping = false;
        seen.insert(found->first);
        reader.SetKeyword(found->first.data());
        found->second(reader);
    }
    // A file cut short, or one that lost a section, must not open as if whole: the sections every
    // file of this version holds are known.
    if (currentVersion) {
        for (const std::string_view keyword : AlwaysWrittenSections()) {
            if (seen.count(keyword) == 0) {
                report.issues.push_back({ReadIssue::MissingSection, source.LineNumber() + 1, std::string(keyword), 0, 0});
                break;
            }
        }
    } else if (seen.empty()) {
        // An older file without a single section (cut after its first line, or garbage after it):
        // every version wrote the footing.
        report.issues.insert(report.issues.end(), olderSkipped.begin(), olderSkipped.end());
        report.issues.push_back({ReadIssue::MissingSection, source.LineNumber() + 1, "#FONDATION", 0, 0});
    }
    FinishRead(project, reader);
    return kProjectReadOk;
}

int ReadProjectFile(CProjet& project, const std::filesystem::path& path, ReadReport& report)
{
    std::string bytes;
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        // A folder, a FIFO or a device: reading it would block, never end or mislead.
        report = ReadReport();
        report.refused = true;
        report.error = FormatText(10607, path.string().c_str(), GetText(42207).c_str());
        report.errorTextId = 10607;
        return kProjectRefused;
    }
    int errorNumber = 0;
    if (!platform::ReadFileBytes(path, bytes, nullptr, kMaxProjectFileBytes, &errorNumber)) {
        report = ReadReport();
        report.refused = true;
        // The reason in the interface language, as the rest of the sentence.
        report.error = FormatText(10607, path.string().c_str(), SystemErrorReason(errorNumber).c_str());
        report.errorTextId = 10607;
        return kProjectRefused;
    }
    return ReadProjectFile(project, std::move(bytes), report);
}

namespace {

// About the size of the project's text: its sounding points and its probabilistic tables dominate
// a large file (a point's line is some 60 characters, a table value some 12).
std::size_t EstimatedTextSize(const CProjet& project)
{
    std::size_t bytes = 64 * 1024;
    for (int kind = 0; kind < kSoundingKindCount; ++kind)
        for (const CValPressio& sounding : project.DonneesGenerales.GetSoundings(kind))
            bytes += 64 * static_cast<std::size_t>(std::max(0, sounding.Count()));
    for (const auto& table : project.StockApprProba.vvTables)
        for (const auto& row : table)
            bytes += 16 * row.size() + 16;
    return bytes;
}

} // namespace

std::string ProjectFileText(const CProjet& project)
{
    ProjectWriter writer;
    writer.Reserve(EstimatedTextSize(project));
    writer.Line("Tarvane %s", kProgramVersionText);
    WriteModuleSection(writer, project);
    WriteTitleBlockSection(writer, project);
    WriteSoundingSections(writer, project);
    WriteFoundationSections(writer, project);
    WriteProbabilisticSections(writer, project);
    WritePileSections(writer, project);
    WriteDisplaySections(writer, project);
    return writer.Utf8();
}

std::string WriteProjectFile(const CProjet& project)
{
    return platform::EncodeText(ProjectFileText(project), platform::TextEncoding::Utf16Le);
}

bool WriteProjectFile(const CProjet& project, const std::filesystem::path& path, std::string& error)
{
    // The reason in the interface language: the system's English text would sit inside its sentence.
    int errorNumber = 0;
    if (platform::WriteFileAtomically(path, WriteProjectFile(project), nullptr, platform::LinkRule::Follow, &errorNumber))
        return true;
    error = FormatText(10608, path.string().c_str(), SystemErrorReason(errorNumber).c_str());
    return false;
}
