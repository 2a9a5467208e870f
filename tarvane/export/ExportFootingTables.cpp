// Footing tables: the load cases, the bearing capacity of every method and standard, the seismic
// bearing check of NF EN 1998-5 Annex F, the settlements and the raft stiffnesses.
//
// Per-load-case layout: one row per load case of the footing, the first column its number. A
// result list is copied cell for cell (it keeps its own length); columns the builder computes
// (x 1000, sums, products, texts) read through bounds checks and leave a missing value empty.

#include "tarvane/export/ExportTableCollection.h"
#include "tarvane/export/ExportValues.h"

#include "platform/core/NumberText.h"
#include "tarvane/calc/shallow/SptSettlementRange.h"
#include "tarvane/model/CourbeRaideurRadier.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/Fondation.h"
#include "tarvane/model/TextTable.h"

namespace OrvaExportDatas {

namespace {

constexpr int kStandardFascicule62 = 3;
constexpr int kStandardDtu = 5;
constexpr int kStandardNF = 10;
// Belongs to another set of codes than the three standards above. It has the same value as
// kStandardDtu, so the two must not be exchanged even though the compiler would accept it.
constexpr int kSituationSeismic = 5;

// The list of limit states gives the number of rows. It can exceed the number of cases for which
// the footing computes a load, so methods that ask for a load resultant bound their loop by
// GetLoadCaseCount as well.
size_t CaseCount(const CFondation& footing)
{
    return footing.vEtatLimite.size();
}

// A load case whose settlement is not computed (CFondation::SettlementNotComputedAtUltimate) says so in
// every cell after its number and its qref, "Non Calculé (ELU)", as its page says it across its row
// and the series tables in each settlement cell.
void SayUltimateSettlementsNotComputed(CExportTable& table, const CFondation& footing, int standard)
{
    const std::string notComputed = GetText(kSettlementNotComputedUltimateText);
    // Starts at 2 because the callers add the case number first and qref second; a column put
    // before them would shift the text. The call must come after the last AddColumn, or later
    // columns would keep their figures.
    for (std::size_t c = 2; c < table.columns.size(); ++c) {
        std::vector<std::unique_ptr<IExportCell>>& cells = table.columns[c].cells;
        for (std::size_t i = 0; i < CaseCount(footing); ++i) {
            if (!footing.SettlementNotComputedAtUltimate(standard, static_cast<int>(i)))
                continue;
            // With two cells and case index 3, this adds cells 2 and 3, and the next statement
            // then replaces cell 3. Cell 2 stays "not given".
            while (cells.size() <= i) // a result list shorter than the cases: nothing for the rows between
                cells.push_back(std::make_unique<CExportNotGivenCell>());
            // Assigning a new cell releases the one it replaces, so no reference to the former
            // cell may be kept.
            cells[i] = std::make_unique<CExportCell<std::string>>(notComputed);
        }
    }
}

// Called before the other columns of a table by case, so that the number comes first.
// SayUltimateSettlementsNotComputed counts on that position.
void AddCaseNumbers(CExportTable& table, size_t n)
{
    table.AddColumn("KEY_NO", "n°", "", CaseNumbers(n));
}

// Text 37002 ("verified") where the flag is 1, text 37001 where it is not, empty where missing.
std::vector<std::string> EccentricityTexts(const std::vector<int>& flags, size_t n)
{
    const std::string ok = GetText(37002);
    const std::string notOk = GetText(37001);
    // There is one text per load case whatever the length of the flags: missing flags leave an
    // empty text, and flags beyond the last case are ignored.
    std::vector<std::string> texts(n);
    for (size_t i = 0; i < n && i < flags.size(); ++i)
        texts[i] = flags[i] == 1 ? ok : notOk;
    return texts;
}

// The design sliding resistance Rh;d is checked at the ultimate limit states only: a case in a
// serviceability situation (codes 0 to 2) has no figure, as its page says "Non calc.(ELS)".
std::vector<ExportNumber> SlidingResistance(const CFondation& footing, const CFeuilleResultat& r)
{
    // The predicate is true where the figure stays. With situations 1 and 4, the first case loses
    // its figure and the second keeps it. A case without a situation, or with a negative code,
    // keeps its figure too, since only codes 0 to 2 are excluded.
    return GivenWhere(r.vRhdEC7, [&](size_t i) { return !(i < footing.vSituation.size() && footing.vSituation[i] >= 0 &&
                                                          footing.vSituation[i] <= 2); });
}

// Serves both soundings under the NF standard, with the flag choosing the columns that differ.
// Lists shown in kPa or kN through a factor of 1000 are stored in a unit a thousand times larger:
// a stored net pressure of 0.35 appears as 350 kPa. The others are copied as they are.
void AddNFBearingTable(CExportTableCollection& collection, const CFondation& footing, const CFeuilleResultat& r, bool penetrometer)
{
    const size_t n = CaseCount(footing);
    CExportTable table("KEY_DATA_CP", GetText(36991), GetText(36994));
    AddCaseNumbers(table, n);
    table.AddColumn("KEY_HR", "hr", "m", r.vHrEC7);
    table.AddColumn("KEY_DE", "De", "m", r.vDeEC7);
    // A penetrometer has a factor and two cone resistances, a pressuremeter a factor and one
    // equivalent pressure. The tables therefore have different column counts, and later columns
    // cannot be addressed by a fixed position.
    if (penetrometer) {
        table.AddColumn("KEY_KC", "kc", "", r.vKcEC7);
        table.AddColumn("KEY_QCM", "qcm", "MPa", r.vQcmEC7);
        table.AddColumn("KEY_QCE", "qce", "MPa", r.vQceEC7);
    } else {
        table.AddColumn("KEY_KC", "kp", "", r.vKpEC7);
        table.AddColumn("KEY_QCE", "ple", "MPa", r.vPleEtoileEC7);
    }
    table.AddColumn("KEY_ID", "iδ", "", r.vIDeltaEC7);
    table.AddColumn("KEY_IB", "iβ", "", r.vIBetaEC7);
    table.AddColumn("KEY_IDB", "iδβ", "", r.vIDeltaBetaEC7);
    table.AddColumn("KEY_AP", "qnet", "kPa", Scaled(r.vQNetEC7, n, 1000.0));
    table.AddColumn("KEY_GRV", "A'", "m²", r.vAireEffective);
    // The partial factor depends on the sounding and comes from two different lists. The design
    // resistance after it comes from the same list in both cases.
    if (penetrometer)
        table.AddColumn("KEY_RVD", "G' v;d", "", r.vGammaRdvEC7);
    else
        table.AddColumn("KEY_RVD", "γ R;v", "", r.vGammaRvEC7);
    table.AddColumn("KEY_RVD", "Rv;d", "kN", Scaled(r.vRvdEC7, n, 1000.0));
    table.AddColumn("KEY_SRD", "σR;d", "kPa", Scaled(r.vQdEC7, n, 1000.0));
    table.AddColumn("KEY_EXT", "Excentricité", "", EccentricityTexts(r.vnExcentriciteOk, n));
    table.AddColumn("KEY_RHD", "Rh;d", "kN", SlidingResistance(footing, r));
    collection.AddTable(table);
}

// The bearing table of the DTU and Fascicule 62 methods: reference and extreme pressures, the sounding's own
// factor and equivalent values (pressuremeter or penetrometer), then the bearing capacity.
void AddClassicBearingTable(CExportTableCollection& collection, const CFondation& footing, const CFeuilleResultat& r,
                            int standard, bool penetrometer)
{
    const size_t n = CaseCount(footing);
    // The DTU flag mostly selects which lists of the record are read, and the Fascicule 62 flag
    // the wording and the extra De column. A new standard would need both choices revisited, as it
    // would otherwise fall into the "else" side of each.
    const bool dtu = standard == kStandardDtu;
    const bool f62 = standard == kStandardFascicule62;
    CExportTable table("KEY_DATA_CP", GetText(36991), GetText(f62 ? 36993 : 36995));
    AddCaseNumbers(table, n);
    // The reference and extreme pressures are copied without a factor, so the record must hold
    // them in kPa. The ultimate and allowable pressures further down are multiplied by 1000, so a
    // stored 0.25 reads 250 kPa.
    table.AddColumn("KEY_QREF", "qref", "kPa", r.vQRef);
    table.AddColumn("KEY_QMIN", "qmin", "kPa", r.vQMin);
    table.AddColumn("KEY_QMAX", "qmax", "kPa", r.vQMax);
    if (f62)
        table.AddColumn("KEY_DE", "De", "m", r.vDeFasc62);
    if (penetrometer) {
        table.AddColumn("KEY_KC", "kc", "", dtu ? r.vKcDTU : r.vKcFasc62);
        table.AddColumn("KEY_QCM", "qcm", "MPa", dtu ? r.vQcmDTU : r.vQcmFasc62);
        table.AddColumn("KEY_QCE", "qce", "MPa", dtu ? r.vQceDTU : r.vQceFasc62);
    } else {
        // DTU 13.2 gives one kp for the footing, shown on every load case.
        table.AddColumn("KEY_KCP", "kp", "", dtu ? std::vector<double>(n, r.dKpDTU) : r.vKpFasc62);
        if (f62)
            table.AddColumn("KEY_PLE", "ple", "MPa", r.vPleEtoileFasc62);
        else if (dtu)
            table.AddColumn("KEY_PLE", "ple", "MPa", r.vPleEtoileDTU);
    }
    table.AddColumn("KEY_ID", f62 ? "iδ" : "iδβ", "", dtu ? r.vIDeltaDTU : r.vIDeltaBetaFasc62);
    table.AddColumn("KEY_BC", "Bc", "m", r.vLargeurComprimee);
    table.AddColumn("KEY_QU", "qu", "kPa", Scaled(dtu ? r.vQuDTU : r.vQu, n, 1000.0));
    table.AddColumn("KEY_CP", "CP", "kPa", Scaled(dtu ? r.vQAdmDTU : r.vQAdm, n, 1000.0));
    collection.AddTable(table);
}

// The bearing factors of the c-phi method, with the base inclination factors under Eurocode 7.
void AddBearingFactorsTable(CExportTableCollection& collection, const CFeuilleResultat& r, bool ec7)
{
    // These factors belong to the footing as a whole and not to a load case, so they go into a
    // table of single values: four under the DTU, and seven under Eurocode 7, where each base
    // inclination factor follows the factor it goes with.
    CExportTableValeurs factors("KEY_CP_NF", GetText(36991), GetText(ec7 ? 36994 : 36995));
    factors.AddValue("KEY_NC", "Nc", "", r.dNc);
    if (ec7)
        factors.AddValue("KEY_BC", "bc", "", r.dBc);
    factors.AddValue("KEY_NQ", "Nq", "", r.dNq);
    if (ec7)
        factors.AddValue("KEY_BQ", "bq", "", r.dBq);
    // The N-gamma of the method: the DTU 13.12 table, or 2 (Nq - 1) tan(phi) under Eurocode 7.
    factors.AddValue("KEY_NG", "Ngamma", "", ec7 ? r.dNgammaEC7 : r.dNgammaDTU);
    if (ec7)
        factors.AddValue("KEY_BG", "bgamma", "", r.dBgamma);
    // The unit weight under the base: the dry one above the water table, the buoyant one below it.
    factors.AddValue("KEY_GAMMA", "gamma", "kN/m³", r.dGammaSol);
    collection.AddTable(factors);
}

} // namespace

// The final false asks for the pressuremeter columns, and AddPenetroBearingTable passes true for
// the cone ones. The standard separates the DTU from Fascicule 62. The NF standard has its own
// pair of methods, because its results sit in other lists of the record.
void CExportTableCollection::AddPressioBearingTable(const CFondation& footing, const CFeuilleResultat& r, int standard)
{
    AddClassicBearingTable(*this, footing, r, standard, false);
}

void CExportTableCollection::AddPressioBearingTableEC7(const CFondation& footing, const CFeuilleResultat& r)
{
    AddNFBearingTable(*this, footing, r, false);
}

void CExportTableCollection::AddPenetroBearingTable(const CFondation& footing, const CFeuilleResultat& r, int standard)
{
    AddClassicBearingTable(*this, footing, r, standard, true);
}

void CExportTableCollection::AddPenetroBearingTableEC7(const CFondation& footing, const CFeuilleResultat& r)
{
    AddNFBearingTable(*this, footing, r, true);
}

// Test kind 3 is the dynamic penetrometer and changes the source of the footing's pressures; kind
// 2 changes the comment only. Another kind gives the same columns as kind 2 with no comment. The
// bearing pressures stay in MPa here, without the factor of 1000 used in the other bearing tables.
void CExportTableCollection::AddSPTBearingTable(const CFondation& footing, const CFeuilleResultat& r, int testKind)
{
    const bool dynamic = testKind == 3;
    const std::string comment = testKind == 2 ? GetText(36992) : dynamic ? GetText(47001) : ""; // a dynamic penetrometer is no SPT
    CExportTable table("KEY_DATA_CP", GetText(36991), comment);
    AddCaseNumbers(table, CaseCount(footing));
    table.AddColumn("KEY_QMIN", "q min", "(kPa)", dynamic ? r.vQMinMeyerhoffPeneDyn : r.vQMin);
    table.AddColumn("KEY_QMAX", "q max", "(kPa)", dynamic ? r.vQMaxMeyerhoffPeneDyn : r.vQMax);
    table.AddColumn("KEY_QREF", "q ref", "(kPa)", dynamic ? r.vQRefMeyerhoffPeneDyn : r.vQRef);
    // Dynamic penetrometer: the footing by Meyerhof's SPT formula, as the run on the converted blow
    // counts kept it (the record's ultimate and allowable pressures then hold the DTU c-phi results).
    table.AddColumn("KEY_QU", "q'u - Semelle", "(MPa)", dynamic ? r.vQuMeyerhoffPeneDyn : r.vQu);
    table.AddColumn("KEY_CP", "C.P. - Semelle", "(MPa)", dynamic ? r.vQAdmMeyerhoffPeneDyn : r.vQAdm);
    // The raft pressures come from the same two lists for each test kind, whereas the footing's
    // columns above switch lists for the dynamic penetrometer.
    table.AddColumn("KEY_QU", "q'u - Radier", "(MPa)", r.vQuRadier);
    table.AddColumn("KEY_CP", "C.P. - Radier", "(MPa)", r.vQAdmRadier);
    AddTable(table);
}

void CExportTableCollection::AddDTUBearingTable(const CFondation& footing, const CFeuilleResultat& r)
{
    // Puts the friction angle used into the title, since the table has no column for it: an angle
    // of 32.5 gives "qu pour φ = 32.5 °". It is printed with three significant digits.
    auto angleTitle = [](const char* what, double phi) {
        return std::string(what) + platform::StringPrintf(" pour φ = %.3g °", phi);
    };
    CExportTable table("KEY_DATA_CP", GetText(36991), GetText(47002));
    AddCaseNumbers(table, CaseCount(footing));
    // The applied pressures are those of the dynamic penetrometer run, the same lists that
    // AddSPTBearingTable shows for test kind 3, so both tables agree on the load of a case.
    table.AddColumn("KEY_QMIN", "q min", "(kPa)", r.vQMinMeyerhoffPeneDyn);
    table.AddColumn("KEY_QMAX", "q max", "(kPa)", r.vQMaxMeyerhoffPeneDyn);
    table.AddColumn("KEY_QREF", "q ref", "(kPa)", r.vQRefMeyerhoffPeneDyn);
    // For this test, vQu and vQAdm hold the c-phi results at the mean angle, which is why
    // AddSPTBearingTable reads other lists for the dynamic penetrometer. The results at the lowest
    // and highest angles have lists of their own.
    table.AddColumn("KEY_QUMOY", angleTitle("qu", r.dPhiMoyen), "(MPa)", r.vQu);
    table.AddColumn("KEY_QUMOY", angleTitle("C.P. moy", r.dPhiMoyen), "(MPa)", r.vQAdm);
    table.AddColumn("KEY_QUMIN", angleTitle("qu", r.dPhiMin), "(MPa)", r.vQuPhiMin);
    table.AddColumn("KEY_CPMIN", angleTitle("C.P. min", r.dPhiMin), "(MPa)", r.vQAdmPhiMin);
    table.AddColumn("KEY_QUMAX", angleTitle("qu", r.dPhiMax), "(MPa)", r.vQuPhiMax);
    table.AddColumn("KEY_CPMAX", angleTitle("C.P. max", r.dPhiMax), "(MPa)", r.vQAdmPhiMax);
    AddTable(table);
}

void CExportTableCollection::AddTradBearingTable(const CFondation& footing, const CFeuilleResultat& r)
{
    const size_t n = CaseCount(footing);
    // Adds a table of its own to the collection, so this method produces two. The factors come
    // first because the load case table follows in the order of the calls.
    AddBearingFactorsTable(*this, r, false);

    CExportTable table("KEY_DATA_CP", GetText(36991), GetText(36995));
    AddCaseNumbers(table, n);
    table.AddColumn("KEY_Qmin", "qmin", "kPa", r.vQMin);
    table.AddColumn("KEY_Qmax", "qmax", "kPa", r.vQMax);
    table.AddColumn("KEY_Qref", "qref", "kPa", r.vQRef);
    table.AddColumn("KEY_SC", "sc", "", r.vTassSpherique);
    table.AddColumn("KEY_IC", "ic", "", r.vIqDTU);
    // This factor is written as a constant 1 for each load case and not read from the results; the
    // list is sized by the case count to fill its column.
    table.AddColumn("KEY_SQ", "sq", "", std::vector<double>(n, 1.0));
    // ic and iq are equal in the DTU 13.2 c-phi method.
    table.AddColumn("KEY_IQ", "iq", "", r.vIqDTU);
    table.AddColumn("KEY_SG", "s gamma", "", r.vSgammaDTU);
    table.AddColumn("KEY_IG", "i gamma", "", r.vIgammaDTU);
    table.AddColumn("KEY_QNET", "Bc", "m", r.vLargeurComprimee);
    // The ultimate and allowable pressures are kept in MPa and shown in kPa: 0.42 becomes 420. The
    // applied pressures above are already in kPa, so a factor there would break the comparison
    // between them.
    table.AddColumn("KEY_QNET", "qu", "kPa", Scaled(r.vQu, n, 1000.0));
    table.AddColumn("KEY_RHD", "C.P.", "kPa", Scaled(r.vQAdm, n, 1000.0));
    AddTable(table);
}

void CExportTableCollection::AddTradBearingTableEC7(const CFondation& footing, const CFeuilleResultat& r)
{
    const size_t n = CaseCount(footing);
    // True adds the base inclination factors and takes the Eurocode 7 N-gamma. As in
    // AddTradBearingTable, the factors form a separate table placed before the load cases.
    AddBearingFactorsTable(*this, r, true);

    CExportTable table("KEY_DATA_CP", GetText(36991), GetText(36994));
    AddCaseNumbers(table, n);
    table.AddColumn("KEY_SC", "sc", "", r.vScEC7);
    table.AddColumn("KEY_IC", "ic", "", r.vIcEC7);
    table.AddColumn("KEY_SQ", "sq", "", r.vSqEC7);
    table.AddColumn("KEY_IQ", "iq", "", r.vIqEC7);
    table.AddColumn("KEY_SG", "s gamma", "", r.vSgammaEC7);
    table.AddColumn("KEY_IG", "i gamma", "", r.vIgammaEC7);
    table.AddColumn("KEY_QNET", "qnet", "kPa", Scaled(r.vQNetEC7, n, 1000.0));
    table.AddColumn("KEY_A", "A'", "m²", r.vAireEffective);
    table.AddColumn("KEY_GRV", "G' r;v", "", r.vGammaRvEC7);
    table.AddColumn("KEY_RVD", "Rv;d", "kN", Scaled(r.vRvdEC7, n, 1000.0));
    table.AddColumn("KEY_SRD", "σR;d", "kPa", Scaled(r.vQdEC7, n, 1000.0));
    table.AddColumn("KEY_EXCE", "Excentricité", "", r.vnExcentriciteOk);
    table.AddColumn("KEY_RHD", "Rh;d", "kN", SlidingResistance(footing, r));
    AddTable(table);
}

// Has rows for seismic cases only. The lists are filled side by side, one entry per list for each
// such case, so row k means the same case in each column; a new list must be filled in the same
// pass.
void CExportTableCollection::AddSeismicBearingCheckTable(const CFondation& footing, const CFeuilleResultat& r,
                                                         bool seismicSoilFrictional)
{
    const std::string notVerified = GetText(37001);
    const std::string verified = GetText(37002);
    std::vector<int> numbers;
    std::vector<double> ned, ved, med;
    std::vector<ExportNumber> gammaRd, gammaRdv, gammaRv, nmax, fbar, nbar, vbar, mbar, critV, critN, critCP, frd;
    std::vector<std::string> checkV, checkN, checkCP;
    // The load count is raised to 0 before the cast, because a negative number turned into size_t
    // would become a huge bound. The smaller of the two counts keeps both the situation and the
    // load within range.
    const size_t count = std::min(footing.vSituation.size(), static_cast<size_t>(std::max(0, footing.GetLoadCaseCount())));
    for (size_t i = 0; i < count; ++i) {
        if (footing.vSituation[i] != kSituationSeismic)
            continue;
        CResultanteCharge load;
        // The loads are not in the result record, so they are computed again from the footing,
        // with the NF standard fixed because this check belongs to it.
        footing.ComputeLoadResultant(kStandardNF, static_cast<int>(i), load);
        // The number is the case's rank in the footing and not in this table: with situations 1,
        // 5, 5 the two rows are numbered 2 and 3, which lets them be matched with the other
        // tables.
        numbers.push_back(static_cast<int>(i) + 1);
        ned.push_back(load.dV);
        ved.push_back(load.dH);
        // The moment is derived from the eccentricity along B and the vertical load: 0.5 m x 800
        // kN gives 400 kN.m.
        med.push_back(load.dEB * load.dV);
        gammaRd.push_back(ValueAt(r.vGammaRdSeisme, i));
        gammaRdv.push_back(ValueAt(r.vGammaRdvEC7, i));
        gammaRv.push_back(ValueAt(r.vGammaRvEC7, i));
        nmax.push_back(ValueAt(r.vNMaxSeisme, i));
        fbar.push_back(ValueAt(r.vFBarSeisme, i));
        nbar.push_back(ValueAt(r.vNBarSeisme, i));
        vbar.push_back(ValueAt(r.vVBarSeisme, i));
        mbar.push_back(ValueAt(r.vMBarSeisme, i));
        critV.push_back(ValueAt(r.vCoherentSeisme, i));
        critN.push_back(ValueAt(r.vFacteurSeisme, i));
        critCP.push_back(ValueAt(r.vCritereSeisme, i));
        frd.push_back(ValueAt(r.vRhSeisme, i));
        // A verdict needs its values: none is written for a case the check did not reach.
        const bool haveV = vbar.back() && critV.back() && !std::isnan(*vbar.back()) && !std::isnan(*critV.back());
        // NaN has to be ruled out as well as a missing value. A comparison with NaN is false, so
        // without this test an undefined N barre would pass both limits below and be reported as
        // verified.
        const bool haveN = nbar.back() && critN.back() && !std::isnan(*nbar.back()) && !std::isnan(*critN.back());
        const bool haveCP = critCP.back() && !std::isnan(*critCP.back());
        // Equality with the limit is accepted. For a frictional soil the comparison is set aside,
        // and the table then leaves out this verdict and its criterion.
        checkV.push_back(!haveV ? std::string()
                                : (*vbar.back() > *critV.back() && !seismicSoilFrictional) ? notVerified : verified);
        // N barre must lie between 0 and its limit, both included. With a limit of 0.6, a value of
        // 0.4 is verified, while 0.7 and -0.1 are not.
        checkN.push_back(!haveN ? std::string()
                                : (*nbar.back() > *critN.back() || *nbar.back() < 0.0) ? notVerified : verified);
        // The criterion is met only when strictly negative: -0.2 is verified, 0 is not, and
        // neither is the +infinity given when the load reaches the capacity.
        checkCP.push_back(!haveCP ? std::string() : *critCP.back() < 0.0 ? verified : notVerified);
    }
    CExportTable table("KEY_DATA_CP", GetText(37010), "");
    table.AddColumn("KEY_NO", "n°", "", numbers);
    table.AddColumn("KEY_NED", "Ned", "kN", ned);
    table.AddColumn("KEY_VED", "Ved", "kN", ved);
    table.AddColumn("KEY_MED", "Med", "kN.m", med);
    table.AddColumn("KEY_GRD", "γ Rd", "", gammaRd);
    table.AddColumn("KEY_GRDV", "γ r;d;v", "", gammaRdv);
    table.AddColumn("KEY_GRV", "γ r;v", "", gammaRv);
    table.AddColumn("KEY_NMAX", "Nmax", "kN", nmax);
    table.AddColumn("KEY_FB", "F barre", "", fbar);
    table.AddColumn("KEY_NB", "N barre", "", nbar);
    table.AddColumn("KEY_VB", "V barre", "", vbar);
    table.AddColumn("KEY_MB", "M barre", "", mbar);
    // A frictional soil has no limit on V barre to show; its table ends with the F Rd column
    // instead. The column count therefore depends on the soil.
    if (!seismicSoilFrictional) {
        table.AddColumn("KEY_VERIFVB", "Critére V barre", "", critV);
        table.AddColumn("KEY_VERIFVBSTR", "Vérification V barre", "", checkV);
    }
    table.AddColumn("KEY_VERIFNB", "Critére N barre", "", critN);
    table.AddColumn("KEY_VERIFNBSTR", "Vérification N barre", "", checkN);
    // Where the vertical load reaches the seismic bearing capacity the inequality has no value: the
    // calculation gives +infinity (not satisfied), written "Inf." as the infinite terms of the other tables.
    CExportColumn criterion("KEY_VERIFCP", "Critère CP", "", critCP);
    // Replaces the cell after the column is built, as the numeric list cannot carry a text. The
    // value is tested for presence before it is read, and a negative infinity is left as it is.
    // The verdict was already decided from the number, so this changes the display alone.
    for (size_t k = 0; k < critCP.size(); ++k)
        if (critCP[k] && std::isinf(*critCP[k]) && *critCP[k] > 0.0)
            criterion.cells[k] = std::make_unique<CExportCell<const char*>>("Inf.");
    table.AddColumn(std::move(criterion));
    table.AddColumn("KEY_VERIFCPSTR", "Vérification CP", "", checkCP);
    if (seismicSoilFrictional)
        table.AddColumn("KEY_VERIFCP", "F Rd", "kN", frd);
    AddTable(table);
}

// Turns one curve per thickness into a grid: row i is the thickness of curve i, column k the raft
// modulus of its point k. This holds if the curves list the same moduli in the same order. Without
// curves, the axes and the grid are empty.
void CExportTableCollection::AddRaftStiffnessTable(const std::vector<CCourbeRaideurRadier>& curves)
{
    std::vector<double> thicknesses;
    std::vector<double> moduli;
    std::vector<std::vector<double>> grid;
    for (const CCourbeRaideurRadier& curve : curves) {
        thicknesses.push_back(curve.dEpaisseur);
        // Every thickness is computed over the same moduli: the axis carries them once.
        moduli.clear();
        // Declared inside the loop so that each curve starts with an empty row; the modulus and
        // the stiffness are added together, which keeps them at the same index.
        std::vector<double> row;
        for (const CPointRaideurRadier& point : curve.vPoints) {
            moduli.push_back(point.dModuleRadier);
            row.push_back(point.dRaideur);
        }
        grid.push_back(std::move(row));
    }
    CExportTable2D table("KEY_RAIDEUR", "Raideurs du radier selon Terzaghi", "valeur kv en MPa/m", "Module Radier",
                         "Epaisseur radier", "(MPa)", "(m)", moduli, thicknesses, grid);
    AddTable(table);
}

// ---- Load cases and settlements ----

void CExportTableCollection::AddLoadCasesTable(const CFondation& footing, int refStressMethod, int standard,
                                               const CFeuilleResultat& r)
{
    const size_t n = CaseCount(footing);
    // Rows follow the number of limit states, but loads are requested only up to the number the
    // footing reports. With 6 limit states and 4 computable cases, rows 5 and 6 keep their number
    // and have no computed figure.
    const size_t computable = std::min(n, static_cast<size_t>(std::max(0, footing.GetLoadCaseCount())));
    // Under the NF standard, shape codes 0 and 1 show both directions, B and L. In the other cases
    // one eccentricity and one moment are enough, and the columns for the second direction are
    // left out.
    const bool std10Rect = standard == kStandardNF && (footing.nForme == 0 || footing.nForme == 1);
    // The entry mode decides which inputs are listed: 2 gives a pressure and an angle, 1 a force,
    // an angle and eccentricities, 0 the force and moment components. Another code adds no input
    // columns, and the table goes straight to Vd and Hd.
    const int mode = footing.nModeSaisieCharges;

    std::vector<std::string> labels(n);
    // A case beyond those the footing can compute has no figure.
    std::vector<ExportNumber> v(n), h(n), delta(n), eB(n), eL(n), mx(n), my(n), px(n), py(n), pz(n), tmx(n), tmy(n);
    for (size_t i = 0; i < computable; ++i) {
        CResultanteCharge load;
        footing.ComputeLoadResultant(standard, static_cast<int>(i), load);
        labels[i] = footing.GetLoadCaseLabel(standard, static_cast<int>(i), 0);
        v[i] = load.dV;
        h[i] = load.dH;
        delta[i] = load.dDelta;
        eB[i] = load.dEB;
        eL[i] = load.dEL;
        mx[i] = load.dMB; // moment about the axis along B
        my[i] = load.dML; // moment about the axis along L
        // The list of components may be shorter than the cases, as they matter only in entry mode
        // 0. The entries then stay empty, while the resultant computed above remains.
        if (i < footing.vTorseurs.size()) {
            const CTorseur& t = footing.vTorseurs[i];
            px[i] = t.dFx;
            py[i] = t.dFy;
            pz[i] = t.dFz;
            tmx[i] = t.dMx;
            tmy[i] = t.dMy;
        }
    }

    CExportTable table("KEY_DATA_CHARGE", GetText(36980), "");
    AddCaseNumbers(table, n);
    table.AddColumn("KEY_EL", "Etat-limite", "", labels);
    // In modes 2 and 1 the entered values are copied directly from the footing's lists and not
    // from the loop above, so they also appear for cases without a computed resultant.
    if (mode == 2) {
        table.AddColumn("KEY_Q", "q'", "(kPa)", footing.vPression);
        table.AddColumn("KEY_DELTA", "δ", "(°)", footing.vInclinaison);
    } else if (mode == 1) {
        table.AddColumn("KEY_CHARGE", "F", "(kN)", footing.vCharge);
        table.AddColumn("KEY_DELTA", "δ", "(°)", footing.vInclinaison);
        if (std10Rect) {
            table.AddColumn("KEY_EXT_B", "eB", "(m)", footing.vExcentriciteB);
            table.AddColumn("KEY_EXT_L", "eL", "(m)", footing.vExcentriciteL);
        } else {
            table.AddColumn("KEY_EXT", "e", "(m)", footing.vExcentriciteB);
        }
    } else if (mode == 0) {
        table.AddColumn("KEY_PZ", "Pz", "(kN)", pz);
        table.AddColumn("KEY_PX", "Px", "(kN)", px);
        if (std10Rect) {
            table.AddColumn("KEY_PY", "Py", "(kN)", py);
            table.AddColumn("KEY_MX", "Mx", "(kN.m)", tmx);
        }
        table.AddColumn("KEY_MY", "My", "(kN.m)", tmy);
    }
    table.AddColumn("KEY_VD", "Vd", "(kN)", v);
    table.AddColumn("KEY_HD", "Hd", "(kN)", h);
    // Completes the inputs with what follows from them: components entered in mode 0 give an angle
    // and eccentricities, and eccentricities entered in mode 1 give moments. Mode 2 adds nothing
    // here. This keeps a quantity from appearing twice, once as entered and once as computed.
    if (mode == 0) {
        table.AddColumn("KEY_DELTA", "δ", "°", delta);
        table.AddColumn("KEY_EB", "eB", "(m)", eB);
        if (std10Rect)
            table.AddColumn("KEY_EL", "eL", "(m)", eL);
    } else if (mode == 1) {
        if (std10Rect) {
            table.AddColumn("KEY_MX", "Mx", "(kN.m)", mx);
            table.AddColumn("KEY_MY", "My", "(kN.m)", my);
        } else {
            table.AddColumn("KEY_MY", "M", "(kN.m)", my);
        }
    }
    // Adds the biaxial stresses from the result record when that method is in use; with another
    // method those lists are not read.
    if (refStressMethod == 1) {
        table.AddColumn("KEY_SIGMA_MIN", "σmin", "(kPa)", r.vQMinBiax);
        table.AddColumn("KEY_SIGMA_MAX", "σmax", "(kPa)", r.vQMaxBiax);
        table.AddColumn("KEY_SIGMA_REF", "σR;d", "(kPa)", r.vQRefBiax);
    }
    AddTable(table);
}

// Under the NF standard the table shows one calculation, read from the lists ending in "Eff".
// Otherwise it puts the 1970 columns before the 1978 ones. Several columns share a key, so the
// titles are what distinguishes them.
void CExportTableCollection::AddSchmertmannSettlementTable(const CFondation& footing, int standard, const CFeuilleResultat& r)
{
    const size_t n = CaseCount(footing);
    const bool nf = standard == kStandardNF;
    CExportTable table("KEY_DATA_TASS", GetText(37003), nf ? "Schmertmann NF P 94-261" : "Schmertmann 1970 & 1978");
    AddCaseNumbers(table, n);
    // This must stay the second column: SayUltimateSettlementsNotComputed leaves the first two
    // alone and overwrites the rest.
    table.AddColumn("KEY_Qref", "qref", "kPa", nf ? r.vQRefBiax : r.vQRef);
    if (!nf) {
        table.AddColumn("KEY_SOMME", "Schmertmann 1970 : Σ(Iz/E).dz", "", r.vIntegraleSchmertmann);
        table.AddColumn("KEY_C1", "Schmertmann 1970 : C1", "", r.vC1Schmertmann);
        // This is a single value for the footing, repeated on each row so that a case can be read
        // by itself. The later C2 column does the same with its own value.
        table.AddColumn("KEY_C2", "Schmertmann 1970 : C2", "", std::vector<double>(n, r.dC2Schmertmann));
        table.AddColumn("KEY_SF", "Schmertmann 1970 : sf", "cm", r.vTassMenard);
    }
    table.AddColumn("KEY_SOMME", "Σ(Iz/E).dz", "", nf ? r.vIntegraleSchmertmannModifEff : r.vIntegraleSchmertmannModif);
    table.AddColumn("KEY_I0", "I0", "", nf ? r.vIz0SchmertmannModifEff : r.vIz0SchmertmannModif);
    table.AddColumn("KEY_SOMME", "Izp", "", nf ? r.vIzpSchmertmannModifEff : r.vIzpSchmertmannModif);
    table.AddColumn("KEY_SOMME", "zp", "m", nf ? r.vZpSchmertmannModifEff : r.vZpSchmertmannModif);
    table.AddColumn("KEY_SOMME", "zi", "m", nf ? r.vZbSchmertmannModifEff : r.vZbSchmertmannModif);
    // Outside the NF standard, C1 is the list already shown for the 1970 method, as both methods
    // share it. C2 differs between them and has a separate value.
    table.AddColumn("KEY_C1", "C1", "", nf ? r.vC1SchmertmannModifEff : r.vC1Schmertmann);
    table.AddColumn("KEY_C2", "C2", "", std::vector<double>(n, r.dC2SchmertmannModif));
    if (nf) {
        table.AddColumn("KEY_C3", "C3", "", r.vFacteurFormeSchmertmann);
        table.AddColumn("KEY_Bp", "B'", "m", r.vLargeurEffective);
        if (footing.nForme == 0 || footing.nForme == 1)
            table.AddColumn("KEY_Lp", "L'", "m", r.vLongueurEffective);
    }
    table.AddColumn("KEY_SF", "sf", "cm", nf ? r.vTassSchmertmannModifEff : r.vTassSchmertmannModif);
    if (nf)
        table.AddColumn("KEY_SF", "sf - module de déformation", "cm", r.vTassElastique);
    // Placed after the optional columns, so that the settlement by deformation modulus also gets
    // the text for the cases concerned.
    SayUltimateSettlementsNotComputed(table, footing, standard);
    AddTable(table);
}

void CExportTableCollection::AddSPTSettlementTable(const CFondation& footing, int standard, const CFeuilleResultat& r)
{
    const size_t n = CaseCount(footing);
    // A method outside its range gives no settlement for the case ("-" on the pages): no figure.
    auto settlements = [&](SptSettlementMethod method) {
        // The predicate is negated because GivenWhere keeps the figures for which it is true,
        // while the range check is true for those to leave out. The table and the check must be
        // given the same method, which is why one argument feeds both.
        return GivenWhere(SptSettlements(r, method), [&](size_t i) { return !SptSettlementNotGiven(r, method, i); });
    };
    // N* is not read from the results but worked out here as Cn times the mean blow count: 0.8 x
    // 15 gives 12. If either is missing for a case, its cell stays empty.
    std::vector<ExportNumber> nStar(n);
    for (size_t i = 0; i < n; ++i)
        if (const ExportNumber cn = ValueAt(r.vCnPeckBazaraa, i), nm = ValueAt(r.vNMoyenBurland, i); cn && nm)
            nStar[i] = *cn * *nm;
    CExportTable table("KEY_DATA_TASS", GetText(37003), "");
    AddCaseNumbers(table, n);
    table.AddColumn("KEY_Qref", "qref", "kPa", r.vQRef);
    table.AddColumn("KEY_Nm", "Nm", "", r.vNMoyenBurland);
    // The record keeps the effective stress at the base in MPa; the column is in kPa.
    table.AddColumn("KEY_Sgmav0", "σv0", "kPa", std::vector<double>(n, r.dSigmaV0Base * 1000.0));
    table.AddColumn("KEY_F1", "Burland : f1", "", r.vFsBurland);
    table.AddColumn("KEY_F2", "Burland : f2", "", r.vFlBurland);
    table.AddColumn("KEY_F3", "Burland : f3", "", r.vFtBurland);
    table.AddColumn("KEY_SF", "Burland : sf", "cm", settlements(SptSettlementMethod::Burland));
    table.AddColumn("KEY_CW", "Terzaghi & Peck : Cw", "",
                    GivenWhere(r.vCwTerzaghiPeck, [&](size_t i) { return !SptWaterCorrectionNotGiven(r, i); }));
    table.AddColumn("KEY_CD", "Terzaghi & Peck : Cd", "", r.vCdTerzaghiPeck);
    table.AddColumn("KEY_SF", "Terzaghi & Peck : sf", "cm", settlements(SptSettlementMethod::TerzaghiPeck));
    table.AddColumn("KEY_CW", "Peck & Bazaraa : Cn", "", r.vCnPeckBazaraa);
    table.AddColumn("KEY_CD", "Peck & Bazaraa : N*", "", nStar);
    table.AddColumn("KEY_SF", "Peck & Bazaraa : sf", "cm", settlements(SptSettlementMethod::PeckBazaraa));
    table.AddColumn("KEY_SF", "Alpan: sf", "cm", settlements(SptSettlementMethod::Alpan));
    // Also overwrites the intermediate factors, and not only the settlements, for a case that is
    // not computed at the ultimate limit state. It has to follow the last column.
    SayUltimateSettlementsNotComputed(table, footing, standard);
    AddTable(table);
}

// Under the NF standard nearly each quantity comes from a parallel list ending in "Els"; otherwise
// the plain list is read. A new column must make the same choice, or one row would mix the results
// of two calculations.
void CExportTableCollection::AddPressioSettlementTable(const CFondation& footing, int standard, bool useReloadingModulus,
                                                       bool softLayer, const CFeuilleResultat& r)
{
    const size_t n = CaseCount(footing);
    const bool nf = standard == kStandardNF;
    CExportTable table("KEY_DATA_TASS", GetText(37003), "");
    AddCaseNumbers(table, n);
    table.AddColumn("KEY_Qref", "qref", "kPa", nf ? r.vQRefBiax : r.vQRef);
    table.AddColumn("KEY_EC", "Ec", "MPa", nf ? r.vEcEls : r.vEc);
    table.AddColumn("KEY_ED", "Ed", "MPa", nf ? r.vEdEls : r.vEd);
    table.AddColumn("KEY_LC", "λc", "", nf ? r.vLambdaCEls : r.vLambdaC);
    table.AddColumn("KEY_LD", "λd", "", nf ? r.vLambdaDEls : r.vLambdaD);
    table.AddColumn("KEY_SC", "sc", "cm", nf ? r.vTassSpheriqueEls : r.vTassSpherique);
    table.AddColumn("KEY_SD", "sd", "cm", nf ? r.vTassDeviatoriqueEls : r.vTassDeviatorique);
    if (useReloadingModulus) {
        // Both sides of the choice are lists of the record, so the references bind to them without
        // a copy. They are used twice, for the sum and for their own columns, which keeps the
        // total consistent with the two figures shown.
        const std::vector<double>& scReload = nf ? r.vTassSpheriqueElsRechargement : r.vTassSpheriqueRechargement;
        const std::vector<double>& sdReload = nf ? r.vTassDeviatoriqueElsRechargement : r.vTassDeviatoriqueRechargement;
        // The total with the reloading modulus is summed here: 0.4 cm + 0.9 cm gives 1.3 cm. It
        // needs both parts, as one alone would look like a complete settlement.
        std::vector<ExportNumber> total(n);
        for (size_t i = 0; i < n; ++i)
            if (const ExportNumber sc = ValueAt(scReload, i), sd = ValueAt(sdReload, i); sc && sd)
                total[i] = *sc + *sd;
        table.AddColumn("KEY_EC-r", "Ec - module de rechargement", "MPa", nf ? r.vEcElsRechargement : r.vEcRechargement);
        table.AddColumn("KEY_SD-r", "Ed - module de rechargement", "MPa", nf ? r.vEdElsRechargement : r.vEdRechargement);
        table.AddColumn("KEY_SC-r", "Sc - module de rechargement", "cm", scReload);
        table.AddColumn("KEY_SD-r", "Sd - module de rechargement", "cm", sdReload);
        table.AddColumn("KEY_SF-r", "S - tassement module rechargement", "cm", total);
    }
    // The soft layer has a column only when the caller announces one; its settlement is shown
    // separately and is not added to another column here.
    if (softLayer)
        table.AddColumn("KEY_SM", "Tassement couche molle", "cm", nf ? r.vTassCoucheMolleEls : r.vTassCoucheMolle);
    // Unlike the reloading total, this settlement is taken from the record and not summed from sc
    // and sd, so a change to those columns does not alter it.
    table.AddColumn("KEY_SF", "sf - Menard", "cm", nf ? r.vTassMenardEls : r.vTassMenard);
    if (nf)
        table.AddColumn("KEY_SF", "sf - module de déformation", "cm", r.vTassElastique);
    SayUltimateSettlementsNotComputed(table, footing, standard);
    AddTable(table);
}

} // namespace OrvaExportDatas
