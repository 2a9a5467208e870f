#pragma once
// The texts (language files, platform::LookUpMessageText) of Corvex's windows and of its import of
// the main program's projects, beside those of its readers (ReaderTexts.h).

namespace corvex {

// The caption of the mode choice at a new document: "Corvex : choix du mode de calcul"
inline constexpr int kModeDialogTitleText = 51100;

// The import of a main-program project (TarvaneImport.cpp): a field of the file that is no value,
// "ligne %d, champ %d « %s » n'est pas un nombre" and "... est un nombre non fini ou hors limites"
inline constexpr int kImportFieldNotANumberText = 51101;
inline constexpr int kImportFieldBeyondText = 51102;
// "la ligne %d contient un caractère NUL"
inline constexpr int kImportNulLineText = 51103;
// "Erreur de lecture du fichier %s."
inline constexpr int kImportReadErrorText = 51104;
// "Le fichier %s est endommagé : %s : rien n'est importé."
inline constexpr int kImportDamagedText = 51105;
// "Le fichier contient plus de %d points pressiométriques : rien n'est importé."
inline constexpr int kImportTooManyPointsText = 51106;
// "Le diamètre du pieu est nul : le module de réaction ne peut être calculé, rien n'est importé."
inline constexpr int kImportZeroDiameterText = 51107;
// "Module de réaction non calculable au point de profondeur %g m : rien n'est importé."
inline constexpr int kImportNoReactionModulusText = 51108;
// "La table des profondeurs ne peut recevoir tous les points : rien n'est importé."
inline constexpr int kImportTableFullText = 51109;
// "Le fichier %s contient une valeur du pieu hors limites : rien n'est importé."
inline constexpr int kImportPileValueBeyondText = 51110;
// "Le fichier %s ne peut pas être ouvert : %s."
inline constexpr int kImportNotOpenedText = 51111;
// The name of a project imported from memory, in the messages above: "importé"
inline constexpr int kImportedTextName = 51112;

// The rheological-coefficient dialog of the import: its caption, "Valeur de Alpha :", the step
// boxes "Jusque la profondeur (m)" ... "Puis", the terms, the reductions "Coefficient minorateur %d"
// and the note on depths; the names its messages give the fields: "Valeur de Alpha",
// "Jusque la profondeur" and " (palier %d)".
inline constexpr int kRheologyTitleText = 51113;
inline constexpr int kRheologyAlphaLabelText = 51114;
inline constexpr int kRheologyAlphaNameText = 51115;
inline constexpr int kRheologyStepLabelText = 51116;
inline constexpr int kRheologyStepDepthNameText = 51117;
inline constexpr int kRheologyThenText = 51118;
inline constexpr int kRheologyStepNameText = 51119;
inline constexpr int kRheologyShortTermText = 51120;
inline constexpr int kRheologyLongTermText = 51121;
inline constexpr int kRheologyReductionText = 51122;
inline constexpr int kRheologyFinalGroundText = 51123;
// The import command and its file box: "Importation données de Tarvane", "Document Tarvane (*.tvx)",
// and the question before it replaces the data entered.
inline constexpr int kImportCommandText = 51124;
inline constexpr int kImportFilterText = 51125;
inline constexpr int kImportOverwriteText = 51126;

// The common dialogs (CommonDialogs.cpp): the buttons "OK", "Annuler", "Continuer", "Quitter"; the
// title block "Cartouche" with its fields "Titre", "Commentaires", "Référence", "N° de figure" and
// its refusal of a '$'; the mode choice "Choisissez un type de calcul" and its three modes; the
// preferences "Préférences", "Unités :" and the units file that could not be written; the printing
// options "Problème d'impression ?", "Réduction de l'échelle", "Changer l'inclinaison des textes."
// and their advice; the caption of the About box.
inline constexpr int kOkText = 51127;
inline constexpr int kCancelText = 51128;
inline constexpr int kContinueText = 51129;
inline constexpr int kQuitText = 51130;
inline constexpr int kTitleBlockText = 51131;
inline constexpr int kTitleFieldText = 51132;
inline constexpr int kCommentsFieldText = 51133;
inline constexpr int kReferenceFieldText = 51134;
inline constexpr int kFigureFieldText = 51135;
inline constexpr int kDollarRefusedText = 51136;
inline constexpr int kModeQuestionText = 51137;
inline constexpr int kModeCorvexText = 51138;
inline constexpr int kModeNembraText = 51139;
inline constexpr int kModeOstrelText = 51140;
inline constexpr int kPreferencesText = 51141;
inline constexpr int kUnitsFieldText = 51142;
inline constexpr int kUnitsNotWrittenText = 51143;
inline constexpr int kPrintingProblemText = 51144;
inline constexpr int kScaleReductionText = 51145;
inline constexpr int kTextOrientationText = 51146;
inline constexpr int kPrintingAdviceText = 51147;
inline constexpr int kAboutTitleText = 51148;

// The problem dialogs' refusal of a field: "Veuillez entrer un nombre dans le champ « %s ».",
// "La valeur du champ « %s » est hors limites.", "%s doit être un entier de %d à %d."
inline constexpr int kDialogFieldNotANumberText = 51149;
inline constexpr int kDialogFieldBeyondText = 51150;
inline constexpr int kDialogFieldNotACountText = 51151;

}  // namespace corvex
