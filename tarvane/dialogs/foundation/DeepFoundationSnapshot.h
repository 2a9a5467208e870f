#pragma once

#include "tarvane/model/DonneesGenerales.h"
#include "tarvane/model/FondationProf.h"
#include "tarvane/model/InclusionRigide.h"

class CProjet;

// What the deep foundation window writes while it is open: the pile, the rigid inclusion and the
// scalars of the general data (traction limitation, upper layer, predominant character). Taken at
// opening and put back when the user leaves with "Annuler", Escape or the close box, so that leaving
// changes nothing. The sounding store is not copied: the window only adds to it on "Terminer".
class DeepFoundationSnapshot
{
public:
    explicit DeepFoundationSnapshot(const CProjet& project);
    void Restore(CProjet& project) const;

private:
    CFondationProf m_pile;
    CInclusionRigide m_inclusion;
    CDonneesGenerales m_general; // scalars and entry mode only, its store stays empty
};
