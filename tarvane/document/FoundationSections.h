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

// Shared with the pile sections as well: the pile-type intervals, written under their keyword when there
// are any: a count, then one "depth F62 DTU NF" row per interval. The rows run to the next keyword
// whatever the count says; the depth is rounded to `depthDecimals`; without `codesAsIntegers` (piles
// before V1.18) a row holds the depth and two codes as reals, truncated, and no NF code.
void WritePileTypeIntervals(ProjectWriter& writer, const CFondationProf& pile, const char* keyword);
void ReadPileTypeIntervals(ProjectReader& reader, CFondationProf& pile, unsigned depthDecimals, bool codesAsIntegers);
// The different base width, written under its keyword when the base width differs: its depth, then its
// formula. Reading the section sets the flag.
void WriteBaseWidth(ProjectWriter& writer, const CFondationProf& pile, const char* keyword);
void ReadBaseWidth(ProjectReader& reader, CFondationProf& pile);
// A list of friction layers: a count, then one "bottom K-tan-delta gamma" row per layer (rows past the
// limit are read and ignored; the values are rounded to 4 decimals). Reading leaves the list as it was
// when the count line is missing, and returns false when the count line or a row is missing.
class CSolsFn;
void WriteFrictionLayers(ProjectWriter& writer, const CSolsFn& layers);
bool ReadFrictionLayers(ProjectReader& reader, CSolsFn& layers);
