#pragma once
// Project-file sections of the module, the depth/elevation entry mode and the test data: the
// oedometric sounding, the soundings of every test kind and the lists of imposed skin friction and
// bearing factor.

class CProjet;
class ProjectReader;
class ProjectWriter;

void WriteModuleSection(ProjectWriter& writer, const CProjet& project);
// "#MODELESONDAGE" to "#VALTRADPROF", each under the condition of the file's order.
void WriteSoundingSections(ProjectWriter& writer, const CProjet& project);

void ReadModuleSection(ProjectReader& reader);          // "#MODULE"
void ReadEntryModeSection(ProjectReader& reader);       // "#MODELESONDAGE"
void ReadOedometricSection(ProjectReader& reader);      // "#VALOEDO"
void ReadPressioSection(ProjectReader& reader);         // "#VALPRESSIO" (kind 0)
void ReadPenetroSection(ProjectReader& reader);         // "#VALPENETRO" (kind 1)
void ReadDynamicPenetroSection(ProjectReader& reader);  // "#VALPENEDYN" (kind 2)
void ReadSptSection(ProjectReader& reader);             // "#VALSPT" (kind 3)
void ReadCPhiSection(ProjectReader& reader);            // "#VALTRAD" (kind 4)
void ReadDeepPressioSection(ProjectReader& reader);     // "#VALPRESSIOPROF" (kind 5, every sounding)
void ReadDeepPenetroSection(ProjectReader& reader);     // "#VALPENETROPROF" (kind 6, every sounding)
void ReadDeepPressioImposedSection(ProjectReader& reader); // "#VALIMPPROF"
void ReadDeepPenetroImposedSection(ProjectReader& reader); // "#VALIMPPENETEROPROF"
void ReadColumnsPressioSection(ProjectReader& reader);  // "#VALPRESSIOCB" (kind 7)
void ReadInclusionImposedSection(ProjectReader& reader); // "#VALIMPIR"
void ReadInclusionPressioSection(ProjectReader& reader); // "#VALPRESSIOIR" (kind 8)
void ReadGroupPressioSection(ProjectReader& reader);    // "#VALPRESSIOGROUPE" (kind 10)
void ReadGroupImposedSection(ProjectReader& reader);    // "#VALIMPGP"
void ReadDeepCPhiSection(ProjectReader& reader);        // "#VALTRADPROF" (kind 9)
