// Pile bearing notes: the skin friction and the point resistance of a single pile written out formula
// by formula (pressuremeter, static penetrometer and c-phi data), then the resistances each standard
// derives from them: Fascicule 62 creep loads and design values, DTU 13.2 design values, NF P 94-262
// partial factors, characteristic and design resistances (ground-model method).
//
// Under NF P 94-262 with the pile-model method the record holds one value per sounding; the note
// shows the entry of the current sounding of the test kind, "-" when the list has none.

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/gfx/DeviceContext.h"
#include "tarvane/drawing/DrawingHelpers.h"
#include "tarvane/model/DepthCodes.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/sheets/notes/FeuilleResultatSup.h"
#include "tarvane/drawing/TablePolices.h"
#include "tarvane/sheets/notes/NoteWriter.h"

namespace {

// A formula whose traction index "(trac)" is written in the output language's abbreviation.
std::string Traction(std::string_view format)
{
    std::string out(format);
    const std::string index = "(" + GetText(48306) + ")";
    for (std::size_t at = out.find("(trac)"); at != std::string::npos; at = out.find("(trac)", at + index.size()))
        out.replace(at, 6, index);
    return out;
}

enum class PileData { Pressio, Penetro, Cphi };

bool Between(int v, int lo, int hi)
{
    return v >= lo && v <= hi;
}

// Sounding store kinds of the deep module: 5 pressuremeter, 6 static penetrometer.
int SoundingKindOf(PileData data)
{
    return data == PileData::Penetro ? 6 : 5;
}

int CurrentSoundingIndex(PileData data)
{
    const int kind = SoundingKindOf(data);
    return data == PileData::Cphi ? 0 : g_currentSounding[static_cast<std::size_t>(kind)];
}

const CValPressio* CurrentSounding(PileData data)
{
    const std::vector<CValPressio>& soundings = g_DonneesGenerales.GetSoundings(SoundingKindOf(data));
    const int k = CurrentSoundingIndex(data);
    return k >= 0 && static_cast<std::size_t>(k) < soundings.size() ? &soundings[static_cast<std::size_t>(k)] : nullptr;
}

// What the note reads for one quantity: under NF P 94-262 with the pile-model method the entry of
// the current sounding, otherwise the record's single value.
struct PileValues {
    const CFeuilleResultat& r;
    bool perSounding;
    int sounding;

    NoteValue Pick(const std::vector<double>& bySounding, double single) const
    {
        return perSounding ? At(bySounding, sounding) : Val(single);
    }
};

bool PileModel()
{
    return g_ConfigSortie.g_standard == 10 && g_DonneesGenerales.nModelisation == 0;
}

// The pile type of NF P 94-262 is the single "other process" (code 20) of the whole pile.
bool OtherProcessPile()
{
    return g_FondationProf.nTypeNF == 20 && !g_FondationProf.bTypeVariable;
}

// Title, series line and the line naming the method.
void DrawPileBearingHead(CFeuilleResultatSup& page, platform::DeviceContext& dc, int& x1, int& y, PileData data)
{
    NoteWriter w(dc, x1, y);
    w.Title(NoteText(35000));
    page.DrawSeriesParameterLine(x1, y, 20, dc);
    w.Step(20);
    const int standard = g_ConfigSortie.g_standard;
    if (data == PileData::Cphi || standard == 5) {
        w.Plain(NoteText(30802));
    } else if (standard == 3) {
        w.Plain(NoteText(30801));
    } else if (standard == 10) {
        if (g_DonneesGenerales.nModelisation == 0)
            w.Plain(NoteText(OtherProcessPile() ? 30940 : 30872));
        else
            w.Plain(NoteText(OtherProcessPile() ? 30941 : 30907));
    }
}

// The skin friction factor of DTU 13.2 for the injected piles (1.2 or 1.5, its decimal mark that of the
// output language's formulas).
std::string DtuFrictionFactor()
{
    const int type = g_FondationProf.nTypeDTU;
    if (type == 10 || type == 11)
        return GetText(49610) + " . ";
    if (type == 12 || type == 13)
        return GetText(49611) + " . ";
    return std::string();
}

// Where the lines across the whole box go on with the concrete check of the pile beside the note: below
// its box (which reaches further down when its own lines wrapped).
void GoBelowConcreteBox(const CFeuilleResultatSup& page, NoteWriter& w)
{
    if (!g_FondationProf.bVerifierBeton)
        return;
    const NoteRoom& room = CurrentNoteRoom();
    const int bottom = room.reservedBottom != NoteRoom{}.reservedBottom ? room.reservedBottom : page.originY + page.pageTop + 340;
    w.y() = std::max(w.y(), bottom);
}

// Fascicule 62 design values (compression in the left column, traction in the right one).
void DrawFascicule62DesignValues(const CFeuilleResultatSup& page, NoteWriter& w, int x1, const CFeuilleResultat& r,
                                 bool penetro)
{
    // The traction column stands where the concrete check is.
    GoBelowConcreteBox(page, w);
    const struct {
        int id;
        double value;
    } compression[] = {{35081, r.dQadmEluFond}, {35095, r.dQadmEluAcc}, {35083, r.dQadmElsRare}, {penetro ? 35097 : 35084, r.dQadmElsQp}};
    for (const auto& c : compression) {
        w.Step(20);
        w.PlainAt(x1, NoteText(c.id, Val(c.value)));
    }
    w.Step(-60);
    w.PlainAt(x1 + 400, NoteText(35085, Val(r.dQadmTracEluFond)));
    w.Step(20);
    w.PlainAt(x1 + 400, NoteText(35086, Val(r.dQadmTracEluAcc)));
    w.Step(20);
    w.PlainAt(x1 + 400, NoteText(35087, Val(r.dQadmTracElsRare)));
    w.Step(20);
    w.PlainAt(x1 + 400, NoteText(penetro ? 35098 : 35088));
}

// The micropile note of DTU 13.2, wrapped to the width of the box.
void DrawMicropileNote(NoteWriter& w, int x1)
{
    w.Step(40);
    g_TablePolices.SelectFont(w.dc(), kNoteBodyFont);
    w.dc().setTextAlign(platform::TextAlign::Left | platform::TextAlign::Top);
    DrawWrappedNoteText(w.dc(), NoteText(30844), x1, w.y());
}

// NF P 94-262, ground-model method: the partial factors at the toe, the characteristic resistances
// and the design resistances of every situation.
void DrawNfGroundModelResistances(CFeuilleResultatSup& page, NoteWriter& w, int x1, const CFeuilleResultat& r, PileData data)
{
    const CFondationProf& p = g_FondationProf;
    const CConfigSortie& c = g_ConfigSortie;

    // The toe of a series step on the pile length lies at the head plus that length.
    double length = p.dLongueur;
    double toe = p.dProfBase;
    // The varied parameters by their catalogue code: the pile length is text 1628's entry.
    const int lengthCode = TextId(1628);
    const bool lengthVaried1 = c.RunCalcKind() == 1 && c.nSeriesParam1 == lengthCode;
    const bool lengthVaried2 = c.RunCalcKind() == 1 && !lengthVaried1 && c.bSeriesParam2 && c.nSeriesParam2 == lengthCode;
    if (lengthVaried1 || lengthVaried2) {
        length = lengthVaried1 ? r.dValeurParam1 : r.dValeurParam2;
        toe = p.dProfBase - p.dLongueur + length;
    }
    int soilCode = 0;
    if (const CValPressio* s = CurrentSounding(data)) {
        double z = toe + 0.01;
        soilCode = GetCodeAtDepth(z, s->vProfondeur, data == PileData::Penetro ? s->vValeur2 : s->vValeur3);
    }
    // The pile type in force at the toe (an absolute depth).
    const int pileCode = p.bTypeVariable ? p.GetPileTypeNFAtDepth(toe) : p.nTypeNF;

    w.Step(20);
    w.Line().Text(FormatNote(Traction("γr;d1 = %.3g   γr;d2 = %.3g   γr;d1 (trac) = %.3g   γr;d2 (trac) = %.3g"),
                             Val(c.GetGammaRd1Compression(pileCode, soilCode)), Val(c.GetGammaRd2Compression()),
                             Val(c.GetGammaRd1Traction(pileCode, soilCode)), Val(c.GetGammaRd2Traction())));
    const bool penetro = data == PileData::Penetro;
    w.Step(20);
    w.Line().Text(FormatNote(Traction(penetro ? "Rs;k=Rs/(γr;d1*γr;d2) = %.3g MN   Rs;k(trac)=Rt;k=Rs/(γr;d1(trac)*γr;d2) = %.3g MN"
                                              : "Rs;k=Rs/(γr;d1*γr;d2)=%.3g MN  Rs;k(trac)=Rt;k=Rs/(γr;d1(trac)*γr;d2)=%.3g MN"),
                             Val(r.dRsk), Val(r.dRskTrac)));
    w.Step(20);
    w.Line().Value("Rb;k = Rb / (γr;d1 * γr;d2)  = %.3g MN", Val(r.dRbk));
    w.Step(20);
    w.Line().Value(p.bRefoulement ? "Rc;cr;k = 0.7 * Rb;k + 0.7 * Rs;k = %.3g MN" : "Rc;cr;k  = 0.5 * Rb;k + 0.7 * Rs;k = %.3g MN",
                   Val(r.dRccrk));
    w.Step(20);
    w.Line().Value(Traction(penetro ? "Rt;cr;k = 0.7 * Rs;k = %.3g MN" : "Rt;cr;k = 0.7 * Rs;k (trac) = %.3g MN"), Val(r.dRtcrk));

    // With the concrete check beside it, the result lines start below the concrete box (and below the
    // lines above them, however many rows those took).
    GoBelowConcreteBox(page, w);
    w.Step(20);
    const int first = w.y();
    const struct {
        int id;
        double value;
    } compression[] = {{35123, r.dRcdEluFond}, {35124, r.dRcdEluAcc}, {35125, r.dRcdEluSism}, {35126, r.dRccrdCar}, {35127, r.dRccrdQp}},
      traction[] = {{35128, r.dRtdEluFond}, {35129, r.dRtdEluAcc}, {35130, r.dRtdEluSism}, {35131, r.dRtcrdCar}, {35132, r.dRtcrdQp}};
    for (std::size_t k = 0; k < 5; ++k) {
        if (k > 0)
            w.Step(20);
        w.PlainAt(x1, NoteText(compression[k].id, Val(compression[k].value)));
    }
    w.y() = first;
    for (std::size_t k = 0; k < 5; ++k) {
        if (k > 0)
            w.Step(20);
        w.PlainAt(x1 + 375, NoteText(traction[k].id, Val(traction[k].value)));
    }
}

// The pressuremeter and static penetrometer notes, which differ line by line.
void DrawPileBearingNoteTest(CFeuilleResultatSup& page, platform::DeviceContext& dc, int& x1, int& x2, int& x3, int& y,
                             PileData data)
{
    DrawPileBearingHead(page, dc, x1, y, data);
    if (page.result == nullptr)
        return;
    const CFeuilleResultat& r = *page.result;
    const CFondationProf& p = g_FondationProf;
    const int standard = g_ConfigSortie.g_standard;
    const bool nf = standard == 10;
    const bool penetro = data == PileData::Penetro;
    const PileValues v{r, PileModel(), CurrentSoundingIndex(data)};
    const NoteValue rs = v.Pick(r.vRsSondage, r.dRs);
    const NoteValue rb = v.Pick(r.vRbSondage, r.dRb);
    const NoteValue def = v.Pick(r.vDefSondage, r.dDef);
    const NoteValue qb = v.Pick(r.vQpSondage, r.dQp);
    const NoteValue width = Val(r.dDimensionBaseRemblai);
    const NoteValue defOverB = def.present && width.present && width.value != 0.0 ? Val(def.value / width.value) : Missing();

    NoteWriter w(dc, x1, y);

    // Skin friction.
    w.Step(penetro ? 40 : 30);
    {
        NoteLine line = w.Line();
        line.Text(nf ? "Rs = " : "Qsu = ");
        if (standard == 5)
            line.Text(DtuFrictionFactor());
        if (standard == 3)
            line.Greek("r").Sub("s").Text(".");
        line.Text("P.").Integral("0", "D").Value("qs(z).dz = %.3g MN", nf ? rs : Val(r.dQsu));
    }
    if (!penetro && nf && g_DonneesGenerales.bLimiterFrottementTraction) {
        // Rs;trac;rupture of the rupture cone is kept in kN.
        dc.setTextAlign(platform::TextAlign::Left | platform::TextAlign::Top);
        g_TablePolices.SelectFont(dc, kNoteBodyFont);
        dc.textOut(x1 + 150, y - 10, FormatNote(GetText(49613), Scaled(Val(r.dRsTracRupture), 0.001)));
        dc.textOut(x1 + 150, y + 10, FormatNote(GetText(49613), Val(r.dRsTracPerimetre)));
    }

    // Point resistance: none, DTU 13.2 at the toe, or the equivalent value over D - b to D + 3a.
    bool noPoint = false;
    if (standard == 3)
        noPoint = !p.bResistancePointe && Between(p.nTypeF62, 11, 13);
    else if (standard == 10 && !penetro)
        noPoint = !p.bResistancePointe && Between(p.nTypeNF, 16, 19);
    else if (standard == 5)
        noPoint = Between(p.nTypeDTU, 8, 13);

    if (noPoint) {
        w.Step(40);
        w.Plain(NoteText(30807));
        w.Step(20);
        w.Plain(nf ? NoteText(30870, rb) : NoteText(30814, Val(r.dQpu)));
    } else {
        if (standard == 5 && !penetro) {
            const double d = p.dProfBase;
            w.Step(40);
            w.Plain(NoteText(35077, Val(d - 1.0), Val(r.dPlBaseMoins1)));
            w.Step(15);
            w.Plain(NoteText(35078, Val(d), Val(r.dPlBase)));
            w.Step(15);
            w.Plain(NoteText(35079, Val(d + 1.0), Val(r.dPlBasePlus1)));
            w.Step(20);
            w.Line().Text("Ple* = ").Root(3, "Pl1 * Pl2 * Pl3").Value(" = %.3g", Val(r.dPlEquivalentRemblai));
        } else if (standard == 5) {
            // DTU 13.2 takes kc at the toe from its table.
            w.Step(40);
            w.Line().Values(GetText(48315), Val(p.dProfBase), Val(r.dKc));
        } else {
            const double b = r.dDimensionBaseRemblai;
            const double h = r.dEncastrementPorteur;
            const double a = std::max(b / 2.0, 0.5);
            const std::string geometry = FormatNote("B = %.3g m ; h = %.3g m", Val(b), Val(h)) +
                                         FormatNote(" ; a = max(0.5 ; B/2) = %.3g m ; b = min(a ; h) = %.3g m", Val(a), Val(std::min(a, h)));
            w.Step(40);
            w.Line().Text(geometry);
            w.Step(40);
            if (penetro) {
                // Fascicule 62 writes the plain mean qcm, then qce with qc clipped at 1.3 qcm.
                w.Line().Text(nf ? "qce = 1/(3.a + b) " : "qcm = 1/(3.a + b) ").Integral("D - b", "D + 3.a")
                    .Value("qcc(z).dz) = %.3g MPa", Val(nf ? r.dQce : r.dQcm));
                if (standard == 3) {
                    w.Step(40);
                    w.Plain(NoteText(35091, Val(r.dQce)));
                }
            } else {
                w.Line().Text("Ple* = 1/(3.a + b) ").Integral("D - b", "D + 3.a")
                    .Value("Pl*(z).dz) = %.3g MPa", v.Pick(r.vPleSondage, r.dPlEquivalentRemblai));
            }
        }

        // Bearing factor.
        if (penetro) {
            if (!nf || r.bOptionKc) {
                w.Step(20);
                w.Line().Value(GetText(48316), Val(r.dKc));
            } else {
                const NoteValue kc = v.Pick(r.vKcSondage, r.dKc);
                const NoteValue ratio = v.Pick(r.vKcMaxSondage, r.dKcMax);
                const NoteValue soilClass = v.Pick(r.vCategorieSondage, static_cast<double>(r.nCategorieSol));
                w.Step(30);
                w.Line().Text("Def = 1/qce.").Integral("D-hD", "D").Value("qcc(z).dz = %.3g m", def);
                // The third column's place is the concrete check's when the pile has one: hd then
                // follows Def/B, as on the pressuremeter note.
                if (p.bVerifierBeton) {
                    w.PlainAt(x2, NoteText(35120, defOverB) + FormatNote("; hd = 10 * B =  %.3g m", Val(r.dHd)));
                } else {
                    w.PlainAt(x2, NoteText(35120, defOverB));
                    w.PlainAt(x3, FormatNote("hd = 10 * B =  %.3g m", Val(r.dHd)));
                }
                w.Step(30);
                w.PlainAt(x1, NoteText(35135, ratio));
                const int code = p.bTypeVariable ? p.GetPileTypeNFAtDepth(p.dProfBase) : p.nTypeNF;
                const int cls = soilClass.present ? static_cast<int>(soilClass.value) : -1;
                const double b = r.dDimensionBaseRemblai;
                std::string text;
                if ((defOverB.present && defOverB.value >= 5.0) ||
                    (code == 20 && cls == 6 && ratio.present && ratio.value >= 0.65 && def.present && def.value >= std::min(b, 1.0)))
                    text = NoteText(35136, kc);
                else if (code == 20)
                    text = NoteText(ratio.present && ratio.value > 0.35 ? 35141 : 35142, kc);
                else if (cls == 0)
                    text = NoteText(35137, kc);
                else if (cls == 1 || cls == 2)
                    text = NoteText(35138, kc);
                else if (cls == 3)
                    text = NoteText(35139, kc);
                else if (cls >= 4 && cls <= 6)
                    text = NoteText(35140, kc);
                w.PlainAt(x2, text);
            }
        } else {
            w.Step(40);
            if (!nf || r.bKpImpose) {
                w.Line().Text(FormatNote("kp = %.3g ", Val(r.dKp)) + NoteText(r.bKpImpose ? 30810 : 35080));
            } else {
                w.Line().Text("Def = 1/Ple*.").Integral("D-hD", "D").Value("Pl*(z).dz = %.3g m", def);
                w.PlainAt(x2, NoteText(35120, defOverB) + FormatNote("; hd = 10 * B =  %.3g m", Val(r.dHd)));
                w.Step(30);
                w.PlainAt(x1, NoteText(OtherProcessPile() ? 35134 : 35119, v.Pick(r.vKpMaxSondage, r.dKpMax)));
                w.PlainAt(x2, NoteText(defOverB.present && defOverB.value >= 5.0 ? 35121 : 35122, v.Pick(r.vKpSondage, r.dKp)));
            }
        }

        // Unit point resistance and point resistance.
        w.Step(20);
        if (penetro) {
            if (nf)
                w.Line().Value("qb = kc . qce = %.3g MPa", qb);
            else
                w.Line().Value(standard == 3 ? "qu = kc . qce = %.3g MPa" : "qp = kc . qc = %.3g MPa", Val(r.dQp));
            if (standard == 3) {
                w.Step(20);
                w.Line().Text("Qpu = ").Greek("r").Sub("p").Value(".A.qu = %.3g MN", Val(r.dQpu));
            } else if (standard == 5) {
                w.LineAt(x2).Text("Qpu = ").Value("A.qp = %.3g MN", Val(r.dQpu));
            } else {
                w.LineAt(x2).Text("Rb = ").Value("Ab.qb = %.3g MN", rb);
            }
        } else {
            w.Line().Value(nf ? "qb = kp . Ple* = %.3g MPa" : "qu = kp . Ple* = %.3g MPa", nf ? qb : Val(r.dQp));
            NoteLine line = w.LineAt(x2);
            line.Text(nf ? "Rb = " : "Qpu = ");
            if (standard == 3)
                line.Greek("r").Sub("p").Text(".");
            line.Value(nf ? "Ab.qb = %.3g MN" : "A.qu = %.3g MN", nf ? rb : Val(r.dQpu));
        }
    }

    // What each standard derives from the two resistances.
    if (standard == 3 || standard == 5) {
        w.Step(20);
        w.Line().Value("Qu = Qpu + Qsu = %.3g MN", Val(r.dQu));
        if (standard == 3) {
            w.Step(20);
            w.Line().Value(p.bRefoulement ? "Qc = 0.7 Qpu + 0.7 Qsu = %.3g MN" : "Qc = 0.5 Qpu + 0.7 Qsu = %.3g MN", Val(r.dQc));
            w.Step(20);
            w.Line().Value("Qtu = Qsu = %.3g MN", Val(r.dQtu));
            w.Step(20);
            w.Line().Value("Qtc = 0.7 Qsu = %.3g MN", Val(r.dQtc));
            DrawFascicule62DesignValues(page, w, x1, r, penetro);
        } else {
            w.Step(20);
            w.PlainAt(x1, NoteText(penetro ? 35006 : 35089, Val(r.dQadmEluFond)));
            w.Step(20);
            w.PlainAt(x1, NoteText(penetro ? 35007 : 35090, Val(r.dQadmElsQp)));
            if (Between(p.nTypeDTU, 8, 13))
                DrawMicropileNote(w, x1);
        }
    } else if (nf && g_DonneesGenerales.nModelisation == 1) {
        DrawNfGroundModelResistances(page, w, x1, r, data);
    }
}

} // namespace

void CFeuilleResultatSup::DrawPileBearingNotePressio(platform::DeviceContext& dc, int& x1, int& x2, int& x3, int& y)
{
    DrawPileBearingNoteTest(*this, dc, x1, x2, x3, y, PileData::Pressio);
}

void CFeuilleResultatSup::DrawPileBearingNotePenetro(platform::DeviceContext& dc, int& x1, int& x2, int& x3, int& y)
{
    DrawPileBearingNoteTest(*this, dc, x1, x2, x3, y, PileData::Penetro);
}

void CFeuilleResultatSup::DrawPileBearingNoteCphi(platform::DeviceContext& dc, int& x, int& y)
{
    DrawPileBearingHead(*this, dc, x, y, PileData::Cphi);
    if (result == nullptr)
        return;
    const CFeuilleResultat& r = *result;
    const CFondationProf& p = g_FondationProf;
    const int standard = g_ConfigSortie.g_standard;
    NoteWriter w(dc, x, y);

    w.Step(40);
    w.Line().Text("Qs = ").Text(standard == 5 ? DtuFrictionFactor() : std::string()).Text("P.").Integral("0", "D")
        .Value("Qs(z).dz = %.3g MN", Val(r.dQsu));

    const bool noPoint = (standard == 3 && !p.bResistancePointe && Between(p.nTypeF62, 11, 13)) ||
                         (standard == 5 && Between(p.nTypeDTU, 8, 13));
    if (noPoint) {
        w.Step(40);
        w.Plain(NoteText(30807));
        w.Step(20);
        w.Plain(NoteText(30814, Val(r.dQpu)));
    } else {
        const double h = r.dEncastrementPorteur;
        const double dc0 = r.dEncastrementCritiqueTrad;
        const int category = r.nCasSolPointeTrad;
        w.Step(40);
        w.Plain(NoteText(35001, Val(dc0), Val(h)));
        w.Step(20);
        static const int kCategoryTexts[] = {TextId(35002), TextId(35003), TextId(35004), TextId(35005)};
        w.Plain(category >= 0 && category <= 3 ? NoteText(kCategoryTexts[category]) : std::string());
        w.Step(20);
        w.Line().Greek("l").Value(p.bSectionCirculaire ? " = %.3g" : " = 1 + 0.3 . (B/L) = %.3g", Val(r.dFacteurProfondeurTrad));
        const NoteValue qpl = Val(r.dQpTrad);
        if (h >= dc0 && category == 1) {
            w.Step(20);
            w.Line().Text("qpl = 7.").Greek("l").Value(".Cuu = %.3g MPa", qpl);
        } else {
            w.Step(20);
            w.Line().Value("a = %.3g Mpa", Val(0.05));
            w.Step(20);
            w.Line().Value("Nqmax = %.3g", Val(r.dCoefPointeTrad));
            w.Step(20);
            w.Line().Value("Ncmax = %.3g", Val(r.dNcPhiMax));
            if (dc0 > h) {
                w.Step(20);
                w.Line().Value("Ncmin = %.3g", Val(r.dNcPhiMin));
                w.Step(20);
                w.Line().Text("qpl = a.(D/Dc).Nqmax + ").Greek("l").Value(".C.(Ncmin + (D/Dc).(Ncmax - Ncmin)) = %.3g MPa", qpl);
            } else {
                w.Step(20);
                w.Line().Text("qpl = a.Nqmax + ").Greek("l").Value(".C.Ncmax = %.3g MPa", qpl);
            }
        }
        w.Step(20);
        w.Line().Text("Qp = ").Value("A.qp = %.3g MN", Val(r.dQpu));
    }

    w.Step(40);
    w.Line().Value("Qu = Qp + Qs = %.3g MN", Val(r.dQu));
    w.Step(40);
    w.Plain(NoteText(35006, Val(r.dQadmEluFond)));
    w.Step(20);
    w.Plain(NoteText(35007, Val(r.dQadmElsQp)));
    if (standard == 5 && Between(p.nTypeDTU, 8, 13))
        DrawMicropileNote(w, x);
}
