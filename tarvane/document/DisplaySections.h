#pragma once
// Project-file sections of the display and calculation settings: the note sheets of a series, the
// methods whose results are shown, the embankment settlement settings, the iso-value colours and the
// reference-stress method of footings. They end the file.

class CProjet;
class ProjectReader;
class ProjectWriter;

void WriteDisplaySections(ProjectWriter& writer, const CProjet& project);

void ReadSeriesSheetsSection(ProjectReader& reader);         // "#CHFEUILLESSORTIE"
void ReadShownMethodsSection(ProjectReader& reader);         // "#CHMETHAFFICH"
void ReadEmbankmentSettlementSection(ProjectReader& reader); // "#CFGTASSREMB"
void ReadIsoValuesSection(ProjectReader& reader);            // "#CFGTASSISO"
void ReadReferenceStressSection(ProjectReader& reader);      // "#CFGCALCREF"
