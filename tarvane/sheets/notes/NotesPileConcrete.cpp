// Pile concrete check note, in the upper right of the bearing box of a pile page: the design strength
// of the pile's concrete with its coefficients k1, k2 (and k3 under NF P 94-262), the tensile strength
// and moduli (Fascicule 62, DTU 13.2), the stress limits and the loads the section carries at them.

#include "platform/gfx/DeviceContext.h"
#include "tarvane/drawing/TablePolices.h"
#include "tarvane/model/Projet.h"
#include "tarvane/sheets/notes/FeuilleResultatSup.h"
#include "tarvane/sheets/notes/NoteStructure.h"
#include "tarvane/sheets/notes/NoteWriter.h"

void CFeuilleResultatSup::DrawPileConcreteCheckNote(platform::DeviceContext& dc, int& x, int& y)
{
    NoteWriter w(dc, x, y);
    w.Title(NoteText(35300));
    // In a series the varied parameter comes between the title and the method.
    DrawSeriesParameterLine(x, y, 20, dc);
    w.Step(20);
    const int standard = g_ConfigSortie.g_standard;
    const CFondationProf& p = NotePile();
    const bool dtu = standard == 5, f62 = standard == 3, nf = standard == 10;

    // Line of the method; a standard without a concrete check repeats the line before.
    std::string last = NoteText(35300);
    const auto plain = [&](std::string text) {
        w.Plain(text);
        last = std::move(text);
    };
    const auto byStandard = [&](std::string dtuText, std::string f62Text, std::string nfText) {
        plain(dtu ? std::move(dtuText) : f62 ? std::move(f62Text) : nf ? std::move(nfText) : last);
    };
    if (result == nullptr) {
        byStandard(NoteText(30802), NoteText(30801), NoteText(p.nTypeNF == 20 && !p.bTypeVariable ? 30943 : 30942));
        return;
    }
    const CFeuilleResultat& r = *result;
    const NoteValue k1 = Val(r.dK1Beton), k2 = Val(r.dK2Beton);

    byStandard(NoteText(30802), NoteText(30801), NoteText(!p.bTypeVariable && p.nTypeNF == 20 ? 30943 : 30942));
    w.Step(25);
    byStandard(NoteText(35301, k1, k2, Val(r.dFcLimite)), NoteText(35302, k1, k2, Val(r.dFcLimite)),
               NoteText(35323, k1, k2, Val(r.dCmax)));
    w.Step(20);
    if (nf) {
        plain(NoteText(35324, Val(r.dK3Beton)));
        w.Step(20);
        plain(NoteText(35326));
    } else {
        plain(NoteText(35303));
    }
    w.Step(20);
    byStandard(NoteText(35304, Val(r.dFcEtoile)), NoteText(35305, Val(r.dFcEtoile)), NoteText(35325, Val(r.dFcd)));
    w.Step(20);
    if (!nf) {
        // Tensile strength and moduli of the concrete (BAEL rules).
        plain(NoteText(35306));
        w.Step(20);
        plain(NoteText(dtu ? 35307 : 35308, Val(r.dFtj)));
        w.Step(20);
        plain(NoteText(35309));
        w.Step(20);
        w.Line().Text(NoteText(dtu ? 35310 : 35311, Val(r.dEij)));
        w.Step(20);
        w.Line().Text("E").Greek("u").Text(NoteText(dtu ? 35312 : 35313, Val(r.dEvj)));
    }
    w.Step(20);
    plain(NoteText(35314));
    w.Step(20);
    std::string limit = "σ";
    if (dtu)
        limit += NoteText(p.bControleRenforce ? 35315 : 35316, Val(r.dContrainteEls));
    else if (f62)
        limit += NoteText(35317, Val(r.dContrainteEls));
    else if (nf)
        limit += NoteText(35327, Val(r.dContrainteEls));
    plain(limit);
    w.Step(20);
    plain(NoteText(35318));
    w.Step(20);
    w.Line().Text(NoteText(35319)).Greek("s").Text(NoteText(35320, Val(r.dResistanceMateriauEls)));
    if (f62 || nf) {
        w.Step(20);
        plain(NoteText(35321));
        w.Step(20);
        w.Line().Greek("s").Text(NoteText(f62 ? 35322 : 35328, Val(r.dContrainteElu)));
    }
    if (nf) {
        w.Step(20);
        plain(NoteText(35331));
        w.Step(20);
        w.Line().Text(NoteText(35329)).Greek("s").Text(NoteText(35330, Val(r.dResistanceMateriauElu)));
    }
    dc.setTextAlign(platform::TextAlign::Left | platform::TextAlign::Top);
}
