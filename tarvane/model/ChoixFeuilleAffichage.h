#pragma once

#include <string>

// Which detailed sheets a series of calculations shows
// ("Choix des feuilles supplémentaires à afficher").
class CChoixFeuilleAffichage
{
public:
    bool bDefini = false;         // a choice has been confirmed in the dialog
    bool bToutesFeuilles = true;  // "Toutes"
    bool bToutesParam1 = true;    // every value of the first varied parameter
    std::string sValeursParam1;   // wanted values of the first parameter, separated by ';'
    int bToutesParam2 = 1;        // every value of the second parameter (an int used as a flag)
    std::string sValeursParam2;   // wanted values of the second parameter, separated by ';'

    CChoixFeuilleAffichage() = default;
    virtual ~CChoixFeuilleAffichage() = default;
    CChoixFeuilleAffichage(const CChoixFeuilleAffichage&) = default;
    CChoixFeuilleAffichage& operator=(const CChoixFeuilleAffichage&) = default;

    void Init() { *this = CChoixFeuilleAffichage(); }
    void MarkDefined() { bDefini = true; }
};
