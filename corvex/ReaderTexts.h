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
// A fixed-column deck: "ligne %d, colonnes %d-%d (%s) : champ vide ..."
inline constexpr int kEmptyFixedFieldText = 49407;
// A fixed-column deck: "ligne %d, colonnes %d et suivantes : « %s » ..."
inline constexpr int kTextAfterFixedFieldsText = 49408;
// "Le fichier %s ne donne pas l'orientation des textes (...) : il est ignoré."
inline constexpr int kMalformedOptionsFileText = 49409;
// A bending-pile .car: "Le fichier %s est illisible, ligne 2 : « %s » ..."
inline constexpr int kMissingDepthSectionText = 49410;

}  // namespace corvex
