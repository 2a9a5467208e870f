// The bearing-capacity box of the shallow page (lower left), by test kind and standard, or the
// bearing chart of a series.

#include "tarvane/sheets/result/ResultSheet.h"
#include "tarvane/sheets/result/ResultSheetPainter.h"

#include "platform/gfx/DeviceContext.h"
#include "tarvane/model/TextTable.h"

namespace resultsheet {

// Draws the lower-left bearing box of the shallow page: a frame, a title, then the figures of the
// chosen test kind, standard and method flags. The results were computed beforehand and are read
// from res; what is worked out here is small, such as the design resistances and the surcharge q.
// The local yy is the shared state: the line and pieces helpers advance it and draw there, so the
// order of calls is the order on the page. Series and probabilistic runs get a chart instead, and
// several combinations return before the title.
void ResultSheetPainter::DrawBearingSection()
{
    const CConfigSortie& cfg = project.ConfigSortie;
    const CFondation& fnd = project.Fondation;
    const CDonneesGenerales& dg = project.DonneesGenerales;
    const int std_ = cfg.g_standard;
    const int test = cfg.g_testKind;
    const int tx = x + 15;
    constexpr unsigned kLeftTop = platform::TextAlign::Left | platform::TextAlign::Top;
    constexpr unsigned kUpdate = kLeftTop | platform::TextAlign::UpdateCP;

    Pen(0);
    // The frame comes before the early returns, so a test kind, standard or method with nothing to
    // print still leaves an empty box on the page. Its right edge is x + 360, and the units end 5
    // short of it, at x + 355.
    Frame(x + 10, y + 570, x + 360, y + 970);
    int yy = y + 572;
    // A title stands at the position given and leaves yy alone. The caller therefore counts the
    // first step from the yy it had before: with yy at y + 572, a first line(30, ...) lands at y +
    // 602. Colour 0 and font 27 stay selected for the lines that follow.
    auto title = [&](int id, int at) {
        Font(26);
        Colour(0);
        dc.setTextAlign(kLeftTop);
        TextAt(tx, at, GetText(id));
        Font(27);
    };
    // The step is added before drawing, so it is the gap above this line and not below it; a step
    // of 0 draws at yy as it stands. Unit 0 means no unit. The left alignment is put back after
    // the right-aligned unit, because the next TextAt depends on it.
    auto line = [&](int step, const std::string& text, int unitId = 0) {
        yy += step;
        Font(27);
        dc.setTextAlign(kLeftTop);
        TextAt(tx, yy, text);
        if (unitId != 0) {
            dc.setTextAlign(platform::TextAlign::Right | platform::TextAlign::Top);
            TextAt(x + 355, yy, GetText(unitId));
            dc.setTextAlign(kLeftTop);
        }
    };
    // A line of pieces drawn at the current position; pieces marked Symbol use font entry 33.
    struct Piece {
        std::string text;
        bool symbol = false;
    };
    // For captions that mix fonts. With UpdateCP each textOut starts where the previous one ended
    // and moves the position on, so its 0, 0 is ignored and moveTo alone sets the start. Without
    // the return to kLeftTop at the end, the unit and the later TextAt calls would ignore their
    // coordinates too.
    auto pieces = [&](int step, std::initializer_list<Piece> list, int unitId = 0) {
        yy += step;
        dc.setTextAlign(kUpdate);
        dc.moveTo(tx, yy);
        for (const Piece& p : list) {
            Font(p.symbol ? 33 : 27);
            dc.textOut(0, 0, p.text);
        }
        Font(27);
        dc.setTextAlign(kLeftTop);
        if (unitId != 0) {
            dc.setTextAlign(platform::TextAlign::Right | platform::TextAlign::Top);
            TextAt(x + 355, yy, GetText(unitId));
            dc.setTextAlign(kLeftTop);
        }
    };
    // The result is an optional: a missing value goes on to FillNum as nothing, not as a number.
    // Test it before dereferencing. The default index 0 is the first value; the second admissible
    // stress is asked for with index 1.
    auto v = [&](const std::vector<double>& list, std::size_t i = 0) { return At(list, i); };
    // Two readings of the same flag, where a missing value counts as 0. A flag of 2 makes the
    // first true and the second false: the compressed width is then shown for test kinds 1, 3 and
    // 4, which ask for any nonzero value, but not for test kind 0, which asks for exactly 1.
    const bool optional = At(res.vnSoulevement, 0).value_or(0) != 0;
    const bool optionalIsOne = At(res.vnSoulevement, 0).value_or(0) == 1;

    // The three design resistances of NF P 94-262: Rv;d = qnet A' / (gR;d;v gR;v) + A q'0.
    auto resistances = [&]() {
        const auto q = v(res.vQNetEC7), a = v(res.vAireEffective), g = v(res.vGammaRdvEC7), area = v(res.vAire);
        // A missing factor, or a partial factor of 0 that would divide by zero, gives no value for
        // the three lines.
        auto rvd = [&](double gammaRv) -> std::optional<double> {
            if (!q || !a || !g || !area || *g == 0)
                return std::nullopt;
            // With qnet = 1 MPa, A' = 4 m², a model factor of 1.2, A = 5 m² and q'0 = 0.02 MPa, a
            // gammaRv of 2.3 gives 4 / 2.76 + 0.1 = 1.55 MN. The second term uses the full area,
            // not the effective one, and is the R0 printed in the test 0 list.
            return Finite(*q * *a / (*g * gammaRv) + *area * res.dQ0);
        };
        line(30, FillNum(GetText(31715), {rvd(2.3)}));
        line(15, FillNum(GetText(49601), {rvd(1.4)}));
        line(15, FillNum(GetText(49602), {rvd(1.2)}));
    };
    auto area0 = v(res.vAire);

    if (cfg.g_calcKind == 1 || cfg.g_calcKind == 2) {
        title(TextId(30800), y + 572);
        DrawCurveChart(res.GraphiqueProfil, x + 60, y + 620, 250, 275, -1, GetText(TextId(30800)));
        Font(27);
        Colour(0);
        dc.setTextAlign(kLeftTop);
        // Caption 0 means none and prints an empty string. The standards differ by test kind:
        // standard 4 has a caption (31303) with test 1 but none with test 0, and test 4 has none
        // at all.
        int caption = 0;
        if (test == 2)
            caption = TextId(31300);
        else if (test == 0)
            caption = std_ == 3 ? TextId(31301) : std_ == 5 ? TextId(31302) : std_ == 10 ? TextId(31365) : 0;
        else if (test == 1)
            caption = std_ == 3 ? TextId(31301) : std_ == 4 ? TextId(31303) : std_ == 5 ? TextId(31302) : std_ == 10 ? TextId(31365) : 0;
        else if (test == 3)
            caption = std_ == 1 ? TextId(31304) : std_ == 2 ? TextId(31305) : std_ == 5 ? TextId(31302) : 0;
        TextAt(x + 60, y + 940, caption != 0 ? GetText(caption) : std::string());
        return;
    }
    // Kinds 1 and 2 have already returned, so only kind 0, a single calculation, goes further.
    if (cfg.g_calcKind != 0)
        return;

    // This case has its own titles and ends the method whether or not one of its methods is on;
    // the general title and the test 4 branch below are for the other foundation kinds.
    if (test == 4 && cfg.g_foundationKind == 1) {
        if (cfg.bCpRembTradTerzaghi || cfg.bCpRembTradCassan || cfg.bCpRembTradCassanModif || cfg.bCpRembTradMenard ||
            cfg.bCpRembTradSilvestri || cfg.bCpRembTradMS) {
            title(TextId(31306), y + 572);
            title(TextId(31307), y + 587);
            // The first line is drawn at this height with a step of 0, and each method switched on
            // adds 15, so no gap is left for those that are off. With Terzaghi and Silvestri alone
            // the lines stand at y + 617, y + 632 and y + 647.
            yy = y + 617;
            line(0, FillNum(GetText(31314), {Finite(res.dPlEquivalentRemblai)}));
            if (cfg.bCpRembTradCassan)
                line(15, FillNum(GetText(31308), {Finite(res.dFsCassan)}));
            if (cfg.bCpRembTradTerzaghi)
                line(15, FillNum(GetText(31309), {Finite(res.dFsTerzaghi)}));
            if (cfg.bCpRembTradMenard)
                line(15, FillNum(GetText(31310), {Finite(res.dFsMenard)}));
            if (cfg.bCpRembTradCassanModif)
                line(15, FillNum(GetText(31311), {Finite(res.dFsCassanModifie)}));
            if (cfg.bCpRembTradSilvestri)
                line(15, FillNum(GetText(31312), {Finite(res.dFsSilvestri)}));
            if (cfg.bCpRembTradMS)
                line(15, FillNum(GetText(31313), {Finite(res.dFsMandelSalencon)}));
        }
        return;
    }
    // SPT with neither Meyerhof method: not even the title.
    if (test == 2 && !cfg.bCpSemSPTMeyerhoff && !cfg.bCpSemSPTMeyerhoffRad)
        return;
    // Same rule as for SPT: with no method on, the title is not drawn. Test kinds 0, 1 and 4 have
    // no such exit and keep the title above an empty box.
    if (test == 3 && !cfg.bCpSemPenetroDynMeyerhoff && !cfg.bCpSemPenetroDynMeyerhoffRad && !cfg.bCpSemPenetroDynDTU)
        return;
    title(TextId(30800), y + 572);

    const double D = fnd.dHauteurEncastrement;
    if (test == 0) {
        // The Fasc62 flag opens both standard 3 and standard 10, while standard 5 has a flag of
        // its own. A standard whose flag is off prints nothing under the title.
        if (std_ == 3 && cfg.bCpSemPressioFasc62) {
            line(30, GetText(30801));
            if (optionalIsOne) {
                line(15, GetText(31363));
                line(15, FillNum(GetText(31319), {v(res.vLargeurComprimee)}), TextId(31318));
            }
            line(15, FillNum(GetText(31210), {v(res.vPleEtoileFasc62)}), TextId(31320));
            const auto de = v(res.vDeFasc62);
            // The embedment is compared with De up to equality: with De = 1.5, a D of 1.5 takes
            // text 31321 and a D of 1.4 takes 31322. A missing De also takes 31322, since the test
            // on de comes first and keeps it from being dereferenced.
            line(15, FillNum(GetText(de && D >= *de ? TextId(31321) : TextId(31322)), {de}), TextId(31325));
            // The first value of this line is not kept by the computation.
            if (dg.dProfCalculDe > 0)
                line(15, FillNum(GetText(31362), {std::nullopt, Finite(dg.dProfCalculDe)}));
            line(15, FillNum(GetText(31209), {v(res.vKpFasc62)}), TextId(31327));
            line(15, FillNum("i\u03B4\u03B2 = %.3g", {v(res.vIDeltaBetaFasc62)}), TextId(31328));
            line(15, FillNum(GetText(31329), {v(res.vQu)}), TextId(31330));
            line(22, FillNum(GetText(31368), {v(res.vQAdm, 0)}), TextId(31326));
            line(15, FillNum(GetText(31333), {v(res.vQAdm, 1)}), TextId(31326));
        } else if (std_ == 5 && cfg.bCpSemPressioDTU) {
            line(30, GetText(31343));
            if (optionalIsOne) {
                line(15, GetText(31363));
                line(15, FillNum(GetText(31319), {v(res.vLargeurComprimee)}));
            }
            line(15, FillNum(GetText(31210), {v(res.vPleEtoileDTU)}));
            line(15, FillNum(GetText(31209), {Finite(res.dKpDTU)}));
            line(15, FillNum("i\u03B4\u03B2 = %.3g", {v(res.vIDeltaDTU)}));
            line(15, FillNum(GetText(31329), {v(res.vQuDTU)}));
            line(22, FillNum(GetText(31368), {v(res.vQAdmDTU, 0)}), TextId(31326));
            line(15, FillNum(GetText(31333), {v(res.vQAdmDTU, 1)}), TextId(31326));
        } else if (std_ == 10 && cfg.bCpSemPressioFasc62) {
            // The cast drops the fraction: for y = 100 the heading stands at 690, not 690.75. The
            // step of 0 on the next line then draws there.
            yy = static_cast<int>(y + 572 + 18.75);
            line(0, GetText(30934));
            line(30, FillNum(GetText(49600), {v(res.vHrEC7)}));
            line(30, FillNum("ple = %.3g MPa", {v(res.vPleEtoileEC7)}));
            line(15, FillNum("De = %.3g m", {v(res.vDeEC7)}));
            line(15, FillNum("kp = %.3g ", {v(res.vKpEC7)}));
            line(15, FillNum("R0 = %.3g MN", {area0 ? Finite(*area0 * res.dQ0) : std::nullopt}));
            line(15, FillNum("i\u03B2 = %.3g ", {v(res.vIBetaEC7)}));
            line(15, FillNum("A = %.3g m\u00B2", {area0}));
            line(15, FillNum("qnet = %.3g MPa", {v(res.vQNetEC7)}));
            resistances();
        }
    } else if (test == 1) {
        // Unlike test 0, this single flag opens standards 3, 5 and 10 alike.
        if (cfg.bCpSemPenetroStatFasc62) {
            if (std_ == 3) {
                line(30, GetText(30801));
                if (optional)
                    line(15, FillNum(GetText(31319), {v(res.vLargeurComprimee)}), TextId(31318));
                line(15, FillNum(GetText(31334), {v(res.vQcmFasc62), v(res.vQceFasc62)}), TextId(31335));
                const auto de = v(res.vDeFasc62);
                // A missing De counts as not deep. The depth dProfCalculDe then chooses between a
                // text with one value and a text with two: for De = 2 and D = 2.5, a depth of 0
                // gives 31321 with 2, and a depth of 3 gives 31323 with 2 and 3.
                const bool deep = de && D >= *de;
                if (dg.dProfCalculDe == 0)
                    line(15, FillNum(GetText(deep ? TextId(31321) : TextId(31322)), {de}), TextId(31325));
                else
                    line(15, FillNum(GetText(deep ? TextId(31323) : TextId(31324)), {de, Finite(dg.dProfCalculDe)}), TextId(31325));
                line(15, FillNum(GetText(31336), {v(res.vKcFasc62)}), TextId(31337));
                pieces(15, {{"i"}, {"db", true}, {FillNum(" = %.3g", {v(res.vIDeltaBetaFasc62)})}}, TextId(31328));
                line(15, FillNum(GetText(31329), {v(res.vQu)}), TextId(31338));
                line(15, FillNum(GetText(31368), {v(res.vQAdm, 0)}), TextId(31326));
                line(15, FillNum(GetText(31369), {v(res.vQAdm, 1)}), TextId(31326));
            } else if (std_ == 5) {
                line(30, GetText(31343));
                line(15, FillNum(GetText(31346), {v(res.vQcmDTU), v(res.vQceDTU), v(res.vKcDTU)}));
                pieces(15, {{"i"}, {"db", true}, {FillNum(" = %.3g", {v(res.vIDeltaDTU)})}});
                line(15, FillNum(GetText(31329), {v(res.vQuDTU)}));
                line(15, FillNum(GetText(31358), {v(res.vQAdmDTU, 0)}));
                line(15, FillNum(GetText(31358), {v(res.vQAdmDTU, 1)}));
            } else if (std_ == 10) {
                yy = static_cast<int>(yy + 18.75);
                line(0, GetText(30934));
                line(30, FillNum(GetText(49600), {v(res.vHrEC7)}));
                line(30, FillNum("qcm = %.3g MPa", {v(res.vQcmEC7)}));
                line(30, FillNum("qce = %.3g MPa", {v(res.vQceEC7)}));
                line(15, FillNum("De = %.3g m", {v(res.vDeEC7)}));
                line(15, FillNum("kc = %.3g ", {v(res.vKcEC7)}));
                line(15, FillNum("i\u03B2 = %.3g ", {v(res.vIBetaEC7)}));
                line(15, FillNum("A = %.3g m\u00B2", {area0}));
                line(15, FillNum("qnet = %.4g MPa", {v(res.vQNetEC7)}));
                resistances();
            }
        }
        // Independent of the standard and of the flag above, so it can follow either list or stand
        // alone; yy carries on from wherever the previous block stopped. A missing or nil ultimate
        // value leaves the whole block out.
        if (cfg.bCpSemPenetroStatBowles && v(res.vQuBowles).value_or(0) > 0) {
            line(30, GetText(31344));
            line(15, FillNum(GetText(31345), {v(res.vQcmBowles), v(res.vQuBowles)}));
            line(15, FillNum(GetText(31358), {v(res.vQAdmBowles, 0)}));
            line(15, FillNum(GetText(31358), {v(res.vQAdmBowles, 1)}));
        }
    } else if (test == 4) {
        if (cfg.bCpSemTradDTU) {
            auto sym = [&](const char* before, const std::string& after) {
                pieces(15, {{before}, {"g", true}, {after}});
            };
            if (std_ == 5) {
                line(30, GetText(31342));
                if (optional)
                    line(15, FillNum(GetText(31319), {v(res.vLargeurComprimee)}));
                line(15, FillNum(GetText(31353), {v(res.vTassSpherique)}));
                line(15, FillNum(GetText(31354), {Finite(res.dNc)}));
                line(15, FillNum(GetText(31355), {v(res.vIqDTU)}));
                sym("S", FillNum(" = %.3g", {v(res.vSgammaDTU)}));
                sym("N", FillNum(" = %.3g", {Finite(res.dNgammaDTU)}));
                sym("I", FillNum(" = %.3g", {v(res.vIgammaDTU)}));
                line(15, "Sq = 1");
                line(15, FillNum("Nq = %.3g", {Finite(res.dNq)}));
                line(15, FillNum("Iq = %.3g", {v(res.vIqDTU)}));
                line(15, FillNum(GetText(31329), {v(res.vQu)}));
                line(15, FillNum(GetText(31358), {v(res.vQAdm, 0)}));
                line(15, FillNum(GetText(31359), {v(res.vQAdm, 1)}));
            } else if (std_ == 10) {
                line(30, GetText(30934));
                // The surcharge is worked out here for display only: 1.5 m under 18 kN/m³ shows 27
                // kPa. The resistances below take res.dQ0, which is in MPa.
                const double q = D * dg.dGammaApresTravaux;
                const auto& list = dg.GetSoundings(4);
                const int cur = project.currentSounding[4];
                // The order of these tests matters: the index is checked against the list before
                // the sounding is read, and vValeur2 is checked for content before its first value
                // is. No current sounding, no value or a value of 0 selects the short list without
                // Nc, Nq and Nγ.
                const bool phi = cur >= 0 && static_cast<std::size_t>(cur) < list.size() &&
                                 !list[static_cast<std::size_t>(cur)].vValeur2.empty() &&
                                 list[static_cast<std::size_t>(cur)].vValeur2[0] > 0;
                if (!phi) {
                    line(15, FillNum(GetText(31353), {v(res.vScEC7)}));
                    line(15, FillNum("bc = %.3g", {Finite(res.dBc)}));
                    line(15, FillNum(GetText(31355), {v(res.vIcEC7)}));
                    line(15, FillNum("q = %.3g kPa", {Finite(q)}));
                } else {
                    line(15, FillNum("Nc = %.3g", {Finite(res.dNc)}));
                    line(15, FillNum(GetText(31353), {v(res.vScEC7)}));
                    line(15, FillNum("bc = %.3g", {Finite(res.dBc)}));
                    line(15, FillNum("ic = %.3g", {v(res.vIcEC7)}));
                    line(15, FillNum("Nq = %.3g", {Finite(res.dNq)}));
                    line(15, FillNum("sq = %.3g", {v(res.vSqEC7)}));
                    line(15, FillNum("bq = %.3g", {Finite(res.dBq)}));
                    line(15, FillNum("iq = %.3g", {v(res.vIqEC7)}));
                    line(15, FillNum("q = %.3g kPa", {Finite(q)}));
                    line(15, FillNum("N\u03B3 = %.3g", {Finite(res.dNgammaEC7)}));
                    line(15, FillNum("s\u03B3 = %.3g", {v(res.vSgammaEC7)}));
                    line(15, FillNum("b\u03B3 = %.3g", {Finite(res.dBgamma)}));
                    line(15, FillNum(GetText(31355), {v(res.vIgammaEC7)}));
                    line(15, FillNum(GetText(31370), {Finite(res.dGammaSol)}));
                }
                line(15, FillNum("qnet = %.4g MPa", {v(res.vQNetEC7)}));
                resistances();
            }
        }
    } else if (test == 2) {
        line(30, GetText(31347));
        line(15, GetText(31348));
        line(15, FillNum(GetText(31350), {v(res.vNMoyenMeyerhoff)}));
        // An empty text draws nothing but still moves yy down by 15, which separates the average
        // above, shared by both methods, from their results.
        line(15, std::string());
        if (cfg.bCpSemSPTMeyerhoff) {
            line(15, GetText(31356));
            line(15, FillNum(GetText(31329), {v(res.vQu)}));
            line(15, FillNum(GetText(31358), {v(res.vQAdm, 0)}));
            line(15, FillNum(GetText(31359), {v(res.vQAdm, 1)}));
        }
        if (cfg.bCpSemSPTMeyerhoffRad) {
            line(30, GetText(31357));
            line(15, FillNum(GetText(31329), {v(res.vQuRadier)}));
            line(15, FillNum(GetText(31358), {v(res.vQAdmRadier, 0)}));
            line(15, FillNum(GetText(31359), {v(res.vQAdmRadier, 1)}));
        }
    } else if (test == 3) {
        // The heading and the average serve both methods, so they are printed once if either is
        // on. With everything on, this test kind fills the box furthest: the last line of the DTU
        // groups stands at y + 947, above the frame's bottom at y + 970. A line added here has
        // little room left.
        if (cfg.bCpSemPenetroDynMeyerhoff || cfg.bCpSemPenetroDynMeyerhoffRad) {
            line(30, GetText(31349));
            line(15, GetText(31348));
            line(15, FillNum(GetText(31350), {v(res.vNMoyenMeyerhoff)}));
            if (optional)
                line(15, FillNum(GetText(31319), {v(res.vLargeurComprimee)}));
            if (cfg.bCpSemPenetroDynMeyerhoff) {
                line(15, FillNum(GetText(31351), {v(res.vQuMeyerhoffPeneDyn)}));
                line(15, FillNum(GetText(31368), {v(res.vQAdmMeyerhoffPeneDyn, 0)}));
                line(15, FillNum(GetText(31369), {v(res.vQAdmMeyerhoffPeneDyn, 1)}));
            }
            if (cfg.bCpSemPenetroDynMeyerhoffRad) {
                line(15, FillNum(GetText(31352), {v(res.vQuRadier)}));
                line(15, FillNum(GetText(31368), {v(res.vQAdmRadier, 0)}));
                line(15, FillNum(GetText(31369), {v(res.vQAdmRadier, 1)}));
            }
        }
        if (cfg.bCpSemPenetroDynDTU) {
            line(30, GetText(31342));
            // The lists are held by pointer, so the table copies none of the results; they stay
            // owned by res, which must outlive it.
            struct Group {
                const char* phiFormat;
                double phi;
                const std::vector<double>* qu;
                const std::vector<double>* adm;
            };
            const Group groups[] = {{"\u03C6 = %.3g \u00B0 : ", res.dPhiMoyen, &res.vQu, &res.vQAdm},
                                    {"\u03C6 min = %.3g \u00B0 : ", res.dPhiMin, &res.vQuPhiMin, &res.vQAdmPhiMin},
                                    {"\u03C6 max = %.3g \u00B0 : ", res.dPhiMax, &res.vQuPhiMax, &res.vQAdmPhiMax}};
            // Each friction angle takes four lines, 60 in height: the angle, the ultimate value
            // and the two admissible ones. The mean angle reads the general vQu and vQAdm lists,
            // while the lowest and highest angles have lists of their own.
            for (const Group& g : groups) {
                pieces(15, {{GetText(31341) + " "}, {FillNum(g.phiFormat, {Finite(g.phi)})}});
                line(15, FillNum(GetText(31329), {v(*g.qu)}));
                line(15, FillNum(GetText(31368), {v(*g.adm, 0)}));
                line(15, FillNum(GetText(31369), {v(*g.adm, 1)}));
            }
        }
    }
}

} // namespace resultsheet
