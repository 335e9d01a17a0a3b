// The engine against the worked examples of its documentation, its status order and the
// decisions taken where the documentation leaves a choice.
#include "TCalc.h"
#include "TCalcTables.h"

#include <array>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

// Diameter index handed to every calculation as its pipe argument unless a case names another;
// LookupNormFlux reads it as a row of the pipe tables.
constexpr int32_t Pipe108 = 7;
// The conductivity test below gives this index a conductivity of 0.0443836 at 97 and an upper
// limit of 650.
constexpr int32_t Cylinder80 = 4; // material index of "Цилиндр ЗОРБАЛИТ - 80"

// A printed figure such as 0.049866 holds to its last digit.
double Unit(const char* printed) {
    const std::string s = printed;
    // For example, "0.049866" has its dot at position 1 in 8 characters, so 6 decimals and a
    // tolerance of 1e-6, while "2.288" gives 1e-3.
    const auto dot = s.find('.');
    // A figure without a dot, such as "57", counts 0 decimals and so allows a difference of 1.
    const int decimals = dot == std::string::npos ? 0 : int(s.size() - dot - 1);
    return std::pow(10.0, -decimals);
}
// Parses the printed text for the expected value and takes the tolerance from the same text;
// callers pass it only after checking the pointer is not null.
#define EXPECT_PRINTED(actual, printed) EXPECT_NEAR(actual, std::stod(printed), Unit(printed))

// Drives all five calculation methods first so that nearly every field holds a non-default value,
// then resets the engine and checks the result.
TEST(TCalcState, ConstructorAndResetStoreTheDefaultsAndKeepTheRest) {
    T_calc c;
    double flux = 0, x = 0;
    c.CalcBySurfaceTemp(true, false, false, 20, 150, 45, Pipe108, Cylinder80, x);
    c.CalcTwoPipeChannel(2, 1, 1, 2, 2, 5, Pipe108, 1, x);
    c.CalcAgainstFreezing(-40, 5, 24, 18, Pipe108, 6, 3, x);
    c.CalcByNormFlux(false, false, true, true, 5, 150, 3, 3, 1, 2, flux, x);
    // Snapshots five fields before Reset, so the later comparison proves Reset leaves them alone
    // rather than restoring defaults.
    const double kept[] = {c.RootTarget, c.Thickness, c.RegionCoef, c.OuterCoef, c.UpperLimit};
    c.Reset();

    // The initializer list copies both a fresh engine and the reset one, so the constructor and
    // Reset must agree field by field on the same defaults.
    for (const T_calc& e : {T_calc(), c}) {
        // Exact comparison of doubles is sound here because each field must hold the very literal
        // it was assigned.
        EXPECT_EQ(e.Lambda, 0.055);
        EXPECT_EQ(e.NormFlux, 0);
        EXPECT_TRUE(e.UpTo5000Hours);
        EXPECT_EQ(e.GroundTemp, 0);
        EXPECT_EQ(e.GroundLambda, 0);
        EXPECT_EQ(e.ChannelDepth, 0);
        EXPECT_EQ(e.ChannelHeight, 0);
        EXPECT_EQ(e.ChannelWidth, 0);
        EXPECT_EQ(e.SupplyTemp, 65);
        EXPECT_EQ(e.ReturnTemp, 50);
        EXPECT_EQ(e.LowerLimit, -180);
        EXPECT_EQ(e.LossCoef, 1.2);
        EXPECT_EQ(e.MaterialIndex, 0);
        EXPECT_EQ(e.WaterTemp, 0);
        EXPECT_EQ(e.StandstillHours, 0);
        EXPECT_EQ(e.WallThickness, 0);
        EXPECT_TRUE(e.IsPipe);
        EXPECT_FALSE(e.Indoors);
        EXPECT_FALSE(e.NonMetalCover);
        EXPECT_EQ(e.AirTemp, 0);
        EXPECT_EQ(e.CarrierTemp, 0);
        EXPECT_EQ(e.DiameterIndex, 0);
        EXPECT_EQ(e.Humidity, 55);
        EXPECT_EQ(e.SurfaceTemp, 0);
    }
    // SolverKind also survives Reset: the last call was CalcByNormFlux, which leaves 4 as
    // IntermediateValuesOfTheFirstExample shows.
    EXPECT_EQ(c.SolverKind, 4);
    const double after[] = {c.RootTarget, c.Thickness, c.RegionCoef, c.OuterCoef, c.UpperLimit};
    // The index in the message identifies which of the five kept fields differs.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(after[i], kept[i]) << i;
}

// ---- Shared formulas ---------------------------------------------------------------------

TEST(TCalcFormulas, ConductivityFollowsTheMaterialLawAndSetsItsLimit) {
    // Each row gives a material index, the temperature passed in, the expected conductivity and
    // the UpperLimit that Conductivity sets as a side effect.
    struct Case {
        int32_t material;
        double t, lambda, upper;
    } cases[] = {
        {0, 100, 0.046, 750},  {6, 100, 0.057, 250},    {2, 100, 0.046, 700},
        {2, -150, 0.046, 700}, {4, 97, 0.0443836, 650}, {5, 97, 0.0443836, 650},
        {1, 0, 0.034, 750},    {3, 100, 0.045, 700},
    };
    // A fresh engine per row ensures UpperLimit can only come from this row's call.
    for (const Case& k : cases) {
        T_calc c;
        c.MaterialIndex = k.material;
        EXPECT_NEAR(c.Conductivity(k.t), k.lambda, 1e-12) << k.material << " at " << k.t;
        EXPECT_EQ(c.UpperLimit, k.upper);
    }
}

// SelectOuterCoef reads SolverKind, SurfaceTemp and the three flags, writes OuterCoef and may
// overwrite Indoors.
TEST(TCalcFormulas, SelectOuterCoefByMethodObjectSurfaceAndColumn) {
    struct Case {
        int32_t solver, surface;
        bool pipe, indoors, nonMetal;
        double coef;
        bool indoorsAfter;
    } cases[] = {
        {1, 45, true, false, false, 6, false},  {1, 19, true, false, false, 29, false},
        {1, 45, true, true, true, 10, true},    {1, 45, false, false, true, 11, false},
        {2, 0, true, false, true, 7, true},     {2, 0, false, false, false, 5, true},
        {2, 45, true, true, false, 6, true},    {2, 45, false, true, true, 12, true},
        {4, 0, false, false, false, 29, false}, {4, 45, false, false, false, 35, false},
        {4, 45, false, true, false, 7, true},   {4, 0, false, true, true, 11, true},
        {5, 45, true, false, false, 29, false}, {5, 0, true, false, false, 29, false},
    };
    for (const Case& k : cases) {
        T_calc c;
        c.SolverKind = k.solver;
        c.SurfaceTemp = k.surface;
        c.IsPipe = k.pipe;
        c.Indoors = k.indoors;
        c.NonMetalCover = k.nonMetal;
        c.SelectOuterCoef();
        EXPECT_EQ(c.OuterCoef, k.coef) << "solver " << k.solver << " surface " << k.surface;
        EXPECT_EQ(c.Indoors, k.indoorsAfter);
    }
}

// SolveCylinderRatio finds x with x·ln x equal to its argument: 0.575343 gives about 1.4765, since
// 1.4765·ln 1.4765 is about 0.5753.
TEST(TCalcFormulas, SolveCylinderRatioBracketsAndBisects) {
    T_calc c;
    const double x = c.SolveCylinderRatio(0.575343);
    EXPECT_NEAR(x, 1.4765, 1e-4);
    EXPECT_NEAR(x * std::log(x), 0.575343, 1e-4);
    // After that call the bracket stands at 1e-8 to 3 plus 1e-8.
    EXPECT_EQ(c.RootLow, 0.00000001);
    EXPECT_EQ(c.RootHigh, 3.00000001);

    // A far root still ends, and an absurd one ends in bounded time.
    const double far = c.SolveCylinderRatio(5000);
    // For a large target only the relative error is meaningful, hence the division by 5000.
    EXPECT_NEAR(far * std::log(far) / 5000, 1, 1e-6);
    // For 1e30 the root lies near 1.5e28, because ln x is then about 64; checking only that it
    // passes 1e28 keeps the test loose.
    EXPECT_GT(c.SolveCylinderRatio(1e30), 1e28);
    // An infinite target must still end and return a value rather than NaN.
    EXPECT_FALSE(std::isnan(c.SolveCylinderRatio(std::numeric_limits<double>::infinity())));
}

// The step depends on the material: 0.0123 m gives 10 mm for material 4 but 20 mm for material 0,
// and 0.02 m of material 3 gives 30.
TEST(TCalcFormulas, RoundThicknessInStepsOf10Millimetres) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double metres;
        int32_t material, mm;
    } cases[] = {
        {0, 4, 0},
        {0.0123, 4, 10},
        {0.0134, 4, 20},
        {0.0123, 0, 20},
        {0.05, 4, 50},
        {0.02573, 4, 30},
        {-0.013, 4, -10},
        {0.0103, 4, 10},
        {0.0104, 6, 10},
        {0.02, 3, 30},
        {0.0125, 5, 10},
        // Beyond 32 bits the thickness saturates at the largest multiple of 10 mm; NaN shows 0.
        {1e7, 4, 2147483640},
        {inf, 4, 2147483640},
        {-inf, 4, -2147483640},
        {std::nan(""), 4, 0},
    };
    // RoundThickness reads MaterialIndex from the engine, so each row sets it on a fresh instance.
    for (const Case& k : cases) {
        T_calc c;
        c.MaterialIndex = k.material;
        EXPECT_EQ(c.RoundThickness(k.metres), k.mm) << k.metres << " m of material " << k.material;
    }
}

// ---- Norm tables -------------------------------------------------------------------------

TEST(TCalcNorms, LookupNormFluxChoosesTableAndInterpolates) {
    // Each row fixes the inputs that choose the table, the diameter row and the carrier
    // temperature, and gives the expected norm.
    struct Case {
        bool pipe, shortHours, indoors;
        int32_t diameter, carrier;
        double norm;
    } cases[] = {
        {true, true, false, 7, 150, 57},
        {true, true, false, 7, 175, 66.5},
        {true, true, false, 7, 20, 10},
        {true, true, false, 7, 600, 267},
        {true, true, false, 8, 125, 53.5},
        {true, false, true, 10, 300, 144},
        {true, true, false, 7, -40, 11},
        {true, true, true, 7, -40, 13},
        {true, false, true, 7, -40, 13},
        {true, true, false, 17, -40, 13},
        {false, true, false, 0, 150, 70},
        {false, true, true, 0, 50, 26},
        {false, true, true, 0, 30, 18},
        {false, true, false, 0, -15, 12},
        {true, true, false, 7, -15, 8},
        {true, true, false, 21, 600, 941},
        {true, true, false, 16, -180, 46},
        // Beyond a pipe table's axis the nearest end column counts.
        {true, true, true, 7, 30, 16},
        {true, true, false, 7, 700, 267},
        {true, true, false, 7, -250, 23},
        {false, true, false, 0, 700, 205},
        {false, true, false, 0, -250, 17},
        // The misprinted cold indoor norm of the 32 mm pipe.
        {true, true, true, 2, -20, 7},
    };
    // Each row sets exactly the five fields LookupNormFlux reads on a fresh engine, then compares
    // NormFlux within EXPECT_DOUBLE_EQ's few units of rounding.
    for (const Case& k : cases) {
        T_calc c;
        c.IsPipe = k.pipe;
        c.UpTo5000Hours = k.shortHours;
        c.Indoors = k.indoors;
        c.DiameterIndex = k.diameter;
        c.CarrierTemp = k.carrier;
        c.LookupNormFlux();
        EXPECT_DOUBLE_EQ(c.NormFlux, k.norm)
            << (k.pipe ? "pipe " : "plane ") << k.diameter
            << (k.indoors ? " indoors " : " open air ") << k.carrier;
    }
}

// InterpolateTable(count, values, axis, x) is linear between axis points: 15 lies halfway between
// 10 and 20, giving 2, and 30 halfway between 20 and 40 gives 5.
TEST(TCalcNorms, InterpolationsBetweenAndBeyondTheirAxes) {
    const int32_t axis[] = {10, 20, 40};
    const double values[] = {1, 3, 7};
    struct Case {
        double x, value;
    } cases[] = {{10, 1}, {15, 2}, {30, 5}, {40, 7}, {5, 0}, {0, -1}, {41, 7}, {1e9, 7}};
    for (const Case& k : cases)
        EXPECT_DOUBLE_EQ(T_calc::InterpolateTable(3, values, axis, k.x), k.value) << k.x;

    // Two rows, two columns: between rows and columns at once; outside, the nearest end.
    const int32_t table[] = {10, 20, 30, 40};
    // The 2×2 table is row-major, with rows at 100 and 200 and columns at 0 and -10, so the column
    // axis runs downward.
    const int32_t rowsAxis[] = {100, 200}, colsAxis[] = {0, -10};
    // At 150 and -5, halfway along both axes, the result is the mean of all four cells, 25.
    EXPECT_DOUBLE_EQ(T_calc::InterpolatePipeNorm(table, 2, 2, rowsAxis, colsAxis, 150, -5), 25);
    // -30 lies past the last column and 50 below the first row, so each clamps to the nearest end:
    // 40 and 10.
    EXPECT_DOUBLE_EQ(T_calc::InterpolatePipeNorm(table, 2, 2, rowsAxis, colsAxis, 200, -30), 40);
    EXPECT_DOUBLE_EQ(T_calc::InterpolatePipeNorm(table, 2, 2, rowsAxis, colsAxis, 50, 0), 10);
}

// A norm table read by row (the pipe's diameter) and column (the carrier's temperature, away
// from the air's). Whole watts of small norms repeat between neighbours: below `tiesBelow`.
struct NormTable {
    // Label shown in the trace of a failing cell.
    const char* name;
    std::size_t rows, columns;
    // Reads the cell at row and column as a double, whatever the element type of the table.
    std::function<double(std::size_t row, std::size_t column)> at;
    // Cells below this value may equal their next neighbour; cells at or above it must rise
    // strictly.
    double tiesBelow;
};

// Wraps a two-dimensional integer table. The first and columns arguments select a slice of
// columns, which the channel table uses to hold two tables side by side.
template <std::size_t R, std::size_t C>
NormTable Pipes(const char* name, const int32_t (&table)[R][C], double tiesBelow,
                std::size_t first = 0, std::size_t columns = C) {
    // The lambda keeps a reference to the array, so the array must outlive the returned NormTable;
    // here every argument is a named array from tcalc_tables.
    return {name, R, columns,
            [&table, first](std::size_t r, std::size_t c) { return double(table[r][first + c]); },
            tiesBelow};
}

// Wraps a single-row table of doubles in the same form.
template <std::size_t C>
NormTable Plane(const char* name, const std::array<double, C>& table, double tiesBelow) {
    return {name, 1, C, [&table](std::size_t, std::size_t c) { return table[c]; }, tiesBelow};
}

// A bigger pipe or a carrier further from the air loses more, so each table rises along both
// of its axes: a cell copied from a neighbour or mistyped breaks the order. The cold tables
// repeat their whole watts often, up to 20 W/m, but never over two steps.
TEST(TCalcNorms, EveryNormTableRisesAlongBothAxes) {
    using namespace tcalc_tables;
    // A tie limit no cell reaches, so equal neighbours are allowed everywhere and only the
    // two-step rule applies.
    constexpr double Often = 1e9;
    const NormTable tables[] = {
        Pipes("pipe, open air, up to 5000 h", PipeNormOpenShort, 10),
        Pipes("pipe, open air, over 5000 h", PipeNormOpenLong, 10),
        Pipes("pipe, indoors, up to 5000 h", PipeNormIndoorShort, 10),
        Pipes("pipe, indoors, over 5000 h", PipeNormIndoorLong, 10),
        Pipes("pipe, cold, open air", PipeNormColdOpen, Often),
        Pipes("pipe, cold, indoors", PipeNormColdIndoor, Often),
        Pipes("channel, up to 5000 h", ChannelNormRows, 10, 1, 3),
        Pipes("channel, over 5000 h", ChannelNormRows, 10, 4, 3),
        Plane("plane, open air, up to 5000 h", PlaneNormOpenShort, 10),
        Plane("plane, open air, over 5000 h", PlaneNormOpenLong, 10),
        Plane("plane, indoors, up to 5000 h", PlaneNormIndoorShort, 10),
        Plane("plane, indoors, over 5000 h", PlaneNormIndoorLong, 10),
        Plane("plane, cold", PlaneNormColdIndoor, Often),
    };
    // Every cell is checked against the cells after it, first down its column and then along its
    // row.
    for (const NormTable& t : tables)
        for (std::size_t r = 0; r < t.rows; ++r)
            for (std::size_t c = 0; c < t.columns; ++c)
                for (const auto& direction : {std::pair{1u, "down"}, std::pair{0u, "along"}}) {
                    // Named, not bound: clang 14 lets no lambda capture a structured binding.
                    const std::size_t down = direction.first;
                    SCOPED_TRACE(std::string(t.name) + ", row " + std::to_string(r) + ", column " +
                                 std::to_string(c) + ", " + direction.second);
                    // Returns the cell `steps` away in the chosen direction, or nothing past the
                    // edge; (1 - down) zeroes the column step when walking down.
                    const auto ahead = [&](std::size_t steps) -> std::optional<double> {
                        const std::size_t row = r + down * steps, column = c + (1 - down) * steps;
                        if (row >= t.rows || column >= t.columns) return std::nullopt;
                        return t.at(row, column);
                    };
                    const double here = t.at(r, c);
                    if (const auto next = ahead(1)) {
                        // A value may never fall; once it reaches tiesBelow it must strictly grow,
                        // so with a limit of 10, 8 then 8 passes but 12 then 12 fails.
                        EXPECT_GE(*next, here);
                        if (here >= t.tiesBelow) {
                            EXPECT_GT(*next, here);
                        }
                    }
                    if (const auto second = ahead(2)) {
                        // Two steps on the value must always be higher, so no value may appear
                        // three times in a row.
                        EXPECT_GT(*second, here);
                    }
                }

    // Over 5000 hours a year the norm of the same pipe and carrier is never higher.
    for (std::size_t r = 0; r < 23; ++r) {
        for (std::size_t c = 0; c < 13; ++c)
            EXPECT_LE(PipeNormOpenLong[r][c], PipeNormOpenShort[r][c]) << r << " " << c;
        for (std::size_t c = 0; c < 12; ++c)
            EXPECT_LE(PipeNormIndoorLong[r][c], PipeNormIndoorShort[r][c]) << r << " " << c;
        // Channel column c of the short table is compared with column c + 3 of the long one.
        for (std::size_t c = 1; c <= 3; ++c)
            EXPECT_LE(ChannelNormRows[r][c + 3], ChannelNormRows[r][c]) << r << " " << c;
    }
}

// ---- Method 0: norm density of heat flux -------------------------------------------------

struct NormFluxCase {
    bool pipe, shortHours, indoors, nonMetal;
    int32_t air, carrier, diameter, region, location, material;
    int32_t status;
    // Printed value of the norm output.
    const char* norm;      // nullptr: the output keeps the caller's value
    const char* thickness; // printed digits
    // Expected RoundThickness of the output, checked only when a thickness is given.
    int32_t mm;
};

// The seventh row shows that status 6 still writes a norm of 7 and a thickness of 2.288 m, which
// rounds to 2290 mm.
TEST(TCalcNormFlux, WorkedExamplesAndStatuses) {
    const NormFluxCase cases[] = {
        {true, true, false, false, 5, 150, Pipe108, 0, 0, 4, 0, "57", "0.049866", 50},
        {true, false, true, false, 20, 300, 10, 3, 1, 0, 0, "144", "0.099131", 120},
        {true, true, false, false, 20, -40, Pipe108, 0, 0, 4, 0, "11", "0.118622", 120},
        {true, true, false, false, 5, 10, Pipe108, 0, 0, 4, 0, "10", "0.020627", 20},
        {true, true, true, false, 5, 10, Pipe108, 0, 1, 4, 0, "16", "0.043407", 50},
        {true, true, false, false, 20, 0, Pipe108, 0, 0, 4, 0, "7", "0.046831", 50},
        {true, true, false, false, 100, -10, Pipe108, 0, 0, 4, 6, "7", "2.288", 2290},
        {true, true, false, false, 95, 1, Pipe108, 0, 0, 4, 6, "7", "1.3675", 1370},
        {true, true, false, false, 20, 300, Pipe108, 0, 0, 6, 7, "116", nullptr, 0},
        {false, true, false, false, 20, -40, Pipe108, 0, 0, 4, 0, "13", nullptr, 0},
        {true, true, false, false, 30, 20, Pipe108, 0, 0, 4, 4, nullptr, nullptr, 0},
        {true, true, false, false, 20, 20, Pipe108, 0, 0, 4, 5, nullptr, nullptr, 0},
        {true, true, false, false, -300, 150, Pipe108, 0, 0, 4, 1, nullptr, nullptr, 0},
        {true, true, false, false, 20, -10, 0, 0, 0, 4, 9, nullptr, nullptr, 0},
        {false, true, false, false, 20, -10, 0, 0, 0, 4, 0, "12", nullptr, 0},
        {true, true, false, false, 20, -200, Pipe108, 0, 0, 4, 8, "23", nullptr, 0},
        // Status order: 6 replaces 4, 9 replaces 6, 1 stands whatever follows.
        {true, true, false, false, 100, -10, 0, 0, 0, 4, 9, nullptr, nullptr, 0},
        {true, true, false, false, 95, -300, Pipe108, 0, 0, 4, 1, nullptr, nullptr, 0},
        {true, true, false, false, -300, -300, Pipe108, 0, 0, 4, 1, nullptr, nullptr, 0},
    };
    // Both outputs start at -1, so a row can tell whether the call wrote them at all.
    for (const NormFluxCase& k : cases) {
        T_calc c;
        double norm = -1, x = -1;
        const int32_t status =
            c.CalcByNormFlux(k.pipe, k.shortHours, k.indoors, k.nonMetal, k.air, k.carrier,
                             k.diameter, k.region, k.location, k.material, norm, x);
        SCOPED_TRACE("air " + std::to_string(k.air) + " carrier " + std::to_string(k.carrier));
        EXPECT_EQ(status, k.status);
        if (k.norm) {
            EXPECT_PRINTED(norm, k.norm);
        } else {
            // Where no norm is expected, neither output may change.
            EXPECT_EQ(norm, -1);
            EXPECT_EQ(x, -1);
        }
        // A row with a norm but no thickness, such as status 7, leaves x unchecked.
        if (k.thickness) {
            EXPECT_PRINTED(x, k.thickness);
            EXPECT_EQ(c.RoundThickness(x), k.mm);
        }
    }
}

// Checks the fields the first example leaves behind, then reruns with other inputs on the same
// engine to show region 3 and indoors change RegionCoef and OuterCoef.
TEST(TCalcNormFlux, IntermediateValuesOfTheFirstExample) {
    T_calc c;
    double norm = 0, x = 0;
    c.CalcByNormFlux(true, true, false, false, 5, 150, Pipe108, 0, 0, 4, norm, x);
    EXPECT_EQ(c.OuterCoef, 29);
    EXPECT_NEAR(c.Lambda, 0.0417916, 1e-7);
    EXPECT_EQ(c.SolverKind, 4);
    // The Thickness field and the output argument must hold the same value.
    EXPECT_EQ(c.Thickness, x);

    c.CalcByNormFlux(true, false, true, false, 20, 300, 10, 3, 1, 0, norm, x);
    EXPECT_EQ(c.RegionCoef, 0.98);
    EXPECT_EQ(c.OuterCoef, 6);
}

// CalcByNormFlux stores an adjusted carrier temperature: outdoors, 1 and 2 become 0 and 3 becomes
// 20, while indoors 3 and 19 become 50.
TEST(TCalcNormFlux, CarrierAdjustmentIsStored) {
    struct Case {
        bool indoors;
        int32_t carrier, stored;
    } cases[] = {{false, 1, 0},  {false, 2, 0},   {false, 3, 20}, {true, 3, 50},
                 {true, 19, 50}, {false, 20, 20}, {true, 0, 0},   {false, -5, -5}};
    for (const Case& k : cases) {
        T_calc c;
        double norm = 0, x = 0;
        c.CalcByNormFlux(true, true, k.indoors, false, -20, k.carrier, Pipe108, 0, 0, 4, norm, x);
        EXPECT_EQ(c.CarrierTemp, k.stored) << k.carrier;
    }
}

// ---- Method 1: given surface temperature ---------------------------------------------------

struct SurfaceCase {
    // Flags and temperatures as CalcBySurfaceTemp takes them; the diameter is always Pipe108.
    bool pipe, indoors, nonMetal;
    int32_t air, carrier, surface, material;
    int32_t status;
    const char* thickness; // nullptr: the output keeps the caller's value
    int32_t mm;
};

// A surface equal to the carrier needs no layer and returns status 0 with a thickness of 0.
TEST(TCalcSurfaceTemp, WorkedExamplesAndStatuses) {
    const SurfaceCase cases[] = {
        {true, false, false, 20, 150, 45, 4, 0, "0.025732", 30},
        {false, false, false, 20, 150, 45, 4, 0, "0.031069", 30},
        {true, true, true, 20, 150, 45, 0, 0, "0.016764", 20},
        {true, false, false, 10, 150, 19, 4, 0, "0.018544", 20},
        {true, false, false, 20, -40, 10, 4, 0, "0.005581", 10},
        {true, false, false, 20, 150, 160, 4, 2, nullptr, 0},
        {true, false, false, 20, 150, 10, 4, 3, nullptr, 0},
        {true, false, false, 20, 150, 20, 4, 4, nullptr, 0},
        {true, false, false, 20, 150, 150, 4, 0, "0", 0},
        {true, false, false, 20, 700, 45, 4, 5, "0.237368", 0},
        {true, false, false, 20, -200, -100, 4, 6, "0", 0},
        {true, false, false, 20, -300, -100, 4, 6, nullptr, 0},
        {true, false, false, -300, 150, 45, 4, 8, nullptr, 0},
        // Status order: the air below absolute zero outranks a surface needing no insulation.
        {true, false, false, -300, 150, 160, 4, 8, nullptr, 0},
        // The limit of this call's material decides even after a rejection.
        {true, false, false, 20, 300, 20, 6, 5, nullptr, 0},
    };
    // A fresh engine per row, with x at -1 so that an unwritten output can be detected.
    for (const SurfaceCase& k : cases) {
        T_calc c;
        double x = -1;
        const int32_t status = c.CalcBySurfaceTemp(k.pipe, k.indoors, k.nonMetal, k.air, k.carrier,
                                                   k.surface, Pipe108, k.material, x);
        SCOPED_TRACE("air " + std::to_string(k.air) + " carrier " + std::to_string(k.carrier) +
                     " surface " + std::to_string(k.surface));
        EXPECT_EQ(status, k.status);
        if (!k.thickness) {
            EXPECT_EQ(x, -1);
        } else if (k.status == 6) {
            EXPECT_GT(x, 0); // computed for the rejected carrier
        } else {
            EXPECT_PRINTED(x, k.thickness);
            if (k.status == 0) {
                EXPECT_EQ(c.RoundThickness(x), k.mm);
            }
        }
    }
}

// Follows one calculation step by step: OuterCoef 6 matches the solver 1 open-air row of
// SelectOuterCoef, and the conductivity matches material 4 at 97.
TEST(TCalcSurfaceTemp, RoadOfOneCalculation) {
    T_calc c;
    double x = 0;
    ASSERT_EQ(c.CalcBySurfaceTemp(true, false, false, 20, 150, 45, Pipe108, Cylinder80, x), 0);
    EXPECT_EQ(c.OuterCoef, 6);
    EXPECT_NEAR(c.Lambda, 0.0443836, 1e-7);
    // RootTarget is the value SolveCylinderRatio is asked to solve for; its root is the 1.4765
    // checked in the solver test.
    EXPECT_NEAR(c.RootTarget, 0.575343, 1e-6);
    EXPECT_EQ(c.SurfaceTemp, 45);
    EXPECT_EQ(c.RoundThickness(x), 30);

    // On the same engine, indoors with a non-metal cover and material 0, the coefficient becomes
    // 10, as in the matching SelectOuterCoef row.
    c.CalcBySurfaceTemp(true, true, true, 20, 150, 45, Pipe108, 0, x);
    EXPECT_EQ(c.OuterCoef, 10);
    EXPECT_NEAR(c.Lambda, 0.0455536, 1e-7);
}

// ---- Method 2: against condensation --------------------------------------------------------

TEST(TCalcCondensation, DewPointDepressionOverWaterAndIce) {
    // DewPointDepression(humidity, air temperature) gives how far the dew point lies below the
    // air: 60 % at 20 gives about 8.01, and 100 % gives 0.
    EXPECT_NEAR(T_calc::DewPointDepression(60, 20), 8.0097, 1e-4);
    // The -5 case covers air below freezing, where the depression at 80 % is 2.58 compared with
    // 3.56 at 20.
    EXPECT_NEAR(T_calc::DewPointDepression(80, -5), 2.5817, 1e-4);
    EXPECT_NEAR(T_calc::DewPointDepression(80, 20), 3.5617, 1e-4);
    EXPECT_NEAR(T_calc::DewPointDepression(50, 20), 10.747, 1e-3);
    EXPECT_NEAR(T_calc::DewPointDepression(100, 20), 0, 1e-12);
}

// The diameter is always Pipe108 and the material always 4.
struct CondensationCase {
    bool pipe, nonMetal;
    int32_t air, carrier, humidity;
    int32_t status;
    const char* thickness;
    int32_t mm;
};

// Status 0 with a thickness of "0" means the surface stays dry without insulation, for both pipe
// and plane.
TEST(TCalcCondensation, WorkedExamplesAndStatuses) {
    const CondensationCase cases[] = {
        {true, false, 20, 5, 60, 0, "0.005848", 10},
        {true, true, 20, 5, 60, 0, "0.004231", 10},
        {false, false, 20, -10, 80, 0, "0.053133", 60},
        {true, false, -5, -30, 80, 0, "0.046105", 50},
        {true, false, 20, 15, 50, 0, "0", 0},
        {false, false, 20, 15, 50, 0, "0", 0},
        {true, false, 20, 20, 60, 2, nullptr, 0},
        {true, false, 51, 5, 60, 1, nullptr, 0},
        {true, false, -41, -50, 60, 1, nullptr, 0},
        {true, false, 20, -200, 60, 6, nullptr, 0},
        // Saturated air, or air without vapour: no thickness exists.
        {true, false, 20, 5, 100, 3, nullptr, 0},
        {true, false, 20, 5, 0, 3, nullptr, 0},
        // Status order: 2 replaces 1, 6 replaces 3.
        {true, false, 60, 70, 60, 2, nullptr, 0},
        {true, false, 20, -200, 100, 6, nullptr, 0},
    };
    for (const CondensationCase& k : cases) {
        T_calc c;
        double x = -1;
        const int32_t status = c.CalcAgainstCondensation(k.pipe, k.nonMetal, k.air, k.carrier,
                                                         k.humidity, Pipe108, 4, x);
        SCOPED_TRACE("air " + std::to_string(k.air) + " carrier " + std::to_string(k.carrier) +
                     " humidity " + std::to_string(k.humidity));
        EXPECT_EQ(status, k.status);
        // Every call, whatever its status, leaves Indoors true.
        EXPECT_TRUE(c.Indoors);
        if (k.thickness) {
            EXPECT_PRINTED(x, k.thickness);
            EXPECT_EQ(c.RoundThickness(x), k.mm);
        } else {
            EXPECT_EQ(x, -1);
        }
    }
}

// The surface temperature of a surface-temperature calculation picks the outer
// coefficient of later ones only until the engine is reset, as choosing a kind does.
TEST(TCalcCondensation, CoefficientIsNotInheritedAcrossAReset) {
    T_calc c;
    double x = 0;
    c.CalcAgainstCondensation(true, false, 20, 5, 60, Pipe108, 4, x);
    // OuterCoef 5 and this conductivity are what a fresh engine yields for this calculation.
    EXPECT_EQ(c.OuterCoef, 5);
    EXPECT_NEAR(c.Lambda, 0.0352396, 1e-7);

    // Leaves SurfaceTemp at 45, which the next condensation call reads.
    c.CalcBySurfaceTemp(true, false, false, 20, 150, 45, Pipe108, 4, x);
    c.CalcAgainstCondensation(true, false, 20, 5, 60, Pipe108, 4, x);
    EXPECT_EQ(c.OuterCoef, 6); // without a reset the indoor row 3 counts
    // Reset puts SurfaceTemp back to 0, as the defaults test shows, so the coefficient returns to
    // 5.
    c.Reset();
    c.CalcAgainstCondensation(true, false, 20, 5, 60, Pipe108, 4, x);
    EXPECT_EQ(c.OuterCoef, 5);
}

// ---- Method 3: two-pipe heat-network channel ----------------------------------------------

struct ChannelCase {
    // Supply index; index 1 sets SupplyTemp to 90.
    int32_t supply;
    double height, width, soilLambda, depth;
    int32_t soilTemp, diameter, material;
    int32_t status;
    // Expected output, which is written on every row including rejections.
    const char* thickness; // "0" after every rejection
    int boxes;             // engine message boxes shown
};

// Zero soil conductivity gives 1 even when the height is also 0, which alone gives 4. A depth of
// 0.4 gives 2, zero width 3, and a soil temperature of -300 gives 7.
TEST(TCalcChannel, WorkedExamplesAndStatuses) {
    const ChannelCase cases[] = {
        {1, 1.0, 1.0, 2.0, 2.0, 5, Pipe108, 4, 0, "0.049060", 0},
        {1, 0.5, 1.0, 2.0, 2.0, 5, Pipe108, 4, 0, "0.048416", 0},
        {1, 1.0, 0.4, 2.0, 2.0, 5, Pipe108, 4, 5, "0", 0},
        {1, 0.3, 0.3, 2.0, 2.0, 5, Pipe108, 4, 5, "0", 1},
        {1, 1.0, 1.0, 2.0, 2.0, 5, 21, 4, 5, "0", 1},
        {0, 1.0, 1.2, 2.0, 2.0, 5, 12, 4, 0, "0.046178", 0},
        {2, 1.5, 2.0, 1.5, 3.0, 5, 15, 0, 0, "0.054610", 0},
        {0, 1.0, 1.0, 2.0, 2.0, 5, 0, 4, 0, "0.049667", 0},
        {1, 1.0, 1.0, 2.0, 2.0, 35, Pipe108, 4, 0, "0.019534", 0},
        {1, 0.0, 1.0, 2.0, 2.0, 5, Pipe108, 4, 4, "0", 0},
        {1, 1.0, 0.0, 2.0, 2.0, 5, Pipe108, 4, 3, "0", 0},
        {1, 1.0, 1.0, 2.0, 0.4, 5, Pipe108, 4, 2, "0", 0},
        {1, 1.0, 1.0, 0.0, 2.0, 5, Pipe108, 4, 1, "0", 0},
        {1, 0.0, 1.0, 0.0, 2.0, 5, Pipe108, 4, 1, "0", 0},
        {1, 1.0, 1.0, 2.0, 2.0, -300, Pipe108, 4, 7, "0", 0},
        // Only the height too small: the box, then status 6.
        {1, 0.3, 1.0, 2.0, 2.0, 5, Pipe108, 4, 6, "0", 1},
        // Warm soil leaves the 1020 mm pair bare: 2,53 m holds it, a millimetre less does not.
        {0, 1.5, 2.53, 2.0, 2.0, 35, 21, 4, 0, "0", 0},
        {0, 1.5, 2.529, 2.0, 2.0, 35, 21, 4, 5, "0", 0},
    };
    // x starts at -1, yet every row expects a printed value, so every call writes its output.
    for (const ChannelCase& k : cases) {
        T_calc c;
        double x = -1;
        const int32_t status = c.CalcTwoPipeChannel(k.supply, k.height, k.width, k.soilLambda,
                                                    k.depth, k.soilTemp, k.diameter, k.material, x);
        SCOPED_TRACE("height " + std::to_string(k.height) + " width " + std::to_string(k.width) +
                     " diameter " + std::to_string(k.diameter));
        EXPECT_EQ(status, k.status);
        EXPECT_PRINTED(x, k.thickness);
        // A channel too small is told too low from the room the layer needs.
        const bool tooSmall = status == 5 || status == 6;
        // A box is expected exactly when the channel is too small and lower than NeededChannel
        // requires: 0.3 by 0.3 shows one, while 1.0 by 0.4 fails on width alone and shows none.
        EXPECT_EQ(tooSmall && c.NeededChannel(c.Thickness).height > k.height, k.boxes == 1);
    }
}

// Checks the soil and wall resistances and the fields the first channel example leaves behind.
TEST(TCalcChannel, IntermediateValuesOfTheFirstExample) {
    T_calc c;
    double x = 0;
    c.CalcTwoPipeChannel(1, 1.0, 1.0, 2.0, 2.0, 5, Pipe108, 4, x);
    EXPECT_NEAR(c.SoilResistance() + c.ChannelWallResistance(), 0.174154, 1e-5);
    EXPECT_EQ(c.SupplyTemp, 90);
    EXPECT_EQ(c.SolverKind, 3);
    EXPECT_TRUE(c.IsPipe);
    EXPECT_TRUE(c.Indoors);
    EXPECT_EQ(c.Thickness, x);
}

TEST(TCalcChannel, HoursSupplyIndexAndAVanishingPipe) {
    T_calc c;
    double x = 0, longHours = 0;
    c.CalcTwoPipeChannel(1, 1, 1, 2, 2, 5, Pipe108, 4, x);
    // UpTo5000Hours is set directly on the engine and CalcTwoPipeChannel reads it without
    // resetting it.
    c.UpTo5000Hours = false;
    c.CalcTwoPipeChannel(1, 1, 1, 2, 2, 5, Pipe108, 4, longHours);
    EXPECT_GT(longHours, x); // a lower norm needs more insulation

    // An unknown supply index keeps the last supply temperature.
    c.CalcTwoPipeChannel(7, 1, 1, 2, 2, 5, Pipe108, 4, x);
    EXPECT_EQ(c.SupplyTemp, 90);

    // Warm soil of low conductivity drives the correction below -d/2: the thickness is 0.
    for (int32_t diameter = 0; diameter < 4; ++diameter) {
        const int32_t status = c.CalcTwoPipeChannel(0, 1, 1, 0.5, 2, 45, diameter, 4, x);
        EXPECT_EQ(status, 0);
        EXPECT_FALSE(std::isnan(x));
        // The check bounds the output from below by minus half the outer diameter, taken in
        // millimetres from OuterDiametersMm and scaled to metres.
        EXPECT_GE(2 * x + 0.001 * T_calc::OuterDiametersMm()[diameter], 0) << diameter;
    }
}

// The room of a bare pair is whole millimetres to the last bit: rounded up to millimetres, as
// the box that names it does, it stays as it is.
TEST(TCalcChannel, ABarePairsRoomIsWholeMillimetres) {
    // For each diameter index, the room needed with no layer must be exact.
    T_calc c;
    for (int32_t diameter = 0; diameter < T_calc::DiameterCount; ++diameter) {
        c.DiameterIndex = diameter;
        const T_calc::ChannelRoom room = c.NeededChannel(0);
        for (const double metres : {room.height, room.width})
            EXPECT_EQ(std::ceil(metres * 1000) / 1000, metres) << "diameter " << diameter;
    }
}

// ---- Method 4: against freezing ---------------------------------------------------------

struct FreezingCase {
    int32_t air;
    double wall;
    // Standstill hours, water temperature, diameter index and laying; the material is always 4.
    int32_t hours, water, diameter, laying;
    int32_t status;
    const char* thickness;
    int32_t mm;
};

// A thickness is printed for statuses 4, 5 and 6 as well; only status 0 also checks the rounded
// millimetres.
TEST(TCalcFreezing, WorkedExamplesAndStatuses) {
    const FreezingCase cases[] = {
        {-40, 5, 24, 18, Pipe108, 6, 0, "0.051688", 50},
        {-40, 5, 24, 18, Pipe108, 0, 0, "0.054873", 60},
        {-40, 5, 24, 0, Pipe108, 6, 0, "0.126035", 130},
        {-40, 5, 2, 18, Pipe108, 6, 0, "0.0025176", 0},
        {-40, 5, 1, 18, Pipe108, 6, 0, "0.00093222", 0},
        {-40, 5, 1, 18, 21, 6, 4, "-0.00091850", 0},
        {-40, 5, 12, 18, 2, 6, 5, "1.376406", 1380},
        {-40, 5, 24, -5, Pipe108, 6, 6, "0.241374", 240},
        {5, 5, 24, 18, Pipe108, 6, 1, "0", 0},
        {0, 5, 24, 18, Pipe108, 6, 1, "0", 0}, // no frost at exactly 0 C either
        {-40, 0, 24, 18, Pipe108, 6, 2, "0", 0},
        {-40, 5, 0, 18, Pipe108, 6, 3, "0", 0},
        {-300, 5, 24, 18, Pipe108, 6, 7, "0", 0},
        // Status order: later rejections replace earlier ones; 4 and 5 replace 6.
        {5, 0, 0, 18, Pipe108, 6, 1, "0", 0},
        {-300, 0, 0, -5, Pipe108, 6, 7, "0", 0},
        {-40, 5, 1, -5, 21, 6, 4, nullptr, 0},
        {-40, 5, 200, -5, Pipe108, 6, 5, nullptr, 0},
        {-40, 0, 24, -5, Pipe108, 6, 2, "0", 0},
    };
    // The sixth argument, 4, is the material index.
    for (const FreezingCase& k : cases) {
        T_calc c;
        double x = -1;
        const int32_t status =
            c.CalcAgainstFreezing(k.air, k.wall, k.hours, k.water, k.diameter, 4, k.laying, x);
        SCOPED_TRACE("air " + std::to_string(k.air) + " hours " + std::to_string(k.hours) +
                     " diameter " + std::to_string(k.diameter));
        EXPECT_EQ(status, k.status);
        if (k.thickness) {
            EXPECT_PRINTED(x, k.thickness);
            if (k.status == 0) {
                EXPECT_EQ(c.RoundThickness(x), k.mm);
            }
        }
    }
}

// Checks the intermediate fields of the first freezing example, then finds where the status turns
// from 0 to 5 as the hours grow.
TEST(TCalcFreezing, IntermediateValuesAndTheMetrePassedAt105Hours) {
    T_calc c;
    double x = 0;
    c.CalcAgainstFreezing(-40, 5, 24, 18, Pipe108, 4, 6, x);
    EXPECT_EQ(c.OuterCoef, 29);
    EXPECT_NEAR(c.Lambda, 0.0341884, 1e-7);
    // LossCoef is 1.2 by default, so this method writes its own value.
    EXPECT_EQ(c.LossCoef, 1.15);
    // The wall of 5 is stored in metres.
    EXPECT_NEAR(c.WallThickness, 0.005, 1e-15);
    EXPECT_NEAR(c.FreezingResistance(), 3.178785, 1e-6);
    EXPECT_NEAR(std::log(c.RootTarget), 0.671506, 1e-6);

    EXPECT_EQ(c.CalcAgainstFreezing(-40, 5, 104, 18, Pipe108, 4, 6, x), 0);
    // 104 hours still returns status 0 and 105 returns status 5.
    EXPECT_EQ(c.CalcAgainstFreezing(-40, 5, 105, 18, Pipe108, 4, 6, x), 5);
}

TEST(TCalcFreezing, ThicknessesBeyondReasonStaySafe) {
    T_calc c;
    double x = 0;
    // A long standstill on a thin pipe: far beyond 32 bits of millimetres, even infinite.
    EXPECT_EQ(c.CalcAgainstFreezing(-40, 5, 1000, 18, 0, 4, 6, x), 5);
    // The huge or infinite thickness saturates at the largest multiple of 10 mm, as in the
    // rounding test.
    EXPECT_EQ(c.RoundThickness(x), 2147483640);
    EXPECT_EQ(c.CalcAgainstFreezing(-1, 1, 2147483647, 0, 0, 4, 5, x), 5);
    EXPECT_EQ(c.RoundThickness(x), 2147483640);

    // Water at exactly twice the air temperature, and terms that cancel: no heat to spend,
    // so no resistance keeps the water and the conditions cannot be met.
    EXPECT_EQ(c.CalcAgainstFreezing(-10, 5, 24, -20, Pipe108, 4, 6, x), 4);
    // Air at -10 and water at -20 make FreezingResistance exactly 0, and the thickness comes out
    // negative with status 4.
    EXPECT_EQ(c.FreezingResistance(), 0);
    EXPECT_LT(x, 0);
}

// Every index argument receives the same extreme value, and the results only need to be numbers.
TEST(TCalcSafety, IndicesOutsideTheTablesNeverReadOutOfBounds) {
    // The pipe tables have 23 rows, so 22 is the last valid row index and 23 the first one past
    // the end.
    const int32_t indices[] = {-2147483647 - 1, -1, 22, 23, 2147483647};
    for (int32_t i : indices) {
        T_calc c;
        double norm = 0, x = 0;
        c.CalcByNormFlux(true, true, false, false, 5, 150, i, i, i, i, norm, x);
        c.CalcByNormFlux(true, true, true, false, 20, -40, i, i, i, i, norm, x);
        c.CalcBySurfaceTemp(true, false, false, 20, 150, 45, i, i, x);
        c.CalcAgainstCondensation(true, false, 20, 5, 60, i, i, x);
        c.CalcTwoPipeChannel(i, 1, 1, 2, 2, 5, i, i, x);
        c.CalcAgainstFreezing(-40, 5, 24, 18, i, i, i, x);
        EXPECT_FALSE(std::isnan(x)) << i;
        // The rounded value is discarded; the call only has to complete for whatever thickness the
        // calculations left.
        c.RoundThickness(x);
    }
}

} // namespace
