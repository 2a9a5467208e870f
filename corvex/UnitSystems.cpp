/*
 * Converts the bending pile's data between the user's units and the engine's, through factor
 * tables with one row per quantity and one column per unit system. A problem holds both a user
 * copy and an engine copy, and each conversion overwrites one from the other using the system
 * stored in the problem. To change system, the engine copy must be current first, then UnitSystem
 * is set, then the user copy is rebuilt. A system number outside the table is handled as system 0.
 */
#include "corvex/UnitSystems.h"

#include <array>

#include "corvex/ProblemRecords.h"

namespace corvex {

namespace {

// Keeps the column index inside the tables: -1 or 3 gives 0, so a bad system number shows kg and
// cm instead of reading past a row.
int Clamp(int system) { return system >= 0 && system < kUnitSystemCount ? system : 0; }

int Index(Quantity q) { return static_cast<int>(q); }

// Rows: quantities in the order of the enumeration; columns: systems.
constexpr double kToEngine[6][3] = {
    {1.0, 100.0, 2.54},
    {1.0, 0.0001, 0.028},
    {1.0, 0.01, 0.07},
    {1.0, 100.0, 0.4536},
    {1.0, 10000.0, 1.1506155793349442},
    {1.0, 1e8, 2.54 * 2.54 * 2.54 * 2.54},
};
// Same row and column order as kToEngine; a new Quantity needs its row at the same place in all
// three tables.
constexpr double kToUser[6][3] = {
    {1.0, 0.01, 0.39370078740157477},
    {1.0, 10000.0, 35.714285714285715},
    {1.0, 100.0, 14.285714285714285},
    {1.0, 0.01, 2.204585537918871},
    {1.0, 0.0001, 0.8691},
    {1.0, 1e-8, 1.0 / (2.54 * 2.54 * 2.54 * 2.54)},
};
constexpr const char* kLabels[6][3] = {
    {"cm", "m", "in"},
    {"kg/cm3", "kPa/m", "pci"},
    {"kg/cm\xC2\xB2", "kPa", "psi"},
    {"kg", "kN", "p"},
    {"kg.cm", "kN.m", "p.in"},
    {"cm4", "m4", "in4"},
};

// The product is worked out in double and rounded to float once, at the end.
float Scale(float v, double factor) { return static_cast<float>(static_cast<double>(v) * factor); }

void ConvertValues(const BendingPileValues& from, BendingPileValues& to, int system, bool toEngine)
{
    auto f = [&](Quantity q) { return toEngine ? ToEngine(system, q) : ToUser(system, q); };
    to.Diameter = Scale(from.Diameter, f(Quantity::Length));
    to.PileModulus = Scale(from.PileModulus, f(Quantity::Pressure));
    to.HorizontalLoad = Scale(from.HorizontalLoad, f(Quantity::Force));
    to.VerticalLoad = Scale(from.VerticalLoad, f(Quantity::Force));
    to.HeadMoment = Scale(from.HeadMoment, f(Quantity::Moment));
    to.PileLength = Scale(from.PileLength, f(Quantity::Length));
    to.StationSpacing = Scale(from.StationSpacing, f(Quantity::Length));
    to.InitialInertia = Scale(from.InitialInertia, f(Quantity::Inertia));
    to.FinalInertia = Scale(from.FinalInertia, f(Quantity::Inertia));
    // Copied without a factor, so it is the same number in both copies.
    to.InertiaStep = from.InertiaStep;
}

void ConvertStations(const StationArrays& from, StationArrays& to, int count, int system, bool toEngine)
{
    auto f = [&](Quantity q) { return toEngine ? ToEngine(system, q) : ToUser(system, q); };
    // Computed moments have their own factors: in system 0 they are shown in t.m, whereas
    // HeadMoment stays in kg.cm.
    const double moment = toEngine ? ComputedMomentToEngine(system) : ComputedMomentToUser(system);
    // Entries of `to` from `count` on keep their old values, and a count above kMaxStations is cut
    // to the size of the arrays.
    for (int i = 0; i < count && i < kMaxStations; ++i) {
        const auto k = static_cast<std::size_t>(i);
        to.Depth[k] = Scale(from.Depth[k], f(Quantity::Length));
        to.Kh[k] = Scale(from.Kh[k], f(Quantity::ReactionModulus));
        to.Pu[k] = Scale(from.Pu[k], f(Quantity::Pressure));
        to.Y[k] = Scale(from.Y[k], f(Quantity::Length));
        to.Displacement[k] = Scale(from.Displacement[k], f(Quantity::Length));
        to.Moment[k] = Scale(from.Moment[k], moment);
    }
}

}  // namespace

const char* UnitSystemText(int system)
{
    static constexpr std::array<const char*, 3> texts = {"kg  -  cm (KSI)", "kN  -  m  (SI)", "psi  - in   (GB)"};
    return texts[static_cast<std::size_t>(Clamp(system))];
}

const char* UnitLabel(int system, Quantity quantity) { return kLabels[Index(quantity)][Clamp(system)]; }

double ToEngine(int system, Quantity quantity) { return kToEngine[Index(quantity)][Clamp(system)]; }

double ToUser(int system, Quantity quantity) { return kToUser[Index(quantity)][Clamp(system)]; }

// An engine moment of 200000 kg.cm gives 2 in system 0 (x 1e-5) and 20 in system 1 (x 0.0001).
double ComputedMomentToUser(int system)
{
    static constexpr double f[3] = {1e-5, 0.0001, 0.8691};
    return f[Clamp(system)];
}

double ComputedMomentToEngine(int system)
{
    static constexpr double f[3] = {1e5, 10000.0, 1.1506155793349442};
    return f[Clamp(system)];
}

void ConvertUserToEngine(CorvexProblem& p)
{
    ConvertValues(p.BendingPileData, p.BendingPileEngineData, p.UnitSystem, true);
    ConvertStations(p.Stations.User, p.Stations.Engine, p.Stations.StationCount, p.UnitSystem, true);
}

void ConvertEngineToUser(CorvexProblem& p)
{
    ConvertValues(p.BendingPileEngineData, p.BendingPileData, p.UnitSystem, false);
    ConvertStations(p.Stations.Engine, p.Stations.User, p.Stations.StationCount, p.UnitSystem, false);
}

}  // namespace corvex
