/*
 * Holds the table of the five calculation kinds, in the order of their method numbers. Each row
 * ties the number fields and lists of its page, the controls its entry reads and the control
 * changes on switching to it. It also holds the engine statuses that get a message, the run
 * function and the check at an accepted thickness. A run function reads Inputs, calls its engine
 * entry and returns an EntryResult, adding messages, field changes or focus moves to the caller's
 * effect list. A run that returns nullopt has refused the inputs before calling the engine.
 * Compile-time checks reject a row left empty and any control placed on two pages.
 */
#include "CalcKinds.h"

#include "FalsePositive.h"
#include "NumberField.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <variant>

namespace workflow {

namespace {

using enum ControlChange::Action;

// Location and covering: true unless the first row is chosen.
bool Flag(const Inputs& in, Control choice) {
    // The choice is a row index, so any row past the first counts as true.
    return in.Choice(choice) != 0;
}

int32_t Whole(const Inputs& in, Control field) {
    // The field's double is read as a whole number for the engine entries that take integers.
    return ToInt32(in.Field(field));
}

bool Pipe(const Inputs& in) {
    // Any row but 1 is taken as a pipe.
    return in.Choice(Control::RzRadioGroup1) != 1; // unless "Плоскость"
}

bool UpTo5000Hours(const Inputs& in) {
    return in.Choice(Control::RzRadioGroup4) == 0; // "Не более 5000 в год"
}

int32_t Diameter(const Inputs& in) {
    // This is the diameter's position in the list, not millimetres; WallFitsPipe turns it into
    // millimetres through DiameterListMm.
    return in.Choice(Control::RzComboBox3);
}

int32_t Material(const Inputs& in) {
    // The material is taken from the stored material value, not from a list row.
    return MaterialIndexFromValue(in.materialValue);
}

// clang-format off
using K = FieldKind;
using U = FieldUse;
// Marks a field without limits in the tables below.
constexpr std::optional<Limits> None;

//   control                     caption                                    kind        use         default limits            display pattern     empties range msg
constexpr NumberFieldSpec NormFluxFields[] = {
    {Control::RzNumericEdit1,  "Температура воздуха (°C)",                 K::Integer, U::Input,     0,  None,             ",0,;,-0",          true,  false},
    {Control::RzNumericEdit2,  "Температура теплоносителя (°C)",           K::Integer, U::Input,     0,  None,             ",0,;,-0",          true,  false},
    {Control::RzNumericEdit3,  "Норма тепловых потерь (Вт/м)______________", K::Real,  U::Output,    0,  None,             ",0.###.;,-0.###",  false, false},
};
// The engine receives the row's position as the region, read from RzComboBox5.
constexpr std::array<std::string_view, 6> RegionRows = {
    "Европейские районы", "Западная Сибирь", "Дальний Восток", "Урал", "Восточная Сибирь",
    "Крайний Север"};
constexpr ChoiceSpec NormFluxLists[] = {{Control::RzComboBox5, "Район строительства", RegionRows, 0}};

// All three are integers, so Whole reads each as a whole number.
constexpr NumberFieldSpec SurfaceTempFields[] = {
    {Control::RzNumericEdit6,  "Температура воздуха (°C)",                 K::Integer, U::Input,     0,  None,             ",0,;,-0",          true,  false},
    {Control::RzNumericEdit7,  "Температура теплоносителя (°C)",           K::Integer, U::Input,     0,  None,             ",0,;,-0",          true,  false},
    {Control::RzNumericEdit8,  "Температура на поверхности (°C)",          K::Integer, U::Input,     0,  None,             ",0,;,-0",          true,  false},
};

// The air field's limits match engine status 1's range of -40 to 50 °С. The humidity field's
// limits of 50 to 90 stay clear of status 3. The humidity pattern has no minus part.
constexpr NumberFieldSpec CondensationFields[] = {
    {Control::RzNumericEdit11, "Температура воздуха (°C)",                 K::Integer, U::Input,     0,  Limits{-40, 50},  ",0,;,-0",          true,  true},
    {Control::RzNumericEdit12, "Температура теплоносителя (°C)",           K::Integer, U::Input,     0,  None,             ",0,;,-0",          true,  false},
    // Shows 0, below its range, until the user has been in it.
    {Control::RzNumericEdit13, "Относительная влажность воздуха (%)",      K::Integer, U::Input,     0,  Limits{50, 90},   ",0,;,0",           true,  false},
};

// Only RzNumericEdit24 is neither input nor limited; the run function never reads it.
constexpr NumberFieldSpec TwoPipeChannelFields[] = {
    // The "С" of "(°С)" is Cyrillic here.
    {Control::RzNumericEdit16, "Температура грунта (°С)",                  K::Integer, U::Input,     5,  None,             ",0,;,-0",          true,  false},
    {Control::RzNumericEdit17, "Теплопроводность грунта (Вт/(м·°С))",         K::Real,    U::Input,     2,  Limits{0.01, 20}, ",0.###;(,0.###)",  true,  false},
    {Control::RzNumericEdit18, "Глубина (м)",                              K::Real,    U::Input,     2,  Limits{0, 1000},  ",0.###.;(,0.###)", true,  false},
    {Control::RzNumericEdit21, "Высота (м)",                               K::Real,    U::Input,     1,  Limits{0.1, 5},   ",0.###;(,0.###)",  true,  false},
    {Control::RzNumericEdit22, "Ширина (м)",                               K::Real,    U::Input,     1,  Limits{0.1, 5},   ",0.###.;(,0.###)", true,  false},
    // The engine keeps its own return temperature; this one is for show.
    {Control::RzNumericEdit24, "Температура в обратной трубе (°C)",        K::Real,    U::Disabled, 50,  None,             ",0.###.;(,0.###)", false, false},
};
// Positions 0..2 stand for 65, 90 and 110 C; the engine turns the position into the degrees.
constexpr std::array<std::string_view, 3> SupplyRows = {"65", "90", "110"};
constexpr ChoiceSpec TwoPipeChannelLists[] = {
    {Control::RzComboBox4, "Температура в подающей трубе (°C)", SupplyRows, 1}};

// The defaults of -40 °C air and 24 hours without flow give a freezing case as soon as the page
// opens.
constexpr NumberFieldSpec FreezingFields[] = {
    {Control::RzNumericEdit25, "Температура воздуха (°C)",                 K::Integer, U::Input,   -40,  None,             ",0,;,-0",          true,  false},
    {Control::RzNumericEdit26, "Толщина стенки трубопровода (мм)",         K::Integer, U::Input,     5,  Limits{0, 100},   ",0;(,0)",          true,  false},
    {Control::RzNumericEdit27, "Начальная температура воды (°C)",          K::Integer, U::Input,    18,  Limits{0, 200},   ",0;(,0)",          true,  false},
    {Control::RzNumericEdit28, "Время отсутствия движения (час)",          K::Integer, U::Input,    24,  Limits{1, 1000},  ",0;(,0)",          true,  false},
};
// Each row a whole phrase: the list, the report and the schedule show it as it stands. A
// schedule file names the row by its position, so rows worded otherwise before still read.
constexpr std::array<std::string_view, 7> LayingRows = {
    "Для стальных трубопроводов на подвижных опорах, до 150 мм",
    "Для стальных трубопроводов на подвижных опорах, 150 мм и более",
    "Для стальных трубопроводов на подвесных опорах",
    "Для неметаллических трубопроводов на подвижных и подвесных опорах",
    "Для неметаллических трубопроводов, изолируемых совместно с основанием",
    "При групповой прокладке неметаллических трубопроводов на сплошном настиле",
    "Бесканальный"};
// RunFreezing passes the position of the chosen row to the engine as the laying method.
constexpr ChoiceSpec FreezingLists[] = {{Control::RzComboBox2, "Способ установки трубопровода", LayingRows, 6}};
// clang-format on

constexpr std::string_view NoHeatLoss = "При заданных условиях теплопотери исключены";
// LimitDetail compares a status row's text with this value to decide whether the box names the
// material's highest temperature.
constexpr std::string_view TooHot = "Температура превышает допустимую";
constexpr std::string_view TooCold = "Температура ниже допустимой";
constexpr std::string_view AirBelowAbsoluteZero = "Температура воздуха ниже -273 °С";
constexpr std::string_view Celsius = "°С";

// clang-format off
constexpr StatusEffects NormFluxStatuses[] = {
    {1, "Температура не может быть меньше -273°С",      InputErrorCaption, {}, false},
    {4, NoHeatLoss,                                      InputErrorCaption, {}, false},
    {5, NoHeatLoss,                                      InputErrorCaption, {}, false},
    {6, "Трубопровод с холодным теплоносителем работает при высоких температурах, возможен некорректный результат",
                                                         WarningCaption,    {}, true,  Norm::AfterBox},
    {7, TooHot,                                          InputErrorCaption, {}, false, Norm::BeforeBox},
    {8, TooCold,                                         InputErrorCaption, {}, false, Norm::BeforeBox},
    {9, "Для холодных трубопроводов предусмотрены трубы с условным проходом от 20 мм",
                                                         InputErrorCaption, {}, false},
};

// Status 5 here is TooHot, so LimitDetail adds the material's limit to it as it does for the norm
// method. Statuses not listed get no row.
constexpr StatusEffects SurfaceTempStatuses[] = {
    {2, "При данном перепаде температур теплоизоляция не нужна", InputErrorCaption, {}, false},
    {3, "Температура на поверхности недостижима",                InputErrorCaption, {}, false},
    {4, "Температура на поверхности равна температуре воздуха",  InputErrorCaption, {}, false},
    {5, TooHot,                                                   InputErrorCaption, {}, false},
    {6, TooCold,                                                  InputErrorCaption, {}, false},
    {8, AirBelowAbsoluteZero,                                     InputErrorCaption, {}, false},
};

// Status 3 (humidity of 0 % or less, or 100 % or more) has no thickness; the humidity
// field's limits keep it out of the window's reach.
constexpr StatusEffects CondensationStatuses[] = {
    {1, "Диапазон температур предусмотрен от -40 до 50 °С",                 InputErrorCaption, Control::RzNumericEdit11, false},
    {2, "Конденсация в таких условиях невозможна",                          InputErrorCaption, {},                false},
    {3, "Относительная влажность воздуха должна быть больше 0 и меньше 100 %", InputErrorCaption, Control::RzNumericEdit13, false},
    {6, TooCold,                                                            InputErrorCaption, {},                false},
};

// The soil temperature is this method's only ambient temperature, hence the air message.
constexpr StatusEffects TwoPipeChannelStatuses[] = {
    {1, "Теплопроводность грунта не должна быть равна нулю", InputErrorCaption,      Control::RzNumericEdit17, false},
    {2, "Канал выходит на поверхность",                      InputErrorCaption,      Control::RzNumericEdit18, false},
    {3, "Ширина канала не должна быть равна нулю",           InputErrorCaption,      Control::RzNumericEdit22, false},
    {4, "Высота канала не должна быть равна нулю",           InputErrorCaption,      Control::RzNumericEdit21, false},
    {5, "Ширина канала недостаточна",                        ChannelTooSmallCaption, {},                false},
    // Its box, with the height the pipes need, comes with the engine's figures: once is enough.
    {6, "",                                                  ChannelTooSmallCaption, {},                false},
    {7, AirBelowAbsoluteZero,                                WarningCaption,         Control::RzNumericEdit16, false},
};

// Status 6 (water below 0 C) is calculated without a word.
constexpr StatusEffects FreezingStatuses[] = {
    {1, "При положительной температуре воздуха замерзание исключено", InputErrorCaption, Control::RzNumericEdit25, false},
    {2, "Укажите толщину стенки трубопровода",                        InputErrorCaption, Control::RzNumericEdit26, false},
    {3, "Укажите время отсутствия движения",                          InputErrorCaption, Control::RzNumericEdit28, false},
    {4, "Заданы невыполнимые условия расчёта, возможно слишком малое время отсутствия движения",
                                                                      InputErrorCaption, Control::RzNumericEdit28, false},
    {5, "При заданных условиях слишком большая толщина теплоизоляции", WarningCaption,    {},                true},
    {7, AirBelowAbsoluteZero,                                         WarningCaption,    Control::RzNumericEdit25, false},
};
// clang-format on

constexpr std::string_view WallTooThick =
    "Толщина стенки трубы должна быть меньше половины её наружного диаметра";

// A wall of half the outer diameter or more leaves no bore for the water.
bool WallFitsPipe(double wallMm, int32_t diameterPosition) {
    // The list maps each diameter position to its outer diameter in millimetres.
    const auto diameters = DiameterListMm();
    // An unknown position passes, leaving the judgement to the engine.
    if (diameterPosition < 0 || diameterPosition >= int32_t(diameters.size())) return true;
    // For example, with a 57 mm outer diameter a 28 mm wall fits (56 < 57), while a 29 mm wall
    // does not (58).
    return 2 * wallMm < diameters[std::size_t(diameterPosition)];
}

// clang-format off
constexpr ControlChange NormFluxChanges[] = {
    {Control::RzRadioGroup1, Show}, {Control::RzRadioGroup1, Enable},
    {Control::RzRadioGroup2, Enable}, {Control::RzRadioGroup2, Show},
    {Control::RzRadioGroup3, Show}, {Control::RzLabel16, Show}, {Control::RzLabel17, Show}, {Control::RzLabel11, Show},
    {Control::RzRadioGroup4, Show}, {Control::RzLabel18, Show},
};
// Unlike the norm method, this page hides the hours choice and its label, because the
// surface-temperature entry takes no hours.
constexpr ControlChange SurfaceTempChanges[] = {
    {Control::RzRadioGroup1, Show}, {Control::RzRadioGroup1, Enable},
    {Control::RzRadioGroup2, Enable}, {Control::RzRadioGroup2, Show},
    {Control::RzRadioGroup3, Show}, {Control::RzLabel16, Show}, {Control::RzLabel17, Show}, {Control::RzLabel11, Show},
    {Control::RzLabel18, Hide}, {Control::RzRadioGroup4, Hide},
};
// Condensation is a matter of indoor air.
constexpr ControlChange CondensationChanges[] = {
    {Control::RzRadioGroup1, Show}, {Control::RzRadioGroup1, Enable},
    {Control::RzRadioGroup2, Disable}, {Control::RzRadioGroup2, ChooseRow, 1}, {Control::RzRadioGroup2, Hide},
    {Control::RzLabel16, Show}, {Control::RzLabel17, Show}, {Control::RzLabel11, Hide},
    {Control::RzRadioGroup3, Show}, {Control::RzRadioGroup4, Hide}, {Control::RzLabel18, Hide},
};
// A heat network is a pipe; its channel starts from typical sizes every time.
constexpr ControlChange TwoPipeChannelChanges[] = {
    {Control::RzRadioGroup1, ChooseRow, 0}, {Control::RzRadioGroup1, Disable}, {Control::RzRadioGroup1, Hide},
    {Control::RzRadioGroup2, Hide},
    {Control::RzNumericEdit21, SetValue, 0.5}, {Control::RzNumericEdit17, SetValue, 1.8},
    {Control::RzLabel16, Hide}, {Control::RzLabel17, Hide}, {Control::RzLabel11, Hide}, {Control::RzRadioGroup3, Hide},
    {Control::RzLabel18, Show}, {Control::RzRadioGroup4, Show},
};
// Freezing water stands in a pipe in the open air.
constexpr ControlChange FreezingChanges[] = {
    {Control::RzRadioGroup1, Hide}, {Control::RzRadioGroup1, Disable}, {Control::RzRadioGroup1, ChooseRow, 0},
    {Control::RzRadioGroup2, Hide}, {Control::RzRadioGroup2, Enable},
    {Control::RzLabel16, Hide}, {Control::RzLabel17, Hide}, {Control::RzLabel11, Hide}, {Control::RzRadioGroup3, Hide},
    {Control::RzLabel18, Hide}, {Control::RzRadioGroup4, Hide},
};

// In the order of each entry's arguments; the flags and indices of the lower panel first.
constexpr std::array<Control, 9> ReadByNormFlux = {
    Control::RzRadioGroup1, Control::RzRadioGroup4, Control::RzRadioGroup2, Control::RzRadioGroup3, Control::RzNumericEdit1,
    Control::RzNumericEdit2, Control::RzComboBox3, Control::RzComboBox5, Control::RzComboBox1};
// The same order as RunSurfaceTemp passes them: location, the two flags, the three temperatures,
// diameter and material.
constexpr std::array<Control, 8> ReadBySurfaceTemp = {
    Control::RzRadioGroup1, Control::RzRadioGroup2, Control::RzRadioGroup3, Control::RzNumericEdit6, Control::RzNumericEdit7,
    Control::RzNumericEdit8, Control::RzComboBox3, Control::RzComboBox1};
// This kind has no hours and no covering choice; it reads only the location flag, the humidity
// page and diameter and material.
constexpr std::array<Control, 7> ReadByCondensation = {
    Control::RzRadioGroup1, Control::RzRadioGroup3, Control::RzNumericEdit11, Control::RzNumericEdit12, Control::RzNumericEdit13,
    Control::RzComboBox3, Control::RzComboBox1};
// The working hours are stored in the engine before the call; they pick the channel norm.
constexpr std::array<Control, 9> ReadByTwoPipeChannel = {
    Control::RzRadioGroup4, Control::RzComboBox4, Control::RzNumericEdit21, Control::RzNumericEdit22, Control::RzNumericEdit17,
    Control::RzNumericEdit18, Control::RzNumericEdit16, Control::RzComboBox3, Control::RzComboBox1};
// The time without flow (RzNumericEdit28) comes before the water temperature (RzNumericEdit27), as
// in the call in RunFreezing.
constexpr std::array<Control, 7> ReadByFreezing = {
    Control::RzNumericEdit25, Control::RzNumericEdit26, Control::RzNumericEdit28, Control::RzNumericEdit27, Control::RzComboBox3,
    Control::RzComboBox1, Control::RzComboBox2};
// clang-format on

// What a status's box adds: "Температура превышает допустимую" goes on to name the material
// the engine took and its highest temperature.
std::string LimitDetail(int32_t status, std::span<const StatusEffects> statuses, const Inputs& in,
                        std::string_view separator) {
    // The row is looked up by its status number through the projection on StatusEffects::status.
    const auto row = std::ranges::find(statuses, status, &StatusEffects::status);
    // An unlisted status, or any message but TooHot, adds nothing.
    if (row == statuses.end() || row->text != TooHot) return {};
    const int32_t material = Material(in);
    std::string_view name;
    // If two catalogue entries map to the same index, the later one names the material. The name
    // stays empty when none matches.
    for (const MaterialSpec& m : MaterialCatalogue())
        if (MaterialIndexFromValue(m.value) == material) name = m.text;
    // This indexes the engine's table directly, so the material index must lie within
    // MaterialLaws.
    const double limit = tcalc_tables::MaterialLaws[std::size_t(material)].upperLimit;
    // Zeros are dropped, so a limit of 150.0 reads "не выше 150 °С".
    return " для материала «" + std::string(name) + "» — не выше " +
           DecimalText(limit, 1, separator, true) + " " + std::string(Celsius);
}

std::optional<EntryResult> RunNormFlux(const Inputs& in, T_calc& engine, std::vector<Effect>&,
                                       std::string_view separator) {
    EntryResult r{0, 0, 0.0};
    // The covering choice RzRadioGroup2 is passed twice: as a flag and as its row number.
    r.status = engine.CalcByNormFlux(
        Pipe(in), UpTo5000Hours(in), Flag(in, Control::RzRadioGroup2),
        Flag(in, Control::RzRadioGroup3), Whole(in, Control::RzNumericEdit1),
        Whole(in, Control::RzNumericEdit2), Diameter(in), in.Choice(Control::RzComboBox5),
        in.Choice(Control::RzRadioGroup2), Material(in), *r.norm, r.thickness);
    // The box text for TooHot is completed from the material that was passed to the engine.
    r.boxDetail = LimitDetail(r.status, NormFluxStatuses, in, separator);
    return r;
}

std::optional<EntryResult> RunSurfaceTemp(const Inputs& in, T_calc& engine, std::vector<Effect>&,
                                          std::string_view separator) {
    // The result is value-initialised, so it stays zero wherever the engine leaves it unset.
    EntryResult r{};
    r.status = engine.CalcBySurfaceTemp(
        Pipe(in), Flag(in, Control::RzRadioGroup2), Flag(in, Control::RzRadioGroup3),
        Whole(in, Control::RzNumericEdit6), Whole(in, Control::RzNumericEdit7),
        Whole(in, Control::RzNumericEdit8), Diameter(in), Material(in), r.thickness);
    r.boxDetail = LimitDetail(r.status, SurfaceTempStatuses, in, separator);
    return r;
}

std::optional<EntryResult> RunCondensation(const Inputs& in, T_calc& engine,
                                           std::vector<Effect>& effects, std::string_view) {
    // The field keeps the raised humidity whatever the engine says.
    double humidity = in.Field(Control::RzNumericEdit13);
    // The lowest humidity comes from the field's own spec, so the table's limit of 50 is the
    // single source.
    const double lowest = NumberField(Control::RzNumericEdit13).limits->min;
    // The negated test also catches NaN. A field still showing 0 is raised to 50, and the SetField
    // effect writes 50 back into the field.
    if (!(humidity >= lowest)) {
        humidity = lowest;
        // GCC 12 at -O3 sees ShowCheck's fields read in the move into the list.
        IZOL_GCC_FALSE_POSITIVE("-Wmaybe-uninitialized",
                                effects.push_back(SetField{Control::RzNumericEdit13, humidity});)
    }
    EntryResult r{};
    // The engine receives the raised humidity, not the field's old value.
    r.status = engine.CalcAgainstCondensation(
        Pipe(in), Flag(in, Control::RzRadioGroup3), Whole(in, Control::RzNumericEdit11),
        Whole(in, Control::RzNumericEdit12), ToInt32(humidity), Diameter(in), Material(in),
        r.thickness);
    return r;
}

// ": трубы в изоляции помещаются при высоте от 0,62 м": the size in whole millimetres,
// rounded up so that the figure typed holds the pipes.
std::string RoomText(std::string_view dimension, double metres, std::string_view separator) {
    // For example, 0.6123 m gives 612.3 mm, which rounds up to 613 and prints "0,613".
    double mm = std::ceil(metres * 1000);
    // If the division lands below the engine's figure, one more millimetre keeps the typed size
    // enough to hold the pipes.
    if (mm / 1000 < metres) ++mm; // the division lost the last bit
    // Trailing zeros go, so 620 mm reads "0,62".
    const std::string figure = DecimalText(mm / 1000, 3, separator, true);
    // A size that is not finite yields no room clause at all.
    if (figure.empty()) return {};
    return ": трубы в изоляции помещаются при " + std::string(dimension) + " от " + figure + " м";
}

std::optional<EntryResult> RunTwoPipeChannel(const Inputs& in, T_calc& engine,
                                             std::vector<Effect>& effects,
                                             std::string_view separator) {
    // The hours choice is visible on this page, so it picks the channel norm too.
    engine.UpTo5000Hours = UpTo5000Hours(in);
    // The height is kept so it can be compared with the height the pipes need.
    const double height = in.Field(Control::RzNumericEdit21);
    EntryResult r{};
    r.status = engine.CalcTwoPipeChannel(
        in.Choice(Control::RzComboBox4), height, in.Field(Control::RzNumericEdit22),
        in.Field(Control::RzNumericEdit17), in.Field(Control::RzNumericEdit18),
        Whole(in, Control::RzNumericEdit16), Diameter(in), Material(in), r.thickness);
    // A channel too small: each box says the smallest size that holds the insulated pipes,
    // for the layer the method found (the engine's Thickness; the entry returns 0). A channel
    // too low is told first, whether or not it is also too narrow.
    if (r.status != 5 && r.status != 6) return r;
    // The room is computed for the engine's Thickness, the layer the method found, rather than for
    // r.thickness.
    const T_calc::ChannelRoom needed = engine.NeededChannel(engine.Thickness);
    // The too-low message is a separate effect, queued before the entry's own box, and only when
    // the needed height exceeds the typed one.
    if (needed.height > height)
        effects.push_back(ShowMessage{std::string(T_calc::ChannelTooLowText) +
                                          RoomText("высоте", needed.height, separator),
                                      std::string(ChannelTooSmallCaption)});
    // Only status 5 puts the needed width into its box; status 6 has an empty message text.
    if (r.status == 5) r.boxDetail = RoomText("ширине", needed.width, separator);
    return r;
}

std::optional<EntryResult> RunFreezing(const Inputs& in, T_calc& engine,
                                       std::vector<Effect>& effects, std::string_view) {
    // The wall check runs before the engine, so a wall of half the diameter or more never reaches
    // CalcAgainstFreezing.
    if (!WallFitsPipe(Whole(in, Control::RzNumericEdit26), Diameter(in))) {
        effects.push_back(ShowMessage{std::string(WallTooThick), std::string(InputErrorCaption)});
        // Focus moves to the wall field so the user can correct it.
        effects.emplace_back(MoveFocus{Control::RzNumericEdit26});
        // Returning no result tells the caller nothing was calculated; the effects already pushed
        // still apply.
        return std::nullopt;
    }
    EntryResult r{};
    r.status = engine.CalcAgainstFreezing(
        Whole(in, Control::RzNumericEdit25), double(Whole(in, Control::RzNumericEdit26)),
        Whole(in, Control::RzNumericEdit28), Whole(in, Control::RzNumericEdit27), Diameter(in),
        Material(in), in.Choice(Control::RzComboBox2), r.thickness);
    return r;
}

// ---- The check at the accepted thickness ----------------------------------------------

constexpr std::string_view SurfaceTemperature = "Температура поверхности изоляции";
constexpr std::string_view FluxDensity = "Плотность теплового потока";

// The unit follows the check's perMetre flag: per metre, otherwise per square metre.
std::string_view FluxUnit(bool perMetre) {
    return perMetre ? "Вт/м" : "Вт/м²";
}

// At a single thickness the requirement holds or not; the rounding is judged afterwards.
CheckState At(bool met) {
    // The allowance state is never produced here; JudgeCheck may turn NotMet into WithinAllowance
    // later.
    return met ? CheckState::Met : CheckState::NotMet;
}

AcceptedCheck CheckNormFlux(const T_calc& engine, int32_t mm) {
    // Each check converts the accepted millimetres with InstalledThickness before asking the
    // engine.
    const auto c = engine.CheckNormFlux(engine.InstalledThickness(mm));
    const std::string_view unit = FluxUnit(c.perMetre);
    // The ratio figure is left off the status line and held against 100 %, so RevealDifferences
    // may widen it past its 0 decimals. A zero allowed flux gives a non-finite ratio, which is
    // shown as a dash.
    return {.acceptedMm = mm,
            .checked = {"q", FluxDensity, unit, c.flux},
            .required = {"норма", "Норма qн × районный коэффициент K", unit, c.allowedFlux},
            .more = {{"tпов", SurfaceTemperature, Celsius, c.surfaceTemp},
                     {"q/(K·qн)", "Отношение к норме", "%", 100 * c.flux / c.allowedFlux, 0, false,
                      100}},
            .state = At(c.Met()),
            // The table's norm and the regional coefficient, named apart from their product.
            .factors = {{"норма", "Норма плотности теплового потока qн", unit, c.normFlux},
                        {"K", "Районный коэффициент", "", c.regionCoef, 2}}};
}

// The given surface temperature is a whole number as typed, so it is shown with no decimals.
AcceptedCheck CheckSurfaceTemp(const T_calc& engine, int32_t mm) {
    const auto c = engine.CheckSurfaceTemp(engine.InstalledThickness(mm));
    return {mm,
            {"tпов", SurfaceTemperature, Celsius, c.surfaceTemp},
            {"задана", "Заданная температура поверхности", Celsius, c.givenSurfaceTemp, 0},
            {{"q", FluxDensity, FluxUnit(c.perMetre), c.flux}},
            At(c.Met())};
}

// The margin is held against 0, so a margin of -0.02 is not shown as 0.0. At one decimal it would
// print "0.0", the same as 0 after the sign is dropped, so it gets two: "-0.02".
AcceptedCheck CheckCondensation(const T_calc& engine, int32_t mm) {
    const auto c = engine.CheckCondensation(engine.InstalledThickness(mm));
    return {mm,
            {"tпов", SurfaceTemperature, Celsius, c.surfaceTemp},
            {"точка росы", "Температура точки росы", Celsius, c.dewPoint},
            {{"запас", "Запас до точки росы", Celsius, c.surfaceTemp - c.dewPoint, 1, true, 0},
             {"q", FluxDensity, FluxUnit(c.perMetre), c.flux}},
            At(c.Met())};
}

// The separate losses of the two pipes appear in the report only; the line shows the pair against
// its norm and the channel air.
AcceptedCheck CheckTwoPipeChannel(const T_calc& engine, int32_t mm) {
    const auto c = engine.CheckTwoPipeChannel(engine.InstalledThickness(mm));
    return {mm,
            {"qпары", "Теплопотери пары трубопроводов", "Вт/м", c.pairLoss},
            {"норма", "Норма теплопотерь пары", "Вт/м", c.normLoss},
            {{"q1", "Теплопотери подающего трубопровода", "Вт/м", c.supplyLoss, 1, false},
             {"q2", "Теплопотери обратного трубопровода", "Вт/м", c.returnLoss, 1, false},
             {"tк", "Температура воздуха в канале", Celsius, c.channelAir}},
            At(c.Met())};
}

// Freezing shows no further figures. The given hours are whole numbers, with no decimals.
AcceptedCheck CheckFreezing(const T_calc& engine, int32_t mm) {
    const auto c = engine.CheckFreezing(engine.InstalledThickness(mm));
    return {mm,
            {"время до замерзания", "Время до замерзания допустимой доли воды", "ч", c.hours},
            {"задано", "Заданное время прекращения движения воды", "ч", c.givenHours, 0},
            {},
            At(c.Met())};
}

// clang-format off
constexpr ExampleValue NormFluxExample[] = {{Control::RzNumericEdit1, 5}, {Control::RzNumericEdit2, 150}};
// Sample values per kind. The two-pipe channel row below has none, and its page's channel sizes
// are set by its control changes instead.
constexpr ExampleValue SurfaceTempExample[] = {
    {Control::RzNumericEdit6, 20}, {Control::RzNumericEdit7, 150}, {Control::RzNumericEdit8, 45}};
constexpr ExampleValue CondensationExample[] = {
    {Control::RzNumericEdit11, 20}, {Control::RzNumericEdit12, 5}, {Control::RzNumericEdit13, 60}};
constexpr ExampleValue FreezingExample[] = {{Control::RzNumericEdit25, -30}};

// The row's position is the method number that Kind and InputsReadBy take.
constexpr std::array<CalcKind, CalcMethodCount> Kinds = {{
    {"По нормам плотности теплового потока",
     "по нормам плотности теплового потока", "По нормам", "frxReport3", "", "",
     NormFluxFields,       NormFluxLists,
     ReadByNormFlux,       NormFluxChanges,       NormFluxStatuses,       RunNormFlux,       CheckNormFlux,       true,  NormFluxExample},
    {"По заданной температуре на поверхности изоляции",
     "по заданной температуре поверхности",  "Tпов", "frxReport1", "", "",
     SurfaceTempFields,    {},
     ReadBySurfaceTemp,    SurfaceTempChanges,    SurfaceTempStatuses,    RunSurfaceTemp,    CheckSurfaceTemp,    true,  SurfaceTempExample},
    {"С целью предотвращения конденсации влаги на поверхности изоляции",
     "против конденсации влаги",             "Конденсация", "frxReport2", "", "",
     CondensationFields,   {},
     ReadByCondensation,   CondensationChanges,   CondensationStatuses,   RunCondensation,   CheckCondensation,   false, CondensationExample},
    {"Трубопроводов тепловых сетей двухтрубной канальной прокладки",
     "двухтрубная канальная прокладка",      "Канал", "frxReport5", "В непроходном канале", "Не металлическое",
     TwoPipeChannelFields, TwoPipeChannelLists,
     ReadByTwoPipeChannel, TwoPipeChannelChanges, TwoPipeChannelStatuses, RunTwoPipeChannel, CheckTwoPipeChannel, true},
    // The method computes with the outer coefficient of a metal covering.
    {"С целью предотвращения замерзания воды в трубопроводе",
     "против замерзания воды",               "Замерзание", "frxReport4", "На открытом воздухе", "Металл",
     FreezingFields,       FreezingLists,
     ReadByFreezing,       FreezingChanges,       FreezingStatuses,       RunFreezing,       CheckFreezing,       false, FreezingExample},
}};
// clang-format on
// A row left out of the table would still be there, empty; it is a compile error instead.
static_assert(std::ranges::all_of(Kinds, [](const CalcKind& k) {
    // If CalcMethodCount exceeds the rows written, the surplus rows are empty and fail here at
    // compile time.
    return !k.caption.empty() && !k.fields.empty() && !k.reads.empty() && k.run && k.check;
}));

// An input stands on one page only, so the inputs together are no more than the controls.
constexpr bool OnOnePage() {
    // This counts, per control, how many fields and lists use it; any second use fails the check.
    std::array<int, ControlCount> pages{};
    for (const CalcKind& kind : Kinds) {
        for (const NumberFieldSpec& field : kind.fields)
            if (pages[std::size_t(field.control)]++) return false;
        for (const ChoiceSpec& list : kind.lists)
            if (pages[std::size_t(list.control)]++) return false;
    }
    return true;
}
static_assert(OnOnePage());

} // namespace

std::span<const CalcKind> CalcKinds() {
    return Kinds;
}

const CalcKind* Kind(int method) {
    // A negative or too large method gives nullptr rather than a row.
    return method >= 0 && method < int(Kinds.size()) ? &Kinds[std::size_t(method)] : nullptr;
}

std::span<const Control> InputsReadBy(int method) {
    const CalcKind* kind = Kind(method);
    // An unknown method reads no controls.
    return kind ? kind->reads : std::span<const Control>{};
}

} // namespace workflow
