/*
 * Moves the foundation data of a project between the model and the keyword sections of its file,
 * along with the calculation settings that go with them. One writer puts out the newest layout,
 * while each reader handles the layout of the file's own version and converts or fills in what
 * older ones lack. A reader fetches a line, scans its fields in file order, passes the scanner to
 * the check and then rounds. Some sections build on others: the excavation adds to the footing's
 * embedment, eccentricities go to load cases already present, and inclusion friction layers pass
 * through the deep foundation's list.
 */
#include "tarvane/document/FoundationSections.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tarvane/document/SectionSupport.h"
#include "tarvane/model/DepthCodes.h"
#include "tarvane/model/TextTable.h"

using namespace sections;

namespace {

// Codes of the mode that the whole program dispatches on; a value outside them keeps the default.
constexpr int kLastTestKind = 6;
constexpr int kLastCalcKind = 2;
constexpr int kLastFoundationKind = 6;
constexpr int kLastShape = 3;

// A slope in percent is the tangent times 100: 45 degrees gives 100, 30 degrees about 57.735. The
// value grows without bound towards 90 degrees.
double DegreesToPercent(double degrees)
{
    return std::tan(degrees * 3.141592653589793 / 180.0) * 100.0;
}

// Soil-type codes of the stone-column dialog before V1.22 (8 entries) in the list of today.
int ConvertOldColumnSoilType(int code)
{
    // Several old entries merge into one, so the conversion cannot be undone: 3, 4 and 5 all
    // become 1. It must run once per value, since a converted 3 run through again would become 1.
    switch (code) {
    case 0: case 1: case 2: return 0;
    case 3: case 4: case 5: return 1;
    case 6: return 2;
    case 7: return 3;
    // A code outside the old list becomes the first entry.
    default: return 0;
    }
}

} // namespace

// ----- Title block ---------------------------------------------------------------------------

void WriteTitleBlockSection(ProjectWriter& writer, const CProjet& project)
{
    const CCartouche& c = project.Cartouche;
    writer.Line("#CARTOUCHE");
    // The texts carry no names in the file; this order is the format and has to stay the same as
    // in the reader below.
    for (const std::string* text : {&c.sTitreCalcul, &c.sCommentaire1, &c.sCommentaire2, &c.sCommentaire3,
                                    &c.sReferenceAffaire, &c.sInitiales, &c.sNumeroFigure, &c.sTypeFigure})
        writer.Text(*text);
}

// Stops at the first missing line, so the texts after it keep what the project holds.
void ReadTitleBlockSection(ProjectReader& reader)
{
    CCartouche& c = reader.Project().Cartouche;
    for (std::string* text : {&c.sTitreCalcul, &c.sCommentaire1, &c.sCommentaire2, &c.sCommentaire3,
                              &c.sReferenceAffaire, &c.sInitiales, &c.sNumeroFigure, &c.sTypeFigure}) {
        std::string line;
        if (!reader.TextLine(line))
            return;
        *text = line;
    }
}

// ----- Footing -------------------------------------------------------------------------------

void ReadFootingSection(ProjectReader& reader)
{
    // The first four fields are common to all versions. From version 23 the line goes on with base
    // depth, load flag and a further value; before that it also carried the footing's load, from
    // which two load cases are built here.
    CFondation& f = reader.Project().Fondation;
    std::string line;
    if (!reader.DataLine(line))
        return;
    const int version = reader.Version();
    // The locals start from the project's values, so a field that is missing or refused comes back
    // as it was.
    double embedment = f.dHauteurEncastrement, b = f.dB, l = f.dL, baseDepth = f.dProfondeurBase;
    double extra = f.dValeurComplementaire;
    int shape = f.nForme;
    FieldScanner fields(line);
    fields.Double(embedment);
    fields.Int(shape);
    fields.Double(b);
    fields.Double(l);
    // A shape outside 0 to 3 leaves the present one.
    f.nForme = reader.Code(shape, 0, kLastShape, f.nForme);
    // In this layout the load cases are left alone: they have a section of their own.
    if (version >= 23) {
        bool loads = f.bChargesSaisies;
        fields.Double(baseDepth);
        fields.Bool(loads);
        fields.Double(extra);
        reader.Check(fields);
        f.dHauteurEncastrement = R4(embedment);
        f.dB = R4(b);
        f.dL = R4(l);
        f.dProfondeurBase = R4(baseDepth);
        f.bChargesSaisies = loads;
        f.dValeurComplementaire = R4(extra);
        return;
    }
    // Older files held the load of the footing on this line: a magnitude a and an inclination b.
    double a = 0.0, inclination = 0.0, ignored = 0.0;
    // Versions 0 to 2 do not write this flag; their loads count as entered.
    bool loads = true;
    // The layout after the common fields depends on the version. Version 0: magnitude,
    // inclination. Versions 1 and 2 add the base depth. Versions 3 to 22 put an unused value
    // between magnitude and inclination and end with the load flag. The order of these calls is
    // that layout.
    fields.Double(a);
    if (version >= 3)
        fields.Double(ignored);
    fields.Double(inclination);
    if (version >= 1)
        fields.Double(baseDepth);
    if (version >= 3)
        fields.Bool(loads);
    reader.Check(fields);
    f.dHauteurEncastrement = R4(embedment);
    f.dB = R4(b);
    f.dL = R4(l);
    // Version 0 has no base depth, so the base is first put at the embedment depth; the excavation
    // section of those files then lowers it.
    f.dProfondeurBase = version == 0 ? R4(embedment) : R4(baseDepth);
    f.bChargesSaisies = loads;
    f.dValeurComplementaire = 0.0;
    // The two load cases of those versions: serviceability (codes 0, 0) and ultimate (1, 3), stored as a
    // magnitude and an inclination, which is what the input mode 1 computes from (the reset's mode 0
    // would read the empty torsors and find no load).
    f.nModeSaisieCharges = 1;
    // Both cases take the same load and differ only in limit state and situation. Every column is
    // given two entries, since one index addresses the same case in all of them, and whatever
    // cases were there before are dropped.
    f.vCharge.assign(2, R4(a));
    f.vInclinaison.assign(2, R4(inclination));
    f.vExcentriciteB.assign(2, 0.0);
    f.vExcentriciteL.assign(2, 0.0);
    f.vPression.assign(2, 0.0);
    f.vbCourtTerme.assign(2, false);
    f.vTorseurs.assign(2, CTorseur());
    f.vEtatLimite = {0, 1};
    f.vSituation = {0, 3};
}

// Replaces the load cases by those of the section. The columns are built in a scratch foundation
// and moved over together at the end, so the project never holds columns of unequal length on the
// way. From version 26 a case takes two lines, the second one being its torsor.
void ReadFootingLoadsSection(ProjectReader& reader)
{
    CFondation& f = reader.Project().Fondation;
    const bool withTorsors = reader.Version() > 25;
    std::string line;
    if (!reader.DataLine(line))
        return;
    // Without the count line the function has returned by now, and the existing cases stay.
    int announced = 0;
    {
        FieldScanner fields(line);
        fields.Int(announced);
        if (withTorsors) {
            int mode = f.nModeSaisieCharges;
            fields.Int(mode);
            f.nModeSaisieCharges = reader.Code(mode, 0, 2, f.nModeSaisieCharges);
        } else {
            // Files without torsors describe a load by magnitude and inclination, which is what
            // mode 1 computes from.
            f.nModeSaisieCharges = 1;
        }
        reader.Check(fields);
        // A count above the limit is reported but kept, so that its surplus rows are consumed
        // below. A negative one is reported, then becomes 0 and empties the cases.
        if (announced < 0 || announced > project_limits::kLoadCases)
            reader.Issue(ReadIssue::CountOutOfRange, announced, project_limits::kLoadCases);
        announced = std::max(announced, 0);
    }
    CFondation cases; // the columns of the cases read, zero cases to start with
    for (auto* column : {&cases.vCharge, &cases.vInclinaison, &cases.vExcentriciteB, &cases.vExcentriciteL,
                         &cases.vPression})
        column->clear();
    cases.vEtatLimite.clear();
    cases.vSituation.clear();
    cases.vbCourtTerme.clear();
    cases.vTorseurs.clear();
    int rows = 0;
    for (; rows < announced; ++rows) {
        if (!reader.DataLine(line))
            break;
        // Declared inside the loop, so a field missing from a case is 0 and is not carried over
        // from the case before.
        int shortTerm = 0, limitState = 0, situation = 0;
        double load = 0.0, inclination = 0.0, eB = 0.0, eL = 0.0, pressure = 0.0;
        FieldScanner fields(line);
        fields.Int(shortTerm);
        fields.Double(load);
        fields.Double(inclination);
        fields.Double(eB);
        fields.Double(eL);
        fields.Int(limitState);
        fields.Int(situation);
        if (withTorsors)
            fields.Double(pressure);
        reader.Check(fields);
        CTorseur torsor;
        bool torsorComplete = true;
        if (withTorsors) {
            std::string torsorLine;
            // If the torsor line is missing, the scanner gets an empty line and the torsor stays
            // at its initial values. The case itself is still stored before the loop is left.
            torsorComplete = reader.DataLine(torsorLine);
            FieldScanner t(torsorLine);
            t.Double(torsor.dFx);
            t.Double(torsor.dFy);
            t.Double(torsor.dFz);
            t.Double(torsor.dMx);
            t.Double(torsor.dMy);
            t.Bool(torsor.bMxEtMy);
            reader.Check(t);
            // The torsional moment is not in the file: it reads back as 0.
            torsor = CTorseur(R2(torsor.dFx), R2(torsor.dFy), R2(torsor.dFz), R2(torsor.dMx), R2(torsor.dMy), 0.0,
                              torsor.bMxEtMy);
        }
        // All nine columns are filled or none, which keeps them the same length.
        if (rows < project_limits::kLoadCases) {
            cases.vbCourtTerme.push_back(shortTerm != 0);
            cases.vCharge.push_back(R4(load));
            cases.vInclinaison.push_back(R4(inclination));
            cases.vExcentriciteB.push_back(R4(eB));
            cases.vExcentriciteL.push_back(R4(eL));
            cases.vEtatLimite.push_back(limitState);
            cases.vSituation.push_back(situation);
            cases.vPression.push_back(R4(pressure));
            cases.vTorseurs.push_back(torsor);
        }
        if (!torsorComplete) {
            // The break skips the loop's own increment, yet this case has been stored. With three
            // cases announced and the torsor line of the second missing, rows is 2 and the report
            // says two of three.
            ++rows;
            break;
        }
    }
    if (rows < announced)
        reader.RowsMissing(announced, rows);
    // Reached even after a short list: the cases read so far replace the old ones.
    f.vbCourtTerme = std::move(cases.vbCourtTerme);
    f.vCharge = std::move(cases.vCharge);
    f.vInclinaison = std::move(cases.vInclinaison);
    f.vExcentriciteB = std::move(cases.vExcentriciteB);
    f.vExcentriciteL = std::move(cases.vExcentriciteL);
    f.vEtatLimite = std::move(cases.vEtatLimite);
    f.vSituation = std::move(cases.vSituation);
    f.vPression = std::move(cases.vPression);
    f.vTorseurs = std::move(cases.vTorseurs);
}

void ReadRaftSection(ProjectReader& reader)
{
    CFondation& f = reader.Project().Fondation;
    std::string line;
    if (!reader.DataLine(line))
        return;
    // The fields go straight into the model, so a missing or refused one leaves the present value.
    // The rounding after the check then covers read and kept values alike.
    FieldScanner fields(line);
    fields.Bool(f.bRadier);
    fields.Bool(f.bVarierModuleRadier);
    fields.Double(f.dModuleRadierMin);
    fields.Double(f.dModuleRadierMax);
    fields.Double(f.dPasModuleRadier);
    fields.Bool(f.bVarierEpaisseurRadier);
    fields.Double(f.dEpaisseurRadierMin);
    fields.Double(f.dEpaisseurRadierMax);
    fields.Double(f.dPasEpaisseurRadier);
    fields.Double(f.dPoissonRadier);
    reader.Check(fields);
    for (double* v : {&f.dModuleRadierMin, &f.dModuleRadierMax, &f.dPasModuleRadier, &f.dEpaisseurRadierMin,
                      &f.dEpaisseurRadierMax, &f.dPasEpaisseurRadier, &f.dPoissonRadier})
        *v = R4(*v);
}

void ReadColumnsLoadSection(ProjectReader& reader)
{
    double& load = reader.Project().ChargeColBal.dCharge;
    std::string line;
    if (!reader.DataLine(line))
        return;
    FieldScanner fields(line);
    fields.Double(load);
    // Asking for the field, even to pass over it, keeps it from counting as a surplus field at the
    // end of the line.
    if (reader.Version() <= 8)
        fields.Skip(); // up to V1.4 a second value followed, which is not taken
    reader.Check(fields);
    load = R4(load);
}

void ReadBearingEmbedmentSection(ProjectReader& reader)
{
    // The writer leaves this section out when the value is 0, so a file without it relies on the
    // value the project starts with.
    ReadRoundedValues(reader, {&reader.Project().Fondation.dEncastrementCouchePorteuse}, 4);
}

// The section's presence is the flag: the writer puts it out only when there is a water table, and
// the reader turns the flag on only when the depth could be read.
void ReadWaterTableSection(ProjectReader& reader)
{
    CDonneesGenerales& g = reader.Project().DonneesGenerales;
    if (ReadRoundedValues(reader, {&g.dProfNappe}, 4))
        g.bNappe = true;
}

// Applies to version 0 alone, where the base lies below the embedment by the excavation: 1.5 and
// 2.0 give a base depth of 3.5. The footing section has to come first, because its embedment is
// added here and because it sets the base depth itself.
void ReadExcavationSection(ProjectReader& reader)
{
    if (reader.Version() != 0)
        return; // the line is skipped as an unknown line
    CFondation& f = reader.Project().Fondation;
    double excavation = 0.0;
    if (ReadRoundedValues(reader, {&excavation}, 4))
        f.dProfondeurBase = R4(f.dHauteurEncastrement + excavation);
}

// The line has grown twice: angle and distance up to version 10, a reduction flag from 11, and the
// slope flag with its option from 27.
void ReadFootingSlopeSection(ProjectReader& reader)
{
    CFondation& f = reader.Project().Fondation;
    std::string line;
    if (!reader.DataLine(line))
        return;
    // Held in locals because the slope flag of older files is derived from the angle before it is
    // rounded and stored.
    double angle = f.dAngleTalus, distance = f.dDistanceTalus;
    FieldScanner fields(line);
    fields.Double(angle);
    fields.Double(distance);
    const int version = reader.Version();
    // The flag is left as it is for files up to version 10, which do not write it.
    if (version > 10)
        fields.Bool(f.bReductionTalus);
    if (version > 26) {
        fields.Bool(f.bTalus);
        int option = f.nOptionTalus;
        fields.Int(option);
        f.nOptionTalus = option;
    } else {
        // Before version 27 no field says whether there is a slope; an angle above 0 means there
        // is one. With the angle missing from the line, the project's present angle decides.
        f.bTalus = angle > 0.0;
        f.nOptionTalus = 0;
    }
    reader.Check(fields);
    f.dAngleTalus = R4(angle);
    f.dDistanceTalus = R4(distance);
}

void ReadImposedEmbedmentSection(ProjectReader& reader)
{
    CDonneesGenerales& g = reader.Project().DonneesGenerales;
    // As with the water table, the section is written only when the option is on, so a value that
    // could be read turns the flag on.
    if (ReadRoundedValues(reader, {&g.dDeImpose}, 4))
        g.bImposerDe = true;
}

void ReadDepthLimitSection(ProjectReader& reader)
{
    CDonneesGenerales& g = reader.Project().DonneesGenerales;
    // The flag follows the value here too: a section without a readable depth leaves the limit off
    // if it was off.
    if (ReadRoundedValues(reader, {&g.dProfLimiteMoyennes}, 4))
        g.bLimiterProfMoyennes = true;
}

void ReadFootingCPhiSection(ProjectReader& reader)
{
    CDonneesGenerales& g = reader.Project().DonneesGenerales;
    // Three decimals, as for the modulus section below; the depths in this file are mostly kept to
    // four.
    ReadRoundedValues(reader, {&g.dCohesionSousFondation, &g.dPhiSousFondation}, 3);
}

void ReadFootingModulusSection(ProjectReader& reader)
{
    CDonneesGenerales& g = reader.Project().DonneesGenerales;
    ReadRoundedValues(reader, {&g.dModuleSousFondation, &g.dPoissonSousFondation}, 3);
}

void ReadDeepModelSection(ProjectReader& reader)
{
    CDonneesGenerales& g = reader.Project().DonneesGenerales;
    std::string line;
    if (!reader.DataLine(line))
        return;
    FieldScanner fields(line);
    // The code is stored as read; only the area below is rounded.
    fields.Int(g.nModelisation);
    fields.Double(g.dSurfaceInvestigations);
    reader.Check(fields);
    g.dSurfaceInvestigations = R4(g.dSurfaceInvestigations);
}

void ReadSoilSection(ProjectReader& reader)
{
    CDonneesGenerales& g = reader.Project().DonneesGenerales;
    std::string line;
    if (!reader.DataLine(line))
        return;
    FieldScanner fields(line);
    fields.Double(g.dGammaApresTravaux);
    fields.Int(g.nTypeSol);
    fields.Double(g.dProfCalculDe);
    fields.Int(g.nTypeSolNF);
    // Versions up to 22 end after the fourth field. The values they lack are set outright in the
    // other branch, so nothing left in the project from before shows through.
    if (reader.Version() > 22) {
        fields.Double(g.dGammaAvantTravaux);
        fields.Bool(g.bModuleRechargement);
        fields.Double(g.dRapportRechargement);
    } else {
        // The copy is taken before rounding. Both weights are rounded to four decimals below, so
        // they end up equal.
        g.dGammaAvantTravaux = g.dGammaApresTravaux;
        g.bModuleRechargement = false;
        g.dRapportRechargement = 3.0;
    }
    reader.Check(fields);
    g.dGammaApresTravaux = R4(g.dGammaApresTravaux);
    g.dProfCalculDe = R4(g.dProfCalculDe);
    g.dGammaAvantTravaux = R4(g.dGammaAvantTravaux);
    g.dRapportRechargement = R4(g.dRapportRechargement);
}

void ReadSeismicSection(ProjectReader& reader)
{
    CDonneesGenerales& g = reader.Project().DonneesGenerales;
    std::string line;
    if (!reader.DataLine(line))
        return;
    // One array serves the scan and the rounding, so a value cannot be read without being rounded.
    // Its order is that of the ten reals in the file, between the leading flag and the closing
    // soil code.
    double* values[] = {&g.dCuSismique, &g.dPhiSismique, &g.dGravite, &g.dAgr, &g.dGammaI,
                        &g.dRSismique, &g.dSt, &g.dSSol, &g.dRapportAvAh, &g.dDeltaSolStructure};
    FieldScanner fields(line);
    fields.Bool(g.bSolFrottantSismique);
    for (double* v : values)
        fields.Double(*v);
    fields.Int(g.nTypeSolSismique);
    reader.Check(fields);
    for (double* v : values)
        *v = R3(*v);
}

namespace {

// The seventeen partial factors in the order of "#COEFFSECUPARTIEL", each with the texts its window
// ("Coefficients de sécurité partiels") names it by: its row (the factor) and its column (the load or
// the situation).
struct PartialFactor {
    // Getter and setter are held as member pointers so that the reader and the writer walk the
    // same table. The order of the fields is thus laid down in one place.
    double (CConfigSortie::*get)() const;
    void (CConfigSortie::*set)(double);
    // Text numbers for the report: with the row and column texts an issue can name the factor as
    // the user sees it.
    int row;
    int column;
};
// The order of the entries is the order on the line. The writer's array and its format string are
// laid out for seventeen values, so an entry added here needs both changed, and a version test in
// the reader.
constexpr PartialFactor kPartialFactors[] = {
    {&CConfigSortie::GetStoredGammaRd1Compression, &CConfigSortie::SetGammaRd1Compression, TextId(3226), TextId(3224)},
    {&CConfigSortie::GetStoredGammaRd2Compression, &CConfigSortie::SetGammaRd2Compression, TextId(3227), TextId(3224)},
    {&CConfigSortie::GetStoredGammaRd1Traction, &CConfigSortie::SetGammaRd1Traction, TextId(3226), TextId(3225)},
    {&CConfigSortie::GetStoredGammaRd2Traction, &CConfigSortie::SetGammaRd2Traction, TextId(3227), TextId(3225)},
    {&CConfigSortie::GetStoredGammaBDurable, &CConfigSortie::SetGammaBDurable, TextId(3232), TextId(3229)},
    {&CConfigSortie::GetStoredGammaBAccidental, &CConfigSortie::SetGammaBAccidental, TextId(3232), TextId(3230)},
    {&CConfigSortie::GetStoredGammaBSeismic, &CConfigSortie::SetGammaBSeismic, TextId(3232), TextId(3231)},
    {&CConfigSortie::GetStoredGammaSDurable, &CConfigSortie::SetGammaSDurable, TextId(3233), TextId(3229)},
    {&CConfigSortie::GetStoredGammaSAccidental, &CConfigSortie::SetGammaSAccidental, TextId(3233), TextId(3230)},
    {&CConfigSortie::GetStoredGammaSSeismic, &CConfigSortie::SetGammaSSeismic, TextId(3233), TextId(3231)},
    {&CConfigSortie::GetStoredGammaStDurable, &CConfigSortie::SetGammaStDurable, TextId(3234), TextId(3229)},
    {&CConfigSortie::GetStoredGammaStAccidental, &CConfigSortie::SetGammaStAccidental, TextId(3234), TextId(3230)},
    {&CConfigSortie::GetStoredGammaStSeismic, &CConfigSortie::SetGammaStSeismic, TextId(3234), TextId(3231)},
    {&CConfigSortie::GetStoredGammaCrCharacteristic, &CConfigSortie::SetGammaCrCharacteristic, TextId(3238), TextId(3236)},
    {&CConfigSortie::GetStoredGammaCrQuasiPermanent, &CConfigSortie::SetGammaCrQuasiPermanent, TextId(3238), TextId(3237)},
    {&CConfigSortie::GetStoredGammaCrtCharacteristic, &CConfigSortie::SetGammaCrtCharacteristic, TextId(3239), TextId(3236)},
    {&CConfigSortie::GetStoredGammaCrtQuasiPermanent, &CConfigSortie::SetGammaCrtQuasiPermanent, TextId(3239), TextId(3237)},
};

} // namespace

// Reads the flag and the factors of the table. Unlike the other one-line sections it also judges
// each value, collecting refusals during the scan and reporting them after the line's own check.
void ReadPartialFactorsSection(ProjectReader& reader)
{
    CConfigSortie& c = reader.Project().ConfigSortie;
    std::string line;
    if (!reader.DataLine(line))
        return;
    FieldScanner fields(line);
    fields.Bool(c.bImposePartialFactors);
    // Resistances are divided by these factors: one of 0 or less is no factor, and keeps its value; the
    // report names it as its window does, with the text read and the value kept.
    std::vector<ReadIssue> refused;
    for (const PartialFactor& factor : kPartialFactors) {
        // Serves as the starting value for a missing field and as the value named in the report.
        const double kept = (c.*factor.get)();
        double value = kept;
        // False for a missing field and for one that is no valid number. Either way the value is
        // still the kept one, and no refusal is recorded below, since the line check deals with
        // such fields.
        const bool read = fields.Double(value);
        // Rounded before the test, so a factor that would be stored as 0 is refused as well:
        // 0.0004 rounds to 0.000.
        value = R3(value);
        if (value > 0.0) {
            (c.*factor.set)(value);
        } else if (read) {
            // Filled in at once, because the scanner remembers only the last field it met and the
            // next call would overwrite it. The flag is field 1, so the first factor is field 2.
            ReadIssue issue;
            issue.kind = ReadIssue::NotPositive;
            issue.field = fields.LastPlace();
            // Copied into a string: the scanner's view points into the line and is valid only as
            // long as the line is.
            issue.text = std::string(fields.LastField());
            issue.window = TextId(3220);
            issue.caption = factor.row;
            issue.part = factor.column;
            issue.kept = kept;
            refused.push_back(std::move(issue));
        }
    }
    // Done before the refusals are passed on, so issues about the line as a whole come ahead of
    // those about single factors.
    reader.Check(fields);
    for (ReadIssue& issue : refused)
        reader.Issue(std::move(issue));
}

void ReadTractionLimitSection(ProjectReader& reader)
{
    CDonneesGenerales& g = reader.Project().DonneesGenerales;
    std::string line;
    if (!reader.DataLine(line))
        return;
    FieldScanner fields(line);
    fields.Bool(g.bLimiterFrottementTraction);
    fields.Double(g.dCohesionCoucheSup);
    fields.Double(g.dPhiCoucheSup);
    fields.Double(g.dGammaDejaugeCoucheSup);
    fields.Bool(g.bSolCoherent);
    reader.Check(fields);
    // The three reals are rounded to three decimals after the check; the two flags around them
    // need nothing more.
    g.dCohesionCoucheSup = R3(g.dCohesionCoucheSup);
    g.dPhiCoucheSup = R3(g.dPhiCoucheSup);
    g.dGammaDejaugeCoucheSup = R3(g.dGammaDejaugeCoucheSup);
}

// The file does not follow the numbering of the members: the first line runs 7, 1, 8, 3, 5, 6, 2,
// 4 and the second 10, 12, 13, 9, 11. The writer uses the same sequence, and sorting either one
// would swap soil values without any error showing.
void ReadColumnsSoilSection(ProjectReader& reader)
{
    // The thirteen stone-column soil values on their two lines, in file order.
    CSolColonneBalastee& s = reader.Project().SolColonneBalastee;
    ReadRoundedValues(reader,
                      {&s.dValeurSol7, &s.dValeurSol1, &s.dValeurSol8, &s.dValeurSol3, &s.dValeurSol5, &s.dValeurSol6,
                       &s.dValeurSol2, &s.dValeurSol4},
                      4);
    // Tried whatever the first line gave; the two lines do not depend on each other's result.
    ReadRoundedValues(reader, {&s.dValeurSol10, &s.dValeurSol12, &s.dValeurSol13, &s.dValeurSol9, &s.dValeurSol11}, 4);
}

void ReadTestKindSection(ProjectReader& reader)
{
    CConfigSortie& c = reader.Project().ConfigSortie;
    std::string line;
    if (!reader.DataLine(line))
        return;
    int kind = c.g_testKind;
    FieldScanner fields(line);
    fields.Int(kind);
    reader.Check(fields);
    // A code outside 0 to 6 leaves the present test kind, as does a missing field, because the
    // local starts from it.
    c.g_testKind = reader.Code(kind, 0, kLastTestKind, c.g_testKind);
}

// Gives the same pair of eccentricities to the first two load cases. It works on the cases present
// at that moment, such as the two that a footing line before version 23 creates, so it has to come
// after them: cases read later replace the columns.
void ReadEccentricitySection(ProjectReader& reader)
{
    CFondation& f = reader.Project().Fondation;
    std::string line;
    if (!reader.DataLine(line))
        return;
    // Start at 0 and not at the stored values, so a missing field sets that eccentricity to 0.
    double eB = 0.0, eL = 0.0;
    FieldScanner fields(line);
    fields.Double(eB);
    fields.Double(eL);
    reader.Check(fields);
    // Only to the first two load cases that exist.
    for (std::size_t k = 0; k < 2 && k < f.vExcentriciteB.size() && k < f.vExcentriciteL.size(); ++k) {
        f.vExcentriciteB[k] = R4(eB);
        f.vExcentriciteL[k] = R4(eL);
    }
}

// Reads up to five lines: codes, bounds and steps, the two parameter names, and the standard. The
// order of the lines alone tells them apart.
void ReadSeriesConfigurationSection(ProjectReader& reader)
{
    CConfigSortie& c = reader.Project().ConfigSortie;
    const int version = reader.Version();
    std::string line;
    if (reader.DataLine(line)) {
        int secondParameter = 0, eachSounding = 0, calcKind = c.g_calcKind;
        FieldScanner fields(line);
        fields.Int(secondParameter);
        fields.Int(eachSounding);
        fields.Int(calcKind);
        fields.Int(c.nSeriesCurve);
        if (version > 17) {
            fields.Int(c.nMaxIterations);
            fields.Int(c.nLoadCaseShown);
        } else {
            // Values for files up to version 17, which do not write these two fields.
            c.nMaxIterations = 30;
            c.nLoadCaseShown = 0;
        }
        reader.Check(fields);
        // Both flags test for more than 0, unlike the scanner's Bool: a -1 counts as off here.
        c.bSeriesParam2 = secondParameter > 0;
        c.bSeriesEachSounding = eachSounding > 0;
        c.g_calcKind = reader.Code(calcKind, 0, kLastCalcKind, c.g_calcKind);
    }
    if (reader.DataLine(line)) {
        FieldScanner fields(line);
        // In file order both maxima come before both minima. The table step is read apart because
        // versions up to 14 do not have it.
        double* values[] = {&c.dSeriesMax1, &c.dSeriesMax2, &c.dSeriesMin1, &c.dSeriesMin2, &c.dSeriesStep2};
        for (double* v : values)
            fields.Double(*v);
        if (version > 14)
            fields.Double(c.dSeriesTableStep);
        else
            c.dSeriesTableStep = 0.0;
        reader.Check(fields);
        for (double* v : values)
            *v = R4(*v);
        c.dSeriesTableStep = R4(c.dSeriesTableStep);
    }
    // The names go through setters taking text, not straight into the fields; the writer puts out
    // the stored texts.
    std::string name;
    if (reader.TextLine(name))
        c.SetSeriesParam1FromText(name);
    if (reader.TextLine(name))
        c.SetSeriesParam2FromText(name);
    if (version <= 11) {
        c.g_standard = 3; // Fascicule 62, the only standard of those versions
        return;
    }
    if (reader.DataLine(line)) {
        FieldScanner fields(line);
        fields.Int(c.g_standard);
        reader.Check(fields);
        // Tells the reader object that the file stated a standard. Files up to version 11 return
        // before this, as their standard is implied and not read.
        reader.NoteStandardRead();
    }
}

void ReadSettlementMethodSection(ProjectReader& reader)
{
    CConfigSortie& c = reader.Project().ConfigSortie;
    std::string line;
    if (!reader.DataLine(line))
        return;
    FieldScanner fields(line);
    // A missing or refused field leaves the method as it is.
    fields.Int(c.nSettlementMethod);
    reader.Check(fields);
}

// Reads the same setting as the last line of the series section. The writer puts this section
// after that one, so in its files the value read here is the one that stays.
void ReadStandardSection(ProjectReader& reader)
{
    CConfigSortie& c = reader.Project().ConfigSortie;
    std::string line;
    if (!reader.DataLine(line))
        return;
    FieldScanner fields(line);
    fields.Int(c.g_standard);
    reader.Check(fields);
    reader.NoteStandardRead();
}

// ----- Embankment ----------------------------------------------------------------------------

void ReadEmbankmentSection(ProjectReader& reader)
{
    // Two layouts: a single line up to version 19, and five lines after that. Both end by checking
    // the foundation kind, which is shared with the calculation settings and not part of the
    // embankment itself.
    CProjet& project = reader.Project();
    CRemblai& r = project.Remblai;
    CConfigSortie& c = project.ConfigSortie;
    const int version = reader.Version();
    std::string line;
    // Kept in a local until the end, where a code outside 0 to 6 falls back to the present kind.
    int kind = c.g_foundationKind;
    if (version <= 19) {
        // One line: structure kind, crest width, slope angle (degrees), unit weight, height, base depth,
        // compressible thickness; V1.14 and V1.15 add the crest surcharge and a result abscissa.
        if (!reader.DataLine(line))
            return;
        // The angle is not stored as such: it becomes a percentage further down. The abscissa
        // turns into a result point.
        double angle = 0.0, x = 0.0;
        bool surcharge = r.bSurcharge;
        FieldScanner fields(line);
        fields.Int(kind);
        fields.Double(r.dLargeurCrete);
        fields.Double(angle);
        fields.Double(r.dPoidsVolumique);
        fields.Double(r.dHauteur);
        fields.Double(r.dProfondeurBase);
        fields.Double(r.dEpaisseurCompressible);
        // True for versions 18 and 19 only, as later ones do not enter this branch.
        const bool withSurcharge = version >= 18;
        if (withSurcharge) {
            fields.Bool(surcharge);
            fields.Double(r.dSurcharge);
            fields.Double(x);
            r.bSurcharge = surcharge;
            r.dSurcharge = R4(r.dSurcharge);
        }
        reader.Check(fields);
        for (double* v : {&r.dLargeurCrete, &r.dPoidsVolumique, &r.dHauteur, &r.dProfondeurBase,
                          &r.dEpaisseurCompressible})
            *v = R4(*v);
        // All slopes are reset first, so that the single angle of the line is the only slope left
        // with a value. The type 4 set here also stays on the slope that is filled next.
        for (CPente& slope : r.pentes)
            slope = CPente{0.0, 4};
        // The angle is rounded to four decimals, then converted, then the percentage is rounded to
        // two: 30 degrees is stored as 57.74.
        r.pentes[CRemblai::UpperLeft].dValeur = R2(DegreesToPercent(R4(angle)));
        // Those versions described a plane embankment with one slope on both sides: no crest length, no
        // right slope. Infinite and symmetric is the geometry that uses what they stored (a finite
        // embankment would have a length of 0 and a vertical right side).
        r.bInfini = true;
        r.bRisberme = false;
        r.bSymetrique = true;
        // Joins the list that the settlement section also appends to; the line gives no second
        // coordinate, hence 0.
        if (withSurcharge)
            c.vResultPoints.emplace_back(R4(x), 0.0);
        c.g_foundationKind = reader.Code(kind, 0, kLastFoundationKind, c.g_foundationKind);
        return;
    }
    // From here on each line is handled by itself: if one cannot be read, its fields keep their
    // values and the next line is still tried.
    if (reader.DataLine(line)) {
        FieldScanner fields(line);
        fields.Int(kind);
        fields.Bool(r.bInfini);
        fields.Bool(r.bRisberme);
        fields.Bool(r.bSymetrique);
        reader.Check(fields);
    }
    ReadRoundedValues(reader,
                      {&r.dLargeurCrete, &r.dLongueurCrete, &r.dHauteur, &r.dPoidsVolumique, &r.dProfondeurBase,
                       &r.dEpaisseurPurge, &r.dPoidsVolumiquePurge, &r.dEpaisseurCompressible},
                      4);
    // Eight pairs of type and value on one line. The loop runs over the array while the writer
    // spells out entries 0 to 7, so the size of the array is part of the format.
    if (reader.DataLine(line)) {
        FieldScanner fields(line);
        for (CPente& slope : r.pentes) {
            fields.Int(slope.nType);
            fields.Double(slope.dValeur);
            slope.dValeur = R4(slope.dValeur);
        }
        reader.Check(fields);
    }
    // Two berm heights, then four berm widths.
    ReadRoundedValues(reader,
                      {&r.dHauteurRisberme[0], &r.dHauteurRisberme[1], &r.dLargeurRisberme[0], &r.dLargeurRisberme[1],
                       &r.dLargeurRisberme[2], &r.dLargeurRisberme[3]},
                      4);
    if (reader.DataLine(line)) {
        FieldScanner fields(line);
        fields.Bool(r.bSurcharge);
        fields.Double(r.dSurcharge);
        fields.Bool(r.bPrechargement);
        fields.Double(r.dHauteurPrechargement);
        reader.Check(fields);
        r.dSurcharge = R4(r.dSurcharge);
        r.dHauteurPrechargement = R4(r.dHauteurPrechargement);
    }
    // If the first line was missing, the local still holds the present kind and nothing changes.
    c.g_foundationKind = reader.Code(kind, 0, kLastFoundationKind, c.g_foundationKind);
}

// ----- Stone columns -------------------------------------------------------------------------

void ReadStoneColumnsSection(ProjectReader& reader)
{
    // The first line changed fully after version 8, the second exists from version 10, and the
    // soil codes changed after version 26. Version 9 therefore has the newer first line and no
    // second one.
    CColonneBallastees& col = reader.Project().ColonneBallastees;
    const int version = reader.Version();
    std::string line;
    if (reader.DataLine(line)) {
        FieldScanner fields(line);
        if (version <= 8) {
            // Two fields of the old line that have no member of their own: the base level and the
            // column length, converted just below.
            double f2 = 0.0, f5 = 0.0;
            fields.Double(col.dAngleFrottement);
            fields.Double(f2);
            fields.Double(col.dCoefPoisson);
            fields.Double(col.dDiametre);
            fields.Double(f5);
            fields.Double(col.dPoidsVolumique);
            fields.Double(col.dModuleOedometrique);
            // The column length and the level of its base below the natural ground were given.
            col.dLongueur = R4(f5);
            // The upper level is the base level less the length: a base at 12 and a length of 10
            // give 2. Both terms are rounded before the subtraction and the result after it, which
            // removes the noise the subtraction can bring back.
            col.dProfondeurTF = R4(R4(f2) - R4(f5));
            // This field and the three after it are not on the old line; they are set to 0 so that
            // no earlier value survives.
            col.dEncastrementFondation = 0.0;
            col.nTypeImplantation = 0;
            col.dTailleMaille = 0.0;
            col.dProfondeurSubstratum = 0.0;
        } else {
            fields.Double(col.dAngleFrottement);
            fields.Double(col.dProfondeurTF);
            // The field stands in the middle of the line, so the test has to stay between these
            // two calls: asked for in an older file, it would take the Poisson value and shift
            // everything after it.
            if (version > 14)
                fields.Double(col.dProfondeurSubstratum);
            else
                col.dProfondeurSubstratum = 0.0;
            fields.Double(col.dCoefPoisson);
            fields.Double(col.dDiametre);
            fields.Double(col.dEncastrementFondation);
            fields.Double(col.dLongueur);
            fields.Double(col.dPoidsVolumique);
            fields.Double(col.dModuleOedometrique);
            fields.Int(col.nTypeImplantation);
            fields.Double(col.dTailleMaille);
        }
        reader.Check(fields);
        // The Poisson coefficient is left out of this list because four decimals would cut it
        // short; it is rounded on its own below.
        for (double* v : {&col.dAngleFrottement, &col.dProfondeurTF, &col.dProfondeurSubstratum, &col.dDiametre,
                          &col.dEncastrementFondation, &col.dLongueur, &col.dPoidsVolumique, &col.dModuleOedometrique,
                          &col.dTailleMaille})
            *v = R4(*v);
        // Five decimals: the default 1/3 (0.33333) must come back as it was saved.
        col.dCoefPoisson = R5(col.dCoefPoisson);
    }
    // These files hold no second line. Asking for one could take a line that belongs to something
    // else, so the fields are set here and the function returns.
    if (version < 10) {
        col.bDiametreConstant = true;
        col.dPlEtoile = 0.0;
        col.dCoefRheologique = 0.0;
        col.dLargeurFondation = 0.0;
        col.dLongueurFondation = 0.0;
        col.nNbColonnes = 0;
        col.bSousSemelle = false;
        col.nTypeSol = 0;
        return;
    }
    if (reader.DataLine(line)) {
        FieldScanner fields(line);
        fields.Bool(col.bDiametreConstant);
        fields.Double(col.dPlEtoile);
        fields.Double(col.dCoefRheologique);
        fields.Double(col.dLargeurFondation);
        fields.Double(col.dLongueurFondation);
        fields.Int(col.nNbColonnes);
        fields.Bool(col.bSousSemelle);
        fields.Int(col.nTypeSol);
        reader.Check(fields);
        for (double* v : {&col.dPlEtoile, &col.dCoefRheologique, &col.dLargeurFondation, &col.dLongueurFondation})
            *v = R4(*v);
        // Converted after the scan and only for old files; newer ones already hold codes of
        // today's list.
        if (version <= 26)
            col.nTypeSol = ConvertOldColumnSoilType(col.nTypeSol);
    }
}

// ----- Rigid inclusions ----------------------------------------------------------------------

void ReadInclusionSection(ProjectReader& reader)
{
    // Six lines from version 27: geometry and options, area formula, perimeter formula, type
    // codes, then the mattress and load model. Modulus, base width, type intervals and friction
    // layers have sections of their own.
    CInclusionRigide& ir = reader.Project().InclusionRigide;
    std::string line;
    if (reader.Version() < 27) {
        // Two lines of an older inclusion model, read and dropped: the inclusion keeps its reset values.
        reader.DataLine(line);
        reader.DataLine(line);
        return;
    }
    if (reader.DataLine(line)) {
        FieldScanner fields(line);
        fields.Double(ir.dProfBase);
        fields.Double(ir.dEncastrementPorteur);
        // The writer puts the result of HeadWidth in this place and not the bare member, so what
        // comes back here is that width.
        fields.Double(ir.dB);
        fields.Double(ir.dLongueur);
        fields.Bool(ir.bForageASec);
        fields.Bool(ir.bRealesage);
        fields.Bool(ir.bRefoulement);
        fields.Double(ir.dL);
        fields.Bool(ir.bSectionCirculaire);
        fields.Bool(ir.bTypeVariable);
        fields.Double(ir.dHauteurFrottementNeglige);
        fields.Bool(ir.bResistancePointe);
        fields.Bool(ir.bEncastrementPorteur);
        fields.Bool(ir.bVibrofoncage);
        reader.Check(fields);
        // Lengths and depths are kept to three decimals here, where the footing keeps four.
        for (double* v : {&ir.dProfBase, &ir.dEncastrementPorteur, &ir.dB, &ir.dLongueur, &ir.dL,
                          &ir.dHauteurFrottementNeglige})
            *v = R3(*v);
    }
    if (reader.TextLine(line))
        ir.sFormuleAire = line;
    if (reader.TextLine(line))
        ir.sFormulePerimetre = line;
    if (reader.DataLine(line)) {
        FieldScanner fields(line);
        fields.Int(ir.nTypeNF);
        fields.Int(ir.nTypeMicropieu);
        reader.Check(fields);
    }
    if (reader.DataLine(line)) {
        // The model passes through a local, then a range check and a lower bound of 2: 0 and 1
        // become 2, 3 and 4 stay, and a code outside 0 to 4 takes the fallback 2.
        int model = ir.nModele;
        FieldScanner fields(line);
        fields.Double(ir.dMailleX);
        fields.Double(ir.dMailleY);
        fields.Double(ir.dChargeRepartie);
        fields.Int(model);
        fields.Int(ir.nTypeSolMatelas);
        fields.Double(ir.dEpaisseurMatelas);
        fields.Double(ir.dGammaMatelas);
        fields.Double(ir.dPlMatelas);
        fields.Double(ir.dEmMatelas);
        fields.Double(ir.dAlphaMatelas);
        fields.Double(ir.dPoissonMatelas);
        fields.Bool(ir.bAjusterFrottementMatelas);
        fields.Double(ir.dValeurMatelas);
        fields.Bool(ir.bImposerKTanDelta);
        fields.Double(ir.dTauxRecouvrement);
        fields.Double(ir.dCohesionMatelas);
        fields.Double(ir.dPhiMatelas);
        fields.Bool(ir.bOptionMatelas);
        fields.Double(ir.dLargeurSemelleX);
        fields.Double(ir.dLongueurSemelleY);
        reader.Check(fields);
        // Interaction modes 1 to 4; the file keeps the soil-column modes at least.
        ir.nModele = std::max(2, reader.Code(model, 0, 4, 2));
        for (double* v : {&ir.dMailleX, &ir.dMailleY, &ir.dChargeRepartie, &ir.dEpaisseurMatelas, &ir.dGammaMatelas,
                          &ir.dPlMatelas, &ir.dEmMatelas, &ir.dAlphaMatelas, &ir.dPoissonMatelas, &ir.dValeurMatelas,
                          &ir.dLargeurSemelleX, &ir.dLongueurSemelleY})
            *v = R3(*v);
        // The cover rate keeps five decimals, and cohesion and friction angle four, so they are
        // not in the list above, which rounds to three.
        ir.dTauxRecouvrement = R5(ir.dTauxRecouvrement);
        ir.dCohesionMatelas = R4(ir.dCohesionMatelas);
        ir.dPhiMatelas = R4(ir.dPhiMatelas);
    }
}

void ReadInclusionTypesSection(ProjectReader& reader)
{
    // Three decimals for the depths, like the rest of the inclusion, and type codes written as
    // integers.
    ReadPileTypeIntervals(reader, reader.Project().InclusionRigide, 3, true);
}

void WriteYoungModulus(ProjectWriter& writer, const CFondationProf& pile)
{
    if (!pile.bModuleVariable) {
        writer.Line("1");
        writer.Line("0.00000 %f", pile.dModuleYoung);
        return;
    }
    writer.Line("%d", static_cast<int>(pile.vModuleProfondeur.size()));
    for (const auto& [depth, modulus] : pile.vModuleProfondeur)
        writer.Line("%f %f", depth, modulus);
}

// Reads the rows into a local list first, because their number decides whether they mean a
// constant or a table. The decimals of the depth are the caller's choice; the modulus gets four.
void ReadYoungModulus(ProjectReader& reader, CFondationProf& pile, unsigned depthDecimals)
{
    std::string line;
    reader.DataLine(line);
    const int announced = reader.Count(line, 0, project_limits::kModulusPoints);
    std::vector<std::pair<double, double>> pairs;
    // Kept from row to row, so a row without a modulus repeats the one before it.
    double depth = 0.0, modulus = 0.0;
    int rows = 0;
    for (; rows < announced; ++rows) {
        if (!reader.DataLine(line))
            break;
        FieldScanner fields(line);
        fields.Double(depth);
        fields.Double(modulus);
        reader.Check(fields);
        if (rows < project_limits::kModulusPoints)
            pairs.emplace_back(RoundToDecimals(depth, depthDecimals), R4(modulus));
    }
    if (rows < announced)
        reader.RowsMissing(announced, rows);
    // With no row at all, both the constant modulus and the table stay as they are.
    if (pairs.empty())
        return;
    // The last row also gives the constant modulus: rows (0, 10000) and (5, 20000) set it to 20000
    // and put both rows in the table.
    pile.dModuleYoung = pairs.back().second;
    // One pair is how a constant modulus is written: it sets the modulus, not a table by depth.
    if (rows > 1) {
        pile.bModuleVariable = true;
        // Rows are added at the end, so the table holds just the rows of the file only if it was
        // empty before.
        pile.vModuleProfondeur.insert(pile.vModuleProfondeur.end(), pairs.begin(), pairs.end());
    }
}

// The keyword is an argument because the section goes by a different name for each kind of pile.
// With no interval nothing is written, not even the keyword.
void WritePileTypeIntervals(ProjectWriter& writer, const CFondationProf& pile, const char* keyword)
{
    // The intervals sit in arrays of fixed size; the clamp keeps a count outside them from
    // reaching past the end.
    const int intervals = std::clamp(pile.nNbIntervalles, 0, CFondationProf::kMaxIntervalles);
    if (intervals == 0)
        return;
    writer.Line("%s", keyword);
    writer.Line("%d", intervals);
    for (int i = 0; i < intervals; ++i) {
        const auto k = static_cast<std::size_t>(i);
        writer.Line("%f %d %d %d", pile.dProfIntervalle[k], pile.nTypeIntervalleF62[k], pile.nTypeIntervalleDTU[k],
                    pile.nTypeIntervalleNF[k]);
    }
}

// Here the rows are read until the section has no more, and the count line serves only to notice
// missing ones. The depth decimals and the form of the codes come from the caller, as they differ
// between sections.
void ReadPileTypeIntervals(ProjectReader& reader, CFondationProf& pile, unsigned depthDecimals, bool codesAsIntegers)
{
    std::string line;
    reader.DataLine(line);
    const int announced = reader.Count(line, 0, CFondationProf::kMaxIntervalles);
    int rows = 0;
    RowLimit limit(reader, CFondationProf::kMaxIntervalles);
    double depth = 0.0, f62Real = 0.0, dtuReal = 0.0;
    int f62 = 0, dtu = 0, nf = 0;
    for (; reader.RowLine(line); ++rows) {
        FieldScanner fields(line);
        fields.Double(depth);
        // The other form holds the two codes as reals, which StoredCode turns into integers, and
        // has no third code, which becomes 0.
        if (codesAsIntegers) {
            fields.Int(f62);
            fields.Int(dtu);
            fields.Int(nf);
        } else {
            fields.Double(f62Real);
            fields.Double(dtuReal);
            f62 = StoredCode(f62Real);
            dtu = StoredCode(dtuReal);
            nf = 0;
        }
        reader.Check(fields);
        // The row is skipped but still counted, as the loop's increment runs after the continue.
        // This way rows tells how many the file holds, not how many were stored.
        if (!limit.Fits(rows))
            continue;
        const auto k = static_cast<std::size_t>(rows);
        pile.dProfIntervalle[k] = RoundToDecimals(depth, depthDecimals);
        pile.nTypeIntervalleF62[k] = f62;
        pile.nTypeIntervalleDTU[k] = dtu;
        pile.nTypeIntervalleNF[k] = nf;
    }
    // Since rows may exceed the arrays, the stored count is cut to their size.
    pile.nNbIntervalles = std::min(rows, CFondationProf::kMaxIntervalles);
    // A shortfall is reported only against a count that the arrays could hold.
    if (rows < announced && announced <= CFondationProf::kMaxIntervalles)
        reader.RowsMissing(announced, rows);
}

// The section is written only when the base has a different width, so its presence in a file is
// the flag.
void WriteBaseWidth(ProjectWriter& writer, const CFondationProf& pile, const char* keyword)
{
    if (!pile.bLargeurBaseDifferente)
        return;
    writer.Line("%s", keyword);
    writer.Line("%f", pile.dProfLargeurBase);
    writer.Text(pile.sFormuleLargeurBase);
}

void ReadBaseWidth(ProjectReader& reader, CFondationProf& pile)
{
    // Set before anything is read: the keyword alone turns the option on, and a missing depth or
    // formula keeps the value of the project.
    pile.bLargeurBaseDifferente = true;
    ReadRoundedValues(reader, {&pile.dProfLargeurBase}, 4);
    std::string line;
    if (reader.TextLine(line))
        pile.sFormuleLargeurBase = line;
}

// Count line first, then one row per layer: bottom depth, friction term, unit weight. The caller
// writes the keyword, so the block can stand in more than one section.
void WriteFrictionLayers(ProjectWriter& writer, const CSolsFn& layers)
{
    writer.Line("%d", layers.Count());
    for (int k = 0; k < layers.Count(); ++k) {
        const auto i = static_cast<std::size_t>(k);
        writer.Line("%f %f %f", layers.dProfBas[i], layers.dKTanDelta[i], layers.dGamma[i]);
    }
}

// Returns true only when the count line and all the announced rows were there. On a short list the
// rows that were read are kept and counted, so false does not mean that the layers are unchanged.
bool ReadFrictionLayers(ProjectReader& reader, CSolsFn& layers)
{
    std::string line;
    if (!reader.DataLine(line))
        return false;
    const int announced = reader.Count(line, 0, CSolsFn::kMaxLayers);
    // Carried over from row to row: a layer without a unit weight takes that of the layer above it
    // in the file.
    double bottom = 0.0, kTanDelta = 0.0, gamma = 0.0;
    int rows = 0;
    for (; rows < announced; ++rows) {
        if (!reader.DataLine(line))
            break;
        FieldScanner fields(line);
        fields.Double(bottom);
        fields.Double(kTanDelta);
        fields.Double(gamma);
        reader.Check(fields);
        if (rows < CSolsFn::kMaxLayers) {
            const auto k = static_cast<std::size_t>(rows);
            layers.dProfBas[k] = R4(bottom);
            layers.dKTanDelta[k] = R4(kTanDelta);
            layers.dGamma[k] = R4(gamma);
        }
    }
    // Set from the rows actually read, cut to the arrays. If the count line is missing, this is
    // not reached and the old number stays, so a caller that wants an empty list must clear it
    // first.
    layers.nNbCouches = std::min(rows, CSolsFn::kMaxLayers);
    if (rows == announced)
        return true;
    reader.RowsMissing(announced, rows);
    return false;
}

void ReadInclusionModulusSection(ProjectReader& reader)
{
    // The inclusion passes as a deep foundation, so the shared helper fills its fields, with
    // depths to three decimals.
    ReadYoungModulus(reader, reader.Project().InclusionRigide, 3);
}

void ReadInclusionBaseSection(ProjectReader& reader)
{
    ReadBaseWidth(reader, reader.Project().InclusionRigide);
}

void ReadInclusionFrictionSection(ProjectReader& reader)
{
    CProjet& project = reader.Project();
    CInclusionRigide& ir = project.InclusionRigide;
    // Presence of the section means the option is on; it stays on even if no layer can be read.
    ir.bImposerKTanDelta = true;
    // The layers go to the first layer list of the deep foundation, which the inclusion then copies.
    std::vector<CSolsFn>& lists = project.FondationProf.vSolsFrottementNegatif;
    // Leaves exactly one list: further ones are dropped, and an empty vector gains one, so that
    // index 0 exists.
    lists.resize(1);
    CSolsFn& layers = lists[0];
    // Without its count line the section leaves no layer.
    layers.nNbCouches = 0;
    // The result is not needed: after a short list the layers that were read are used.
    ReadFrictionLayers(reader, layers);
    // A copy of the whole vector, taken after the reading; a later change to one of the two does
    // not reach the other.
    ir.vSolsFrottementNegatif = lists;
}

// ----- Pile group ----------------------------------------------------------------------------

void ReadPileGroupSection(ProjectReader& reader)
{
    // One line for the cap, then one line per pile up to the end of the section, with no count
    // line. Fields were added to the pile line after versions 16, 19 and 21, and each branch for
    // an older file sets what its lines lack.
    CGroupePieux& group = reader.Project().GroupePieux;
    const int version = reader.Version();
    std::string line;
    if (reader.DataLine(line)) {
        FieldScanner fields(line);
        fields.Double(group.dProfondeurBase);
        fields.Double(group.dPoidsVolumiqueSemelle);
        fields.Int(group.nFormeSemelle);
        fields.Double(group.dBSemelle);
        fields.Double(group.dLSemelle);
        fields.Double(group.dHauteurSemelle);
        fields.Double(group.dAngleTalus);
        fields.Double(group.dDistanceTalus);
        fields.Bool(group.bTalus);
        fields.Bool(group.bSolCoherentZc);
        reader.Check(fields);
        for (double* v : {&group.dProfondeurBase, &group.dPoidsVolumiqueSemelle, &group.dBSemelle, &group.dLSemelle,
                          &group.dHauteurSemelle, &group.dAngleTalus, &group.dDistanceTalus})
            *v = R3(*v);
    }
    // Judges each row by its number; the rows it does not accept are still read, which brings the
    // reader to the end of the section.
    RowLimit limit(reader, project_limits::kPiles);
    CLignePieu row; // values kept from one pile line to the next when a line lacks them
    double x = 0.0, y = 0.0;
    int useBearing = 0;
    for (int rows = 0; reader.RowLine(line); ++rows) {
        FieldScanner fields(line);
        fields.Double(x);
        fields.Double(y);
        fields.Double(row.dAngleHorizontal);
        fields.Double(row.dAngle2);
        fields.Double(row.dLongueur);
        fields.Int(row.nTypeSection);
        fields.Double(row.dDiametre);
        fields.Double(row.dLargeur);
        fields.Double(row.dLongueurSection);
        fields.Double(row.dIw);
        fields.Double(row.dIv);
        fields.Double(row.dIt);
        fields.Double(row.dEyCourtTerme);
        // This field stands before the head and foot codes, so its test cannot be moved down to
        // the group with the same version limit.
        if (version > 16)
            fields.Double(row.dEyLongTerme);
        fields.Int(row.nLiaisonTete);
        fields.Int(row.nLiaisonPied);
        fields.Double(row.dValeur3);
        fields.Double(row.dSection3);
        fields.Double(row.dSection4);
        fields.Int(row.nTypeF62);
        if (version > 16) {
            fields.Bool(row.bForageASec);
            fields.Bool(row.bRealesage);
            fields.Bool(row.bRefoulement);
            fields.Double(row.dCoefReducPointe);
            fields.Double(row.dCoefReducFrottement);
        } else {
            // One modulus in the file means one for both durations. Reduction factors of 1 leave
            // the resistances as they are.
            row.dEyLongTerme = row.dEyCourtTerme;
            row.bForageASec = row.bRealesage = row.bRefoulement = false;
            row.dCoefReducPointe = row.dCoefReducFrottement = 1.0;
        }
        if (version > 19) {
            fields.Int(useBearing);
            fields.Double(row.dEncastrementPorteur);
            fields.Bool(row.bVibrofoncage);
        } else {
            // Files up to version 19 do not hold these fields. The embedment in the bearing layer
            // is not reset here and keeps the row's initial value.
            useBearing = 0;
            row.bVibrofoncage = false;
        }
        if (version > 21) {
            fields.Int(row.nTypeNF);
            fields.Int(row.nTypeMicropieu);
        } else {
            row.nTypeNF = row.nTypeMicropieu = 0;
        }
        reader.Check(fields);
        if (!limit.Fits(rows))
            continue;
        // Rounding is done on a copy, so the row used to fill gaps in the next line keeps the
        // values as they were read.
        CLignePieu pile = row;
        pile.position = CPointReel(R3(x), R3(y));
        pile.dAngleHorizontal = R3(row.dAngleHorizontal);
        pile.dAngle2 = R3(row.dAngle2);
        pile.dLongueur = R3(row.dLongueur);
        pile.dDiametre = R3(row.dDiametre);
        pile.dLargeur = R3(row.dLargeur);
        pile.dLongueurSection = R3(row.dLongueurSection);
        pile.dIw = R4(row.dIw);
        pile.dIv = R4(row.dIv);
        pile.dIt = R4(row.dIt);
        pile.dEyCourtTerme = R3(row.dEyCourtTerme);
        pile.dEyLongTerme = R3(row.dEyLongTerme);
        pile.dValeur3 = R3(row.dValeur3);
        pile.dSection3 = R3(row.dSection3);
        pile.dSection4 = R3(row.dSection4);
        pile.dCoefReducPointe = R3(row.dCoefReducPointe);
        pile.dCoefReducFrottement = R3(row.dCoefReducFrottement);
        // The flag is held as the integer that was read and not turned into a bool at this point.
        pile.dEncastrementPorteurFlag = useBearing;
        pile.dEncastrementPorteur = R3(row.dEncastrementPorteur);
        group.AddPile(pile);
    }
}

// ----- Writer --------------------------------------------------------------------------------

void WriteFoundationSections(ProjectWriter& writer, const CProjet& project)
{
    // Puts the sections out in a fixed order and always in the newest layout. A section that
    // stands for an option, such as the water table, is left out when the option is off, since its
    // reader takes the keyword as "on"; the others are written in any case.
    const CFondation& f = project.Fondation;
    const CDonneesGenerales& g = project.DonneesGenerales;
    const CConfigSortie& c = project.ConfigSortie;

    writer.Line("#FONDATION");
    writer.Line("%f %d %f %f %f %d %f", f.dHauteurEncastrement, f.nForme, f.dB, f.dL, f.dProfondeurBase,
                Flag(f.bChargesSaisies), f.dValeurComplementaire);

    writer.Line("#CHARGEFONDATION");
    // The load column is indexed directly below, so this count must not exceed its length. The
    // other columns may be shorter.
    const int cases = f.GetLoadCaseCount();
    writer.Line("%d %d", cases, f.nModeSaisieCharges);
    for (int i = 0; i < cases; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Supplies a fallback for a column that ends early: with two loads and one inclination,
        // the second case is written with an inclination of 0. A missing short-term entry counts
        // as true.
        const auto at = [k](const auto& column, auto fallback) { return k < column.size() ? column[k] : fallback; };
        writer.Line("%d %f %f %f %f %d %d %f", Flag(at(f.vbCourtTerme, true)), f.vCharge[k], at(f.vInclinaison, 0.0),
                    at(f.vExcentriciteB, 0.0), at(f.vExcentriciteL, 0.0), at(f.vEtatLimite, 0), at(f.vSituation, 0),
                    at(f.vPression, 0.0));
        // A case without a torsor still gets its line, because the reader expects two lines per
        // case.
        const CTorseur t = at(f.vTorseurs, CTorseur());
        writer.Line("%f %f %f %f %f %d", t.dFx, t.dFy, t.dFz, t.dMx, t.dMy, Flag(t.bMxEtMy));
    }

    writer.Line("#RADIER");
    writer.Line("%d %d %f %f %f %d %f %f %f %f", Flag(f.bRadier), Flag(f.bVarierModuleRadier), f.dModuleRadierMin,
                f.dModuleRadierMax, f.dPasModuleRadier, Flag(f.bVarierEpaisseurRadier), f.dEpaisseurRadierMin,
                f.dEpaisseurRadierMax, f.dPasEpaisseurRadier, f.dPoissonRadier);

    writer.Line("#CHCOLBAL");
    writer.Line("%f", project.ChargeColBal.dCharge);

    // Left out at 0, which is therefore the value a project must start from when it is read.
    if (f.dEncastrementCouchePorteuse != 0.0) {
        writer.Line("#ENCFORMPORT");
        writer.Line("%f", f.dEncastrementCouchePorteuse);
    }
    if (g.bNappe) {
        writer.Line("#NAPPE");
        writer.Line("%f", g.dProfNappe);
    }
    // The flag is also written inside the line, where it is always 1; the reader of version 27 and
    // later takes it from there.
    if (f.bTalus) {
        writer.Line("#TALUS");
        writer.Line("%f %f %d %d %d", f.dAngleTalus, f.dDistanceTalus, Flag(f.bReductionTalus), Flag(f.bTalus),
                    f.nOptionTalus);
    }
    if (g.bImposerDe) {
        writer.Line("#DEFORCE");
        writer.Line("%f", g.dDeImpose);
    }
    if (g.bLimiterProfMoyennes) {
        writer.Line("#PROFLIMITE");
        writer.Line("%f", g.dProfLimiteMoyennes);
    }

    writer.Line("#TRADSEMELLE");
    writer.Line("%f %f", g.dCohesionSousFondation, g.dPhiSousFondation);
    writer.Line("#OEDEOSEMELLE");
    writer.Line("%f %f", g.dModuleSousFondation, g.dPoissonSousFondation);
    writer.Line("#MODECALCEC7PROF");
    writer.Line("%d %f", g.nModelisation, g.dSurfaceInvestigations);
    writer.Line("#SOL");
    writer.Line("%f %d %f %d %f %d %f", g.dGammaApresTravaux, g.nTypeSol, g.dProfCalculDe, g.nTypeSolNF,
                g.dGammaAvantTravaux, Flag(g.bModuleRechargement), g.dRapportRechargement);
    writer.Line("#SISMIQUE");
    writer.Line("%d %f %f %f %f %f %f %f %f %f %f %d", Flag(g.bSolFrottantSismique), g.dCuSismique, g.dPhiSismique,
                g.dGravite, g.dAgr, g.dGammaI, g.dRSismique, g.dSt, g.dSSol, g.dRapportAvAh, g.dDeltaSolStructure,
                g.nTypeSolSismique);

    writer.Line("#COEFFSECUPARTIEL");
    {
        // Collected through the table first, so the order on the line comes from the table and not
        // from the argument list.
        double v[17];
        std::size_t k = 0;
        for (const PartialFactor& factor : kPartialFactors)
            v[k++] = (c.*factor.get)();
        // One "%d" for the flag and seventeen "%lf", which printf treats like "%f". Format, array
        // and table have to agree in number.
        writer.Line("%d %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf",
                    Flag(c.bImposePartialFactors), v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10],
                    v[11], v[12], v[13], v[14], v[15], v[16]);
    }
    writer.Line("#PIEULIMITERS");
    writer.Line("%d %lf %lf %lf %d", Flag(g.bLimiterFrottementTraction), g.dCohesionCoucheSup, g.dPhiCoucheSup,
                g.dGammaDejaugeCoucheSup, Flag(g.bSolCoherent));

    const CSolColonneBalastee& s = project.SolColonneBalastee;
    writer.Line("#SOLCOLBAL");
    // The order follows the file, not the member numbers; the reader names the members in the same
    // sequence.
    writer.Line("%f %f %f %f %f %f %f %f", s.dValeurSol7, s.dValeurSol1, s.dValeurSol8, s.dValeurSol3, s.dValeurSol5,
                s.dValeurSol6, s.dValeurSol2, s.dValeurSol4);
    writer.Line("%f %f %f %f %f", s.dValeurSol10, s.dValeurSol12, s.dValeurSol13, s.dValeurSol9, s.dValeurSol11);

    writer.Line("#ESSAIS");
    writer.Line("%d", c.g_testKind);

    writer.Line("#CONFSORTIES");
    writer.Line("%d %d %d %d %d %d", Flag(c.bSeriesParam2), Flag(c.bSeriesEachSounding), c.g_calcKind, c.nSeriesCurve,
                c.nMaxIterations, c.nLoadCaseShown);
    writer.Line("%f %f %f %f %f %f", c.dSeriesMax1, c.dSeriesMax2, c.dSeriesMin1, c.dSeriesMin2, c.dSeriesStep2,
                c.dSeriesTableStep);
    writer.Text(c.sSeriesParam1);
    writer.Text(c.sSeriesParam2);
    // The same standard is written again under its own keyword below.
    writer.Line("%d", c.g_standard);

    writer.Line("#SFSERIE");
    writer.Line("%d", c.nSettlementMethod);
    writer.Line("#QUSERIE");
    writer.Line("%d", c.g_standard);

    const CRemblai& r = project.Remblai;
    writer.Line("#REMBLAI");
    writer.Line("%d %d %d %d", c.g_foundationKind, Flag(r.bInfini), Flag(r.bRisberme), Flag(r.bSymetrique));
    writer.Line("%f %f %f %f %f %f %f %f", r.dLargeurCrete, r.dLongueurCrete, r.dHauteur, r.dPoidsVolumique,
                r.dProfondeurBase, r.dEpaisseurPurge, r.dPoidsVolumiquePurge, r.dEpaisseurCompressible);
    {
        // Eight slopes, each as type and value. The line is spelled out entry by entry, so a
        // change in the number of slopes has to be made here too.
        const CPente* p = r.pentes;
        writer.Line("%d %f %d %f %d %f %d %f %d %f %d %f %d %f %d %f", p[0].nType, p[0].dValeur, p[1].nType,
                    p[1].dValeur, p[2].nType, p[2].dValeur, p[3].nType, p[3].dValeur, p[4].nType, p[4].dValeur,
                    p[5].nType, p[5].dValeur, p[6].nType, p[6].dValeur, p[7].nType, p[7].dValeur);
    }
    writer.Line("%f %f %f %f %f %f", r.dHauteurRisberme[0], r.dHauteurRisberme[1], r.dLargeurRisberme[0],
                r.dLargeurRisberme[1], r.dLargeurRisberme[2], r.dLargeurRisberme[3]);
    writer.Line("%d %f %d %f", Flag(r.bSurcharge), r.dSurcharge, Flag(r.bPrechargement), r.dHauteurPrechargement);

    const CColonneBallastees& col = project.ColonneBallastees;
    writer.Line("#COLBAL");
    writer.Line("%f %f %f %f %f %f %f %f %f %d %f", col.dAngleFrottement, col.dProfondeurTF, col.dProfondeurSubstratum,
                col.dCoefPoisson, col.dDiametre, col.dEncastrementFondation, col.dLongueur, col.dPoidsVolumique,
                col.dModuleOedometrique, col.nTypeImplantation, col.dTailleMaille);
    writer.Line("%d %f %f %f %f %d %d %d", Flag(col.bDiametreConstant), col.dPlEtoile, col.dCoefRheologique,
                col.dLargeurFondation, col.dLongueurFondation, col.nNbColonnes, Flag(col.bSousSemelle), col.nTypeSol);

    const CInclusionRigide& ir = project.InclusionRigide;
    writer.Line("#INCLURIG");
    // The third value is the width that HeadWidth returns; the reader stores it as dB.
    writer.Line("%f %f %f %f %d %d %d %f %d %d %f %d %d %d", ir.dProfBase, ir.dEncastrementPorteur, HeadWidth(ir),
                ir.dLongueur, Flag(ir.bForageASec), Flag(ir.bRealesage), Flag(ir.bRefoulement), ir.dL,
                Flag(ir.bSectionCirculaire), Flag(ir.bTypeVariable), ir.dHauteurFrottementNeglige,
                Flag(ir.bResistancePointe), Flag(ir.bEncastrementPorteur), Flag(ir.bVibrofoncage));
    writer.Text(ir.sFormuleAire);
    writer.Text(ir.sFormulePerimetre);
    writer.Line("%d %d", ir.nTypeNF, ir.nTypeMicropieu);
    // Twenty fields in the order of the reader's calls, integers and reals mixed: an argument
    // moved without its format letter would be printed with the wrong type.
    writer.Line("%lf %lf %lf %d %d %lf %lf %lf %lf %lf %lf %d %lf %d %lf %lf %lf %d %lf %lf", ir.dMailleX, ir.dMailleY,
                ir.dChargeRepartie, ir.nModele, ir.nTypeSolMatelas, ir.dEpaisseurMatelas, ir.dGammaMatelas,
                ir.dPlMatelas, ir.dEmMatelas, ir.dAlphaMatelas, ir.dPoissonMatelas, Flag(ir.bAjusterFrottementMatelas),
                ir.dValeurMatelas, Flag(ir.bImposerKTanDelta), ir.dTauxRecouvrement, ir.dCohesionMatelas,
                ir.dPhiMatelas, Flag(ir.bOptionMatelas), ir.dLargeurSemelleX, ir.dLongueurSemelleY);

    // This helper and the base width one write their keyword themselves, as they may write nothing
    // at all. The modulus is always written, so its keyword stands here.
    WritePileTypeIntervals(writer, ir, "#TYPEIRVAR");
    writer.Line("#MODYOUNGIR");
    WriteYoungModulus(writer, ir);
    WriteBaseWidth(writer, ir, "#DISCBIR");
    if (ir.bImposerKTanDelta) {
        writer.Line("#IRKTANDELTA");
        // Taken from the deep foundation's first list and not from the inclusion's copy, the same
        // list that the reader fills. Without a list a default one is written, so that the count
        // line is there.
        const std::vector<CSolsFn>& lists = project.FondationProf.vSolsFrottementNegatif;
        WriteFrictionLayers(writer, lists.empty() ? CSolsFn() : lists.front());
    }

    const CGroupePieux& group = project.GroupePieux;
    writer.Line("#GROUPEPIEUX");
    writer.Line("%f %f %d %f %f %f %f %f %d %d", group.dProfondeurBase, group.dPoidsVolumiqueSemelle,
                group.nFormeSemelle, group.dBSemelle, group.dLSemelle, group.dHauteurSemelle, group.dAngleTalus,
                group.dDistanceTalus, Flag(group.bTalus), Flag(group.bSolCoherentZc));
    // The smallest of the stated number and the two lengths, so every index below is valid: 5
    // piles stated with 4 pile records and 5 positions give 4 lines. A negative number is raised
    // to 0 before the cast, which would turn it into a huge one.
    const std::size_t piles = std::min({static_cast<std::size_t>(std::max(group.nNbPieux, 0)), group.vPieux.size(),
                                        group.vPositions.size()});
    for (std::size_t k = 0; k < piles; ++k) {
        const CFondationProf& p = group.vPieux[k];
        // Per-pile columns may be shorter than the pile list; a missing horizontal angle is
        // written as 90, the other values as 0.
        const auto at = [k](const std::vector<double>& column, double fallback) {
            return k < column.size() ? column[k] : fallback;
        };
        // Written twice, because the line has one field for the diameter and one for the width,
        // and the reader fills both.
        const double width = HeadWidth(p);
        // Thirty fields, the full line of the newest version. The reader asks for them in this
        // order, with its version tests in between, so a new field belongs at the end.
        writer.Line("%f %f %f %f %f %d %f %f %f %.10f %.10f %.10f %f %f %d %d %f %f %f %d %d %d %d %f %f %d %f %d %d %d",
                    group.vPositions[k].dX, group.vPositions[k].dY, at(group.vAngleHorizontal, 90.0),
                    at(group.vAngle2, 0.0), p.dLongueur, p.nTypeSection, width, width, p.dL, p.dIw, p.dIv, p.dIt,
                    p.dEyCourtTerme, p.dEyLongTerme, p.nLiaisonTete, p.nLiaisonPied, at(group.vValeurPieu3, 0.0),
                    p.dSection3, p.dSection4, p.nTypeF62, Flag(p.bForageASec), Flag(p.bRealesage), Flag(p.bRefoulement),
                    p.dCoefReducPointe, p.dCoefReducFrottement, Flag(p.bEncastrementPorteur), p.dEncastrementPorteur,
                    Flag(p.bVibrofoncage), p.nTypeNF, p.nTypeMicropieu);
    }
}
