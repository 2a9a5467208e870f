/*
 * Reads and writes the project-file sections of a deep foundation: soft layer, pile, single-pile
 * data and loads, soil displacement, loads to verify, group loads and negative friction. A reader
 * takes lines from the ProjectReader, scans their fields in file order, passes the scan to Check
 * and stores the values in the project behind the reader. The version index of the file decides
 * which lines and fields are expected; asking for one that the version does not hold shifts what
 * follows. A scan leaves a variable unchanged when the line lacks the field, so defaults are set
 * beforehand. WritePileSections writes one layout, the newest the readers accept.
 */
#include "tarvane/document/PileSections.h"

#include <algorithm>
#include <string>

#include "platform/core/NumberText.h"
#include "tarvane/document/FoundationSections.h"
#include "tarvane/document/SectionSupport.h"

using namespace sections;

namespace {

using Charge = CFondationProf::Charge;

// Positions in aCharges of the five loads of "#COMBINAISONS" and of "#COMBINAISONSMIN", in file order
// (fundamental, accidental, characteristic, quasi-permanent, seismic).
constexpr int kMaximumLoads[5] = {CFondationProf::CHARGE_ELU_FOND_MAX, CFondationProf::CHARGE_ELU_ACC_MAX,
                                  CFondationProf::CHARGE_ELS_RARE_MAX, CFondationProf::CHARGE_ELS_QP_MAX,
                                  CFondationProf::CHARGE_ELU_SISM_MAX};
// Same load order as kMaximumLoads, so that one reader and one writer serve both sections and only
// the table passed to them differs.
constexpr int kMinimumLoads[5] = {CFondationProf::CHARGE_ELU_FOND_MIN, CFondationProf::CHARGE_ELU_ACC_MIN,
                                  CFondationProf::CHARGE_ELS_RARE_MIN, CFondationProf::CHARGE_ELS_QP_MIN,
                                  CFondationProf::CHARGE_ELU_SISM_MIN};

// Reads one line holding the load values followed by as many "given" flags. Files below index 22
// have four of each, without the seismic load: "100 0 80 60 1 0 1 1" gives a fundamental load of
// 100 that counts as given, an accidental load of 0 that does not, and a seismic load of 0 not
// given.
void ReadLoadsToVerify(ProjectReader& reader, const int (&positions)[5])
{
    CFondationProf& pile = reader.Project().FondationProf;
    std::string line;
    if (!reader.DataLine(line))
        return;
    const bool withSeismic = reader.Version() >= 22;
    double values[5] = {};
    int given[5] = {1, 1, 1, 1, 0};
    FieldScanner fields(line);
    // The number of values must follow the version exactly: the flags start right after the last
    // value, and a fifth value read from an older line would swallow the first flag.
    for (int k = 0; k < (withSeismic ? 5 : 4); ++k)
        fields.Double(values[k]);
    OlderFilesMayLackTheRest(fields, reader); // the flags: the first four given when absent
    for (int k = 0; k < (withSeismic ? 5 : 4); ++k)
        fields.Int(given[k]);
    reader.Check(fields);
    // All five positions are stored whatever the version, so an older file also resets the seismic
    // entry to 0 and not given.
    for (int k = 0; k < 5; ++k)
        pile.aCharges[static_cast<std::size_t>(positions[k])] = Charge{R4(values[k]), given[k] != 0};
}

// Mirror of ReadLoadsToVerify in its layout with the seismic load: five values, then five flags,
// in the order of the position table.
void WriteLoadsToVerify(ProjectWriter& writer, const CFondationProf& pile, const int (&positions)[5])
{
    const auto& c = pile.aCharges;
    const auto at = [&c](int k) { return c[static_cast<std::size_t>(k)]; };
    writer.Line("%f %f %f %f %f %d %d %d %d %d", at(positions[0]).dValeur, at(positions[1]).dValeur,
                at(positions[2]).dValeur, at(positions[3]).dValeur, at(positions[4]).dValeur,
                Flag(at(positions[0]).bSaisie), Flag(at(positions[1]).bSaisie), Flag(at(positions[2]).bSaisie),
                Flag(at(positions[3]).bSaisie), Flag(at(positions[4]).bSaisie));
}

} // namespace

// The section's presence is itself the setting: the soft layer is switched on once its two depths
// are read, and WritePileSections leaves the section out when the flag is off.
void ReadSoftLayerSection(ProjectReader& reader)
{
    CDonneesGenerales& g = reader.Project().DonneesGenerales;
    if (ReadRoundedValues(reader, {&g.dProfHautCoucheMolle, &g.dProfBasCoucheMolle}, 4))
        g.bCoucheMolle = true;
}

// Reads a block whose number of lines grows with the version. After the geometry line and the two
// formula lines come the DTU line (from index 12), the NF line (from 22) and the concrete line
// (from 19), in that order. An index 11 file therefore holds three lines, an index 20 file five
// and an index 22 file six.
void ReadPileSection(ProjectReader& reader)
{
    CFondationProf& p = reader.Project().FondationProf;
    const int version = reader.Version();
    std::string line;
    if (version <= 5) {
        // One line: section area, toe depth, perimeter, reductions, bearing embedment, width, three
        // installation flags and the type; area and perimeter became the formulas as plain numbers.
        if (!reader.DataLine(line))
            return;
        double area = 0.0, perimeter = 0.0;
        FieldScanner fields(line);
        fields.Double(area);
        fields.Double(p.dProfBase);
        fields.Double(perimeter);
        fields.Double(p.dCoefReducPointe);
        fields.Double(p.dCoefReducFrottement);
        fields.Double(p.dEncastrementPorteur);
        fields.Double(p.dB);
        fields.Bool(p.bForageASec);
        fields.Bool(p.bRealesage);
        fields.Bool(p.bRefoulement);
        fields.Int(p.nTypeF62);
        reader.Check(fields);
        for (double* v : {&p.dProfBase, &p.dCoefReducPointe, &p.dCoefReducFrottement, &p.dEncastrementPorteur, &p.dB})
            *v = R4(*v);
        // The formulas are texts in the project, so the numbers of the old line are printed into
        // them: an area of 0.5 becomes "0.500000".
        p.sFormuleAire = platform::StringPrintf("%f", R4(area));
        p.sFormulePerimetre = platform::StringPrintf("%f", R4(perimeter));
        // The old line has no length of its own, so the pile takes its toe depth as length. The
        // return below matters too: this form is a single line, and reading on would look for
        // formula lines it does not have.
        p.dLongueur = p.dProfBase;
        p.bEncastrementPorteur = true;
        p.bVibrofoncage = false;
        return;
    }
    if (reader.DataLine(line)) {
        // Fields that a version's line does not hold take these values.
        p.nMethodeKcAlpha = 0;
        p.dHe = 0.0;
        p.dL = 0.0;
        p.bSectionCirculaire = true;
        p.bTypeVariable = false;
        p.dHauteurFrottementNeglige = 0.0;
        p.bResistancePointe = false;
        p.bEncastrementPorteur = true;
        p.bVibrofoncage = false;
        // Number of fields on the geometry line by version index: 10 for 6 to 11, 12 for 12, 14
        // for 13, 15 for 14 and 15, 17 for 16 to 20, 19 from 21 on. The tests below add fields in
        // that order, so an index 15 line is read up to bTypeVariable and the four fields after it
        // keep the values set above.
        const int heldFields = version >= 21 ? 19 : version >= 16 ? 17 : version >= 14 ? 15 : version == 13 ? 14
                                                                                           : version == 12 ? 12 : 10;
        FieldScanner fields(line);
        fields.Double(p.dProfBase);
        fields.Double(p.dCoefReducPointe);
        fields.Double(p.dCoefReducFrottement);
        fields.Double(p.dEncastrementPorteur);
        fields.Double(p.dB);
        fields.Double(p.dLongueur);
        fields.Bool(p.bForageASec);
        fields.Bool(p.bRealesage);
        fields.Bool(p.bRefoulement);
        fields.Int(p.nTypeF62);
        if (heldFields >= 12) {
            fields.Int(p.nMethodeKcAlpha);
            fields.Double(p.dHe);
        }
        if (heldFields >= 14) {
            fields.Double(p.dL);
            fields.Bool(p.bSectionCirculaire);
        }
        if (heldFields >= 15)
            fields.Bool(p.bTypeVariable);
        if (heldFields >= 17) {
            fields.Double(p.dHauteurFrottementNeglige);
            fields.Bool(p.bResistancePointe);
        }
        if (heldFields >= 19) {
            fields.Bool(p.bEncastrementPorteur);
            fields.Bool(p.bVibrofoncage);
        }
        reader.Check(fields);
        // Rounding comes after Check, once the whole line is scanned; fields left at their
        // defaults pass through it as well.
        for (double* v : {&p.dProfBase, &p.dCoefReducPointe, &p.dCoefReducFrottement, &p.dEncastrementPorteur, &p.dB,
                          &p.dLongueur, &p.dHe, &p.dL, &p.dHauteurFrottementNeglige})
            *v = R4(*v);
    }
    // The formulas stand on lines of their own and are taken whole as text. They are read even
    // when the geometry line was not, and a formula whose line cannot be read keeps its earlier
    // value.
    if (reader.TextLine(line))
        p.sFormuleAire = line;
    if (reader.TextLine(line))
        p.sFormulePerimetre = line;
    if (version >= 12 && reader.DataLine(line)) {
        FieldScanner fields(line);
        fields.Int(p.nTypeDTU);
        fields.Bool(p.bExecutionSoignee);
        fields.Bool(p.bResserrementBattu);
        reader.Check(fields);
    }
    if (version >= 22 && reader.DataLine(line)) {
        // Set before the scan because the second field may be absent in older files; such a line
        // then gives 0 instead of the value already in the project.
        p.nTypeMicropieu = 0;
        FieldScanner fields(line);
        fields.Int(p.nTypeNF);
        OlderFilesMayLackTheRest(fields, reader);
        fields.Int(p.nTypeMicropieu);
        reader.Check(fields);
    }
    if (version >= 19 && reader.DataLine(line)) {
        // The concrete settings are scanned into locals that carry the defaults, then stored
        // together. A line ending after fc28 thus gives groups 0, no reinforced control, no casing
        // and a structural concrete, whatever the project held before.
        bool check = false, controlled = false, cased = false, structural = true;
        double fc28 = 0.0;
        int groupF62 = 0, groupDTU = 0, groupNF = 0;
        FieldScanner fields(line);
        fields.Bool(check);
        fields.Double(fc28);
        // Older files may hold fewer of these: missing numbers 0, the last true.
        OlderFilesMayLackTheRest(fields, reader);
        fields.Int(groupF62);
        fields.Int(groupDTU);
        fields.Bool(controlled);
        fields.Int(groupNF);
        fields.Bool(cased);
        fields.Bool(structural);
        reader.Check(fields);
        p.bVerifierBeton = check;
        p.dFc28 = R4(fc28);
        p.nGroupeBetonF62 = groupF62;
        p.nGroupeBetonDTU = groupDTU;
        p.bControleRenforce = controlled;
        p.nGroupeBetonNF = groupNF;
        p.bTubeBetonneASec = cased;
        p.bBetonStructural = structural;
    }
}

// Reads the thirteen single-pile fields from one line. The values are stored as read, without the
// rounding applied to the pile geometry, and nothing in the project changes when there is no line.
void ReadSinglePileSection(ProjectReader& reader)
{
    CFondationProf& p = reader.Project().FondationProf;
    std::string line;
    if (!reader.DataLine(line))
        return;
    // Zero is the value for a field the line lacks, since the scan writes only to these locals and
    // all of them are stored afterwards.
    int head = 0, toe = 0, cohesive = 0, slope = 0;
    double iw = 0.0, iv = 0.0, section3 = 0.0, section4 = 0.0, it = 0.0, eyShort = 0.0, eyLong = 0.0;
    double slopeDistance = 0.0, slopeAngle = 0.0;
    FieldScanner fields(line);
    fields.Int(head);
    fields.Int(toe);
    fields.Double(iw);
    fields.Double(iv);
    fields.Double(section3);
    fields.Double(section4);
    fields.Double(it);
    fields.Double(eyShort);
    fields.Double(eyLong);
    fields.Int(cohesive);
    fields.Int(slope);
    fields.Double(slopeDistance);
    fields.Double(slopeAngle);
    reader.Check(fields);
    p.nLiaisonTete = head;
    p.nLiaisonPied = toe;
    p.dIw = iw;
    p.dIv = iv;
    p.dSection3 = section3;
    p.dSection4 = section4;
    p.dIt = it;
    p.dEyCourtTerme = eyShort;
    p.dEyLongTerme = eyLong;
    p.bSolCoherentZc = cohesive != 0;
    p.bTalus = slope != 0;
    p.dDistanceTalus = slopeDistance;
    p.dAngleTalus = slopeAngle;
}

// Reads a count, then one line per load case: six torsor components, kind, duration,
// second-plateau flag and factor. The factor is last in the file but comes before the flag in the
// call to AddLoadCase.
void ReadSinglePileLoadsSection(ProjectReader& reader)
{
    CFondationProf& p = reader.Project().FondationProf;
    std::string line;
    reader.DataLine(line);
    const int announced = reader.Count(line, 0, project_limits::kLoadCases);
    int rows = 0;
    for (; rows < announced; ++rows) {
        if (!reader.DataLine(line))
            break;
        double v[6] = {};
        int kind = 0, duration = 0, secondPlateau = 0;
        // A negative start value marks the factor as absent, as 0 could be a real entry. Without a
        // factor on the line, durations 0 and 2 give 2.0 and other durations give 1.0; a negative
        // factor in the file is replaced in the same way.
        double factor = -1.0;
        FieldScanner fields(line);
        for (double& x : v)
            fields.Double(x);
        fields.Int(kind);
        fields.Int(duration);
        fields.Int(secondPlateau);
        OlderFilesMayLackTheRest(fields, reader);
        fields.Double(factor);
        reader.Check(fields);
        if (factor < 0.0)
            factor = duration == 0 || duration == 2 ? 2.0 : 1.0; // short-term loading doubles the reaction
        // Cases beyond the limit are still read line by line but not stored, so that the reader
        // ends up after the list and not in the middle of it.
        if (rows < project_limits::kLoadCases)
            p.AddLoadCase(CTorseur(R4(v[0]), R4(v[1]), R4(v[2]), R4(v[3]), R4(v[4]), R4(v[5])), kind, duration,
                          R3(factor), secondPlateau != 0);
    }
    if (rows < announced)
        reader.RowsMissing(announced, rows);
}

// Reads a count, then for each case a name line, a line of soil data, a line with the head torsor
// and the number of points, and the depth and displacement points. A case cut short ends the
// reading, because the lines after it can no longer be matched to their meaning.
void ReadSoilDisplacementSection(ProjectReader& reader)
{
    CFondationProf& p = reader.Project().FondationProf;
    // Cases are appended below, so the list is emptied first; otherwise cases already in the
    // project would stay in front of those of the file.
    p.vCasDeplacementSol.clear();
    std::string line;
    reader.DataLine(line);
    const int announced = reader.Count(line, 0, project_limits::kDisplacementCases);
    int cases = 0;
    // A cut case is still counted, since it is stored with what it had. With 3 cases announced and
    // the second lacking its torsor line, two are stored, the loop ends with cases at 2, and
    // RowsMissing(3, 2) is reported.
    for (bool complete = true; complete && cases < announced; ++cases) {
        CCasDeplacementSol c;
        if (!reader.TextLine(line))
            break;
        c.sNom = line;
        if (reader.DataLine(line)) {
            FieldScanner fields(line);
            for (double* v : {&c.dEpaisseurCompressible, &c.dCohesion, &c.dHauteurRemblai, &c.dPoidsVolumiqueRemblai,
                              &c.dPositionPieu, &c.dTassementInitial, &c.dTassementFinal, &c.dCoefInfluence, &c.dPas})
                fields.Double(*v);
            fields.Bool(c.bFondationApresRemblai);
            fields.Int(c.nCourbe);
            reader.Check(fields);
            for (double* v : {&c.dEpaisseurCompressible, &c.dCohesion, &c.dHauteurRemblai, &c.dPoidsVolumiqueRemblai,
                              &c.dPositionPieu, &c.dTassementInitial, &c.dTassementFinal, &c.dCoefInfluence, &c.dPas})
                *v = R3(*v);
        } else {
            complete = false;
        }
        // Stays 0 when the torsor line is not read, so the point loop has nothing to do for such a
        // case.
        int points = 0;
        if (complete && reader.DataLine(line)) {
            CTorseur& t = c.torseurTete;
            FieldScanner fields(line);
            fields.Int(c.nAxe);
            fields.Bool(c.bSecondPalier);
            fields.Int(c.nDuree);
            fields.Int(points);
            fields.Int(c.nEtatLimite);
            for (double* v : {&t.dFx, &t.dFy, &t.dFz, &t.dMx, &t.dMy, &t.dMz})
                fields.Double(*v);
            reader.Check(fields);
            for (double* v : {&t.dFx, &t.dFy, &t.dFz, &t.dMx, &t.dMy, &t.dMz})
                *v = R3(*v);
            // A count above the limit is reported but kept as it is, so that the loop below passes
            // over all the announced lines while storing only those within the limit. A negative
            // count is reported and becomes 0.
            if (points < 0 || points > project_limits::kDisplacementPoints)
                reader.Issue(ReadIssue::CountOutOfRange, points, project_limits::kDisplacementPoints);
            points = std::max(points, 0);
        } else {
            complete = false;
        }
        int rows = 0;
        for (; complete && rows < points; ++rows) {
            if (!reader.DataLine(line)) {
                reader.RowsMissing(points, rows);
                // Ends the outer loop as well: when a point line is not there, no further case can
                // follow.
                complete = false;
                break;
            }
            double depth = 0.0, displacement = 0.0;
            FieldScanner fields(line);
            fields.Double(depth);
            fields.Double(displacement);
            reader.Check(fields);
            if (rows < project_limits::kDisplacementPoints)
                c.vPoints.emplace_back(R3(depth), R3(displacement));
        }
        // The name, data and points read so far are kept even for an incomplete case.
        if (cases < project_limits::kDisplacementCases)
            p.vCasDeplacementSol.push_back(std::move(c));
    }
    if (cases < announced)
        reader.RowsMissing(announced, cases);
}

void ReadPileTypesSection(ProjectReader& reader)
{
    // Interval depths to 4 decimals; before V1.18 a row held the depth and two codes as reals.
    ReadPileTypeIntervals(reader, reader.Project().FondationProf, 4, reader.Version() >= 22);
}

// The load alone is required. Older files may lack the two fields after it, which then mean that
// the loads are verified and that choice 0 applies.
void ReadSettlementLoadSection(ProjectReader& reader)
{
    CFondationProf& p = reader.Project().FondationProf;
    std::string line;
    if (!reader.DataLine(line))
        return;
    double load = 0.0;
    bool check = true;
    int which = 0;
    FieldScanner fields(line);
    fields.Double(load);
    OlderFilesMayLackTheRest(fields, reader);
    fields.Bool(check);
    fields.Int(which);
    reader.Check(fields);
    p.dChargeTassement = R4(load);
    p.bVerifierCharges = check;
    p.nChargeTassement = which;
}

void ReadMaximumLoadsSection(ProjectReader& reader) { ReadLoadsToVerify(reader, kMaximumLoads); }
void ReadMinimumLoadsSection(ProjectReader& reader) { ReadLoadsToVerify(reader, kMinimumLoads); }

// The value belongs to the general data, not to the pile, although its section stands among those
// of the deep foundation.
void ReadChalkFrictionSection(ProjectReader& reader)
{
    ReadRoundedValues(reader, {&reader.Project().DonneesGenerales.dQsCraies}, 4);
}

// Two forms lead to the same list of group load cases. From index 26 on, the file has a count and
// one line per case with its own situation, option, flag and value. Before that it has eight
// lines: short-term flags, existence marks and six torsors, from which the case attributes are
// derived.
void ReadGroupLoadsSection(ProjectReader& reader)
{
    CGroupePieux& group = reader.Project().GroupePieux;
    const int version = reader.Version();
    std::string line;
    if (version >= 26) {
        reader.DataLine(line);
        const int announced = reader.Count(line, 0, project_limits::kLoadCases);
        int rows = 0;
        for (; rows < announced; ++rows) {
            if (!reader.DataLine(line))
                break;
            int situation = 0, option = 0, flag = 0;
            double value = 0.0;
            double v[6] = {};
            FieldScanner fields(line);
            fields.Int(situation);
            fields.Int(option);
            fields.Int(flag);
            fields.Double(value);
            for (double& x : v)
                fields.Double(x);
            reader.Check(fields);
            // As for the single pile, lines past the limit are consumed without being stored, and
            // the return below keeps the older form from being read on top of this one.
            if (rows < project_limits::kLoadCases)
                group.AddLoadCase(v[0], v[1], v[2], v[3], v[4], v[5], situation, option, value, flag != 0);
        }
        if (rows < announced)
            reader.RowsMissing(announced, rows);
        return;
    }
    // Six fixed cases: flags (short term), existence, then the six torsors.
    bool shortTerm[6] = {true, true, true, false, true, true};
    // If this line cannot be read, the initial flags apply: every case short term except the
    // fourth.
    if (reader.DataLine(line)) {
        FieldScanner fields(line);
        if (version <= 17) {
            // Up to index 17 a single flag governs five of the cases; the fourth stays long term
            // whatever the flag says.
            bool f = true;
            fields.OptionalFromHere(); // one flag, true when absent
            fields.Bool(f);
            for (int k = 0; k < 6; ++k)
                shortTerm[k] = k == 3 ? false : f;
        } else {
            for (bool& f : shortTerm) {
                // Cleared before each scan, so that from index 18 on a flag the line lacks reads
                // as long term and not as the initial value.
                f = false;
                fields.Bool(f);
            }
        }
        reader.Check(fields);
    }
    // Existence is written as a real number and tested against 0. Marks that are not there stay 0,
    // and their cases are not added.
    double exists[6] = {};
    if (reader.DataLine(line)) {
        FieldScanner fields(line);
        for (double& e : exists)
            fields.Double(e);
        reader.Check(fields);
    }
    // Situation given to each fixed case; the fifth and the sixth share situation 4.
    constexpr int kLimitStates[6] = {0, 1, 2, 3, 4, 4};
    for (int k = 0; k < 6; ++k) {
        double v[6] = {};
        // The torsor line is read for cases that do not exist too, because the file holds a line
        // for all six; skipping one would give its values to the next case.
        if (reader.DataLine(line)) {
            FieldScanner fields(line);
            for (double& x : v)
                fields.Double(x);
            reader.Check(fields);
        }
        // Short term becomes option 0 with value 2.0, long term option 1 with 1.0, the rule used
        // for a single-pile case without a factor. At index 17 with flag 1 and existence "1 0 0 1
        // 0 0", two cases result: situation 0 with option 0 and 2.0, and situation 3 with option 1
        // and 1.0.
        if (exists[k] != 0.0)
            group.AddLoadCase(v[0], v[1], v[2], v[3], v[4], v[5], kLimitStates[k], shortTerm[k] ? 0 : 1,
                              shortTerm[k] ? 2.0 : 1.0, true);
    }
}

void ReadPileModulusSection(ProjectReader& reader)
{
    ReadYoungModulus(reader, reader.Project().FondationProf, 4);
}

void ReadPileBaseSection(ProjectReader& reader)
{
    ReadBaseWidth(reader, reader.Project().FondationProf);
}

// Reads one line of settings, then the soil layers: none below index 17, one list from 17 to 21,
// and from 22 on as many lists as the last field of the settings line announces.
void ReadNegativeFrictionSection(ProjectReader& reader)
{
    CFondationProf& p = reader.Project().FondationProf;
    const int version = reader.Version();
    // Set before any line is read, because the section is written only when negative friction is
    // on: its keyword alone switches it on.
    p.bFrottementNegatif = true;
    std::string line;
    if (!reader.DataLine(line))
        return;
    int lists = 1;
    {
        FieldScanner fields(line);
        fields.Double(p.dGammaRemblai);
        fields.Double(p.dHauteurRemblai);
        fields.Double(p.dGammaSol);
        fields.Bool(p.bNappeFrottementNegatif);
        fields.Double(p.dProfNappeFrottementNegatif);
        fields.Bool(p.bProfLimiteCalcul);
        fields.Double(p.dProfLimiteCalcul);
        fields.Double(p.dSurchargeP0);
        fields.Bool(p.bFrottementNegatifGroupe);
        fields.Int(p.nFiles);
        fields.Double(p.dEntraxeFile);
        fields.Double(p.dEntraxeFilesVoisines);
        if (version >= 22)
            fields.Int(lists);
        reader.Check(fields);
        for (double* v : {&p.dGammaRemblai, &p.dHauteurRemblai, &p.dGammaSol, &p.dProfNappeFrottementNegatif,
                          &p.dProfLimiteCalcul, &p.dSurchargeP0, &p.dEntraxeFile, &p.dEntraxeFilesVoisines})
            *v = R4(*v);
    }
    if (lists < 0 || lists > project_limits::kSoundingsPerKind)
        reader.Issue(ReadIssue::CountOutOfRange, lists, project_limits::kSoundingsPerKind);
    // One layer list per deep sounding, and at least one.
    const int kept = std::clamp(lists, 1, project_limits::kSoundingsPerKind);
    // At least one list is kept even for an announced 0, so that index 0 can be used below for the
    // files with a single list.
    p.vSolsFrottementNegatif.resize(static_cast<std::size_t>(kept));
    if (version < 17)
        return;
    if (version < 22) {
        ReadFrictionLayers(reader, p.vSolsFrottementNegatif[0]);
        return;
    }
    // Runs over the announced number and not the kept one: lists beyond the limit are read into a
    // discarded object to get past their lines. It stops at the first list that cannot be read.
    for (int j = 0; j < lists; ++j) {
        CSolsFn ignored;
        if (!ReadFrictionLayers(reader, j < kept ? p.vSolsFrottementNegatif[static_cast<std::size_t>(j)] : ignored))
            break;
    }
}

// Writes the sections in a fixed order and in the layout of the newest version index, whatever
// version the project was read from. Field order and count on each line must stay those of the
// matching reader; a new field goes at the end of its line, with a version test in the reader.
void WritePileSections(ProjectWriter& writer, const CProjet& project)
{
    const CDonneesGenerales& g = project.DonneesGenerales;
    const CFondationProf& p = project.FondationProf;

    if (g.bCoucheMolle) {
        writer.Line("#CMOLLE");
        writer.Line("%f %f", g.dProfHautCoucheMolle, g.dProfBasCoucheMolle);
    }

    writer.Line("#PIEU");
    // Nineteen fields, the number ReadPileSection expects from index 21 on. The fifth, read back
    // into dB, comes from HeadWidth and not directly from the member.
    writer.Line("%f %f %f %f %f %f %d %d %d %d %d %f %f %d %d %f %d %d %d", p.dProfBase, p.dCoefReducPointe,
                p.dCoefReducFrottement, p.dEncastrementPorteur, HeadWidth(p), p.dLongueur, Flag(p.bForageASec),
                Flag(p.bRealesage), Flag(p.bRefoulement), p.nTypeF62, p.nMethodeKcAlpha, p.dHe, p.dL,
                Flag(p.bSectionCirculaire), Flag(p.bTypeVariable), p.dHauteurFrottementNeglige,
                Flag(p.bResistancePointe), Flag(p.bEncastrementPorteur), Flag(p.bVibrofoncage));
    writer.Text(p.sFormuleAire);
    writer.Text(p.sFormulePerimetre);
    writer.Line("%d %d %d", p.nTypeDTU, Flag(p.bExecutionSoignee), Flag(p.bResserrementBattu));
    writer.Line("%d %d", p.nTypeNF, p.nTypeMicropieu);
    writer.Line("%d %f %d %d %d %d %d %d", Flag(p.bVerifierBeton), p.dFc28, p.nGroupeBetonF62, p.nGroupeBetonDTU,
                Flag(p.bControleRenforce), p.nGroupeBetonNF, Flag(p.bTubeBetonneASec), Flag(p.bBetonStructural));

    writer.Line("#PIEUISOLE");
    writer.Line("%d %d %f %f %f %f %f %f %f %d %d %f %f", p.nLiaisonTete, p.nLiaisonPied, p.dIw, p.dIv, p.dSection3,
                p.dSection4, p.dIt, p.dEyCourtTerme, p.dEyLongTerme, Flag(p.bSolCoherentZc), Flag(p.bTalus),
                p.dDistanceTalus, p.dAngleTalus);

    writer.Line("#CHARGEPIEUISOLE");
    // The attributes of a case lie in five parallel lists. Taking the shortest keeps every index
    // within its list and the announced count equal to the lines written: 3 torsors with 2 factors
    // give 2 cases.
    const std::size_t cases = std::min({p.vTorseurs.size(), p.vnTypeCas.size(), p.vnTypeCas2.size(), p.vbCas.size(),
                                        p.vCoefCas.size()});
    writer.Line("%d", static_cast<int>(cases));
    for (std::size_t k = 0; k < cases; ++k) {
        const CTorseur& t = p.vTorseurs[k];
        writer.Line("%f %f %f %f %f %f %d %d %d %f", t.dFx, t.dFy, t.dFz, t.dMx, t.dMy, t.dMz, p.vnTypeCas[k],
                    p.vnTypeCas2[k], Flag(p.vbCas[k]), p.vCoefCas[k]);
    }

    writer.Line("#DEPPIEUISOLE");
    writer.Line("%d", static_cast<int>(p.vCasDeplacementSol.size()));
    for (const CCasDeplacementSol& c : p.vCasDeplacementSol) {
        writer.Text(c.sNom);
        writer.Line("%f %f %f %f %f %f %f %f %f %d %d", c.dEpaisseurCompressible, c.dCohesion, c.dHauteurRemblai,
                    c.dPoidsVolumiqueRemblai, c.dPositionPieu, c.dTassementInitial, c.dTassementFinal, c.dCoefInfluence,
                    c.dPas, Flag(c.bFondationApresRemblai), c.nCourbe);
        const CTorseur& t = c.torseurTete;
        // The fourth field announces the point lines that follow; the reader relies on it to find
        // the name of the next case.
        writer.Line("%d %d %d %d %d %f %f %f %f %f %f", c.nAxe, Flag(c.bSecondPalier), c.nDuree,
                    static_cast<int>(c.vPoints.size()), c.nEtatLimite, t.dFx, t.dFy, t.dFz, t.dMx, t.dMy, t.dMz);
        for (const auto& [depth, displacement] : c.vPoints)
            writer.Line("%f %f", depth, displacement);
    }

    WritePileTypeIntervals(writer, p, "#TYPEPIEUVAR");

    writer.Line("#CHARGEFONDPROF");
    writer.Line("%f %d %d", p.dChargeTassement, Flag(p.bVerifierCharges), p.nChargeTassement);
    writer.Line("#COMBINAISONS");
    WriteLoadsToVerify(writer, p, kMaximumLoads);
    writer.Line("#COMBINAISONSMIN");
    WriteLoadsToVerify(writer, p, kMinimumLoads);
    writer.Line("#QSCRAIES");
    writer.Line("%f", g.dQsCraies);

    const CGroupePieux& group = project.GroupePieux;
    writer.Line("#CHARGEGROUPEPIEUX");
    // The same rule for the five parallel lists of the group: only cases complete in all of them
    // are written.
    const std::size_t groupCases = std::min({group.vTorseurs.size(), group.vnSituation.size(), group.vnOptionCas.size(),
                                             group.vbOptionCas.size(), group.vdValeurCas.size()});
    writer.Line("%d", static_cast<int>(groupCases));
    for (std::size_t k = 0; k < groupCases; ++k) {
        const CTorseur& t = group.vTorseurs[k];
        writer.Line("%d %d %d %f %f %f %f %f %f %f", group.vnSituation[k], group.vnOptionCas[k],
                    Flag(group.vbOptionCas[k]), group.vdValeurCas[k], t.dFx, t.dFy, t.dFz, t.dMx, t.dMy, t.dMz);
    }

    writer.Line("#MODYOUNG");
    WriteYoungModulus(writer, p);

    WriteBaseWidth(writer, p, "#DISCBPROF");
    if (p.bFrottementNegatif) {
        writer.Line("#FROTNEG");
        // The last field is the number of layer lists written just below, one after the other; the
        // reader takes that many.
        writer.Line("%f %f %f %d %f %d %f %f %d %d %f %f %d", p.dGammaRemblai, p.dHauteurRemblai, p.dGammaSol,
                    Flag(p.bNappeFrottementNegatif), p.dProfNappeFrottementNegatif, Flag(p.bProfLimiteCalcul),
                    p.dProfLimiteCalcul, p.dSurchargeP0, Flag(p.bFrottementNegatifGroupe), p.nFiles, p.dEntraxeFile,
                    p.dEntraxeFilesVoisines, static_cast<int>(p.vSolsFrottementNegatif.size()));
        for (const CSolsFn& layers : p.vSolsFrottementNegatif)
            WriteFrictionLayers(writer, layers);
    }
}
