/*
 * Tests the calculate command. It takes a kind number, the typed inputs, an engine and a decimal
 * separator, and returns an ordered list of effects: message boxes, field sets, result text, focus
 * moves and checks. The parameterized suite runs each status case of kinds 0 to 4 on a fresh
 * engine and compares the effects in order, leaving checks aside. A second test over the same
 * cases requires each shown result to be followed at once by its check. Other tests apply the
 * effects through a small window model to show state carried between presses. They also cover
 * thickness formatting, check lines, engine resets between kinds, and that each kind reads exactly
 * the inputs InputsReadBy lists.
 */
#include "CalculateCommand.h"
#include "CalcKinds.h"
#include "EffectPrinting.h"
#include "MethodSelection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

using namespace workflow;

namespace {

using Effects = std::vector<Effect>;
using Typing = std::function<void(Inputs&)>;

// Builds an expected message box. The string_view caption becomes a std::string because
// ShowMessage is filled with one here.
ShowMessage Box(const char* text, std::string_view caption) {
    return {text, std::string(caption)};
}
// The input-error box, which most rejections produce, often followed by a focus move to the
// offending field.
ShowMessage InputError(const char* text) {
    return Box(text, InputErrorCaption);
}
// Kind 0 writes the norm density it found into RzNumericEdit3. Expected lists put this effect
// before the result, or before the rejection box when one follows.
SetField Norm(double value) {
    return {Control::RzNumericEdit3, value};
}
// The text of the accepted thickness, as FormatThickness renders it with the call's separator.
SetResult Result(const char* text) {
    return {text};
}
MoveFocus Focus(Control field) {
    return {field};
}

// The check at the accepted thickness that follows a result is tested on its own.
Effects WithoutCheck(Effects effects) {
    // Removes every ShowCheck and keeps the rest in their order, so status cases can list only
    // boxes, fields, focus moves and results.
    std::erase_if(effects, [](const Effect& e) { return std::holds_alternative<ShowCheck>(e); });
    return effects;
}

// Runs one calculate command on a fresh engine, as after choosing the kind.
Effects RunOnce(int method, const Typing& setup, std::string_view separator = ",") {
    // Starts from default-constructed Inputs, so anything the setup does not name keeps its page
    // default.
    Inputs in;
    setup(in);
    // A new engine for each run, so nothing from an earlier calculation can reach this one.
    T_calc engine;
    return WithoutCheck(Calculate(method, in, engine, separator));
}

// The fields of a kind's page, set by name.
Typing Fields(std::map<Control, double> values, std::map<Control, int> choices = {}) {
    // Captures both maps by value, so the returned setup still works after the temporary maps
    // passed in are gone. Number fields are written first, then choice rows, each control once in
    // map order.
    return [=](Inputs& in) {
        for (const auto& [name, value] : values)
            in.Field(name) = value;
        for (const auto& [name, row] : choices)
            in.Choice(name) = row;
    };
}

// One row of a status table. The name becomes the test's suffix through the instantiation's name
// generator, so it must be unique within its suite and made of letters, digits and underscores.
struct StatusCase {
    const char* name;
    int method;
    Typing setup;
    Effects expected;
};

// Gives gtest a printer that shows only the case name, instead of trying to print the
// std::function and the effect list.
void PrintTo(const StatusCase& c, std::ostream* os) {
    *os << c.name;
}

class EveryStatus : public testing::TestWithParam<StatusCase> {};

TEST_P(EveryStatus, ProducesItsEffectsInOrder) {
    const StatusCase& c = GetParam();
    // Compares the whole effect list, order included, after checks are removed.
    EXPECT_EQ(RunOnce(c.method, c.setup), c.expected);
}

// Every thickness shown is followed by its check, and nothing else is; a thickness beyond
// the largest figure too, thicker than any product.
TEST_P(EveryStatus, ChecksTheThicknessItShows) {
    const StatusCase& c = GetParam();
    Inputs in;
    c.setup(in);
    T_calc engine;
    // Here the checks are kept, unlike RunOnce, since they are what this test inspects.
    const Effects effects = Calculate(c.method, in, engine, ",");
    // True when effect i is the accepted thickness.
    auto accepted = [&](size_t i) { return std::holds_alternative<SetResult>(effects[i]); };
    for (size_t i = 0; i < effects.size(); ++i) {
        // A check is allowed at position i only when i-1 is a result, and required there. For
        // success_108mm the effects are norm, result, check: only index 2 may and must be a check.
        EXPECT_EQ(std::holds_alternative<ShowCheck>(effects[i]), i > 0 && accepted(i - 1));
        if (accepted(i)) {
            // A result as the last effect would lack its check. ASSERT makes that fatal for the
            // case.
            ASSERT_LT(i + 1, effects.size());
        }
    }
}

// Shared by the air-warmer and equal-temperature cases of kind 0, which reject with the same text.
const char* const NoHeatLoss = "При заданных условиях теплопотери исключены";
// Shared by kinds 1, 3 and 4. Kinds 3 and 4 show it in a warning box rather than an input-error
// box.
const char* const AirBelow273 = "Температура воздуха ниже -273 °С";
// The field set that kind 2 emits first when its humidity field still reads 0, raising it to 50
// before the engine is asked.
const SetField Humidity50{Control::RzNumericEdit13, 50};

// clang-format off
INSTANTIATE_TEST_SUITE_P(NormFlux, EveryStatus, testing::Values(
    StatusCase{"success_108mm", 0, Fields({{Control::RzNumericEdit1, 5}, {Control::RzNumericEdit2, 150}}),
               {Norm(57), Result("50,0")}},
    StatusCase{"s1_air_below_273", 0, Fields({{Control::RzNumericEdit1, -300}, {Control::RzNumericEdit2, 150}}),
               {InputError("Температура не может быть меньше -273°С")}},
    StatusCase{"s4_air_warmer", 0, Fields({{Control::RzNumericEdit1, 30}, {Control::RzNumericEdit2, 20}}),
               {InputError(NoHeatLoss)}},
    StatusCase{"s5_equal", 0, Fields({{Control::RzNumericEdit1, 20}, {Control::RzNumericEdit2, 20}}),
               {InputError(NoHeatLoss)}},
    StatusCase{"s6_cold_carrier_hot_air", 0, Fields({{Control::RzNumericEdit1, 100}, {Control::RzNumericEdit2, -10}}),
               {Box("Трубопровод с холодным теплоносителем работает при высоких температурах, возможен некорректный результат",
                    WarningCaption),
                Norm(7), Result("2290,0")}},
    StatusCase{"s7_above_material_limit", 0,
               [](Inputs& in) { Fields({{Control::RzNumericEdit1, 5}, {Control::RzNumericEdit2, 300}})(in); in.materialValue = "6"; },
               {Norm(116), InputError("Температура превышает допустимую для материала «Мат ламельный ЗОРБАЛИТ» — не выше 250 °С")}},
    StatusCase{"s8_below_lower_limit", 0, Fields({{Control::RzNumericEdit1, 20}, {Control::RzNumericEdit2, -200}}),
               {Norm(23), InputError("Температура ниже допустимой")}},
    StatusCase{"s9_cold_18mm", 0, Fields({{Control::RzNumericEdit2, -10}}, {{Control::RzComboBox3, 0}}),
               {InputError("Для холодных трубопроводов предусмотрены трубы с условным проходом от 20 мм")}}),
    [](const auto& info) { return std::string(info.param.name); });

// Kind 1 reads the air in RzNumericEdit6, the carrier in RzNumericEdit7 and the wanted surface
// temperature in RzNumericEdit8. A surface above the carrier needs no insulation, and one equal to
// the air is rejected. Air below -273 is checked before the surface-above-carrier case, as the
// last row shows.
INSTANTIATE_TEST_SUITE_P(SurfaceTemp, EveryStatus, testing::Values(
    StatusCase{"success_road", 1, Fields({{Control::RzNumericEdit6, 20}, {Control::RzNumericEdit7, 150}, {Control::RzNumericEdit8, 45}}),
               {Result("30,0")}},
    StatusCase{"s2_not_needed", 1, Fields({{Control::RzNumericEdit6, 20}, {Control::RzNumericEdit7, 150}, {Control::RzNumericEdit8, 160}}),
               {InputError("При данном перепаде температур теплоизоляция не нужна")}},
    StatusCase{"s3_unreachable", 1, Fields({{Control::RzNumericEdit6, 20}, {Control::RzNumericEdit7, 150}, {Control::RzNumericEdit8, 10}}),
               {InputError("Температура на поверхности недостижима")}},
    StatusCase{"s4_surface_is_air", 1, Fields({{Control::RzNumericEdit6, 20}, {Control::RzNumericEdit7, 100}, {Control::RzNumericEdit8, 20}}),
               {InputError("Температура на поверхности равна температуре воздуха")}},
    StatusCase{"s5_above_limit", 1, Fields({{Control::RzNumericEdit6, 20}, {Control::RzNumericEdit7, 700}, {Control::RzNumericEdit8, 45}}),
               {InputError("Температура превышает допустимую для материала «Цилиндр ЗОРБАЛИТ - 80» — не выше 650 °С")}},
    // The box names the material of this call, not the default one, with its own blanks.
    StatusCase{"s5_above_limit_of_the_chosen_mat", 1,
               [](Inputs& in) { Fields({{Control::RzNumericEdit6, 20}, {Control::RzNumericEdit7, 701}, {Control::RzNumericEdit8, 45}})(in); in.materialValue = "2"; },
               {InputError("Температура превышает допустимую для материала «Мат прошивной  ГОСТ M1-75   и его модификации» — не выше 700 °С")}},
    StatusCase{"s6_below_limit", 1, Fields({{Control::RzNumericEdit6, 20}, {Control::RzNumericEdit7, -200}, {Control::RzNumericEdit8, -100}}),
               {InputError("Температура ниже допустимой")}},
    StatusCase{"s8_air_below_273", 1, Fields({{Control::RzNumericEdit6, -300}, {Control::RzNumericEdit7, 150}, {Control::RzNumericEdit8, 45}}),
               {InputError(AirBelow273)}},
    // Status 8 outranks status 2: the surface above both would need no insulation.
    StatusCase{"s8_outranks_s2", 1, Fields({{Control::RzNumericEdit6, -300}, {Control::RzNumericEdit7, 150}, {Control::RzNumericEdit8, 160}}),
               {InputError(AirBelow273)}}),
    [](const auto& info) { return std::string(info.param.name); });

// The humidity field shows 0 until the user has been in it; the command raises it first.
INSTANTIATE_TEST_SUITE_P(Condensation, EveryStatus, testing::Values(
    StatusCase{"success", 2, Fields({{Control::RzNumericEdit11, 20}, {Control::RzNumericEdit12, 5}, {Control::RzNumericEdit13, 60}}),
               {Result("10,0")}},
    // The covering is read from its own group: metal gives off less heat, so more is needed.
    StatusCase{"success_metal_covering", 2,
               Fields({{Control::RzNumericEdit11, 20}, {Control::RzNumericEdit12, 0}, {Control::RzNumericEdit13, 80}},
                      {{Control::RzRadioGroup3, 0}}),
               {Result("30,0")}},
    StatusCase{"success_non_metal_covering", 2,
               Fields({{Control::RzNumericEdit11, 20}, {Control::RzNumericEdit12, 0}, {Control::RzNumericEdit13, 80}},
                      {{Control::RzRadioGroup3, 1}}),
               {Result("20,0")}},
    StatusCase{"success_raised_humidity", 2, Fields({{Control::RzNumericEdit11, 20}, {Control::RzNumericEdit12, 15}}),
               {Humidity50, Result("0,0")}},
    StatusCase{"s1_air_out_of_range", 2, Fields({{Control::RzNumericEdit11, 51}, {Control::RzNumericEdit12, 5}}),
               {Humidity50, InputError("Диапазон температур предусмотрен от -40 до 50 °С"), Focus(Control::RzNumericEdit11)}},
    StatusCase{"s2_no_condensation", 2, Fields({{Control::RzNumericEdit11, 20}, {Control::RzNumericEdit12, 20}, {Control::RzNumericEdit13, 70}}),
               {InputError("Конденсация в таких условиях невозможна")}},
    StatusCase{"s3_saturated_air", 2, Fields({{Control::RzNumericEdit11, 20}, {Control::RzNumericEdit12, 5}, {Control::RzNumericEdit13, 100}}),
               {InputError("Относительная влажность воздуха должна быть больше 0 и меньше 100 %"), Focus(Control::RzNumericEdit13)}},
    StatusCase{"s6_below_limit", 2, Fields({{Control::RzNumericEdit11, 20}, {Control::RzNumericEdit12, -200}}),
               {Humidity50, InputError("Температура ниже допустимой")}}),
    [](const auto& info) { return std::string(info.param.name); });

// The defaults of the page: supply 90 C, 1 m by 1 m channel 2 m deep, soil 5 C and 2 W/(m*K).
INSTANTIATE_TEST_SUITE_P(TwoPipeChannel, EveryStatus, testing::Values(
    StatusCase{"success_defaults", 3, Fields({}), {Result("50,0")}},
    StatusCase{"success_negative_shows_0", 3,
               Fields({{Control::RzNumericEdit16, 50}}, {{Control::RzComboBox3, 3}, {Control::RzComboBox4, 0}}), {Result("0,0")}},
    StatusCase{"s1_soil_conductivity_0", 3, Fields({{Control::RzNumericEdit17, 0}, {Control::RzNumericEdit21, 0}}),
               {InputError("Теплопроводность грунта не должна быть равна нулю"), Focus(Control::RzNumericEdit17)}},
    StatusCase{"s2_reaches_surface", 3, Fields({{Control::RzNumericEdit18, 0.4}}),
               {InputError("Канал выходит на поверхность"), Focus(Control::RzNumericEdit18)}},
    StatusCase{"s3_width_0", 3, Fields({{Control::RzNumericEdit22, 0}}),
               {InputError("Ширина канала не должна быть равна нулю"), Focus(Control::RzNumericEdit22)}},
    StatusCase{"s4_height_0", 3, Fields({{Control::RzNumericEdit21, 0}}),
               {InputError("Высота канала не должна быть равна нулю"), Focus(Control::RzNumericEdit21)}},
    // Each size that is too small is told once, with the smallest that holds the pipes.
    StatusCase{"s5_too_narrow", 3, Fields({{Control::RzNumericEdit22, 0.4}}),
               {Box("Ширина канала недостаточна: трубы в изоляции помещаются при ширине от 0,699 м", ChannelTooSmallCaption)}},
    StatusCase{"s5_too_low_and_narrow", 3, Fields({{Control::RzNumericEdit21, 0.3}, {Control::RzNumericEdit22, 0.3}}),
               {Box("Высота канала недостаточна: трубы в изоляции помещаются при высоте от 0,393 м", ChannelTooSmallCaption),
                Box("Ширина канала недостаточна: трубы в изоляции помещаются при ширине от 0,686 м", ChannelTooSmallCaption)}},
    // Warm soil leaves the 1020 mm pair bare: whole millimetres, none added for a bit.
    StatusCase{"s5_whole_millimetres", 3,
               Fields({{Control::RzNumericEdit16, 35}, {Control::RzNumericEdit21, 1.5}, {Control::RzNumericEdit22, 0.89}},
                      {{Control::RzComboBox3, 21}, {Control::RzComboBox4, 0}}),
               {Box("Ширина канала недостаточна: трубы в изоляции помещаются при ширине от 2,53 м", ChannelTooSmallCaption)}},
    StatusCase{"s6_too_low_box_once", 3, Fields({{Control::RzNumericEdit21, 0.3}, {Control::RzNumericEdit22, 5}}),
               {Box("Высота канала недостаточна: трубы в изоляции помещаются при высоте от 0,415 м", ChannelTooSmallCaption)}},
    StatusCase{"s7_soil_below_273", 3, Fields({{Control::RzNumericEdit16, -300}}),
               {Box(AirBelow273, WarningCaption), Focus(Control::RzNumericEdit16)}}),
    [](const auto& info) { return std::string(info.param.name); });

// The defaults of the page: air -40 C, wall 5 mm, water 18 C, 24 h, laid without a channel.
INSTANTIATE_TEST_SUITE_P(Freezing, EveryStatus, testing::Values(
    StatusCase{"success_defaults", 4, Fields({}), {Result("50,0")}},
    StatusCase{"s1_air_above_0", 4, Fields({{Control::RzNumericEdit25, 5}}),
               {InputError("При положительной температуре воздуха замерзание исключено"), Focus(Control::RzNumericEdit25)}},
    StatusCase{"s1_air_at_0", 4, Fields({{Control::RzNumericEdit25, 0}}),
               {InputError("При положительной температуре воздуха замерзание исключено"), Focus(Control::RzNumericEdit25)}},
    StatusCase{"s2_no_wall", 4, Fields({{Control::RzNumericEdit26, 0}}),
               {InputError("Укажите толщину стенки трубопровода"), Focus(Control::RzNumericEdit26)}},
    StatusCase{"s3_no_standstill", 4, Fields({{Control::RzNumericEdit28, 0}}),
               {InputError("Укажите время отсутствия движения"), Focus(Control::RzNumericEdit28)}},
    StatusCase{"s4_freezes_anyway", 4, Fields({{Control::RzNumericEdit28, 1}}, {{Control::RzComboBox3, 21}}),
               {InputError("Заданы невыполнимые условия расчёта, возможно слишком малое время отсутствия движения"),
                Focus(Control::RzNumericEdit28)}},
    StatusCase{"s5_very_thick", 4, Fields({{Control::RzNumericEdit28, 12}}, {{Control::RzComboBox3, 2}}),
               {Box("При заданных условиях слишком большая толщина теплоизоляции", WarningCaption), Result("1380,0")}},
    StatusCase{"s5_scientific", 4, Fields({{Control::RzNumericEdit28, 24}}, {{Control::RzComboBox3, 2}}),
               {Box("При заданных условиях слишком большая толщина теплоизоляции", WarningCaption), Result("1,2334E+05")}},
    StatusCase{"s6_water_below_0_silent", 4, Fields({{Control::RzNumericEdit27, -5}}), {Result("240,0")}},
    StatusCase{"s7_air_below_273", 4, Fields({{Control::RzNumericEdit25, -300}}),
               {Box(AirBelow273, WarningCaption), Focus(Control::RzNumericEdit25)}},
    // The rounding saturates near 2^31 mm: no figure is shown for its clamp.
    StatusCase{"beyond_the_largest_figure", 4, Fields({{Control::RzNumericEdit27, 1}, {Control::RzNumericEdit28, 1000}}),
               {Box("При заданных условиях слишком большая толщина теплоизоляции", WarningCaption), Result("более 2·10⁹")}},
    // A wall of half the outer diameter leaves no bore; checked before the engine is asked.
    StatusCase{"wall_half_the_diameter", 4, Fields({{Control::RzNumericEdit26, 9}}, {{Control::RzComboBox3, 0}}),
               {InputError("Толщина стенки трубы должна быть меньше половины её наружного диаметра"),
                Focus(Control::RzNumericEdit26)}},
    StatusCase{"wall_just_below_half", 4, Fields({{Control::RzNumericEdit26, 8}}, {{Control::RzComboBox3, 0}}),
               {Box("При заданных условиях слишком большая толщина теплоизоляции", WarningCaption), Result("более 2·10⁹")}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(Calculate, RoadOfOneCalculationUnderBothSeparators) {
    // Kind 1 inputs: air 20, carrier 150, surface 45.
    const Typing road = Fields({{Control::RzNumericEdit6, 20},
                                {Control::RzNumericEdit7, 150},
                                {Control::RzNumericEdit8, 45}});
    // The same calculation with both separators: only the decimal mark of the result changes, 30,0
    // against 30.0.
    EXPECT_EQ(RunOnce(1, road, ","), Effects{Result("30,0")});
    EXPECT_EQ(RunOnce(1, road, "."), Effects{Result("30.0")});
}

// Kind numbers outside 0 to 4 give an empty effect list. AirTemp keeps the 123 set before the
// call, so the engine is not written either.
TEST(Calculate, NoMethodPageDoesNothing) {
    // Both sides of the valid range are tried, two values each.
    for (int method : {-2, -1, 5, 6}) {
        T_calc engine;
        engine.AirTemp = 123;
        EXPECT_TRUE(Calculate(method, Inputs{}, engine, ",").empty());
        EXPECT_EQ(engine.AirTemp, 123);
    }
}

// Inputs the kind does not read must not change what it shows.
TEST(Calculate, ReadsOnlyTheInputsOfItsKind) {
    // One successful setup per kind; each gives the baseline that every single-input change is
    // compared against.
    const std::map<int, Typing> successes = {
        {0, Fields({{Control::RzNumericEdit1, 5}, {Control::RzNumericEdit2, 150}})},
        {1, Fields({{Control::RzNumericEdit6, 20},
                    {Control::RzNumericEdit7, 150},
                    {Control::RzNumericEdit8, 45}})},
        {2, Fields({{Control::RzNumericEdit11, 20},
                    {Control::RzNumericEdit12, 5},
                    {Control::RzNumericEdit13, 60}})},
        {3, Fields({})},
        {4, Fields({})},
    };
    for (const auto& success : successes) {
        const int method = success.first;
        const Typing& setup = success.second;
        const Effects baseline = RunOnce(method, setup);
        // The controls the kind declares it reads; only the others are varied here.
        const auto read = InputsReadBy(method);
        auto isRead = [&](Control control) {
            return std::find(read.begin(), read.end(), control) != read.end();
        };
        for (const ChoiceSpec& c : Choices()) {
            if (isRead(c.control)) continue;
            const Effects changed = RunOnce(method, [&](Inputs& in) {
                setup(in);
                // Moves the choice to another row: 1 - min(row, 1) turns row 0 into 1 and any row
                // from 1 up, say 3, into 0, so the row always differs from the one set up.
                in.Choice(c.control) = 1 - std::min(in.Choice(c.control), 1);
            });
            // ObjectName labels the failure with the control that changed the outcome.
            EXPECT_EQ(changed, baseline) << "method " << method << ", " << ObjectName(c.control);
        }
        for (const NumberFieldSpec& f : NumberFields()) {
            if (isRead(f.control)) continue;
            const Effects changed = RunOnce(method, [&](Inputs& in) {
                setup(in);
                // Shifts an unread number field by 37 from whatever the setup left in it.
                in.Field(f.control) += 37;
            });
            EXPECT_EQ(changed, baseline) << "method " << method << ", " << ObjectName(f.control);
        }
    }
}

// Kind 4 takes its material index from the chosen row's value string, read from materialValue.
TEST(Calculate, MaterialIndexComesFromTheChosenRowsValue) {
    // The defaults of the freezing page; stitched mats are given 1.2 times the thickness.
    auto withMaterial = [&](std::optional<std::string> value) {
        return RunOnce(4, [&](Inputs& in) { in.materialValue = value; });
    };
    // Material "4" keeps the default 50 mm. Material "0", a stitched mat, gets 1.2 times as much,
    // which shows as 60 mm.
    EXPECT_EQ(withMaterial("4"), Effects{Result("50,0")});
    EXPECT_EQ(withMaterial("0"), Effects{Result("60,0")});
    // No value, or a value that is not a number, gives the same effects as "0".
    EXPECT_EQ(withMaterial(std::nullopt), withMaterial("0"));
    EXPECT_EQ(withMaterial("Цилиндр"), withMaterial("0"));
}

// One engine is kept across both calls without Reset, so the command must write UpTo5000Hours on
// each call rather than leave it.
TEST(Calculate, WorkingHoursReachTheChannel) {
    Inputs in;
    T_calc engine;
    EXPECT_EQ(WithoutCheck(Calculate(3, in, engine, ",")), Effects{Result("50,0")});
    // The default working-hours row sets the flag.
    EXPECT_TRUE(engine.UpTo5000Hours);
    // Row 1 of RzRadioGroup4 clears the flag, and the channel result grows from 50 to 60 mm.
    in.Choice(Control::RzRadioGroup4) = 1;
    EXPECT_EQ(WithoutCheck(Calculate(3, in, engine, ",")), Effects{Result("60,0")});
    EXPECT_FALSE(engine.UpTo5000Hours);
}

// The window's side of the effects: what it shows after a sequence of commands.
struct FakeWindow {
    Inputs inputs;
    T_calc engine;
    // "0" stands for a result box that nothing has written yet.
    std::string result = "0";
    // Texts of every box shown, across all presses.
    std::vector<std::string> boxes;

    // Only SetField effects change the inputs, so a later press sees what an earlier one wrote
    // back.
    void Press(int method) {
        for (const Effect& e : Calculate(method, inputs, engine, ",")) {
            if (auto* box = std::get_if<ShowMessage>(&e)) boxes.push_back(box->text);
            if (auto* set = std::get_if<SetField>(&e)) inputs.Field(set->field) = set->value;
            if (auto* shown = std::get_if<SetResult>(&e)) result = shown->text;
        }
    }
};

// Air 20, carrier 150, surface 45 is accepted with 30 mm.
TEST(Calculate, RejectionLeavesThePreviousResultAndSuccessReplacesIt) {
    FakeWindow w;
    w.inputs.Field(Control::RzNumericEdit6) = 20;
    w.inputs.Field(Control::RzNumericEdit7) = 150;
    w.inputs.Field(Control::RzNumericEdit8) = 45;
    w.Press(1);
    EXPECT_EQ(w.result, "30,0");

    // A surface equal to the air is rejected: its box is the only one so far, and the result still
    // reads 30,0.
    w.inputs.Field(Control::RzNumericEdit8) = 20;
    w.Press(1);
    EXPECT_EQ(w.result, "30,0");
    EXPECT_EQ(w.boxes.size(), 1u);

    // A surface of 60 is accepted again, and its 20 mm replaces the earlier 30.
    w.inputs.Field(Control::RzNumericEdit8) = 60;
    w.Press(1);
    EXPECT_EQ(w.result, "20,0");
}

// The first press writes the norm density 57 into RzNumericEdit3.
TEST(Calculate, NormDensityKeepsItsValueWhenTheEngineComputesNone) {
    FakeWindow w;
    w.inputs.Field(Control::RzNumericEdit1) = 5;
    w.inputs.Field(Control::RzNumericEdit2) = 150;
    w.Press(0);
    EXPECT_EQ(w.inputs.Field(Control::RzNumericEdit3), 57);

    // A cold carrier in the first pipe row. The press shows 50 mm, while the field keeps the 57
    // left by the first press.
    w.inputs.Field(Control::RzNumericEdit2) = -10;
    w.inputs.Choice(Control::RzComboBox3) = 0;
    w.Press(0);
    EXPECT_EQ(w.inputs.Field(Control::RzNumericEdit3), 57);
    EXPECT_EQ(w.result, "50,0");
}

// Humidity is left at its 0, so the command raises it to 50 before the engine runs.
TEST(Calculate, RaisedHumidityPersistsAlsoWhenTheEngineRejects) {
    FakeWindow w;
    w.inputs.Field(Control::RzNumericEdit11) = 20;
    // A surface of 20 with air at 20 gives the no-condensation rejection.
    w.inputs.Field(Control::RzNumericEdit12) = 20; // no condensation: rejected
    w.Press(2);
    // The rejection is the only box. The raised humidity still reaches both the field, through its
    // SetField, and the engine.
    EXPECT_EQ(w.boxes, std::vector<std::string>{"Конденсация в таких условиях невозможна"});
    EXPECT_EQ(w.inputs.Field(Control::RzNumericEdit13), 50);
    EXPECT_EQ(w.engine.Humidity, 50);
}

// FormatThickness shows millimetres up to 99999 as a whole number with ".0" and the given
// separator, and from 100000 in scientific form with four decimals and a two-digit exponent. For
// example, 123456 is 1.23456, which rounds to 1,2346E+05, and 999995 rounds 9.99995 up to 10.0000,
// which carries into 1,0000E+06. The separator is inserted as given, even when it spans several
// bytes.
TEST(FormatThickness, FixedUpTo99999AndScientificFrom100000) {
    struct Case {
        int32_t mm;
        const char* separator;
        const char* text;
    };
    // clang-format off
    const Case cases[] = {
        {0,          ",", "0,0"},
        {60,         ",", "60,0"},
        {60,         ".", "60.0"},
        {-10,        ",", "-10,0"},
        {99990,      ",", "99990,0"},   // no grouping
        {100000,     ",", "1,0000E+05"},
        {123456,     ".", "1.2346E+05"},
        {123445,     ",", "1,2345E+05"}, // the sixth digit below 5 rounds down
        {999995,     ",", "1,0000E+06"}, // rounding carries into the exponent
        {2147483640, ",", "2,1475E+09"}, // the engine's largest
        {-123456,    ",", "-1,2346E+05"},
        {1380,       "\u066B", "1380\u066B0"}, // a separator of more than one byte
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(FormatThickness(c.mm, c.separator), c.text) << c.mm;
}

// The line of the status strip: the accepted thickness, the figure of the requirement beside
// it, and whether it holds; a rounding down by up to 3 mm can leave it unmet.
TEST(Calculate, CheckAtTheAcceptedThickness) {
    // One expected status line per kind, with the separator used both for the calculation and for
    // rendering its check.
    struct Case {
        int method;
        Typing setup;
        std::string_view separator;
        const char* line;
    };
    // Surface of 45 at a carrier of 200 is met exactly at the accepted 40 mm.
    const Typing surface200 = Fields({{Control::RzNumericEdit6, 20},
                                      {Control::RzNumericEdit7, 200},
                                      {Control::RzNumericEdit8, 45}});
    // At a carrier of 250 the thickness found rounds down to 50 mm and is reported within the
    // allowance, with the next size as the margin.
    const Typing surface250 = Fields({{Control::RzNumericEdit6, 20},
                                      {Control::RzNumericEdit7, 250},
                                      {Control::RzNumericEdit8, 45}});
    const Case cases[] = {
        {1, surface200, ",",
         "Принято 40 мм: tпов = 44,0 °С (задана 45), q = 85,0 Вт/м — обеспечено"},
        {1, surface200, ".",
         "Принято 40 мм: tпов = 44.0 °С (задана 45), q = 85.0 Вт/м — обеспечено"},
        // 52 mm rounds down to 50, within the allowance.
        {1, surface250, ",",
         "Принято 50 мм: tпов = 46,1 °С (задана 45), q = 102,2 Вт/м — в пределах допуска 3 мм "
         "(СП 61.13330.2012, п. 6.12); с запасом — 60 мм"},
        {3, [](Inputs&) {}, ",",
         "Принято 50 мм: qпары = 48,4 Вт/м (норма 48,9), tк = 12,0 °С — обеспечено"},
        {4, [](Inputs&) {}, ",",
         "Принято 50 мм: время до замерзания = 23,4 ч (задано 24) — не обеспечено; требуется 60 "
         "мм"},
        {0, Fields({{Control::RzNumericEdit1, 5}, {Control::RzNumericEdit2, 150}}), ",",
         "Принято 50 мм: q = 56,9 Вт/м (норма 57,0 × K 1,00 = 57,0), tпов = 8,0 °С — обеспечено"},
        {2,
         Fields({{Control::RzNumericEdit11, 20},
                 {Control::RzNumericEdit12, 5},
                 {Control::RzNumericEdit13, 80}}),
         ",",
         "Принято 20 мм: tпов = 16,5 °С (точка росы 16,4), запас = 0,1 °С, q = 8,1 Вт/м — "
         "обеспечено"},
    };
    for (const Case& c : cases) {
        Inputs in;
        c.setup(in);
        T_calc engine;
        const Effects effects = Calculate(c.method, in, engine, c.separator);
        // An empty list would leave no last effect to read.
        ASSERT_FALSE(effects.empty());
        // The check is expected as the last effect, right after the result it belongs to.
        const auto* shown = std::get_if<ShowCheck>(&effects.back());
        ASSERT_NE(shown, nullptr) << "kind " << c.method;
        // CheckLine renders the figures with the same separator that was given to Calculate.
        EXPECT_EQ(CheckLine(shown->check, c.separator), c.line);
    }
}

// The same inputs give the same answer whatever was calculated before. The window resets
// the engine when a kind is chosen; a surface temperature left by the kind before used to
// pick the outer coefficient of the next (condensation 108 mm, 20/5 °C, 70 %, M1-100:
// tпов 13,6, and 14,2 after a calculation by the surface temperature 20/150/45).
TEST(Calculate, SameInputsGiveTheSameAnswerAfterAnyOtherCalculation) {
    // One successful setup per kind, reused as both the measured kind and the one run in between.
    const std::map<int, Typing> successes = {
        {0, Fields({{Control::RzNumericEdit1, 5}, {Control::RzNumericEdit2, 150}})},
        {1, Fields({{Control::RzNumericEdit6, 20},
                    {Control::RzNumericEdit7, 150},
                    {Control::RzNumericEdit8, 45}})},
        {2,
         [](Inputs& in) {
             // Kind 2 with air 20, surface 5, humidity 70 and material "3".
             Fields({{Control::RzNumericEdit11, 20},
                     {Control::RzNumericEdit12, 5},
                     {Control::RzNumericEdit13, 70}})(in);
             in.materialValue = "3";
         }},
        {3, Fields({{Control::RzNumericEdit16, 10}}, {{Control::RzRadioGroup4, 1}})},
        {4, Fields({{Control::RzNumericEdit25, -30}})},
    };
    // Builds a new Inputs on each call, so no run can hand a changed input to the next.
    auto inputs = [&](int method) {
        Inputs in;
        successes.at(method)(in);
        return in;
    };
    for (const auto& [method, setup] : successes) {
        // The answer on a fresh engine is the reference for every sequence below.
        T_calc fresh;
        const Effects first = Calculate(method, inputs(method), fresh, ",");
        ASSERT_FALSE(first.empty());
        // For kind 2 the fresh engine's check must show the surface at 13,6 °С.
        if (method == 2) {
            const auto* shown = std::get_if<ShowCheck>(&first.back());
            ASSERT_NE(shown, nullptr);
            EXPECT_NE(CheckLine(shown->check, ",").find("tпов = 13,6 °С"), std::string::npos);
        }
        for (const auto& other : successes) {
            T_calc engine; // the window's one engine: each choice of a kind resets it
            // The measured kind, then Reset, then another kind, then Reset, then the measured kind
            // again. Its full effect list, check included, must equal the fresh one.
            Calculate(method, inputs(method), engine, ",");
            engine.Reset();
            Calculate(other.first, inputs(other.first), engine, ",");
            engine.Reset();
            EXPECT_EQ(Calculate(method, inputs(method), engine, ","), first)
                << "kind " << method << " after kind " << other.first;
        }
    }
}

TEST(Calculate, CheckFiguresNeverReadNanOrNegativeZero) {
    // The figure's value rounds to the figure's decimals, with the separator in place of the
    // point.
    CheckFigure f{"q", "Плотность", "Вт/м", -0.04};
    // -0.04 rounds to zero and shows 0,0 without a minus sign.
    EXPECT_EQ(FigureValue(f, ","), "0,0");
    f.value = -1.26;
    // -1.26 rounds to -1,3, so a real negative keeps its sign.
    EXPECT_EQ(FigureValue(f, ","), "-1,3");
    f.decimals = 0;
    f.value = 91.5;
    // With no decimals, 91.5 shows as 92.
    EXPECT_EQ(FigureValue(f, ","), "92");
    f.value = std::nan("");
    // NaN shows as a dash, not a number.
    EXPECT_EQ(FigureValue(f, ","), "—");
    // The label joins the name and the unit with a comma.
    EXPECT_EQ(FigureLabel(f), "Плотность, Вт/м");
}

} // namespace

namespace workflow {
namespace {

// What a calculation shows the user: its boxes, result and check, as text.
std::string Shown(int kind, const Inputs& in) {
    // A new engine per call, so two calls on different inputs compare only those inputs.
    T_calc engine;
    std::string shown;
    for (const Effect& effect : Calculate(kind, in, engine, ",")) {
        if (const auto* box = std::get_if<ShowMessage>(&effect)) shown += box->text + "\n";
        if (const auto* result = std::get_if<SetResult>(&effect)) shown += result->text + "\n";
        if (const auto* check = std::get_if<ShowCheck>(&effect))
            shown += CheckLine(check->check, ",") + "\n";
    }
    return shown;
}

// Each kind's list of the inputs it reads is the list its engine call reads: an input off
// the list changes nothing it shows, and every input on it changes something (a run that
// passed another kind's field, or forgot one, fails here).
TEST(Calculate, EachKindReadsExactlyTheInputsItLists) {
    using C = Control;
    using Typed = std::vector<std::pair<C, double>>;
    // Successful calculations of each kind; a surface of 19 °С or below has its own
    // coefficients, where the location matters.
    const std::map<int, std::vector<Typed>> successes = {
        {0, {{{C::RzNumericEdit1, 5}, {C::RzNumericEdit2, 150}}}},
        {1,
         {{{C::RzNumericEdit6, 20}, {C::RzNumericEdit7, 150}, {C::RzNumericEdit8, 45}},
          {{C::RzNumericEdit6, 25}, {C::RzNumericEdit7, 5}, {C::RzNumericEdit8, 18}}}},
        {2, {{{C::RzNumericEdit11, 20}, {C::RzNumericEdit12, 5}, {C::RzNumericEdit13, 60}}}},
        {3, {{{C::RzNumericEdit21, 2}, {C::RzNumericEdit17, 3}}}},
        {4, {{}}},
    };
    // Every kind is checked both ways: each listed input must change something, and each unlisted
    // one must change nothing.
    for (const auto& [kind, alternatives] : successes) {
        // Some inputs matter only beside others: indoors, a non-metal covering.
        std::vector<Inputs> bases;
        for (const Typed& typed : alternatives) {
            // Starts from the inputs as they stand after the kind is chosen, then types the case's
            // fields over them.
            Inputs typedIn = InputsAfterChoosing(kind);
            for (const auto& [field, value] : typed)
                typedIn.Field(field) = value;
            // Each typed set is tried with both locations and both coverings, so kind 1's two sets
            // give eight bases. An input that matters only indoors, or beside a non-metal
            // covering, is then still seen.
            for (const int location : {0, 1})
                for (const int covering : {0, 1}) {
                    bases.push_back(typedIn);
                    bases.back().Choice(C::RzRadioGroup2) = location;
                    bases.back().Choice(C::RzRadioGroup3) = covering;
                }
        }
        // The list under test for this kind.
        const auto reads = InputsReadBy(kind);
        const auto read = [&](C c) {
            return std::find(reads.begin(), reads.end(), c) != reads.end();
        };
        // Other values of an input: a few steps of a field, every other row of a choice.
        const auto others = [&](const Inputs& base, C c) {
            std::vector<Inputs> changed;
            // The material list is handled separately, since the command reads it from the
            // materialValue string rather than from a choice row.
            if (c == MaterialListControl) {
                for (const MaterialSpec& m : MaterialCatalogue()) {
                    changed.push_back(base);
                    changed.back().materialValue = std::string(m.value);
                }
            } else if (IsChoice(c)) {
                // All rows are tried, the base's own row included; that one simply shows no
                // change.
                for (int row = 0; row < int(Choice(c).rows.size()); ++row) {
                    changed.push_back(base);
                    changed.back().Choice(c) = row;
                }
            } else {
                // Offsets in both directions and of several sizes, so a field that matters only
                // past some threshold still moves the output.
                for (const double step : {-7.0, 3.0, 11.0, 40.0}) {
                    changed.push_back(base);
                    changed.back().Field(c) += step;
                }
            }
            return changed;
        };
        // Every input the page has: the material list, every choice, and the number fields marked
        // as Input. Number fields of any other use are not varied.
        std::vector<C> inputs = {MaterialListControl};
        for (const ChoiceSpec& choice : Choices())
            inputs.push_back(choice.control);
        for (const NumberFieldSpec& field : NumberFields())
            if (field.use == FieldUse::Input) inputs.push_back(field.control);
        // SCOPED_TRACE names the kind and the control in any failure below.
        for (const C input : inputs) {
            SCOPED_TRACE(std::to_string(kind) + " " + std::string(ObjectName(input)));
            bool changes = false;
            for (const Inputs& base : bases) {
                const std::string before = Shown(kind, base);
                for (const Inputs& other : others(base, input))
                    changes = changes || Shown(kind, other) != before;
            }
            // Passes only when the input both changes something and is on the list, or changes
            // nothing and is off it.
            EXPECT_EQ(changes, read(input));
        }
    }
}

} // namespace
} // namespace workflow
