// The verdict on the accepted thickness: met, met within the norm's rounding allowance, not
// met, or beyond every product; at the boundaries of each, through real calculations of
// every kind, and against a model of the rule written apart from the calculate command.
#include "AcceptedCheck.h"
#include "CalcKinds.h"
#include "CalculateCommand.h"
#include "MethodSelection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <string>

using namespace workflow;

namespace {

const char* Name(CheckState state) {
    switch (state) {
    case CheckState::Met:
        return "met";
    case CheckState::WithinAllowance:
        return "within the allowance";
    case CheckState::NotMet:
        return "not met";
    case CheckState::BeyondProducts:
        return "beyond the products";
    }
    return "?";
}

} // namespace

namespace workflow {
void PrintTo(CheckState state, std::ostream* os) {
    *os << Name(state);
}
} // namespace workflow

namespace {

using enum CheckState;

// The rule at its edges, for every kind: how far the method's thickness was rounded down,
// whether the next product thickness meets, and where the products end.
TEST(JudgeCheck, AtTheBoundariesOfEveryState) {
    struct Case {
        const char* name;
        bool met;
        int32_t accepted;
        double required;
        std::optional<int32_t> meeting;
        CheckState byNormKinds;  // kinds 0, 1 and 3: heat flux or surface temperature
        CheckState byOtherKinds; // kinds 2 and 4: condensation and freezing
    };
    // clang-format off
    const Case cases[] = {
        {"met, rounded up",                    true,    50, 47.2,         std::nullopt, Met,             Met},
        {"met, rounded down",                  true,    50, 52.9,         std::nullopt, Met,             Met},
        {"short by a hair",                    false,   50, 50.0001,      60,           WithinAllowance, NotMet},
        {"short by exactly 3 mm",              false,   50, 53.0,         60,           WithinAllowance, NotMet},
        {"short by more than 3 mm",            false,   50, 53.0001,      60,           NotMet,          NotMet},
        {"rounded down, next is short too",    false,   40, 42.9,         60,           NotMet,          NotMet},
        {"rounded up and still short",         false,   30, 29.945,       40,           NotMet,          NotMet},
        {"method at the step, short",          false,   30, 30.0,         40,           NotMet,          NotMet},
        {"bare surface, 2 mm needed",          false,    0, 2.0,          10,           WithinAllowance, NotMet},
        {"nothing meets",                      false,   50, 52.0,         std::nullopt, NotMet,          NotMet},
        {"the thickest product, met",          true,  1000, 995.1,        std::nullopt, Met,             Met},
        {"the thickest product, short",        false, 1000, 1002.9,       1010,         WithinAllowance, NotMet},
        {"past the thickest product, met",     true,  1010, 1003.4,       std::nullopt, BeyondProducts,  BeyondProducts},
        {"past the thickest product, short",   false, 1010, 1012.6,       1020,         BeyondProducts,  BeyondProducts},
    };
    // clang-format on
    for (const Case& c : cases) {
        for (int kind = 0; kind < CalcMethodCount; ++kind) {
            const CheckState expected = kind == 2 || kind == 4 ? c.byOtherKinds : c.byNormKinds;
            EXPECT_EQ(JudgeCheck(*Kind(kind), c.met, c.accepted, c.required, c.meeting), expected)
                << c.name << ", kind " << kind;
        }
    }
}

TEST(JudgeCheck, VerdictsAndTheirColour) {
    struct Case {
        CheckState state;
        std::optional<int32_t> meeting;
        const char* verdict;
        bool accented;
    };
    const Case cases[] = {
        {Met, std::nullopt, "обеспечено", false},
        {WithinAllowance, 50,
         "в пределах допуска 3 мм (СП 61.13330.2012, п. 6.12); с запасом — 50 мм", false},
        {NotMet, 60, "не обеспечено; требуется 60 мм", true},
        // The thickest product is still a product.
        {NotMet, 1000, "не обеспечено; требуется 1000 мм", true},
        {NotMet, 1010, "не обеспечено; требуется 1010 мм, толщина вне сортамента изделий", true},
        {NotMet, std::nullopt,
         "не обеспечено; требуется более 2·10⁹ мм, толщина вне сортамента изделий", true},
        {BeyondProducts, std::nullopt, "толщина вне сортамента изделий", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckVerdict(c.state, c.meeting), c.verdict);
        EXPECT_EQ(CheckAccented(c.state), c.accented) << c.verdict;
    }
}

using Typing = std::function<void(Inputs&)>;

Typing Fields(std::map<Control, double> values, std::map<Control, int> choices = {},
              std::optional<std::string> material = std::nullopt) {
    return [=](Inputs& in) {
        for (const auto& [name, value] : values)
            in.Field(name) = value;
        for (const auto& [name, row] : choices)
            in.Choice(name) = row;
        if (material) in.materialValue = material;
    };
}

// The check that a calculation of the kind shows, as after choosing the kind.
std::optional<AcceptedCheck> CheckOf(int kind, const Typing& typing) {
    Inputs in = InputsAfterChoosing(kind);
    typing(in);
    T_calc engine;
    for (const Effect& effect : Calculate(kind, in, engine, ","))
        if (const auto* shown = std::get_if<ShowCheck>(&effect)) return shown->check;
    return std::nullopt;
}

// Real calculations whose method's thickness lies just below or just above 3 mm over a
// product thickness, for every kind; and the channel's method, whose correction can stop
// short of the norm by more than the rounding gives.
TEST(AcceptedCheck, EveryKindAtTheEdgesOfTheAllowance) {
    using C = Control;
    struct Case {
        const char* name;
        int kind;
        Typing typing;
        double required; // the method's thickness as a product thickness, mm
        int32_t accepted;
        CheckState state;
        std::optional<int32_t> meeting;
    };
    // clang-format off
    const Case cases[] = {
        {"norm, 2.97 mm down",        0, Fields({{C::RzNumericEdit1, 0}, {C::RzNumericEdit2, 84}}),     42.969, 40, WithinAllowance, 50},
        {"norm, 3.07 mm up",          0, Fields({{C::RzNumericEdit1, 0}, {C::RzNumericEdit2, 85}}),     43.071, 50, Met,             std::nullopt},
        {"norm, 0.07 mm down",        0, Fields({{C::RzNumericEdit1, 5}, {C::RzNumericEdit2, 300}}),    70.066, 70, WithinAllowance, 80},
        {"surface, 2.98 mm down",     1, Fields({{C::RzNumericEdit6, 20}, {C::RzNumericEdit7, 217}, {C::RzNumericEdit8, 45}}),
                                                                                                        42.981, 40, WithinAllowance, 50},
        {"surface, 3.09 mm up",       1, Fields({{C::RzNumericEdit6, 20}, {C::RzNumericEdit7, 254}, {C::RzNumericEdit8, 45}}),
                                                                                                        53.086, 60, Met,             std::nullopt},
        {"condensation, 2.91 mm down", 2, Fields({{C::RzNumericEdit11, 20}, {C::RzNumericEdit12, -11}, {C::RzNumericEdit13, 75}}),
                                                                                                        32.910, 30, NotMet,          40},
        {"condensation, 3.06 mm up",  2, Fields({{C::RzNumericEdit11, 20}, {C::RzNumericEdit12, 6}, {C::RzNumericEdit13, 75}}),
                                                                                                        13.061, 20, Met,             std::nullopt},
        {"channel, 2.98 mm down",     3, Fields({{C::RzNumericEdit21, 1}, {C::RzNumericEdit22, 1.5}, {C::RzNumericEdit16, 15}},
                                                {{C::RzComboBox4, 0}, {C::RzComboBox3, 14}}),           32.984, 30, WithinAllowance, 40},
        {"channel, 3.12 mm up",       3, Fields({{C::RzNumericEdit21, 1.5}, {C::RzNumericEdit22, 1.5}, {C::RzNumericEdit16, 10}},
                                                {{C::RzComboBox4, 0}, {C::RzComboBox3, 0}}),            33.117, 40, Met,             std::nullopt},
        // The correction stops short of the norm: rounded down by 2.9 mm, and the next
        // thickness still loses more than the norm.
        {"channel miss, down",        3, Fields({{C::RzNumericEdit21, 2.3}, {C::RzNumericEdit22, 3.1}, {C::RzNumericEdit17, 1.1},
                                                 {C::RzNumericEdit18, 4.4}, {C::RzNumericEdit16, -9}},
                                                {{C::RzComboBox4, 0}, {C::RzComboBox3, 20}}, "2"),      42.915, 40, NotMet,          60},
        // Rounded up by 0.06 mm, which does not make up the method's own miss.
        {"channel miss, up",          3, Fields({{C::RzNumericEdit21, 0.5}, {C::RzNumericEdit22, 1}, {C::RzNumericEdit16, 15}},
                                                {{C::RzComboBox4, 0}, {C::RzComboBox3, 5}}),            29.945, 30, NotMet,          40},
        {"freezing, 2.98 mm down",    4, Fields({{C::RzNumericEdit25, -13}, {C::RzNumericEdit28, 34}}), 22.980, 20, NotMet,          30},
        {"freezing, 3.05 mm up",      4, Fields({{C::RzNumericEdit25, -14}, {C::RzNumericEdit28, 32}}), 23.051, 30, Met,             std::nullopt},
        {"freezing, the thickest",    4, Fields({{C::RzNumericEdit25, -57}, {C::RzNumericEdit28, 41}}, {{C::RzComboBox3, 5}}),
                                                                                                        995.052, 1000, Met,          std::nullopt},
        {"freezing, past it",         4, Fields({{C::RzNumericEdit25, -60}, {C::RzNumericEdit28, 73}}, {{C::RzComboBox3, 7}}),
                                                                                                        1003.398, 1010, BeyondProducts, std::nullopt},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<AcceptedCheck> check = CheckOf(c.kind, c.typing);
        ASSERT_TRUE(check.has_value());
        EXPECT_NEAR(check->requiredMm, c.required, 0.0005);
        EXPECT_EQ(check->acceptedMm, c.accepted);
        EXPECT_EQ(check->state, c.state);
        EXPECT_EQ(check->meetingMm, c.meeting);
    }
}

// The lines the user reads, one of each state: the status strip's, and the one under the
// accepted thickness; the norm named apart from its coefficient. A figure that falls short
// shows the decimals that tell it from its requirement, and the method's thickness from the
// accepted one.
TEST(AcceptedCheck, LinesOfEachState) {
    using C = Control;
    struct Case {
        int kind;
        Typing typing;
        const char* line;
        const char* verdict;
    };
    const Case cases[] = {
        {0,
         Fields({{C::RzNumericEdit1, -5}, {C::RzNumericEdit2, 150}},
                {{C::RzRadioGroup1, 1}, {C::RzComboBox5, 3}}, "0"),
         "Принято 110 мм: q = 70,1 Вт/м² (норма 70,0 × K 0,98 = 68,6), tпов = -2,6 °С — в пределах "
         "допуска 3 мм (СП 61.13330.2012, п. 6.12); с запасом — 120 мм",
         "принятая толщина изделия; расчётная 112,4\u00A0мм — в пределах допуска 3\u00A0мм (СП "
         "61.13330.2012, п. 6.12); с запасом — 120\u00A0мм"},
        // Pipe 108 mm, 150 °С, 5 °С, over 5000 hours, K 1,00: short by a few hundredths.
        {0,
         Fields({{C::RzNumericEdit1, 5}, {C::RzNumericEdit2, 150}},
                {{C::RzComboBox3, 7}, {C::RzRadioGroup4, 1}, {C::RzComboBox5, 0}}),
         "Принято 60 мм: q = 50,03 Вт/м (норма 50,0 × K 1,00 = 50,0), tпов = 7,6 °С — в пределах "
         "допуска 3 мм (СП 61.13330.2012, п. 6.12); с запасом — 70 мм",
         "принятая толщина изделия; расчётная 60,05\u00A0мм — в пределах допуска 3\u00A0мм (СП "
         "61.13330.2012, п. 6.12); с запасом — 70\u00A0мм"},
        {1, Fields({{C::RzNumericEdit6, 20}, {C::RzNumericEdit7, 250}, {C::RzNumericEdit8, 45}}),
         "Принято 50 мм: tпов = 46,1 °С (задана 45), q = 102,2 Вт/м — в пределах допуска 3 мм "
         "(СП 61.13330.2012, п. 6.12); с запасом — 60 мм",
         "принятая толщина изделия; расчётная 52,0\u00A0мм — в пределах допуска 3\u00A0мм (СП "
         "61.13330.2012, "
         "п. 6.12); с запасом — 60\u00A0мм"},
        // Pipe 57 mm, 22 °С, carrier 6 °С, 70 %.
        {2,
         Fields({{C::RzNumericEdit11, 22}, {C::RzNumericEdit12, 6}, {C::RzNumericEdit13, 70}},
                {{C::RzComboBox3, 4}}),
         "Принято 10 мм: tпов = 15,9 °С (точка росы 16,3), запас = -0,3 °С, q = 7,3 Вт/м — не "
         "обеспечено; требуется 20 мм",
         "принятая толщина изделия; расчётная 10,8\u00A0мм — не обеспечено, требуется 20\u00A0мм"},
        {4, Fields({}),
         "Принято 50 мм: время до замерзания = 23,4 ч (задано 24) — не обеспечено; требуется 60 "
         "мм",
         "принятая толщина изделия; расчётная 51,7\u00A0мм — не обеспечено, требуется 60\u00A0мм"},
        {4, Fields({{C::RzNumericEdit28, 24}}, {{C::RzComboBox3, 2}}),
         "Принято 123340 мм: время до замерзания = 24,0 ч (задано 24) — толщина вне сортамента "
         "изделий",
         "расчётная 123342,5\u00A0мм — толщина вне сортамента изделий"},
        // The 18 mm pipe freezes whatever covers it.
        {4, Fields({}, {{C::RzComboBox3, 0}}),
         "Принято более 2·10⁹ мм: время до замерзания = 13,9 ч (задано 24) — толщина вне "
         "сортамента изделий",
         "расчётная более 2·10⁹\u00A0мм — толщина вне сортамента изделий"},
    };
    for (const Case& c : cases) {
        const std::optional<AcceptedCheck> check = CheckOf(c.kind, c.typing);
        ASSERT_TRUE(check.has_value());
        EXPECT_EQ(CheckLine(*check, ","), c.line);
        EXPECT_EQ(ResultVerdict(*check, ","), c.verdict);
    }
}

// ---- A model of the rule, apart from the calculate command --------------------------------
//
// The model calls the engine's entries itself, rounds the method's thickness and searches
// the product thicknesses step by step on its own; it shares with the program only the
// engine's figures at a thickness (their round trip against the methods is the engine's
// own test). On random inputs of every kind its state must be the program's.

class Random {
public:
    explicit Random(uint32_t seed)
        : engine_(seed) {}
    int Whole(int low, int high) { return low + int(engine_() % uint32_t(high - low + 1)); }
    double Tenths(int low, int high) { return Whole(low, high) / 10.0; }
    bool Flag() { return engine_() % 2 == 0; }

private:
    std::mt19937 engine_;
};

// One random calculation: the inputs the window would hold, and the same values handed to
// the engine's entry by the model.
struct Drawn {
    Inputs inputs;
    std::function<int32_t(T_calc&, double&)> entry;
    std::function<bool(const T_calc&, double installed)> met;
    std::vector<int32_t> success; // the statuses after which a thickness is shown
};

Drawn Draw(int kind, Random& r) {
    using C = Control;
    Drawn d{InputsAfterChoosing(kind), {}, {}, {0}};
    Inputs& in = d.inputs;
    const int material = r.Whole(0, 6), diameter = r.Whole(0, 21);
    in.materialValue = std::to_string(material);
    in.Choice(C::RzComboBox3) = diameter;
    switch (kind) {
    case 0: {
        const bool pipe = r.Flag(), shortHours = r.Flag(), indoors = r.Flag(), nonMetal = r.Flag();
        const int air = r.Whole(-40, 40), carrier = r.Whole(-180, 600), region = r.Whole(0, 5);
        in.Choice(C::RzRadioGroup1) = pipe ? 0 : 1;
        in.Choice(C::RzRadioGroup4) = shortHours ? 0 : 1;
        in.Choice(C::RzRadioGroup2) = indoors ? 1 : 0;
        in.Choice(C::RzRadioGroup3) = nonMetal ? 1 : 0;
        in.Choice(C::RzComboBox5) = region;
        in.Field(C::RzNumericEdit1) = air;
        in.Field(C::RzNumericEdit2) = carrier;
        d.entry = [=](T_calc& e, double& x) {
            double norm = 0;
            return e.CalcByNormFlux(pipe, shortHours, indoors, nonMetal, air, carrier, diameter,
                                    region, indoors ? 1 : 0, material, norm, x);
        };
        d.met = [](const T_calc& e, double x) { return e.CheckNormFlux(x).Met(); };
        d.success = {0, 6};
        break;
    }
    case 1: {
        const bool pipe = r.Flag(), indoors = r.Flag(), nonMetal = r.Flag();
        const int air = r.Whole(-40, 40), carrier = r.Whole(-180, 600), surface = r.Whole(-60, 80);
        in.Choice(C::RzRadioGroup1) = pipe ? 0 : 1;
        in.Choice(C::RzRadioGroup2) = indoors ? 1 : 0;
        in.Choice(C::RzRadioGroup3) = nonMetal ? 1 : 0;
        in.Field(C::RzNumericEdit6) = air;
        in.Field(C::RzNumericEdit7) = carrier;
        in.Field(C::RzNumericEdit8) = surface;
        d.entry = [=](T_calc& e, double& x) {
            return e.CalcBySurfaceTemp(pipe, indoors, nonMetal, air, carrier, surface, diameter,
                                       material, x);
        };
        d.met = [](const T_calc& e, double x) { return e.CheckSurfaceTemp(x).Met(); };
        break;
    }
    case 2: {
        const bool pipe = r.Flag(), nonMetal = r.Flag();
        const int air = r.Whole(-40, 50), carrier = r.Whole(-180, 40), humidity = r.Whole(50, 90);
        in.Choice(C::RzRadioGroup1) = pipe ? 0 : 1;
        in.Choice(C::RzRadioGroup3) = nonMetal ? 1 : 0;
        in.Field(C::RzNumericEdit11) = air;
        in.Field(C::RzNumericEdit12) = carrier;
        in.Field(C::RzNumericEdit13) = humidity;
        d.entry = [=](T_calc& e, double& x) {
            return e.CalcAgainstCondensation(pipe, nonMetal, air, carrier, humidity, diameter,
                                             material, x);
        };
        d.met = [](const T_calc& e, double x) { return e.CheckCondensation(x).Met(); };
        break;
    }
    case 3: {
        const bool shortHours = r.Flag();
        const int supply = r.Whole(0, 2), ground = r.Whole(-10, 20);
        const double height = r.Tenths(4, 30), width = r.Tenths(6, 40), soil = r.Tenths(5, 30),
                     depth = r.Tenths(10, 50);
        in.Choice(C::RzRadioGroup4) = shortHours ? 0 : 1;
        in.Choice(C::RzComboBox4) = supply;
        in.Field(C::RzNumericEdit21) = height;
        in.Field(C::RzNumericEdit22) = width;
        in.Field(C::RzNumericEdit17) = soil;
        in.Field(C::RzNumericEdit18) = depth;
        in.Field(C::RzNumericEdit16) = ground;
        d.entry = [=](T_calc& e, double& x) {
            e.UpTo5000Hours = shortHours;
            return e.CalcTwoPipeChannel(supply, height, width, soil, depth, ground, diameter,
                                        material, x);
        };
        d.met = [](const T_calc& e, double x) { return e.CheckTwoPipeChannel(x).Met(); };
        break;
    }
    default: {
        const int air = r.Whole(-60, -1), wall = r.Whole(1, 8), hours = r.Whole(1, 200),
                  water = r.Whole(0, 90), laying = r.Whole(0, 6);
        in.Field(C::RzNumericEdit25) = air;
        in.Field(C::RzNumericEdit26) = wall;
        in.Field(C::RzNumericEdit28) = hours;
        in.Field(C::RzNumericEdit27) = water;
        in.Choice(C::RzComboBox2) = laying;
        d.entry = [=](T_calc& e, double& x) {
            return e.CalcAgainstFreezing(air, wall, hours, water, diameter, material, laying, x);
        };
        d.met = [](const T_calc& e, double x) { return e.CheckFreezing(x).Met(); };
        d.success = {0, 5};
        break;
    }
    }
    return d;
}

// What the model expects of one calculation; none when the entry refused it or the
// thickness lies where the model does not look.
struct Expected {
    int32_t accepted;
    CheckState state;
    std::optional<int32_t> meeting;
    bool meetingKnown;
};

std::optional<Expected> Model(int kind, const Drawn& d) {
    T_calc engine;
    double x = 0;
    const int32_t status = d.entry(engine, x);
    if (std::ranges::find(d.success, status) == d.success.end() || !std::isfinite(x))
        return std::nullopt;
    // Stitched mats (materials 0..3) are sold 1.2 times as thick as they lie.
    const double settling = engine.MaterialIndex <= 3 ? 1.2 : 1.0;
    const double product = x * 1000 * settling;
    const double step = 10 * std::floor(product / 10);
    const double over = product - step;
    if (std::abs(over - 3) < 1e-6 || product > 1e6) return std::nullopt; // a tie, or absurd
    const int32_t accepted = std::max(int32_t(over > 3 ? step + 10 : step), 0);
    auto meets = [&](int32_t mm) { return d.met(engine, mm / 1000.0 / settling); };

    Expected e{accepted, NotMet, std::nullopt, true};
    if (accepted > 1000) {
        e.state = BeyondProducts;
        return e;
    }
    if (meets(accepted)) {
        e.state = Met;
        return e;
    }
    // Step by step, as far as 20 m: the program searches further, by halving.
    for (int32_t mm = accepted + 10; mm <= accepted + 20'000 && !e.meeting; mm += 10)
        if (meets(mm)) e.meeting = mm;
    e.meetingKnown = e.meeting.has_value();
    const bool byNorm = kind == 0 || kind == 1 || kind == 3;
    if (byNorm && product > accepted && product - accepted <= 3 && meets(accepted + 10))
        e.state = WithinAllowance;
    return e;
}

TEST(AcceptedCheck, AgreesWithAModelOfTheRuleOnRandomInputs) {
    constexpr int Cases = 300;
    for (int kind = 0; kind < CalcMethodCount; ++kind) {
        Random r(uint32_t(100 + kind));
        std::map<CheckState, int> seen;
        for (int done = 0; done < Cases;) {
            const Drawn d = Draw(kind, r);
            const std::optional<Expected> expected = Model(kind, d);
            if (!expected) continue;
            ++done;
            T_calc engine;
            std::optional<AcceptedCheck> check;
            for (const Effect& effect : Calculate(kind, d.inputs, engine, ","))
                if (const auto* shown = std::get_if<ShowCheck>(&effect)) check = shown->check;
            SCOPED_TRACE("kind " + std::to_string(kind) + " case " + std::to_string(done));
            ASSERT_TRUE(check.has_value());
            EXPECT_EQ(check->acceptedMm, expected->accepted);
            EXPECT_EQ(check->state, expected->state) << CheckLine(*check, ",");
            if (expected->meetingKnown) {
                EXPECT_EQ(check->meetingMm, expected->meeting);
            }
            ++seen[check->state];
        }
        // The random inputs reach every state the kind can have.
        EXPECT_GT(seen[Met], 0) << kind;
        if (kind >= 2) {
            EXPECT_GT(seen[NotMet], 0) << kind;
        }
        if (kind == 0 || kind == 1 || kind == 3) {
            EXPECT_GT(seen[WithinAllowance], 0) << kind;
        } else {
            EXPECT_EQ(seen[WithinAllowance], 0) << kind;
        }
    }
}

} // namespace
