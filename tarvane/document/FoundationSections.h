#pragma once
// Project-file sections of the title block, the shallow footing with its load cases and raft options,
// the ground and seismic data, the partial factors, the calculation-series configuration, the
// embankment, the stone columns, the rigid inclusions and the pile group.

class CProjet;
class ProjectReader;
class ProjectWriter;

void WriteTitleBlockSection(ProjectWriter& writer, const CProjet& project); // "#CARTOUCHE"
// "#FONDATION" to "#GROUPEPIEUX", each under the condition of the file's order.
void WriteFoundationSections(ProjectWriter& writer, const CProjet& project);

void ReadTitleBlockSection(ProjectReader& reader);         // "#CARTOUCHE"
void ReadFootingSection(ProjectReader& reader);            // "#FONDATION"
void ReadFootingLoadsSection(ProjectReader& reader);       // "#CHARGEFONDATION"
void ReadRaftSection(ProjectReader& reader);               // "#RADIER"
void ReadColumnsLoadSection(ProjectReader& reader);        // "#CHCOLBAL"
void ReadBearingEmbedmentSection(ProjectReader& reader);   // "#ENCFORMPORT"
void ReadWaterTableSection(ProjectReader& reader);         // "#NAPPE"
void ReadExcavationSection(ProjectReader& reader);         // "#DEBLAI" (V0.0 files only)
void ReadFootingSlopeSection(ProjectReader& reader);       // "#TALUS"
void ReadImposedEmbedmentSection(ProjectReader& reader);   // "#DEFORCE"
void ReadDepthLimitSection(ProjectReader& reader);         // "#PROFLIMITE"
void ReadFootingCPhiSection(ProjectReader& reader);        // "#TRADSEMELLE"
void ReadFootingModulusSection(ProjectReader& reader);     // "#OEDEOSEMELLE"
void ReadDeepModelSection(ProjectReader& reader);          // "#MODECALCEC7PROF"
void ReadSoilSection(ProjectReader& reader);               // "#SOL"
void ReadSeismicSection(ProjectReader& reader);            // "#SISMIQUE"
void ReadPartialFactorsSection(ProjectReader& reader);     // "#COEFFSECUPARTIEL"
void ReadTractionLimitSection(ProjectReader& reader);      // "#PIEULIMITERS"
void ReadColumnsSoilSection(ProjectReader& reader);        // "#SOLCOLBAL"
void ReadTestKindSection(ProjectReader& reader);           // "#ESSAIS"
void ReadEccentricitySection(ProjectReader& reader);       // "#EXCENTR" (older files)
void ReadSeriesConfigurationSection(ProjectReader& reader); // "#CONFSORTIES"
void ReadSettlementMethodSection(ProjectReader& reader);   // "#SFSERIE"
void ReadStandardSection(ProjectReader& reader);           // "#QUSERIE"
void ReadEmbankmentSection(ProjectReader& reader);         // "#REMBLAI"
void ReadStoneColumnsSection(ProjectReader& reader);       // "#COLBAL"
void ReadInclusionSection(ProjectReader& reader);          // "#INCLURIG"
void ReadInclusionTypesSection(ProjectReader& reader);     // "#TYPEIRVAR"
void ReadInclusionModulusSection(ProjectReader& reader);   // "#MODYOUNGIR"
void ReadInclusionBaseSection(ProjectReader& reader);      // "#DISCBIR"
void ReadInclusionFrictionSection(ProjectReader& reader);  // "#IRKTANDELTA"
void ReadPileGroupSection(ProjectReader& reader);          // "#GROUPEPIEUX"

// Shared with the pile sections: Young's modulus of a deep record, a count and one (depth, Eb) line
// per pair, or the count 1 and the line "0.00000 Eb" for a constant modulus.
class CFondationProf;
void WriteYoungModulus(ProjectWriter& writer, const CFondationProf& pile);
void ReadYoungModulus(ProjectReader& reader, CFondationProf& pile, unsigned depthDecimals);
