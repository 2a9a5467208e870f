/* Dudivoze: three registry string helpers with a C interface, on the suite's per-user settings
 * store (platform/core/Settings.h: the registry branch HKEY_CURRENT_USER\Software\<maker>\<program>
 * is one INI file per program under the user's configuration folder, a sub-key below the
 * program's key one section of it).
 *
 *   if (BDR_creerCle(BDR_HKEY_CURRENT_USER, "Software\\ORVA\\Brisquet\\Settings"))
 *       BDR_ecrireChaine(BDR_HKEY_CURRENT_USER, "Software\\ORVA\\Brisquet\\Settings", "LastPath", "/home/me/decks");
 *   char folder[BDR_TAILLE_LECTURE];
 *   if (BDR_lireChaine(BDR_HKEY_CURRENT_USER, "Software\\ORVA\\Brisquet\\Settings", "LastPath", folder, sizeof folder))
 *       ...
 *
 * Each function opens the store, does one thing and keeps nothing: no key stays open after a
 * call returns. Every failure answers false and changes nothing.
 *
 * - Only the current user's root is known; the sub-key path is Software\<maker>\<program>[\<key>...]
 *   with backslashes. A path elsewhere, or whose maker or program is empty, "." or ".." or holds a
 *   slash, answers false.
 * - BDR_lireChaine reads through a buffer of BDR_TAILLE_LECTURE bytes with its terminator: a value
 *   of 199 bytes is read, one of 200 or more is not. The caller's buffer must also hold the value
 *   and its terminator. On false the caller's buffer is left as it was.
 * - BDR_ecrireChaine opens the key, it does not create it: a key that does not exist answers false
 *   and nothing is created.
 * - BDR_creerCle creates the key, or opens it when it exists.
 */
#ifndef DUDIVOZE_H
#define DUDIVOZE_H

#include <stdbool.h>
#include <stddef.h>

#if defined(DUDIVOZE_BUILDING)
#define DUDIVOZE_API __attribute__((visibility("default")))
#else
#define DUDIVOZE_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef unsigned long BDR_HKEY;
#define BDR_HKEY_CURRENT_USER ((BDR_HKEY)0x80000001UL)
#define BDR_TAILLE_LECTURE 200

DUDIVOZE_API bool BDR_lireChaine(BDR_HKEY racine, const char* sousCle, const char* nomValeur, char* valeur,
                                 size_t tailleValeur);
DUDIVOZE_API bool BDR_ecrireChaine(BDR_HKEY racine, const char* sousCle, const char* nomValeur, const char* valeur);
DUDIVOZE_API bool BDR_creerCle(BDR_HKEY racine, const char* sousCle);

#ifdef __cplusplus
}
#endif

#endif
