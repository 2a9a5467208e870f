/*
 * Builds the file bytes and the filled project that document tests work with, and compares two
 * projects member by member. FullProject starts from the reset records and sends one project
 * through the Fill functions, whose order matters because later ones index or copy lists made by
 * earlier ones. ExpectSameProject walks both projects and hands soundings, imposed values, layers,
 * torsors and deep foundations to its own helpers. The text helpers encode a text, decode UTF-16
 * bytes again, or vary the line ends of a text and what surrounds its lines.
 */
#include "tarvane/document/tests/ProjectFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/core/TextEncoding.h"
#include "platform/core/TextFile.h"
#include "tarvane/document/ProjectReset.h"

namespace fixtures {

// Uses the program's own reset and not just the constructor, so a test that reads few sections can
// compare all the others with this project.
CProjet ResetProject()
{
    CProjet project;
    ResetProjectRecords(project);
    return project;
}

std::string Utf16File(std::string_view text)
{
    return platform::EncodeText(text, platform::TextEncoding::Utf16Le);
}

std::string EightBitFile(std::string_view text)
{
    return platform::EncodeText(text, platform::TextEncoding::Windows1252);
}

// Joins the bytes in pairs, low byte first: 0x23 0x00 becomes U+0023, the "#". It suits UTF-16
// little-endian bytes only; 8-bit text would have unrelated letters joined in pairs. An odd last
// byte is dropped by the division.
std::string TextOf(const std::string& bytes)
{
    std::u16string units(bytes.size() / 2, u'\0');
    // The casts to unsigned char matter where char is signed: a byte such as 0xE9 would otherwise
    // become negative, and its sign bits would fill the upper half of the unit.
    for (std::size_t k = 0; k < units.size(); ++k)
        units[k] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * k]) |
                                         (static_cast<unsigned char>(bytes[2 * k + 1]) << 8));
    return platform::Utf16ToUtf8(units);
}

// Expects a text with plain LF line ends and returns ten rewritings of it. They differ in line
// ends, trailing blanks, empty lines or the 0x1a mark, while the words and their order stay the
// same. Each one carries a description that a test can print when it fails.
std::vector<TextVariant> SoundVariants(const std::string& text)
{
    // Goes from left to right and never looks again at what it has inserted, so replacing LF by CR
    // LF ends although the new text holds an LF as well. The searched text must not be empty: p
    // would stop moving and the loop would not end.
    const auto replaced = [&text](const std::string& from, const std::string& to) {
        std::string out;
        for (std::size_t p = 0, q; p < text.size(); p = q + from.size()) {
            // With no further match, find returns npos, the largest size value; min turns it into
            // the end of the text, so the remaining tail is copied, nothing is added after it and
            // the loop stops.
            q = std::min(text.find(from, p), text.size());
            out += text.substr(p, q - p);
            if (q < text.size())
                out += to;
        }
        return out;
    };
    // Takes off one final LF at most, so a text ending in two keeps one. The test for an empty
    // text comes first because back() needs at least one character.
    const std::string unended = !text.empty() && text.back() == '\n' ? text.substr(0, text.size() - 1) : text;
    // A hexadecimal escape swallows every hex digit after it, so a text that continues after \x1a
    // must not go on with a digit or a letter from a to f. The last variant searches for an LF
    // before "#", so a keyword on the very first line would get no empty line.
    return {
        {"CR LF line ends", replaced("\n", "\r\n")},
        {"CR CR LF line ends (converted twice)", replaced("\n", "\r\r\n")},
        {"no final line feed", unended},
        {"the last line ended by blanks, no line feed", unended + "   "},
        {"empty and blank lines after the last line", text + "\n \t\n\n"},
        {"the end-of-file mark of old editors after the last line", text + "\x1a"},
        {"a last line of blanks, a tab and the end-of-file mark", text + " \t\x1a\n"},
        {"the end-of-file mark ending the last line, no line feed", unended + "\x1a"},
        {"the end-of-file mark ending the last line, before its line feed", unended + "\x1a\r\n"},
        {"an empty line before every keyword", replaced("\n#", "\n\n#")},
    };
}

// Binary mode keeps CR, LF and 0x1a as they are on disk; text mode on Windows would change them. A
// file that cannot be opened gives an empty string and no error, so a caller that needs content
// must check for it.
std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

namespace {

// Takes each point as depth, three values and a flag. An array of doubles cannot hold a bool, so
// the flag travels as 0 or 1 and is turned back here.
void Points3(CValPressio& s, std::initializer_list<std::array<double, 5>> points)
{
    for (const auto& p : points)
        s.AddPoint3Flag(p[0], p[1], p[2], p[3], p[4] != 0.0);
}

// Fills the soundings together with the lists that run alongside them, so it has to come before
// FillPile, which writes into the layer lists sized here. The number of points given to each
// sounding is also the length FillProbabilistic uses for its lists, so a point added here needs a
// value added there.
void FillSoundings(CProjet& p)
{
    CDonneesGenerales& g = p.DonneesGenerales;
    CValPressio& pressio = g.GetSoundings(kSoundingPressioFooting)[0];
    pressio.bValeurUniforme = true;
    pressio.dValeurUniforme = 2.0;
    Points3(pressio, {{1.0, 0.5, 5.2, 3, 0}, {2.5, 1.25, 12.5, 3, 1}, {4.0, 2.1, 21.0, 4, 0}});
    CValPressio& penetro = g.GetSoundings(kSoundingPenetroFooting)[0];
    penetro.bValeurUniforme = false;
    Points3(penetro, {{0.5, 4.5, 2, 5.5, 0}, {1.5, 7.25, 2, 6.0, 0}});
    Points3(g.GetSoundings(kSoundingDynamicPenetro)[0], {{0.2, 3.1, 0, 0, 0}, {0.4, 4.75, 0, 0, 1}});
    Points3(g.GetSoundings(kSoundingSpt)[0], {{1.5, 12, 0, 0, 0}, {3.0, 18, 0, 0, 0}});
    CValPressio& cphi = g.GetSoundings(kSoundingCPhiFooting)[0];
    cphi.dValeurUniforme = 0.25;
    cphi.dSecondeValeur = 0.75;
    Points3(cphi, {{2.0, 15, 28, 1, 0}, {5.0, 5, 32, 2, 0}, {7.0, 0, 35, 3, 0}});

    std::vector<CValPressio>& deep = g.GetSoundings(kSoundingPressioDeep);
    deep.resize(3);
    // An element already in the vector survives the resize with its name, unlike the default-made
    // ones added after it. ExpectSameSounding compares names, so the name is set explicitly.
    deep[0].sNom = "";
    Points3(deep[0], {{1.0, 0.8, 8.5, 2, 0}, {2.0, 1.1, 11.0, 2, 1}, {3.5, 1.9, 20.5, 5, 0}});
    // Sounding 1 is skipped and stays without points. An empty sounding between two filled ones
    // shows up a reader or writer that drops it and moves the third into its place.
    Points3(deep[2], {{1.0, 0.6, 6.0, 1, 0}, {4.0, 2.2, 25.0, 6, 0}});
    // The imposed values and the negative-friction layers are indexed by deep sounding, so both
    // lists get the same size, 3, as the soundings above. The penetrometer lists further down are
    // paired in the same way, with 2.
    p.imposedPressioProf.resize(3);
    // The first interval imposes only its first value, the second only the other, and the one on
    // sounding 2 imposes both. Swapping the two pairs of value and flag would therefore change the
    // result.
    p.imposedPressioProf[0].AddInterval(0.0, 1.5, 25.0, 1, 0.0, 0);
    p.imposedPressioProf[0].AddInterval(2.0, 3.0, 0.0, 0, 1.2, 1);
    p.imposedPressioProf[2].AddInterval(1.0, 2.0, 40.0, 1, 1.1, 1);
    p.FondationProf.vSolsFrottementNegatif.resize(3);

    std::vector<CValPressio>& deepPenetro = g.GetSoundings(kSoundingPenetroDeep);
    deepPenetro.resize(2);
    Points3(deepPenetro[0], {{0.5, 3.5, 1, 1.0, 1}, {1.5, 6.25, 1, 1.0, 0}});
    Points3(deepPenetro[1], {{0.5, 2.5, 2, 1.0, 0}, {1.0, 3.5, 2, 1.0, 0}, {2.0, 9.75, 3, 1.0, 1}});
    p.imposedPenetroProf.resize(2);
    p.imposedPenetroProf[1].AddInterval(0.5, 1.0, 12.5, 1, 0.0, 0);

    CValPressio& columns = g.GetSoundings(kSoundingPressioColumns)[0];
    columns.bValeurUniforme = false;
    // The adders differ in how many values follow the depth: six here, three in Points3, four in
    // AddPoint4Flag and five in AddPoint5Flag. A point given through the wrong one would leave its
    // values in the wrong columns or leave some unset.
    columns.AddPoint(1.0, 0.3, 3.5, 0.5, 18.0, 0.8, 1.0, false);
    columns.AddPoint(2.0, 0.4, 4.5, 0.5, 18.5, 0.85, 1.0, true);
    columns.AddPoint(3.0, 0.9, 9.5, 0.33, 19.0, 0.0, 1.2, false);
    CValPressio& inclusion = g.GetSoundings(kSoundingPressioInclusion)[0];
    inclusion.AddPoint(1.0, 0.35, 3.0, 0.5, 17.5, 0.33, 1.0, false);
    inclusion.AddPoint(6.0, 1.8, 18.0, 0.67, 20.0, 0.3, 1.0, true);
    CValPressio& cphiDeep = g.GetSoundings(kSoundingCPhiDeep)[0];
    cphiDeep.AddPoint4Flag(1.0, 10.0, 25.0, 1.0, 18.0, false);
    cphiDeep.AddPoint4Flag(3.0, 0.0, 33.0, 2.0, 20.5, true);
    CValPressio& group = g.GetSoundings(kSoundingPressioPileGroup)[0];
    group.bValeurUniforme = false;
    group.AddPoint5Flag(1.0, 0.7, 7.0, 2, 0.5, 18.0, false);
    group.AddPoint5Flag(2.5, 1.3, 14.5, 2, 0.5, 19.0, false);
    group.AddPoint5Flag(5.0, 2.4, 30.0, 5, 0.67, 20.0, true);

    p.imposedIR[0].AddInterval(0.0, 2.0, 15.0, 1, 0.0, 0);
    p.imposedGroupe[0].AddInterval(0.0, 1.0, 20.0, 1, 0.0, 0);
    p.imposedGroupe[0].AddInterval(3.0, 4.5, 0.0, 0, 1.5, 1);

    CValOedo& oedo = p.soundingsOedo[0];
    oedo.bNappe = true;
    oedo.dProfNappe = 1.25;
    oedo.bSubstratumDrainant = true;
    // The two layers have opposite booleans throughout, so a flag read from the wrong column is
    // seen in at least one of them. The tiny values matter too: 1e-09 written with six decimals
    // would come back as 0.
    oedo.AddLayer("Argile molle", 3.5, false, 17.5, 0.025, 0.35, 1.2, 2.5e-07, 5e-07, 0.004, true, 1e-09, true, 45.5,
                  1.75, 1);
    oedo.AddLayer("Sable fin", 2.0, true, 19.0, 0.01, 0.1, 0.7, 1e-05, 2e-05, 0.001, false, 1e-05, false, 0.0, 0.0, 0);
}

void FillFooting(CProjet& p)
{
    CFondation& f = p.Fondation;
    f.dHauteurEncastrement = 1.2;
    f.nForme = 1;
    f.dB = 2.5;
    f.dL = 4.0;
    f.dProfondeurBase = 1.5;
    f.dEncastrementCouchePorteuse = 0.8;
    f.bChargesSaisies = true;
    f.dValeurComplementaire = 0.0523;
    f.nModeSaisieCharges = 0;
    // A load case is spread over nine parallel vectors, from vCharge to vPression, with vTorseurs
    // among them. Entry k of each belongs to case k, so a third case needs a third entry in all
    // nine.
    f.vCharge = {850.0, 1200.5};
    f.vEtatLimite = {0, 1};
    f.vSituation = {0, 3};
    f.vInclinaison = {0.0, 5.5};
    f.vExcentriciteB = {0.1, 0.0};
    f.vExcentriciteL = {0.0, 0.25};
    f.vbCourtTerme = {true, false};
    // The third component of each torsor repeats the entry of vCharge for the same case, 850 and
    // 1200.5. Change the two together to keep the case consistent.
    f.vTorseurs = {CTorseur(10.5, 0, 850, 0, 42.5, 0, false), CTorseur(25, 12.25, 1200.5, 30, 60.75, 0, true)};
    f.vPression = {0.0, 150.0};
    f.bRadier = true;
    f.bVarierModuleRadier = true;
    f.dModuleRadierMin = 15000.0;
    f.dModuleRadierMax = 30000.0;
    f.dPasModuleRadier = 500.0;
    f.bVarierEpaisseurRadier = true;
    f.dEpaisseurRadierMin = 0.3;
    f.dEpaisseurRadierMax = 0.8;
    f.dPasEpaisseurRadier = 0.1;
    f.dPoissonRadier = 0.25;
    f.bTalus = true;
    f.dAngleTalus = 15.0;
    f.dDistanceTalus = 2.5;
    f.bReductionTalus = true;
    f.nOptionTalus = 1;
}

void FillGeneralData(CProjet& p)
{
    CDonneesGenerales& g = p.DonneesGenerales;
    g.modeCote.SetElevationMode(true, 0);
    g.modeCote.SetReference(152.35);
    g.bNappe = true;
    g.dProfNappe = 2.75;
    g.nTypeSol = 2;
    g.nTypeSolNF = 1;
    g.dProfCalculDe = 0.5;
    g.dSurfaceInvestigations = 1250.0;
    g.nModelisation = 0;
    // FillPile sets this member again later, so in FullProject its value wins. Both are 0.09 now;
    // changing only this one has no effect there.
    g.dQsCraies = 0.09;
    g.bCoucheMolle = true;
    g.dProfHautCoucheMolle = 3.0;
    g.dProfBasCoucheMolle = 4.5;
    g.bImposerDe = true;
    g.dDeImpose = 1.1;
    g.bLimiterProfMoyennes = true;
    g.dProfLimiteMoyennes = 12.5;
    g.dCohesionSousFondation = 12.5;
    g.dPhiSousFondation = 28.0;
    g.dModuleSousFondation = 15.5;
    g.dPoissonSousFondation = 0.333;
    g.bSolFrottantSismique = false;
    g.dCuSismique = 35.0;
    g.dPhiSismique = 30.0;
    g.dGravite = 9.81;
    g.dAgr = 1.6;
    g.dGammaI = 1.2;
    g.dRSismique = 1.5;
    g.dSt = 1.2;
    g.dSSol = 1.35;
    g.dRapportAvAh = 0.9;
    g.dDeltaSolStructure = 20.0;
    g.nTypeSolSismique = 3;
    g.bLimiterFrottementTraction = true;
    g.dCohesionCoucheSup = 10.0;
    g.dPhiCoucheSup = 25.0;
    g.dGammaDejaugeCoucheSup = 9.5;
    g.bSolCoherent = false;
    g.bModuleRechargement = true;
    g.dRapportRechargement = 4.5;
    g.dGammaApresTravaux = 19.5;
    g.dGammaAvantTravaux = 18.0;
}

void FillConfiguration(CProjet& p)
{
    CConfigSortie& c = p.ConfigSortie;
    c.bImposePartialFactors = true;
    // Partial factors are kept to three decimals on reading, so the values here have no more than
    // three: 1.125 comes back equal, while 1.1254 would come back as 1.125 and fail an exact
    // comparison.
    c.SetGammaRd1Compression(2.1);
    c.SetGammaRd2Compression(1.15);
    c.SetGammaRd1Traction(2.3);
    c.SetGammaRd2Traction(1.12);
    c.SetGammaBDurable(1.125);
    c.SetGammaBAccidental(1.05);
    c.SetGammaBSeismic(1.0);
    c.SetGammaSDurable(1.1);
    c.SetGammaSAccidental(1.0);
    c.SetGammaSSeismic(1.05);
    c.SetGammaStDurable(1.2);
    c.SetGammaStAccidental(1.1);
    c.SetGammaStSeismic(1.15);
    c.SetGammaCrCharacteristic(0.95);
    c.SetGammaCrQuasiPermanent(1.2);
    c.SetGammaCrtCharacteristic(1.25);
    c.SetGammaCrtQuasiPermanent(1.6);
    c.g_testKind = 0;
    c.g_calcKind = 1;
    c.g_standard = 10;
    c.g_foundationKind = 5;
    c.bSeriesParam2 = true;
    c.bSeriesEachSounding = true;
    c.nSeriesCurve = 2;
    c.nMaxIterations = 45;
    c.nLoadCaseShown = 1;
    c.dSeriesMax1 = 3.5;
    c.dSeriesMax2 = 2.0;
    c.dSeriesMin1 = 1.0;
    c.dSeriesMin2 = 0.5;
    c.dSeriesStep2 = 0.25;
    c.dSeriesTableStep = 0.5;
    c.sSeriesParam1 = "Largeur de la fondation";
    c.sSeriesParam2 = "Encastrement";
    c.nSettlementMethod = 4;
    c.nRefStressMethod = 1;
    // These flags and the one set through the next call are compared by way of
    // CConfigSortie::MethodFlagKeys, not by name in ExpectSameProject.
    c.bCpSemPressioFasc62 = false;
    c.bCpSemPressioDTU = false;
    c.bTassSemPenetroDynAlpan = false;
    c.bCpPieuPressioDTU = false;
    c.bTassPressioRadFHWA = false;
    // The check is chosen by its key as text, so the compiler does not notice a misspelt name as
    // it would for the members above.
    c.ApplySeismicCheckKey("bCpSemPressioSeismeCNJOG");
    c.vResultPoints = {CPointReel(0.0, 0.0), CPointReel(5.5, -1.25)};
    // Values and their units or kinds are paired by position: 30.0 goes with unit 2 and 1.5 with
    // unit 4, and in the same way the target 90.0 goes with kind 1 and 2.5 with kind 0. Add to
    // both lists of a pair.
    c.vResultTimes = {30.0, 1.5};
    c.vResultTimeUnits = {2, 4};
    c.vConsolidationTargets = {90.0, 2.5};
    c.vConsolidationTargetKinds = {1, 0};
    c.dIntegrationDepth = 15.5;
    c.nOedometricLayers = 30;
    c.nSettlementLayers = 120;
    c.nEmbankmentCorrection = 1;
    c.dSecondaryStart = 98.5;
    c.nSecondaryStartUnit = 0;
    c.dTimeStep = 0.25;
    c.nTimeStepUnit = 3;
    c.nIsoGridX = 60;
    c.nIsoGridY = 40;
    c.nIsoSteps = 31;
    c.vIsoColours = {0x00ff0000u, 0x0000ff00u, 0x0000ffffu, 0x000000ffu};
    // One position for each of the four colours, in rising order from 0 to 30, which stays below
    // the 31 steps set above.
    c.vIsoPositions = {0, 10, 20, 30};
}

void FillEmbankmentAndColumns(CProjet& p)
{
    CRemblai& r = p.Remblai;
    r.bInfini = false;
    r.bRisberme = true;
    r.bSymetrique = false;
    r.dLargeurCrete = 12.0;
    r.dLongueurCrete = 80.0;
    r.dHauteur = 6.5;
    r.dPoidsVolumique = 20.0;
    r.dProfondeurBase = 0.5;
    r.dEpaisseurPurge = 1.2;
    r.dPoidsVolumiquePurge = 21.0;
    r.dEpaisseurCompressible = 8.0;
    // Gives each of the eight slopes its own value and runs through the types 0 to 4 before
    // starting again: slope 6 gets 39.5 and type 1. Two slopes may share a type but never a value,
    // so an exchange of two slopes shows.
    for (int k = 0; k < 8; ++k)
        r.pentes[k] = CPente{33.5 + k, k % 5};
    r.dHauteurRisberme[0] = 2.0;
    r.dHauteurRisberme[1] = 2.5;
    r.dLargeurRisberme[0] = 3.0;
    r.dLargeurRisberme[1] = 3.5;
    r.dLargeurRisberme[2] = 4.0;
    r.dLargeurRisberme[3] = 4.5;
    r.bSurcharge = true;
    r.dSurcharge = 10.0;
    r.bPrechargement = true;
    r.dHauteurPrechargement = 1.5;

    CColonneBallastees& col = p.ColonneBallastees;
    col.dAngleFrottement = 40.0;
    col.dProfondeurTF = 0.5;
    col.dProfondeurSubstratum = 9.0;
    // Five decimals on purpose of the comparison: a reader that rounded this field to four would
    // return 0.3333 and the exact check would fail.
    col.dCoefPoisson = 0.33333;
    col.dDiametre = 0.8;
    col.dEncastrementFondation = 0.6;
    col.dLongueur = 7.5;
    col.dPoidsVolumique = 21.5;
    col.dModuleOedometrique = 95.0;
    col.nTypeImplantation = 2;
    col.dTailleMaille = 2.2;
    col.bDiametreConstant = false;
    col.dPlEtoile = 1.5;
    col.dCoefRheologique = 0.33;
    col.dLargeurFondation = 2.0;
    col.dLongueurFondation = 3.0;
    col.nNbColonnes = 6;
    col.bSousSemelle = true;
    col.nTypeSol = 2;
    p.ChargeColBal.dCharge = 150.5;
    CSolColonneBalastee& s = p.SolColonneBalastee;
    // The table of pointers lets a loop fill thirteen separately named members. Member n gets 1.25
    // x n, so dValeurSol5 holds 6.25 and no two are equal. The loop bound is a literal and must
    // match the length of the table.
    double* values[] = {&s.dValeurSol1, &s.dValeurSol2, &s.dValeurSol3, &s.dValeurSol4, &s.dValeurSol5,
                        &s.dValeurSol6, &s.dValeurSol7, &s.dValeurSol8, &s.dValeurSol9, &s.dValeurSol10,
                        &s.dValeurSol11, &s.dValeurSol12, &s.dValeurSol13};
    for (int k = 0; k < 13; ++k)
        *values[k] = 1.25 * (k + 1);
}

// Fills the deep foundation, including its own load cases, soil displacement cases, bearing
// intervals and negative-friction layers. It expects FillSoundings to have run, since
// vSolsFrottementNegatif is indexed here without being sized.
void FillPile(CProjet& p)
{
    CFondationProf& f = p.FondationProf;
    f.dProfBase = 14.5;
    f.dLongueur = 12.0;
    f.dB = 0.62;
    f.dCoefReducPointe = 0.9;
    f.dCoefReducFrottement = 0.85;
    f.dEncastrementPorteur = 2.5;
    f.bForageASec = true;
    f.bRealesage = true;
    f.bRefoulement = false;
    f.nTypeF62 = 7;
    f.nMethodeKcAlpha = 2;
    f.dHe = 1.75;
    f.dL = 2.4;
    f.bSectionCirculaire = false;
    f.bTypeVariable = true;
    f.dHauteurFrottementNeglige = 1.5;
    f.bResistancePointe = true;
    f.bEncastrementPorteur = false;
    f.bVibrofoncage = true;
    // The formulas are kept and compared as text; nothing in these fixtures evaluates them, so
    // "L*B" and "B*L" would count as different.
    f.sFormuleAire = "L*B";
    f.sFormulePerimetre = "2*(L+B)";
    f.nTypeDTU = 5;
    f.bExecutionSoignee = true;
    f.bResserrementBattu = true;
    f.nTypeNF = 16;
    f.nTypeMicropieu = 3;
    f.bVerifierBeton = true;
    f.dFc28 = 30.0;
    f.nGroupeBetonF62 = 1;
    f.nGroupeBetonDTU = 2;
    f.bControleRenforce = true;
    f.nGroupeBetonNF = 3;
    f.bTubeBetonneASec = true;
    f.bBetonStructural = false;
    f.nLiaisonTete = 1;
    f.nLiaisonPied = 2;
    // The inertias have nine or ten significant digits, so a notation limited to six would lose
    // the end of 636172.512 and break equality. dIt is exactly twice dIw.
    f.dIw = 636172.512;
    f.dIv = 1526814.03;
    f.dSection3 = 1.25;
    f.dSection4 = 0.2;
    f.dIt = 1272345.024;
    f.dEyCourtTerme = 32000.0;
    f.dEyLongTerme = 11000.0;
    f.bSolCoherentZc = true;
    f.bTalus = true;
    f.dDistanceTalus = 3.5;
    f.dAngleTalus = 26.57;
    f.AddLoadCase(CTorseur(50.5, -20.0, 1500.0, 12.5, -45.25, 3.5), 3, 0, 2.0, false);
    f.AddLoadCase(CTorseur(10.0, 0.0, 900.0, 0.0, 0.0, 0.0), 0, 1, 1.125, true);
    CCasDeplacementSol c;
    c.sNom = "Remblai voisin";
    c.dEpaisseurCompressible = 6.5;
    c.dCohesion = 25.0;
    c.dHauteurRemblai = 4.0;
    c.dPoidsVolumiqueRemblai = 20.0;
    c.dPositionPieu = -3.5;
    c.dTassementInitial = 1.5;
    c.dTassementFinal = 12.0;
    c.dCoefInfluence = 0.875;
    c.dPas = 0.5;
    c.bFondationApresRemblai = true;
    c.nCourbe = 1;
    c.torseurTete = CTorseur(15, 0, 500, 0, 25.5, 0);
    c.bSecondPalier = true;
    c.nDuree = 2;
    c.nAxe = 1;
    c.nEtatLimite = 3;
    // The first coordinate runs from 0 to 6.5, the thickness given in dEpaisseurCompressible for
    // the same case.
    c.vPoints = {{0.0, 2.5}, {3.0, 1.25}, {6.5, 0.0}};
    f.vCasDeplacementSol.push_back(c);
    // The second case has a name and no points at all. It covers the empty profile, after a case
    // with three points, so points carried over from the case before would be noticed.
    CCasDeplacementSol empty;
    empty.sNom = "Sans profil";
    f.vCasDeplacementSol.push_back(empty);
    // Tells how many interval entries count. ExpectSameDeep compares that many and no more, so the
    // depths and the three type lists each need three values here; a fourth would go unchecked
    // until this number is raised.
    f.nNbIntervalles = 3;
    f.dProfIntervalle[0] = 0.0;
    f.dProfIntervalle[1] = 4.5;
    f.dProfIntervalle[2] = 9.25;
    f.nTypeIntervalleF62 = {1, 4, 7};
    f.nTypeIntervalleDTU = {2, 3, 5};
    f.nTypeIntervalleNF = {6, 16, 20};
    f.bVerifierCharges = false;
    f.nChargeTassement = 2;
    // Each load is stored with a flag saying whether it was given. Entries 2, 5 and 8 are marked
    // as not given and still hold 0.95, -0.3 and -0.5, so a reader or writer that clears such
    // loads is caught.
    const double loads[10] = {1.25, 1.5, 0.95, 0.8, -0.2, -0.3, -0.1, 0.0, -0.5, 1.75};
    for (int k = 0; k < 10; ++k)
        f.aCharges[static_cast<std::size_t>(k)] = CFondationProf::Charge{loads[k], k % 3 != 2};
    // It follows from two other members: choice 2 points to the first load, 1.25, and 1.25 x 1000
    // = 1250. The reader works it out again at the end of the file, so a change to loads[0] or to
    // nChargeTassement needs a change here.
    f.dChargeTassement = 1250.0; // the fundamental maximum (nChargeTassement 2), MN to kN
    f.bModuleVariable = true;
    // The last pair stops at dProfBase, 14.5, and dModuleYoung below repeats its modulus, 30000.
    // FillInclusion keeps the same tie with 11.0 and 18000, so edit these members together.
    f.vModuleProfondeur = {{5.0, 20000.0}, {10.0, 25000.0}, {14.5, 30000.0}};
    f.dModuleYoung = 30000.0;
    f.bLargeurBaseDifferente = true;
    f.dProfLargeurBase = 13.0;
    f.sFormuleLargeurBase = "1.5*B";
    f.bFrottementNegatif = true;
    f.dGammaRemblai = 20.0;
    f.dHauteurRemblai = 3.0;
    f.dGammaSol = 18.0;
    f.bNappeFrottementNegatif = true;
    f.dProfNappeFrottementNegatif = 1.5;
    f.bProfLimiteCalcul = true;
    f.dProfLimiteCalcul = 8.0;
    f.dSurchargeP0 = 15.0;
    f.bFrottementNegatifGroupe = true;
    f.nFiles = 1;
    f.dEntraxeFile = 2.4;
    f.dEntraxeFilesVoisines = 3.6;
    // Sounding 0 gets two layers, sounding 1 none and sounding 2 one, so the lists have different
    // lengths and an empty one lies in the middle.
    f.vSolsFrottementNegatif[0].AddLayer(2.0, 18.0, 0.25);
    f.vSolsFrottementNegatif[0].AddLayer(3.5, 17.0, 0.15);
    f.vSolsFrottementNegatif[2].AddLayer(4.0, 19.5, 0.2);
    // Belongs to the general data, not to the pile. Setting it here as well gives FillPile the
    // value it needs without relying on FillGeneralData.
    p.DonneesGenerales.dQsCraies = 0.09;
}

// Must run after FillPile: its last line copies the first negative-friction list, with the two
// layers added there. The inclusion holds just that one list, while the pile has three. Changing
// the pile's first list changes the inclusion as well.
void FillInclusion(CProjet& p)
{
    CInclusionRigide& ir = p.InclusionRigide;
    ir.dProfBase = 11.0;
    ir.dEncastrementPorteur = 0.5;
    ir.dB = 0.4;
    ir.dLongueur = 10.0;
    ir.bForageASec = true;
    ir.bRefoulement = true;
    ir.dL = 0.0;
    ir.bTypeVariable = true;
    ir.dHauteurFrottementNeglige = 0.5;
    ir.bResistancePointe = true;
    ir.bEncastrementPorteur = false;
    ir.sFormuleAire = "pi*(B/2)^2";
    ir.sFormulePerimetre = "pi*B";
    ir.nTypeNF = 2;
    ir.nTypeMicropieu = 1;
    ir.dMailleX = 2.0;
    ir.dMailleY = 2.5;
    ir.dChargeRepartie = 35.0;
    ir.nModele = 3;
    ir.nTypeSolMatelas = 2;
    ir.dEpaisseurMatelas = 0.6;
    ir.dGammaMatelas = 20.0;
    ir.dPlMatelas = 1.2;
    ir.dEmMatelas = 60.0;
    ir.dAlphaMatelas = 0.333;
    ir.dPoissonMatelas = 0.3;
    ir.bAjusterFrottementMatelas = false;
    ir.dValeurMatelas = 0.125;
    ir.bImposerKTanDelta = true;
    // This is the area of a circle of diameter dB over the mesh dMailleX by dMailleY: 0.12566 /
    // (2.0 x 2.5) = 0.02513, to five decimals. It is not computed, so it has to be changed by hand
    // with those three.
    ir.dTauxRecouvrement = 0.02513;
    ir.dCohesionMatelas = 5.5;
    ir.dPhiMatelas = 38.0;
    ir.bOptionMatelas = false;
    ir.dLargeurSemelleX = 1.8;
    ir.dLongueurSemelleY = 2.2;
    ir.nNbIntervalles = 2;
    ir.dProfIntervalle[0] = 0.0;
    ir.dProfIntervalle[1] = 5.5;
    // Only the second interval gets types of its own; the first keeps what the reset gave it. Both
    // are compared, since nNbIntervalles is 2.
    ir.nTypeIntervalleF62[1] = 3;
    ir.nTypeIntervalleDTU[1] = 4;
    ir.nTypeIntervalleNF[1] = 5;
    ir.bModuleVariable = true;
    ir.vModuleProfondeur = {{3.0, 15000.0}, {11.0, 18000.0}};
    ir.dModuleYoung = 18000.0;
    ir.bLargeurBaseDifferente = true;
    ir.dProfLargeurBase = 10.5;
    ir.sFormuleLargeurBase = "B+0.2";
    // "#IRKTANDELTA" carries the first negative-friction list of the deep foundation.
    ir.vSolsFrottementNegatif = {p.FondationProf.vSolsFrottementNegatif[0]};
}

// Describes a group of three piles and two load cases. The piles are made in a loop from their
// index, so that each differs from its neighbours in position, length, section type and
// construction flags.
void FillGroup(CProjet& p)
{
    CGroupePieux& g = p.GroupePieux;
    g.dProfondeurBase = 1.5;
    g.dPoidsVolumiqueSemelle = 25.0;
    g.nFormeSemelle = 1;
    g.dBSemelle = 4.0;
    g.dLSemelle = 6.0;
    g.dHauteurSemelle = 1.2;
    g.dAngleTalus = 18.5;
    g.dDistanceTalus = 6.0;
    g.bTalus = true;
    g.bSolCoherentZc = false;
    for (int k = 0; k < 3; ++k) {
        CLignePieu row;
        // The piles lie at (-1.2, 0), (0, 0.75) and (1.2, 1.5), so the two coordinates differ for
        // every pile and an exchange of x and y is visible.
        row.position = CPointReel(-1.2 + 1.2 * k, 0.75 * k);
        row.dAngleHorizontal = k == 1 ? 80.0 : 90.0;
        row.dAngle2 = 45.0 * k;
        row.dLongueur = 12.0 + k;
        row.nTypeSection = k;
        row.dDiametre = 0.6;
        row.dLargeur = 0.6;
        row.dLongueurSection = k == 0 ? 0.0 : 1.2;
        row.dIw = 636172.5;
        row.dIv = 636172.5;
        row.dIt = 1272345.25;
        row.dEyCourtTerme = 30000.0;
        row.dEyLongTerme = 10000.0;
        row.nLiaisonTete = 1;
        row.nLiaisonPied = k % 3;
        row.dValeur3 = 0.125 * k;
        row.dSection3 = 1.0;
        row.dSection4 = 0.25;
        row.nTypeF62 = 4 + k;
        row.nTypeNF = 10 + k;
        row.nTypeMicropieu = k;
        // Exactly one of these three flags is set for each pile: dry boring for pile 0, reaming
        // for pile 1 and displacement for pile 2. A flag stored in the wrong column or with the
        // wrong pile would therefore show.
        row.bRefoulement = k == 2;
        row.bRealesage = k == 1;
        row.bForageASec = k == 0;
        row.dCoefReducPointe = 0.9;
        row.dCoefReducFrottement = 0.95;
        // This flag is a double in the row, hence 1.0 and 0.0 in place of a bool; only pile 1 has
        // it set.
        row.dEncastrementPorteurFlag = k == 1 ? 1.0 : 0.0;
        row.dEncastrementPorteur = 1.5;
        row.bVibrofoncage = k == 2;
        // The row is only a carrier. ExpectSameProject looks at the group's own lists, such as
        // vPositions, vAngleHorizontal and vPieux, and not at CLignePieu.
        g.AddPile(row);
    }
    // The first case has six non-zero components and the second only its third, so both a full
    // torsor and a nearly empty one are covered.
    g.AddLoadCase(100.0, 50.5, 3000.0, 200.25, -150.0, 12.5, 3, 0, 2.0, false);
    g.AddLoadCase(0.0, 0.0, 2200.0, 0.0, 0.0, 0.0, 0, 1, 1.0, true);
}

void FillProbabilistic(CProjet& p)
{
    CStockApprProba& s = p.StockApprProba;
    using P = CStockApprProba;
    s.nCalculTassement = 2;
    s.vValeurs1 = {0.05};
    s.nLoiSortie = 2;
    s.dValeurCibleTassement = 0.025;
    s.nCalculCapacite = 3;
    s.dValeurCibleCapacite = 0.125;
    // Replaces a whole table by one that holds a single list, the form used for kinds with one
    // sounding. The extra braces make that outer level; the tables for deep soundings are written
    // out below because they need a list per sounding.
    auto first = [&s](int table, std::vector<double> values) { s.vvTables[static_cast<std::size_t>(table)] = {values}; };
    // Each list has one value for each point of its sounding in FillSoundings: three for the
    // footing pressuremeter here, two for the penetrometer, three for the columns and two for the
    // inclusion.
    first(P::TAB_PRESSIO_PL, {0.1, 0.15, 0.2});
    first(P::TAB_PRESSIO_E, {0.2, 0.25, 0.3});
    first(P::TAB_PRESSIO_ALPHA, {0.05, 0.05, 0.05});
    first(P::TAB_PENETRO_1, {0.1, 0.12});
    first(P::TAB_PENETRO_2, {0.2, 0.22});
    first(P::TAB_PENEDYN, {0.3, 0.35});
    first(P::TAB_SPT, {0.4, 0.45});
    s.vValeurs4 = {0.1};
    s.vValeurs5 = {0.2};
    s.vValeurs6 = {0.3};
    // Deep soundings: one list per sounding (3 of kind 5, 2 of kind 6).
    s.vvTables[P::TAB_PRESSIO_PROF_PL] = {{0.1, 0.2, 0.3}, {}, {0.4, 0.5}};
    s.vvTables[P::TAB_PRESSIO_PROF_E] = {{0.15, 0.25, 0.35}, {}, {0.45, 0.55}};
    // Two and three values, as for the two and three points of the deep penetrometer soundings.
    // The pressuremeter tables above follow the same rule with 3, 0 and 2, the empty list standing
    // for the sounding without points.
    s.vvTables[P::TAB_PENETRO_PROF_1] = {{0.1, 0.2}, {0.3, 0.4, 0.5}};
    s.vvTables[P::TAB_PENETRO_PROF_2] = {{10.0, 10.0}, {0.35, 0.45, 10.0}};
    s.vValeurs2 = {0.08};
    s.dEcartTypeColonne = {0.01, 5.0, 1.5, 0.1, 0.05};
    first(P::TAB_COLBAL_PL, {0.1, 0.11, 0.12});
    first(P::TAB_COLBAL_E, {0.2, 0.21, 0.22});
    first(P::TAB_COLBAL_ALPHA, {0.3, 0.31, 0.32});
    first(P::TAB_COLBAL_REM, {0.4, 0.41, 0.42});
    s.vValeurs3 = {0.5, 0.51, 0.52};
    s.vValeurs7 = {0.07};
    first(P::TAB_IR_PL, {0.1, 0.15});
    first(P::TAB_IR_E, {0.2, 0.25});
    first(P::TAB_IR_ALPHA, {0.3, 0.35});
    first(P::TAB_IR_GAMMA, {0.04, 0.045});
    first(P::TAB_IR_NU, {0.05, 0.055});
    first(P::TAB_TRAD_PROF_C, {0.25, 0.3});
    first(P::TAB_TRAD_PROF_PHI, {0.1, 0.12});
}

} // namespace

// Uses fixed numbers and texts throughout, so two calls give equal projects and a test can build
// the expected one again after passing another to code that changes it.
CProjet FullProject()
{
    CProjet p = ResetProject();
    p.calcModule = 1;
    // The accented letters here and in the comments test the text conversion: each takes two bytes
    // in UTF-8 and one in Windows-1252, so a wrong decoding changes the string.
    p.Cartouche.sTitreCalcul = "Fondation du bâtiment B";
    p.Cartouche.sCommentaire1 = "Sondage SP1 et SP2";
    p.Cartouche.sCommentaire2 = "Pieux forés tubés";
    p.Cartouche.sCommentaire3 = "Vérification ELS/ELU";
    p.Cartouche.sReferenceAffaire = "AFF-2024-017";
    p.Cartouche.sInitiales = "JD";
    p.Cartouche.sNumeroFigure = "12";
    p.Cartouche.sTypeFigure = "PLANCHE";
    p.ChoixFeuilleAffichage.bDefini = true;
    p.ChoixFeuilleAffichage.bToutesFeuilles = false;
    p.ChoixFeuilleAffichage.bToutesParam1 = false;
    p.ChoixFeuilleAffichage.sValeursParam1 = "1.5;2;2.5";
    p.ChoixFeuilleAffichage.bToutesParam2 = 0;
    p.ChoixFeuilleAffichage.sValeursParam2 = "0.5";
    FillSoundings(p);
    FillFooting(p);
    FillGeneralData(p);
    FillConfiguration(p);
    FillEmbankmentAndColumns(p);
    FillPile(p);
    FillInclusion(p);
    FillGroup(p);
    FillProbabilistic(p);
    return p;
}

// ----- Comparison ----------------------------------------------------------------------------

#define SAME(member) EXPECT_EQ(expected.member, actual.member) << #member

namespace {

// SAME pastes its argument after the names expected and actual, so each function using it must
// have two variables called that. Vectors are compared by length and by element, and doubles
// exactly, with no tolerance.
void ExpectSameSounding(const CValPressio& expected, const CValPressio& actual, const std::string& where)
{
    // Adds the label to every failure reported until the function ends, including those from
    // functions called inside it. SAME itself prints only the member's name, which would not tell
    // which sounding is meant.
    SCOPED_TRACE(where);
    SAME(sNom);
    SAME(nNbPoints);
    SAME(vProfondeur);
    SAME(vValeur1);
    SAME(vValeur2);
    SAME(vValeur3);
    SAME(vValeur4);
    SAME(vValeur5);
    SAME(vValeur6);
    SAME(vbAjoute);
    SAME(bValeurUniforme);
    SAME(dValeurUniforme);
    SAME(dSecondeValeur);
}

// The parameters are called e and a so that the loop can give the names expected and actual, which
// SAME needs, to the elements at k.
void ExpectSameImposed(const std::vector<CValImposees>& e, const std::vector<CValImposees>& a, const std::string& where)
{
    SCOPED_TRACE(where);
    // A failed ASSERT returns from this helper alone; the caller carries on with the next record.
    // It protects the loop, which indexes both lists by the length of the first. ASSERT needs a
    // void function, so these helpers cannot return a value.
    ASSERT_EQ(e.size(), a.size());
    for (std::size_t k = 0; k < e.size(); ++k) {
        const CValImposees& expected = e[k];
        const CValImposees& actual = a[k];
        SAME(nNbIntervalles);
        SAME(vProfHaut);
        SAME(vProfBas);
        SAME(vQs);
        SAME(vnImposerQs);
        SAME(vKp);
        SAME(vnImposerKp);
    }
}

void ExpectSameLayers(const std::vector<CSolsFn>& e, const std::vector<CSolsFn>& a, const std::string& where)
{
    SCOPED_TRACE(where);
    ASSERT_EQ(e.size(), a.size());
    for (std::size_t k = 0; k < e.size(); ++k) {
        const CSolsFn& expected = e[k];
        const CSolsFn& actual = a[k];
        SAME(nNbCouches);
        for (int i = 0; i < expected.Count(); ++i) {
            SAME(dProfBas[i]);
            SAME(dKTanDelta[i]);
            SAME(dGamma[i]);
        }
    }
}

// Checks the torsors with their own equality operator and prints all seven members of both sides,
// because a plain true or false would not show which component differs.
void ExpectSameTorsor(const CTorseur& e, const CTorseur& a, const std::string& where)
{
    EXPECT_TRUE(e == a) << where << ": (" << e.dFx << ", " << e.dFy << ", " << e.dFz << ", " << e.dMx << ", " << e.dMy
                        << ", " << e.dMz << ", " << e.bMxEtMy << ") vs (" << a.dFx << ", " << a.dFy << ", " << a.dFz
                        << ", " << a.dMx << ", " << a.dMy << ", " << a.dMz << ", " << a.bMxEtMy << ")";
}

// Serves the deep foundation, the rigid inclusion and each pile of a group. It sees them all as
// CFondationProf, so members that only the inclusion has are left to ExpectSameProject. A member
// added to CFondationProf needs a line here, or a difference in it goes unnoticed.
void ExpectSameDeep(const CFondationProf& expected, const CFondationProf& actual, const std::string& where)
{
    SCOPED_TRACE(where);
    SAME(dB);
    SAME(bVerifierCharges);
    SAME(nChargeTassement);
    SAME(bResistancePointe);
    SAME(dHauteurFrottementNeglige);
    SAME(bTypeVariable);
    SAME(nNbIntervalles);
    // Entries past the count are not compared, so leftovers there do not matter. The second bound
    // keeps the loop inside kMaxIntervalles even when the count itself is wrong.
    for (int k = 0; k < expected.nNbIntervalles && k < CFondationProf::kMaxIntervalles; ++k) {
        SAME(dProfIntervalle[k]);
        SAME(nTypeIntervalleF62[k]);
        SAME(nTypeIntervalleDTU[k]);
        SAME(nTypeIntervalleNF[k]);
    }
    SAME(nTypeSection);
    SAME(bSectionCirculaire);
    SAME(dL);
    SAME(dFc28);
    SAME(bVerifierBeton);
    SAME(nGroupeBetonF62);
    SAME(nGroupeBetonDTU);
    SAME(nGroupeBetonNF);
    SAME(bControleRenforce);
    SAME(bTubeBetonneASec);
    SAME(bBetonStructural);
    SAME(dHe);
    SAME(nMethodeKcAlpha);
    SAME(bResserrementBattu);
    SAME(bExecutionSoignee);
    SAME(nTypeF62);
    SAME(nTypeDTU);
    SAME(nTypeNF);
    SAME(nTypeMicropieu);
    SAME(dProfBase);
    SAME(sFormuleAire);
    SAME(sFormulePerimetre);
    SAME(dEncastrementPorteur);
    SAME(bEncastrementPorteur);
    SAME(dLongueur);
    SAME(dModuleYoung);
    SAME(vModuleProfondeur);
    SAME(bModuleVariable);
    SAME(bRefoulement);
    SAME(bRealesage);
    SAME(bForageASec);
    SAME(bVibrofoncage);
    SAME(dCoefReducPointe);
    SAME(dCoefReducFrottement);
    for (std::size_t k = 0; k < expected.aCharges.size(); ++k) {
        SAME(aCharges[k].dValeur);
        SAME(aCharges[k].bSaisie);
    }
    SAME(dChargeTassement);
    SAME(bLargeurBaseDifferente);
    SAME(sFormuleLargeurBase);
    SAME(dProfLargeurBase);
    SAME(bFrottementNegatif);
    SAME(dHauteurRemblai);
    SAME(dGammaRemblai);
    SAME(dGammaSol);
    SAME(bNappeFrottementNegatif);
    SAME(dProfNappeFrottementNegatif);
    SAME(dProfLimiteCalcul);
    SAME(bProfLimiteCalcul);
    ExpectSameLayers(expected.vSolsFrottementNegatif, actual.vSolsFrottementNegatif, where + " negative friction");
    SAME(nSolsCourant);
    SAME(dSurchargeP0);
    SAME(bFrottementNegatifGroupe);
    SAME(nFiles);
    SAME(dEntraxeFile);
    SAME(dEntraxeFilesVoisines);
    // If the numbers of load cases differ, the function stops here and the members below, from
    // vnTypeCas on, are not compared for this foundation.
    ASSERT_EQ(expected.vTorseurs.size(), actual.vTorseurs.size());
    for (std::size_t k = 0; k < expected.vTorseurs.size(); ++k)
        ExpectSameTorsor(expected.vTorseurs[k], actual.vTorseurs[k], where + " load case");
    SAME(vnTypeCas);
    SAME(vnTypeCas2);
    SAME(vCoefCas);
    SAME(vbCas);
    SAME(nLiaisonTete);
    SAME(nLiaisonPied);
    SAME(dIw);
    SAME(dIv);
    SAME(dSection3);
    SAME(dSection4);
    SAME(dIt);
    SAME(dEyCourtTerme);
    SAME(dEyLongTerme);
    SAME(bSolCoherentZc);
    SAME(bTalus);
    SAME(dDistanceTalus);
    SAME(dAngleTalus);
    SAME(nModele);
    SAME(dTauxRecouvrement);
    ASSERT_EQ(expected.vCasDeplacementSol.size(), actual.vCasDeplacementSol.size());
    for (std::size_t k = 0; k < expected.vCasDeplacementSol.size(); ++k) {
        // SAME would still refer to the whole foundations named expected and actual, so the
        // members of the single case are compared with EXPECT_EQ directly.
        const CCasDeplacementSol& e = expected.vCasDeplacementSol[k];
        const CCasDeplacementSol& a = actual.vCasDeplacementSol[k];
        EXPECT_EQ(e.vPoints, a.vPoints);
        // Only the first element names std::pair; it fixes the type of the list and the bare
        // braces after it convert to that type. A failure prints the two values and the case but
        // not the member, which can be told from the values, since the nine in FillPile all
        // differ.
        for (auto [x, y] : {std::pair{e.dEpaisseurCompressible, a.dEpaisseurCompressible}, {e.dCohesion, a.dCohesion},
                            {e.dHauteurRemblai, a.dHauteurRemblai}, {e.dPoidsVolumiqueRemblai, a.dPoidsVolumiqueRemblai},
                            {e.dPositionPieu, a.dPositionPieu}, {e.dTassementInitial, a.dTassementInitial},
                            {e.dTassementFinal, a.dTassementFinal}, {e.dCoefInfluence, a.dCoefInfluence},
                            {e.dPas, a.dPas}})
            EXPECT_EQ(x, y) << where << " displacement case " << k;
        EXPECT_EQ(e.bFondationApresRemblai, a.bFondationApresRemblai);
        EXPECT_EQ(e.nCourbe, a.nCourbe);
        ExpectSameTorsor(e.torseurTete, a.torseurTete, where + " displacement case head");
        EXPECT_EQ(e.sNom, a.sNom);
        EXPECT_EQ(e.bSecondPalier, a.bSecondPalier);
        EXPECT_EQ(e.nDuree, a.nDuree);
        EXPECT_EQ(e.nAxe, a.nAxe);
        EXPECT_EQ(e.nEtatLimite, a.nEtatLimite);
    }
}

} // namespace

// Most checks do not stop the run, so one failure report can list many differences. A size
// mismatch found by an ASSERT in this function does end it, since the loops index both sides
// together, and the records after that point are then not compared. Comparison is exact, so values
// in the fixtures must have no more digits than the file keeps.
void ExpectSameProject(const CProjet& expected, const CProjet& actual)
{
    SAME(calcModule);
    SAME(currentSounding);
    SAME(currentImposedValues);
    SAME(currentOedoSounding);

    SAME(Cartouche.sTitreCalcul);
    SAME(Cartouche.sCommentaire1);
    SAME(Cartouche.sCommentaire2);
    SAME(Cartouche.sCommentaire3);
    SAME(Cartouche.sReferenceAffaire);
    SAME(Cartouche.sTypeFigure);
    SAME(Cartouche.sInitiales);
    SAME(Cartouche.sNumeroFigure);

    const CDonneesGenerales& eg = expected.DonneesGenerales;
    const CDonneesGenerales& ag = actual.DonneesGenerales;
    EXPECT_EQ(eg.modeCote.dCoteReference, ag.modeCote.dCoteReference);
    EXPECT_EQ(eg.modeCote.mapEnCote, ag.modeCote.mapEnCote);
    EXPECT_EQ(eg.modeCote.nTypeSaisie, ag.modeCote.nTypeSaisie);
    // Goes through all the sounding kinds and not just those FillSoundings touches, so a point
    // that lands in a kind which should have stayed at its reset state is found too.
    for (int kind = 0; kind < kSoundingKindCount; ++kind) {
        const auto& e = eg.GetSoundings(kind);
        const auto& a = ag.GetSoundings(kind);
        ASSERT_EQ(e.size(), a.size()) << "soundings of kind " << kind;
        // The label, for example "kind 5 sounding 2", is passed on as the trace text, so a
        // difference can be traced to one sounding.
        for (std::size_t k = 0; k < e.size(); ++k)
            ExpectSameSounding(e[k], a[k], "kind " + std::to_string(kind) + " sounding " + std::to_string(k));
    }
    SAME(DonneesGenerales.bNappe);
    SAME(DonneesGenerales.dProfNappe);
    SAME(DonneesGenerales.nTypeSol);
    SAME(DonneesGenerales.nTypeSolNF);
    SAME(DonneesGenerales.dProfCalculDe);
    SAME(DonneesGenerales.dSurfaceInvestigations);
    SAME(DonneesGenerales.dQsCraies);
    SAME(DonneesGenerales.bCoucheMolle);
    SAME(DonneesGenerales.dProfBasCoucheMolle);
    SAME(DonneesGenerales.dProfHautCoucheMolle);
    SAME(DonneesGenerales.bImposerDe);
    SAME(DonneesGenerales.dDeImpose);
    SAME(DonneesGenerales.bLimiterProfMoyennes);
    SAME(DonneesGenerales.dProfLimiteMoyennes);
    SAME(DonneesGenerales.dCohesionSousFondation);
    SAME(DonneesGenerales.dPhiSousFondation);
    SAME(DonneesGenerales.dModuleSousFondation);
    SAME(DonneesGenerales.dPoissonSousFondation);
    SAME(DonneesGenerales.bSolFrottantSismique);
    SAME(DonneesGenerales.dCuSismique);
    SAME(DonneesGenerales.dPhiSismique);
    SAME(DonneesGenerales.dGravite);
    SAME(DonneesGenerales.dAgr);
    SAME(DonneesGenerales.dGammaI);
    SAME(DonneesGenerales.dRSismique);
    SAME(DonneesGenerales.dSt);
    SAME(DonneesGenerales.dSSol);
    SAME(DonneesGenerales.dRapportAvAh);
    SAME(DonneesGenerales.dDeltaSolStructure);
    SAME(DonneesGenerales.nTypeSolSismique);
    SAME(DonneesGenerales.nModelisation);
    SAME(DonneesGenerales.bLimiterFrottementTraction);
    SAME(DonneesGenerales.dCohesionCoucheSup);
    SAME(DonneesGenerales.dPhiCoucheSup);
    SAME(DonneesGenerales.dGammaDejaugeCoucheSup);
    SAME(DonneesGenerales.bSolCoherent);
    SAME(DonneesGenerales.bModuleRechargement);
    SAME(DonneesGenerales.dRapportRechargement);
    SAME(DonneesGenerales.dGammaApresTravaux);
    SAME(DonneesGenerales.dGammaAvantTravaux);

    ExpectSameImposed(expected.imposedPressioProf, actual.imposedPressioProf, "imposed kind 5");
    ExpectSameImposed(expected.imposedPenetroProf, actual.imposedPenetroProf, "imposed kind 6");
    ExpectSameImposed(expected.imposedIR, actual.imposedIR, "imposed inclusions");
    ExpectSameImposed(expected.imposedGroupe, actual.imposedGroupe, "imposed group");

    ASSERT_EQ(expected.soundingsOedo.size(), actual.soundingsOedo.size());
    // The index is part of the macro's argument, which works because the text is pasted as it
    // stands. The printed name therefore says soundingsOedo[k] with the letter k, not its number.
    for (std::size_t k = 0; k < expected.soundingsOedo.size(); ++k) {
        SAME(soundingsOedo[k].sNom);
        SAME(soundingsOedo[k].nNbCouches);
        SAME(soundingsOedo[k].vsNomCouche);
        SAME(soundingsOedo[k].vEpaisseur);
        SAME(soundingsOedo[k].vCs);
        SAME(soundingsOedo[k].vCc);
        SAME(soundingsOedo[k].vE0);
        SAME(soundingsOedo[k].vCv);
        SAME(soundingsOedo[k].vCa);
        SAME(soundingsOedo[k].vbNormalementConsolide);
        SAME(soundingsOedo[k].vContraintePreconso);
        SAME(soundingsOedo[k].vProfContrainte);
        SAME(soundingsOedo[k].vnOptionContrainte);
        SAME(soundingsOedo[k].vGamma);
        SAME(soundingsOedo[k].vCr);
        SAME(soundingsOedo[k].vbDrainante);
        SAME(soundingsOedo[k].vK);
        SAME(soundingsOedo[k].vbKAuto);
        SAME(soundingsOedo[k].bNappe);
        SAME(soundingsOedo[k].dProfNappe);
        SAME(soundingsOedo[k].bSubstratumDrainant);
    }

    SAME(Fondation.nForme);
    SAME(Fondation.dB);
    SAME(Fondation.dL);
    SAME(Fondation.dHauteurEncastrement);
    SAME(Fondation.dProfondeurBase);
    SAME(Fondation.dEncastrementCouchePorteuse);
    SAME(Fondation.bRadier);
    SAME(Fondation.dPoissonRadier);
    SAME(Fondation.bVarierModuleRadier);
    SAME(Fondation.dPasModuleRadier);
    SAME(Fondation.dModuleRadierMin);
    SAME(Fondation.dModuleRadierMax);
    SAME(Fondation.bVarierEpaisseurRadier);
    SAME(Fondation.dPasEpaisseurRadier);
    SAME(Fondation.dEpaisseurRadierMin);
    SAME(Fondation.dEpaisseurRadierMax);
    SAME(Fondation.vCharge);
    SAME(Fondation.vEtatLimite);
    SAME(Fondation.vSituation);
    SAME(Fondation.vInclinaison);
    SAME(Fondation.vExcentriciteB);
    SAME(Fondation.vExcentriciteL);
    SAME(Fondation.vbCourtTerme);
    ASSERT_EQ(expected.Fondation.vTorseurs.size(), actual.Fondation.vTorseurs.size());
    for (std::size_t k = 0; k < expected.Fondation.vTorseurs.size(); ++k)
        ExpectSameTorsor(expected.Fondation.vTorseurs[k], actual.Fondation.vTorseurs[k], "footing load case");
    SAME(Fondation.vPression);
    SAME(Fondation.bTalus);
    SAME(Fondation.dAngleTalus);
    SAME(Fondation.dDistanceTalus);
    SAME(Fondation.bReductionTalus);
    SAME(Fondation.bChargesSaisies);
    SAME(Fondation.nOptionTalus);
    SAME(Fondation.nModeSaisieCharges);
    SAME(Fondation.dValeurComplementaire);

    const CConfigSortie& ec = expected.ConfigSortie;
    const CConfigSortie& ac = actual.ConfigSortie;
    // Each entry holds a pointer to a bool member, and applying it to both records reads the same
    // flag from each. A method flag added to that table is compared without a change here.
    for (const auto& key : CConfigSortie::MethodFlagKeys())
        EXPECT_EQ(ec.*key.flag, ac.*key.flag) << key.key;
    // Each row carries the short name that the message prints. The seventeen rows match the
    // seventeen setters called in FillConfiguration; a new factor has to be added by hand, as no
    // table lists them.
    for (auto [e, a, name] : {std::tuple{ec.GetStoredGammaRd1Compression(), ac.GetStoredGammaRd1Compression(), "Rd1c"},
                              {ec.GetStoredGammaRd2Compression(), ac.GetStoredGammaRd2Compression(), "Rd2c"},
                              {ec.GetStoredGammaRd1Traction(), ac.GetStoredGammaRd1Traction(), "Rd1t"},
                              {ec.GetStoredGammaRd2Traction(), ac.GetStoredGammaRd2Traction(), "Rd2t"},
                              {ec.GetStoredGammaBDurable(), ac.GetStoredGammaBDurable(), "bD"},
                              {ec.GetStoredGammaBAccidental(), ac.GetStoredGammaBAccidental(), "bA"},
                              {ec.GetStoredGammaBSeismic(), ac.GetStoredGammaBSeismic(), "bS"},
                              {ec.GetStoredGammaSDurable(), ac.GetStoredGammaSDurable(), "sD"},
                              {ec.GetStoredGammaSAccidental(), ac.GetStoredGammaSAccidental(), "sA"},
                              {ec.GetStoredGammaSSeismic(), ac.GetStoredGammaSSeismic(), "sS"},
                              {ec.GetStoredGammaStDurable(), ac.GetStoredGammaStDurable(), "stD"},
                              {ec.GetStoredGammaStAccidental(), ac.GetStoredGammaStAccidental(), "stA"},
                              {ec.GetStoredGammaStSeismic(), ac.GetStoredGammaStSeismic(), "stS"},
                              {ec.GetStoredGammaCrCharacteristic(), ac.GetStoredGammaCrCharacteristic(), "crC"},
                              {ec.GetStoredGammaCrQuasiPermanent(), ac.GetStoredGammaCrQuasiPermanent(), "crQP"},
                              {ec.GetStoredGammaCrtCharacteristic(), ac.GetStoredGammaCrtCharacteristic(), "crtC"},
                              {ec.GetStoredGammaCrtQuasiPermanent(), ac.GetStoredGammaCrtQuasiPermanent(), "crtQP"}})
        EXPECT_EQ(e, a) << "partial factor " << name;
    SAME(ConfigSortie.bImposePartialFactors);
    SAME(ConfigSortie.dSeriesTableStep);
    SAME(ConfigSortie.g_testKind);
    SAME(ConfigSortie.g_calcKind);
    SAME(ConfigSortie.nSettlementMethod);
    SAME(ConfigSortie.g_standard);
    SAME(ConfigSortie.g_foundationKind);
    SAME(ConfigSortie.nRefStressMethod);
    SAME(ConfigSortie.sSeriesParam1);
    SAME(ConfigSortie.sSeriesParam2);
    SAME(ConfigSortie.nSeriesParam1);
    SAME(ConfigSortie.nSeriesParam2);
    SAME(ConfigSortie.bSeriesParam2);
    SAME(ConfigSortie.bSeriesEachSounding);
    SAME(ConfigSortie.dSeriesMin1);
    SAME(ConfigSortie.dSeriesMin2);
    SAME(ConfigSortie.dSeriesMax1);
    SAME(ConfigSortie.dSeriesMax2);
    SAME(ConfigSortie.dSeriesStep2);
    SAME(ConfigSortie.nMaxIterations);
    SAME(ConfigSortie.nSeriesCurve);
    SAME(ConfigSortie.nLoadCaseShown);
    ASSERT_EQ(ec.vResultPoints.size(), ac.vResultPoints.size());
    // The third coordinate is compared although FillConfiguration gives only two, so a reader that
    // puts a stray number there is caught.
    for (std::size_t k = 0; k < ec.vResultPoints.size(); ++k) {
        SAME(ConfigSortie.vResultPoints[k].dX);
        SAME(ConfigSortie.vResultPoints[k].dY);
        SAME(ConfigSortie.vResultPoints[k].dZ);
    }
    SAME(ConfigSortie.vResultTimes);
    SAME(ConfigSortie.nEmbankmentCorrection);
    SAME(ConfigSortie.vResultTimeUnits);
    SAME(ConfigSortie.dSecondaryStart);
    SAME(ConfigSortie.nSecondaryStartUnit);
    SAME(ConfigSortie.vConsolidationTargets);
    SAME(ConfigSortie.vConsolidationTargetKinds);
    SAME(ConfigSortie.dIntegrationDepth);
    SAME(ConfigSortie.nOedometricLayers);
    SAME(ConfigSortie.nSettlementLayers);
    SAME(ConfigSortie.dTimeStep);
    SAME(ConfigSortie.nTimeStepUnit);
    SAME(ConfigSortie.nIsoGridX);
    SAME(ConfigSortie.nIsoGridY);
    SAME(ConfigSortie.vIsoColours);
    SAME(ConfigSortie.vIsoPositions);
    SAME(ConfigSortie.vIsoColourTable);
    SAME(ConfigSortie.nIsoSteps);

    const CRemblai& er = expected.Remblai;
    const CRemblai& ar = actual.Remblai;
    // The bound is the same literal 8 as in FillEmbankmentAndColumns. Here the message prints the
    // value of k, so it names the slope itself.
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(er.pentes[k].nType, ar.pentes[k].nType) << "slope " << k;
        EXPECT_EQ(er.pentes[k].dValeur, ar.pentes[k].dValeur) << "slope " << k;
    }
    for (int k = 0; k < 4; ++k)
        SAME(Remblai.dLargeurRisberme[k]);
    SAME(Remblai.dHauteurRisberme[0]);
    SAME(Remblai.dHauteurRisberme[1]);
    SAME(Remblai.dLargeurCrete);
    SAME(Remblai.dHauteur);
    SAME(Remblai.dPoidsVolumique);
    SAME(Remblai.dProfondeurBase);
    SAME(Remblai.dEpaisseurCompressible);
    SAME(Remblai.dSurcharge);
    SAME(Remblai.bSurcharge);
    SAME(Remblai.dHauteurPrechargement);
    SAME(Remblai.bPrechargement);
    SAME(Remblai.dEpaisseurPurge);
    SAME(Remblai.dPoidsVolumiquePurge);
    SAME(Remblai.bInfini);
    SAME(Remblai.bSymetrique);
    SAME(Remblai.bRisberme);
    SAME(Remblai.dLongueurCrete);

    SAME(ColonneBallastees.dLongueur);
    SAME(ColonneBallastees.dProfondeurSubstratum);
    SAME(ColonneBallastees.dEncastrementFondation);
    SAME(ColonneBallastees.dProfondeurTF);
    SAME(ColonneBallastees.dModuleOedometrique);
    SAME(ColonneBallastees.dAngleFrottement);
    SAME(ColonneBallastees.dCoefPoisson);
    SAME(ColonneBallastees.dPoidsVolumique);
    SAME(ColonneBallastees.dDiametre);
    SAME(ColonneBallastees.nTypeImplantation);
    SAME(ColonneBallastees.dTailleMaille);
    SAME(ColonneBallastees.bDiametreConstant);
    SAME(ColonneBallastees.dPlEtoile);
    SAME(ColonneBallastees.dCoefRheologique);
    SAME(ColonneBallastees.dLongueurFondation);
    SAME(ColonneBallastees.dLargeurFondation);
    SAME(ColonneBallastees.nNbColonnes);
    SAME(ColonneBallastees.bSousSemelle);
    SAME(ColonneBallastees.nTypeSol);
    SAME(ChargeColBal.dCharge);
    // The thirteen members are written out, unlike in the fixture's pointer table, because SAME
    // needs the member's name both to reach it and to print it.
    SAME(SolColonneBalastee.dValeurSol1);
    SAME(SolColonneBalastee.dValeurSol2);
    SAME(SolColonneBalastee.dValeurSol3);
    SAME(SolColonneBalastee.dValeurSol4);
    SAME(SolColonneBalastee.dValeurSol5);
    SAME(SolColonneBalastee.dValeurSol6);
    SAME(SolColonneBalastee.dValeurSol7);
    SAME(SolColonneBalastee.dValeurSol8);
    SAME(SolColonneBalastee.dValeurSol9);
    SAME(SolColonneBalastee.dValeurSol10);
    SAME(SolColonneBalastee.dValeurSol11);
    SAME(SolColonneBalastee.dValeurSol12);
    SAME(SolColonneBalastee.dValeurSol13);

    ExpectSameDeep(expected.FondationProf, actual.FondationProf, "deep foundation");
    // The inclusion passes through the same helper as a deep foundation, which also covers nModele
    // and dTauxRecouvrement. The lines after it add the members that the helper does not compare,
    // such as mesh, mattress and footing sizes.
    ExpectSameDeep(expected.InclusionRigide, actual.InclusionRigide, "rigid inclusion");
    SAME(InclusionRigide.dChargeRepartie);
    SAME(InclusionRigide.dMailleX);
    SAME(InclusionRigide.dMailleY);
    SAME(InclusionRigide.dEpaisseurMatelas);
    SAME(InclusionRigide.dGammaMatelas);
    SAME(InclusionRigide.dPlMatelas);
    SAME(InclusionRigide.dEmMatelas);
    SAME(InclusionRigide.dAlphaMatelas);
    SAME(InclusionRigide.dPoissonMatelas);
    SAME(InclusionRigide.dCohesionMatelas);
    SAME(InclusionRigide.dPhiMatelas);
    SAME(InclusionRigide.dLargeurSemelleX);
    SAME(InclusionRigide.dLongueurSemelleY);
    SAME(InclusionRigide.nTypeSolMatelas);
    SAME(InclusionRigide.bAjusterFrottementMatelas);
    SAME(InclusionRigide.dValeurMatelas);
    SAME(InclusionRigide.bImposerKTanDelta);
    SAME(InclusionRigide.bOptionMatelas);

    const CGroupePieux& gp = expected.GroupePieux;
    const CGroupePieux& ga = actual.GroupePieux;
    SAME(GroupePieux.bSolCoherentZc);
    SAME(GroupePieux.bTalus);
    SAME(GroupePieux.dDistanceTalus);
    SAME(GroupePieux.dAngleTalus);
    SAME(GroupePieux.nFormeSemelle);
    SAME(GroupePieux.dBSemelle);
    SAME(GroupePieux.dLSemelle);
    SAME(GroupePieux.dPoidsVolumiqueSemelle);
    SAME(GroupePieux.dHauteurSemelle);
    SAME(GroupePieux.dProfondeurBase);
    ASSERT_EQ(gp.vTorseurs.size(), ga.vTorseurs.size());
    for (std::size_t k = 0; k < gp.vTorseurs.size(); ++k)
        ExpectSameTorsor(gp.vTorseurs[k], ga.vTorseurs[k], "group load case");
    SAME(GroupePieux.vnSituation);
    SAME(GroupePieux.vnOptionCas);
    SAME(GroupePieux.vdValeurCas);
    SAME(GroupePieux.vbOptionCas);
    SAME(GroupePieux.nNbPieux);
    // The group keeps each pile in parallel lists: position, angles and foundation. The lists of
    // positions and foundations get a size check of their own, as each has its own loop.
    ASSERT_EQ(gp.vPositions.size(), ga.vPositions.size());
    for (std::size_t k = 0; k < gp.vPositions.size(); ++k) {
        SAME(GroupePieux.vPositions[k].dX);
        SAME(GroupePieux.vPositions[k].dY);
        SAME(GroupePieux.vPositions[k].dZ);
    }
    SAME(GroupePieux.vAngleHorizontal);
    SAME(GroupePieux.vAngle2);
    SAME(GroupePieux.vValeurPieu3);
    ASSERT_EQ(gp.vPieux.size(), ga.vPieux.size());
    // Each pile is a full deep foundation, so a difference is reported with both the pile's number
    // and the member's name.
    for (std::size_t k = 0; k < gp.vPieux.size(); ++k)
        ExpectSameDeep(gp.vPieux[k], ga.vPieux[k], "group pile " + std::to_string(k));

    // Compares whole tables, so one that FillProbabilistic leaves alone must match too. The number
    // printed is the value of the TAB_ constant.
    for (std::size_t t = 0; t < CStockApprProba::TABLE_COUNT; ++t)
        EXPECT_EQ(expected.StockApprProba.vvTables[t], actual.StockApprProba.vvTables[t]) << "table " << t;
    SAME(StockApprProba.vValeurs1);
    SAME(StockApprProba.vValeurs2);
    SAME(StockApprProba.vValeurs3);
    SAME(StockApprProba.dEcartTypeColonne);
    SAME(StockApprProba.vValeurs4);
    SAME(StockApprProba.vValeurs5);
    SAME(StockApprProba.vValeurs6);
    SAME(StockApprProba.vValeurs7);
    SAME(StockApprProba.dValeurCibleTassement);
    SAME(StockApprProba.dValeurCibleCapacite);
    SAME(StockApprProba.nLoiSortie);
    SAME(StockApprProba.nCalculTassement);
    SAME(StockApprProba.nCalculCapacite);
    // FillProbabilistic sets neither this member nor the next, so a project made by FullProject
    // has their reset values here.
    SAME(StockApprProba.bActif);
    SAME(StockApprProba.nIndiceSondage);

    // The value lists below are compared as text, so "1.5;2;2.5" and "1.5;2.0;2.5" would differ
    // although the numbers are equal.
    SAME(ChoixFeuilleAffichage.bDefini);
    SAME(ChoixFeuilleAffichage.bToutesFeuilles);
    SAME(ChoixFeuilleAffichage.bToutesParam1);
    SAME(ChoixFeuilleAffichage.sValeursParam1);
    SAME(ChoixFeuilleAffichage.bToutesParam2);
    SAME(ChoixFeuilleAffichage.sValeursParam2);
}

#undef SAME

} // namespace fixtures
