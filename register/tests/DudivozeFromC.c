/* The header compiles as C and the functions link from C: what Brisquet's side needs. */
#include <string.h>

#include "register/Dudivoze.h"

int DudivozeRoundTripFromC(void)
{
    const char* key = "Software\\ORVA\\Brisquet\\Settings";
    char value[BDR_TAILLE_LECTURE];
    if (!BDR_creerCle(BDR_HKEY_CURRENT_USER, key))
        return 1;
    if (!BDR_ecrireChaine(BDR_HKEY_CURRENT_USER, key, "LastPath", "/home/ing/decks"))
        return 2;
    if (!BDR_lireChaine(BDR_HKEY_CURRENT_USER, key, "LastPath", value, sizeof value))
        return 3;
    return strcmp(value, "/home/ing/decks") == 0 ? 0 : 4;
}
