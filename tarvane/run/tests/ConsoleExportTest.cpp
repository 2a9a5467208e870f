// What the console program leaves beside a deep-foundation project: the load-transfer tables of
// piles under each standard (per sounding under the pile-model method) and of rigid inclusions in
// the CSV export.

#include "platform/core/Process.h"
#include "tarvane/document/ProjectFile.h"
#include "tarvane/model/Projet.h"
#include "tarvane/run/tests/RunTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

namespace fs = std::filesystem;
using namespace runtest;

namespace {

// Runs the console program of the build folder on `project` written to `folder`; the CSV's bytes,
// empty when the program failed.
std::string ConsoleCsv(const CProjet& project, const fs::path& folder, const std::string& name)
{
    const fs::path program = fs::current_path() / "tarvane-calc";
    EXPECT_TRUE(fs::exists(program));
    const fs::path home = folder / "home";
    fs::create_directories(home);
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    const fs::path file = folder / (name + ".tvx");
    std::string error;
    EXPECT_TRUE(WriteProjectFile(project, file, error)) << error;
    platform::ProcessRequest request;
    request.program = program;
    request.arguments = {file.string()};
    request.workingDirectory = folder;
    request.standardOutput = folder / "out.txt";
    const bool ok = platform::CurrentProcessRunner().Run(request, std::chrono::seconds(120)).ExitedWithZero();
    EXPECT_TRUE(ok) << name;
    return ok ? Bytes(folder / (name + ".csv")) : std::string();
}

std::vector<std::string> Lines(const std::string& csv)
{
    std::vector<std::string> lines;
    std::istringstream in(csv);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, ';');)
        fields.push_back(field);
    return fields;
}

// A column table of the file: its titles, units and rows, split at ';'.
struct Table {
    std::string title;
    std::vector<std::vector<std::string>> lines;
    double Number(std::size_t row, std::size_t column) const { return std::stod(lines.at(row + 2).at(column)); }
};

// The tables whose title starts with one of `titles`, in file order.
std::vector<Table> TablesTitled(const std::string& csv, const std::vector<std::string>& titles)
{
    const std::vector<std::string> lines = Lines(csv);
    std::vector<Table> tables;
    for (std::size_t i = 0; i + 3 < lines.size(); ++i) {
        bool known = false;
        for (const std::string& t : titles)
            known = known || lines[i].rfind(t, 0) == 0;
        if (!known || !lines[i + 2].empty())
            continue;
        Table& table = tables.emplace_back();
        table.title = lines[i];
        for (std::size_t r = i + 3; r < lines.size() && !lines[r].empty(); ++r)
            table.lines.push_back(Fields(lines[r]));
        i += 2 + table.lines.size();
    }
    return tables;
}

const std::vector<std::string> kPileTitles = {"Valeurs de frottement latéral issue du sondage",
                                              "Valeurs de frottement latéral pour calcul de Qs",
                                              "Tassement suivant Frank et Zhao"};

CProjet SamplePile()
{
    CProjet p;
    ReadReport report;
    EXPECT_GE(ReadProjectFile(p, SourceDir() / "examples" / "projects" / "pieu-pressio.tvx", report), 0);
    // 0.8 MN under the quasi-permanent combination, the load of the settlement curve: 800 kN at the head.
    p.FondationProf.aCharges[CFondationProf::CHARGE_ELS_QP_MAX] = {0.8, true};
    p.FondationProf.nChargeTassement = 0;
    p.FondationProf.bVerifierCharges = true;
    p.ConfigSortie.g_calcKind = 0;
    return p;
}

} // namespace

// A pile under Fascicule 62, DTU 13.2 and NF P 94-262 (ground model): the two skin-friction tables
// (five columns under NF P 94-262, two otherwise; the second always two) and the Frank and Zhao
// table, whose head row carries the whole 800 kN in the pile and none taken by the soil yet.
TEST(ConsoleExport, APileRunWritesItsSkinFrictionAndSettlementTables)
{
    struct Case {
        int standard;
        std::size_t firstColumns;
    };
    for (const Case c : {Case{3, 2}, Case{5, 2}, Case{10, 5}}) {
        Scratch scratch("pile" + std::to_string(c.standard));
        CProjet p = SamplePile();
        p.ConfigSortie.g_standard = c.standard;
        p.DonneesGenerales.nModelisation = 1;
        const std::vector<Table> tables = TablesTitled(ConsoleCsv(p, scratch.folder, "pieu"), kPileTitles);
        ASSERT_EQ(tables.size(), 3u) << c.standard;
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_EQ(tables[k].title, kPileTitles[k]);
        EXPECT_EQ(tables[0].lines.at(0).size(), c.firstColumns) << c.standard;
        EXPECT_EQ(tables[1].lines.at(0).size(), 2u);
        const Table& settlement = tables[2];
        EXPECT_EQ(settlement.lines.at(0),
                  (std::vector<std::string>{"Profondeur", "Module du pieu", "frottement limite", "frottement mobilisé",
                                            "Effort repris", "Effort restant", "déplacement"}));
        ASSERT_GT(settlement.lines.size(), 3u) << c.standard;
        EXPECT_NEAR(settlement.Number(0, 5), 800.0, 1e-6) << c.standard;
        EXPECT_NEAR(settlement.Number(0, 4), 0.0, 1e-6) << c.standard;
        EXPECT_GT(tables[0].lines.size(), 2u);
        EXPECT_GT(tables[1].lines.size(), 2u);
    }
}

// The pile-model method with two soundings: first both friction tables of sounding 1 and of
// sounding 2, then the two settlement tables, every title numbered.
TEST(ConsoleExport, ThePileModelMethodNumbersTheTablesOfEachSounding)
{
    Scratch scratch("pilemodel");
    CProjet p = SamplePile();
    p.ConfigSortie.g_standard = 10;
    p.DonneesGenerales.nModelisation = 0;
    std::vector<CValPressio>& soundings = p.DonneesGenerales.GetSoundings(5);
    CValPressio copy = soundings.at(0);
    for (double& pl : copy.vValeur1)
        pl *= 1.5;
    soundings.push_back(copy);
    p.imposedPressioProf.resize(soundings.size());
    const std::vector<Table> tables = TablesTitled(ConsoleCsv(p, scratch.folder, "modele"), kPileTitles);
    std::vector<std::string> titles;
    for (const Table& t : tables)
        titles.push_back(t.title);
    EXPECT_EQ(titles, (std::vector<std::string>{
                          kPileTitles[0] + " n°: 1", kPileTitles[1] + " n°: 1", kPileTitles[0] + " n°: 2",
                          kPileTitles[1] + " n°: 2", kPileTitles[2] + " n°: 1", kPileTitles[2] + " n°: 2"}));
    for (std::size_t k : {4u, 5u}) {
        ASSERT_GT(tables.at(k).lines.size(), 3u);
        EXPECT_NEAR(tables[k].Number(0, 5), 800.0, 1e-6) << tables[k].title;
    }
}

// A rigid inclusion in a 2 x 2 m cell under 100 kPa: its settlement table, whose head row shares the
// 400 kN of the cell between the inclusion and the soil (soil column model); under a footing (model
// code 4) first the two step-1 tables, the first followed by the monolithic modulus.
TEST(ConsoleExport, ARigidInclusionRunWritesItsLoadTransferTables)
{
    const std::vector<std::string> titles = {"Tassement IR"};
    for (const int model : {2, 4}) {
        Scratch scratch("inclusion" + std::to_string(model));
        CProjet p = SamplePile();
        UseSampleSoundingForAnInclusion(p);
        p.ConfigSortie.g_standard = 10;
        p.InclusionRigide.nModele = model;
        if (model == 4) {
            p.InclusionRigide.dLargeurSemelleX = 2.0;
            p.InclusionRigide.dLongueurSemelleY = 2.0;
        }
        const std::string csv = ConsoleCsv(p, scratch.folder, "inclusion");
        const std::vector<Table> tables = TablesTitled(csv, titles);
        ASSERT_EQ(tables.size(), model == 4 ? 3u : 1u) << model;
        const Table& final = tables.back();
        EXPECT_EQ(final.title, "Tassement IR");
        ASSERT_EQ(final.lines.at(0).size(), 15u);
        EXPECT_EQ(final.lines[0][8], "Effort Pieu");
        EXPECT_EQ(final.lines[0][9], "Effort Sol");
        ASSERT_GT(final.lines.size(), 3u);
        if (model == 2) {
            EXPECT_NEAR(final.Number(0, 8) + final.Number(0, 9), 400.0, 1e-6);
        }
        if (model == 4) {
            EXPECT_EQ(tables[0].title, "Tassement IR (semelle)- Step 1");
            EXPECT_EQ(tables[1].title, "Tassement IR (semelle)- Step 1");
            EXPECT_EQ(tables[0].lines.at(0).size(), 8u);
            EXPECT_EQ(tables[1].lines.at(0).size(), 7u);
            EXPECT_NE(csv.find("\r\nModule monolithe E*;kPA;"), std::string::npos);
        }
    }
}

// Without the load-settlement option the soil column's load transfer that gives the monolithic modulus
// of the block under a footing (model code 4) is not run: its cell says so rather than 0.
TEST(ConsoleExport, AModulusTheRunDidNotComputeSaysSo)
{
    Scratch scratch("inclusionoff");
    CProjet p = SamplePile();
    UseSampleSoundingForAnInclusion(p);
    p.ConfigSortie.g_standard = 10;
    p.ConfigSortie.bCpPieuPressioFZ = false;
    p.InclusionRigide.nModele = 4;
    p.InclusionRigide.dLargeurSemelleX = 2.0;
    p.InclusionRigide.dLongueurSemelleY = 2.0;
    const std::string csv = ConsoleCsv(p, scratch.folder, "inclusion");
    EXPECT_NE(csv.find("\r\nModule monolithe E*;kPA;non calculé"), std::string::npos) << csv.substr(0, 2000);
    EXPECT_EQ(csv.find("\r\nModule monolithe E*;kPA;0"), std::string::npos);
}

// A pile from c and phi values exports what the run read and computed: its c-phi sounding (c 20 kPa,
// phi 25 degrees, cohesive at every point of the sample) and its capacity, qp = 1.3 x 0.020 x 5.14 =
// 0.13364 MPa for a cohesive tip without embedment in the bearing layer; no pressuremeter table.
TEST(ConsoleExport, ACPhiPileExportsItsSoundingAndItsCapacity)
{
    Scratch scratch("cphi");
    CProjet p;
    ReadReport report;
    ASSERT_GE(ReadProjectFile(p, SourceDir() / "tarvane" / "run" / "tests" / "modes" / "pieu-cphi.tvx", report), 0);
    const std::string csv = ConsoleCsv(p, scratch.folder, "cphi");
    EXPECT_NE(csv.find("\r\nProfondeur;Cohésion c;Angle de frottement φ;Nature du sol;Formation;"), std::string::npos)
        << csv.substr(0, 800);
    EXPECT_NE(csv.find("\r\n0;20;25;Cohérent;"), std::string::npos);
    EXPECT_EQ(csv.find("Pression limite pl"), std::string::npos);
    EXPECT_NE(csv.find("\r\nqp;(MPa);0.13364;"), std::string::npos) << csv;
    for (const char* value : {"\r\nQs;(MN);", "\r\nQp;(MN);", "\r\nQu;(MN);", "\r\nELU : Qmax;(MN);", "\r\nELS : Qmax;(MN);"})
        EXPECT_NE(csv.find(value), std::string::npos) << value;
}
