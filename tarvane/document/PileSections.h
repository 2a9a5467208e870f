#pragma once
// Project-file sections of the deep foundation (geometry, pile type, concrete, single-pile lateral
// data, load cases, soil-displacement cases, modulus table, enlarged base, negative skin friction),
// the load cases of the pile group and the soft layer and chalk friction of the general data.

class CProjet;
class ProjectReader;
class ProjectWriter;

// "#CMOLLE" to "#FROTNEG", each under the condition of the file's order.
void WritePileSections(ProjectWriter& writer, const CProjet& project);

void ReadSoftLayerSection(ProjectReader& reader);        // "#CMOLLE"
void ReadPileSection(ProjectReader& reader);             // "#PIEU"
void ReadSinglePileSection(ProjectReader& reader);       // "#PIEUISOLE"
void ReadSinglePileLoadsSection(ProjectReader& reader);  // "#CHARGEPIEUISOLE"
void ReadSoilDisplacementSection(ProjectReader& reader); // "#DEPPIEUISOLE"
void ReadPileTypesSection(ProjectReader& reader);        // "#TYPEPIEUVAR"
void ReadSettlementLoadSection(ProjectReader& reader);   // "#CHARGEFONDPROF"
void ReadMaximumLoadsSection(ProjectReader& reader);     // "#COMBINAISONS"
void ReadMinimumLoadsSection(ProjectReader& reader);     // "#COMBINAISONSMIN"
void ReadChalkFrictionSection(ProjectReader& reader);    // "#QSCRAIES"
void ReadGroupLoadsSection(ProjectReader& reader);       // "#CHARGEGROUPEPIEUX"
void ReadPileModulusSection(ProjectReader& reader);      // "#MODYOUNG"
void ReadPileBaseSection(ProjectReader& reader);         // "#DISCBPROF"
void ReadNegativeFrictionSection(ProjectReader& reader); // "#FROTNEG"
