#pragma once
// The texts (language files, platform::LookUpMessageText) of Corvex's windows and of its import of
// the main program's projects, beside those of its readers (ReaderTexts.h).

#include <string>

#include "platform/core/CheckedFormat.h"
#include "platform/core/UserMessages.h"

namespace corvex {

// A text of the language files filled with its values.
template <typename... Args>
std::string Say(int textId, const Args&... args)
{
    return platform::FormatChecked(platform::LookUpMessageText(textId), args...);
}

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
inline constexpr int kOkText = 51127;  // (CommonDialogs.h OkCancel's defaults)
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

// "Lancer le calcul" (RunCalculation.cpp): a path the engines cannot be given (too long, a line end
// or a final blank), an output that is an input (the problem, pescadin.fic, the deck), the work
// folder or the run's folder that cannot be made or written, the previous results that cannot be
// deleted, the files that cannot be written, the engine that cannot start, fails or leaves nothing.
inline constexpr int kRunPathTooLongText = 53300;
inline constexpr int kRunPathUnsafeText = 53301;
inline constexpr int kRunOutputIsProblemText = 53302;
inline constexpr int kRunOutputIsProblemNamedText = 53303;
inline constexpr int kRunOutputIsParametersText = 53304;
inline constexpr int kRunResultIsDeckText = 53305;
inline constexpr int kRunParametersAreProblemText = 53306;
inline constexpr int kRunNoWorkFolderText = 53307;
inline constexpr int kRunFolderReadOnlyText = 53308;
inline constexpr int kRunFolderInaccessibleText = 53309;
inline constexpr int kRunResultFolderReadOnlyText = 53328;
inline constexpr int kRunTitleBlockHeaderText = 53310;
inline constexpr int kRunOldResultReadOnlyText = 53311;
inline constexpr int kRunOldResultKeptText = 53312;
inline constexpr int kFileNotWrittenText = 53313;
inline constexpr int kRunHeaderNotWrittenText = 53314;
// A file beside the problem that the run must replace, write-protected, and not saved under another
// name: "Le fichier %s, protégé en écriture, n'a pas été remplacé : le calcul n'a pas été lancé."
inline constexpr int kRunFileProtectedText = 52207;
inline constexpr int kRunEngineNotFoundText = 53315;
inline constexpr int kRunEngineNotStartedText = 53316;
inline constexpr int kRunSeeListingText = 53317;
inline constexpr int kRunExitCodeText = 53318;
inline constexpr int kRunSignalText = 53319;
inline constexpr int kRunNoListingText = 53320;
inline constexpr int kRunReasonAndListingText = 53321;
inline constexpr int kRunListingText = 53322;
inline constexpr int kRunFailedText = 53323;
inline constexpr int kRunNoResultText = 53324;
inline constexpr int kRunFolderNotMadeText = 53325;

// The .car document and the settings files (CarDocument.cpp): the header's mode that is no whole
// number or no mode; a title-block field the file cannot keep; a save under another extension, over
// the problem, or that failed; characters saved as "?"; a depth row unread, too many of them; a file
// not opened, not a problem; a units file passed over, none that gives a system.
inline constexpr int kHeaderModeNotWholeText = 53330;
inline constexpr int kTitleFieldUnsavableText = 53331;
inline constexpr int kNotCarExtensionText = 53332;
inline constexpr int kDeckIsProblemText = 53333;
inline constexpr int kSaveFailedText = 53334;
inline constexpr int kCharactersReplacedText = 53335;
inline constexpr int kDepthRowUnreadableText = 53336;
inline constexpr int kTooManyDepthRowsText = 53337;
inline constexpr int kFileNotOpenedText = 53338;
inline constexpr int kHeaderModeOutOfRangeText = 53339;
inline constexpr int kNotAProblemText = 53340;
inline constexpr int kNotAProblemBecauseText = 53341;
inline constexpr int kUnitsFileIgnoredText = 53342;
inline constexpr int kNoUnitSystemText = 53343;

// The sheets (Figures.cpp): the title strip's "Figure" and the file caption, the legends, the plot
// titles, the depth axis ("Profondeur,  %s" with its unit), the pile's lines under the plots (each
// "%g %s": the value and its unit), the single pile's load-displacement curve, the group's pictures
// and the headings of its tables.
inline constexpr int kSheetFigureText = 53100;
inline constexpr int kSheetFileText = 53101;
inline constexpr int kSheetPileLegendText = 53102;
inline constexpr int kSheetSoilLegendText = 53103;
inline constexpr int kSheetCompressionLegendText = 53104;
inline constexpr int kSheetTractionLegendText = 53105;
inline constexpr int kSheetReactionModulusText = 53106;
inline constexpr int kSheetUltimatePressureText = 53107;
inline constexpr int kSheetDisplacementsText = 53108;
inline constexpr int kSheetDepthAxisText = 53109;
inline constexpr int kSheetDiameterText = 53110;
inline constexpr int kSheetLengthText = 53111;
inline constexpr int kSheetModulusText = 53112;
inline constexpr int kSheetInitialInertiaText = 53113;
inline constexpr int kSheetFinalInertiaText = 53114;
inline constexpr int kSheetMomentText = 53115;
inline constexpr int kSheetPileDiameterText = 53116;
inline constexpr int kSheetPileModulusText = 53117;
inline constexpr int kSheetPileSectionText = 53118;
inline constexpr int kSheetSoilModulusText = 53119;
inline constexpr int kSheetSkinFrictionText = 53120;
inline constexpr int kSheetCurveTitleText = 53121;
inline constexpr int kSheetUpliftText = 53122;
inline constexpr int kSheetSettlementText = 53123;
inline constexpr int kSheetTractionText = 53124;
inline constexpr int kSheetCompressionText = 53125;
inline constexpr int kSheetBatterText = 53126;
inline constexpr int kSheetPlaneXYText = 53127;
inline constexpr int kSheetPlanAngleText = 53128;
inline constexpr int kSheetPlaneXZText = 53129;
inline constexpr int kSheetDataText = 53130;
inline constexpr int kSheetGeometryText = 53131;
inline constexpr int kSheetStiffnessText = 53132;
inline constexpr int kSheetPileNumberText = 53133;
inline constexpr int kSheetResultsText = 53134;
inline constexpr int kSheetDisplacementsHeadingText = 53135;
inline constexpr int kSheetForcesText = 53136;
inline constexpr int kSheetPileAxesText = 53137;
inline constexpr int kSheetCapAxesText = 53138;
inline constexpr int kSheetSumText = 53139;

// The problem's checks (ValidateProblem.cpp), in their order.
inline constexpr int kFileNameTooLongText = 53350;
inline constexpr int kPileCountWrongText = 53351;
inline constexpr int kNembraLengthWrongText = 53352;
inline constexpr int kBaseDiameterWrongText = 53353;
inline constexpr int kPoissonWrongText = 53354;
inline constexpr int kIncrementCountWrongText = 53355;
inline constexpr int kDiameterWrongText = 53356;
inline constexpr int kPileModulusWrongText = 53357;
inline constexpr int kPileLengthWrongText = 53358;
inline constexpr int kSpacingWrongText = 53359;
inline constexpr int kSpacingTooSmallText = 53360;

// The engines' results read back (ResultReaders.cpp): why a file is unread, the reasons of a single
// pile's sequence the engine stopped and the message that says where, the increments that reached
// the pass limit ("%s et %s" joins the last of a list).
inline constexpr int kStationLinesText = 53370;
inline constexpr int kLineUnreadableText = 53371;
inline constexpr int kUltimateLoadsUnreadableText = 53372;
inline constexpr int kNoIncrementText = 53373;
inline constexpr int kListingCutShortText = 53374;
inline constexpr int kNoUltimateLoadsText = 53375;
inline constexpr int kWordUnreadableText = 53376;
inline constexpr int kPileNumberOutOfRangeText = 53377;
inline constexpr int kNoForceTableText = 53378;
inline constexpr int kResultNotOpenedText = 53379;
inline constexpr int kResultUnreadableText = 53380;
inline constexpr int kLoadTooHighText = 53381;
inline constexpr int kTractionTooHighText = 53382;
inline constexpr int kIllConditionedText = 53383;
inline constexpr int kIllConditionedIncrementText = 53384;
inline constexpr int kLoadRefusedText = 53385;
inline constexpr int kTractionRefusedText = 53386;
inline constexpr int kLastIncrementText = 53387;
inline constexpr int kNoIncrementComputedText = 53388;
inline constexpr int kSeeTheListingText = 53389;
inline constexpr int kTooManyIterationsOneText = 53390;
inline constexpr int kTooManyIterationsText = 53391;
inline constexpr int kLastOfListText = 53392;

// The problem dialogs (ProblemDialogs.cpp): the lateral reaction's table, fields, buttons and
// questions; the bending pile's general data; the single pile's data, its groups and buttons, the
// names its refusals give the counts, and its row editors (sections, soil, increments); the pile
// group's loads and its row editors (geometry, stiffnesses).
inline constexpr int kReactionTitleText = 53200;
inline constexpr int kDepthHeadText = 53201;
inline constexpr int kDepthFromToLabelText = 53202;
inline constexpr int kDisplacementLabelText = 53203;
inline constexpr int kReactionModulusLabelText = 53204;
inline constexpr int kUltimatePressureLabelText = 53205;
inline constexpr int kUpdateText = 53206;
inline constexpr int kDeleteSelectionText = 53207;
inline constexpr int kDeleteAllText = 53208;
inline constexpr int kDepthFromName = 53209;
inline constexpr int kDepthToName = 53210;
inline constexpr int kDisplacementName = 53211;
inline constexpr int kReactionModulusName = 53212;
inline constexpr int kUltimatePressureName = 53213;
inline constexpr int kDepthTableFullText = 53214;
inline constexpr int kDeleteSelectionQuestionText = 53215;
inline constexpr int kDeleteAllQuestionText = 53216;
inline constexpr int kProblemTitleText = 53217;
inline constexpr int kDiameterLabelText = 53218;
inline constexpr int kYoungModulusLabelText = 53219;
inline constexpr int kHorizontalLoadLabelText = 53220;
inline constexpr int kVerticalLoadLabelText = 53221;
inline constexpr int kHeadMomentLabelText = 53222;
inline constexpr int kPileLengthLabelText = 53223;
inline constexpr int kStationSpacingLabelText = 53224;
inline constexpr int kInitialInertiaLabelText = 53225;
inline constexpr int kFinalInertiaLabelText = 53226;
inline constexpr int kPileElementsText = 53227;
inline constexpr int kTooManyIncrementsText = 53228;
inline constexpr int kLengthLabelText = 53229;
inline constexpr int kBaseDiameterLabelText = 53230;
inline constexpr int kPoissonLabelText = 53231;
inline constexpr int kSectionCountLabelText = 53232;
inline constexpr int kBaseCountLabelText = 53233;
inline constexpr int kLayerTopLabelText = 53234;
inline constexpr int kIncrementCountLabelText = 53235;
inline constexpr int kUniformDiameterText = 53236;
inline constexpr int kSamePropertiesText = 53237;
inline constexpr int kDiscontinuityText = 53238;
inline constexpr int kPileGroupBoxText = 53239;
inline constexpr int kSectionsButtonText = 53240;
inline constexpr int kGeologyText = 53241;
inline constexpr int kSoilButtonText = 53242;
inline constexpr int kLoadingText = 53243;
inline constexpr int kIncrementsButtonText = 53244;
inline constexpr int kSectionCountFieldText = 53245;
inline constexpr int kBaseCountFieldText = 53246;
inline constexpr int kIncrementCountFieldText = 53247;
inline constexpr int kTooManyElementsText = 53248;
inline constexpr int kSectionsTitleText = 53249;
inline constexpr int kSectionHeadText = 53250;
inline constexpr int kModulusHeadText = 53251;
inline constexpr int kAreaHeadText = 53252;
inline constexpr int kSectionNumberText = 53253;
inline constexpr int kSoilTitleText = 53254;
inline constexpr int kDepthHeadPlainText = 53255;
inline constexpr int kTractionHeadText = 53256;
inline constexpr int kCompressionHeadText = 53257;
inline constexpr int kBaseNumberText = 53258;
inline constexpr int kDiscontinuityRowText = 53259;
inline constexpr int kIncrementsTitleText = 53260;
inline constexpr int kIncrementValueHeadText = 53261;
inline constexpr int kIncrementNumberText = 53262;
inline constexpr int kGroupTitleText = 53263;
inline constexpr int kPileCountLabelText = 53264;
inline constexpr int kGeometryButtonText = 53265;
inline constexpr int kStiffnessButtonText = 53266;
inline constexpr int kPileCountFieldText = 53267;
inline constexpr int kGeometryTitleText = 53268;
inline constexpr int kVerticalYHeadText = 53269;
inline constexpr int kBatterHeadText = 53270;
inline constexpr int kStiffnessTitleText = 53271;
inline constexpr int kPileNumberText = 53272;

// The About box: "Pescadin %s du %s", the version and its date.
inline constexpr int kAboutVersionText = 53290;

// The main window (MainFrame.cpp): its menus and toolbar, the status bar and its lock panes, the file
// boxes and the name of a problem never saved, the question before a change is lost, and the
// refusals of a print and of the printing options' file.
inline constexpr int kFileMenuText = 53020;
inline constexpr int kNewText = 53021;
inline constexpr int kOpenText = 53022;
inline constexpr int kSaveText = 53023;
inline constexpr int kSaveAsText = 53024;
inline constexpr int kPrintText = 53025;
inline constexpr int kPrintPreviewText = 53026;
inline constexpr int kPrintSetupText = 53027;
inline constexpr int kPreferencesMenuText = 53028;
inline constexpr int kChangeModeText = 53029;
inline constexpr int kRecentFilesText = 53030;
inline constexpr int kQuitMenuText = 53031;
inline constexpr int kDataMenuText = 53032;
inline constexpr int kDataPreparationText = 53033;
inline constexpr int kRunText = 53034;
inline constexpr int kToolbarTitleText = 53035;
inline constexpr int kViewMenuText = 53036;
inline constexpr int kToolbarText = 53037;
inline constexpr int kStatusBarText = 53038;
inline constexpr int kPageToggleText = 53039;
inline constexpr int kPrintProblemsText = 53040;
inline constexpr int kHelpMenuText = 53041;
inline constexpr int kAboutMenuText = 53042;
inline constexpr int kZoomInText = 53043;
inline constexpr int kZoomOutText = 53044;
inline constexpr int kCenterSheetText = 53045;
inline constexpr int kReadyText = 53046;
inline constexpr int kCapsLockText = 53047;
inline constexpr int kNumLockText = 53048;
inline constexpr int kScrollLockText = 53049;
inline constexpr int kCalculatingText = 53050;
inline constexpr int kOpenBoxText = 53051;
inline constexpr int kFileFilterText = 53052;
inline constexpr int kSaveAsBoxText = 53053;
inline constexpr int kUntitledText = 53054;
inline constexpr int kSaveChangesText = 53055;
inline constexpr int kPrintOverProblemText = 53056;
inline constexpr int kPrintOverInputText = 53057;
inline constexpr int kPrintOverNamedInputText = 53058;
inline constexpr int kPrintNotStartedText = 53059;
inline constexpr int kPrintNotWrittenText = 53060;
inline constexpr int kPrintOptionsNotSavedText = 53061;

}  // namespace corvex
