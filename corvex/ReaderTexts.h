#pragma once
// The texts (language files, platform::LookUpMessageText) that Corvex's readers of its own files,
// of the engine decks and of the main program's projects give when a file holds more or fewer values
// than its records take: each names the line and the text read there.

namespace corvex {

// "ligne %d : %d nombre(s) attendu(s), %d lu(s) : « %s »"
inline constexpr int kRecordCountText = 49400;
// "ligne %d : %d nombre(s) lu(s), de %d à %d attendus : « %s »"
inline constexpr int kRecordCountRangeText = 49401;
// "ligne %d : %d nombre(s) lu(s), au moins %d attendus : « %s »"
inline constexpr int kRecordCountAtLeastText = 49402;
// .car header: "ligne 1 : l'en-tête ne compte que %d champ(s) suivi(s) de « $ » ; ..."
inline constexpr int kHeaderTooShortText = 49403;
// .car header: "ligne 1 : « %s » suit le champ %d, le dernier de l'en-tête ..."
inline constexpr int kHeaderTextAfterFieldsText = 49404;
// .car header: "ligne 1, champ 7 (version) : « %s » n'est pas une version de Corvex ..."
inline constexpr int kHeaderUnknownVersionText = 49405;
// A deck: "ligne %d : « %s » suit le dernier enregistrement du fichier de données ..."
inline constexpr int kTextAfterLastRecordText = 49406;
// A deck: "ligne %d : %s vaut %s là où Corvex écrit toujours %d ..."
inline constexpr int kUnwrittenSettingText = 49411;
// A fixed-column deck: "ligne %d, colonnes %d et suivantes : « %s » ..."
inline constexpr int kTextAfterFixedFieldsText = 49408;
// "Le fichier %s ne donne pas l'orientation des textes (...) : il est ignoré."
inline constexpr int kMalformedOptionsFileText = 49409;
// A bending-pile .car: "Le fichier %s est illisible, ligne 2 : « %s » ..."
inline constexpr int kMissingDepthSectionText = 49410;

// The deck readers and writers (EngineDecks.cpp): "ligne %d : « %s » n'est pas un nombre fini"
inline constexpr int kNotAFiniteNumberText = 50300;
// "ligne %d : %s vaut %s, hors des limites %d à %d"
inline constexpr int kValueOutOfRangeText = 50301;
// "ligne %d : fin de fichier prématurée"
inline constexpr int kPrematureEndText = 50302;
// "Le pieu compte %d sections et %d éléments en tout : module_nembra en accepte au plus %d et %d."
inline constexpr int kNembraCapacityText = 50303;
// "Pieu n°%d : la valeur %s (%s) ne tient pas dans les 10 colonnes que lit module_ostrel."
inline constexpr int kOstrelPileFieldText = 50304;
// "La charge %s (%s) ne tient pas dans les 10 colonnes que lit module_ostrel."
inline constexpr int kOstrelLoadFieldText = 50305;
// "fichier vide"
inline constexpr int kEmptyFileText = 50306;
// "ligne %d, colonnes %d-%d (%s) : « %s » n'est pas un nombre"
inline constexpr int kFieldNotANumberText = 50307;
// "ligne %d, colonnes %d-%d (%s) : « %s » n'est pas un nombre entier"
inline constexpr int kFieldNotAWholeNumberText = 50308;
// "ligne %d, colonnes %d-%d (%s) : %s hors des limites %d à %d"
inline constexpr int kFieldOutOfRangeText = 50309;
// "ligne %d : plus de %d stations"
inline constexpr int kTooManyStationsText = 50310;
// "ligne %d : %s = %s hors limites dans les unités choisies"
inline constexpr int kBeyondUserUnitsText = 50311;
// "ligne %d : %d sections et %d bases font %d éléments avec les changements de diamètre, %d au plus"
inline constexpr int kNembraElementsText = 50312;
// "Impossible d'écrire le fichier de données %s : %s."
inline constexpr int kDeckNotWrittenText = 50313;
// "Erreur au moment de l'ouverture du fichier %s : %s."
inline constexpr int kDeckNotOpenedText = 50314;
// "Fichier de données %s illisible, %s"
inline constexpr int kDeckUnreadableText = 50315;
// "mode de calcul inconnu"
inline constexpr int kUnknownModeText = 50316;
// The names of the deck values the messages above name, 50317 to 50334: "NCASES (nombre de cas)", ...
inline constexpr int kCaseCountName = 50317;
inline constexpr int kSectionCountName = 50318;
inline constexpr int kBaseCountName = 50319;
inline constexpr int kSameSectionsName = 50320;
inline constexpr int kInfluenceReadName = 50321;
inline constexpr int kInfluenceWrittenName = 50322;
inline constexpr int kSoilModulusOptionName = 50323;
inline constexpr int kLimitSetCountName = 50324;
inline constexpr int kLimitOptionName = 50325;
inline constexpr int kSequenceCountName = 50326;
inline constexpr int kIncrementCountName = 50327;
inline constexpr int kTitleLineCountName = 50328;
inline constexpr int kPileCountName = 50329;
inline constexpr int kLoadCaseCountName = 50330;
// "pieu %d, %s"
inline constexpr int kPileValueName = 50331;
// "charge %s"
inline constexpr int kLoadValueName = 50332;
inline constexpr int kDepthName = 50333;
inline constexpr int kStationCountName = 50334;

// "Aucun mode de calcul n'est choisi." (a deck or a run of a problem without a mode)
inline constexpr int kNoModeText = 50336;

// The import of a main-program project that is none of the versions it reads: "Format ou version
// du fichier non pris en charge : Corvex importe ... ; celle de ce fichier est « %s »."
inline constexpr int kUnsupportedTarvaneVersionText = 50335;

}  // namespace corvex
