#pragma once
// Project-file sections of the probabilistic approach: its settings and the coefficients of variation
// attached to the points of the soundings of each kind.

class CProjet;
class ProjectReader;
class ProjectWriter;

// "#APPRPROBA" to "#APTRADPROF", each under the condition of the file's order.
void WriteProbabilisticSections(ProjectWriter& writer, const CProjet& project);

void ReadProbabilisticSettingsSection(ProjectReader& reader); // "#APPRPROBA"
void ReadPressioVariationSection(ProjectReader& reader);      // "#APPRESSIO"
void ReadPenetroVariationSection(ProjectReader& reader);      // "#APPENETRO"
void ReadDynamicPenetroVariationSection(ProjectReader& reader); // "#APPENEDYN"
void ReadSptVariationSection(ProjectReader& reader);          // "#APSPT"
void ReadCPhiVariationSection(ProjectReader& reader);         // "#APTRAD"
void ReadDeepPressioVariationSection(ProjectReader& reader);  // "#APPRESSIOPROF"
void ReadDeepPenetroVariationSection(ProjectReader& reader);  // "#APPENETROPROF"
void ReadColumnsVariationSection(ProjectReader& reader);      // "#APPRESSIOCB"
void ReadInclusionVariationSection(ProjectReader& reader);    // "#APPRESSIOIR"
void ReadDeepCPhiVariationSection(ProjectReader& reader);     // "#APTRADPROF"
