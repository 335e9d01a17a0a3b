/*
 * These tests check how a calculation becomes a schedule row, how the row's columns are shown and
 * printed, and how schedules are written to and read from JSON. `Succeeding` builds inputs for
 * each kind, and `Calculate` records first the chosen kind and then the result in a `ShownResult`.
 * `RowFromCalculation` turns that shown state into a row, or into a reason why there is none.
 * `InputsOfRow` rebuilds the inputs from a row. `ScheduleJson` and `ParseScheduleJson` must
 * round-trip rows byte for byte and report each fault at its byte offset.
 */
#include "Schedule.h"

#include "CalcKinds.h"
#include "CalculateCommand.h"
#include "InputModel.h"
#include "ScheduleColumns.h"
#include "ScheduleJson.h"
#include "ScheduleRows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

using namespace workflow;

namespace {

// Inputs on which each kind succeeds, as a user would type them.
Inputs Succeeding(int method) {
    // Inputs starts from its defaults and only the listed controls are overwritten, so kind 3,
    // with an empty map, calculates entirely from defaults.
    Inputs in;
    // Keys are kind indices, the same positions the first test derives from `CalcKinds()`.
    // `typed.at` throws `std::out_of_range` for an index with no entry, so any kind added to
    // `CalcKinds()` needs a line here.
    const std::map<int, std::map<Control, double>> typed = {
        {0, {{Control::RzNumericEdit1, 5}, {Control::RzNumericEdit2, 150}}},
        {1,
         {{Control::RzNumericEdit6, 20},
          {Control::RzNumericEdit7, 250},
          {Control::RzNumericEdit8, 45}}},
        {2,
         {{Control::RzNumericEdit11, 20},
          {Control::RzNumericEdit12, 5},
          {Control::RzNumericEdit13, 80}}},
        {3, {}},
        {4, {{Control::RzNumericEdit27, 12}}},
    };
    // Each pair is written through `Field`, which the tests use both to read and to assign a
    // numeric control.
    for (const auto& [control, value] : typed.at(method))
        in.Field(control) = value;
    // The diameter is set after the typed fields, so every kind shares it regardless of its
    // defaults.
    in.Choice(Control::RzComboBox3) = 9; // 159 mm
    return in;
}

// Inputs, shown result and engine are kept together so that a row is drawn from the same state
// that produced it, and so the engine can be reused across calculations.
struct Calculated {
    Inputs inputs;
    ShownResult shown;
    T_calc engine;
};

// `KindChosen` goes before `Calculated`, as when a user picks a kind and then calculates. The
// `","` is the decimal separator that shown texts use, as "60,05" below shows.
void Calculate(Calculated& c, int method) {
    c.shown.KindChosen(method);
    c.shown.Calculated(method, c.inputs, Calculate(method, c.inputs, c.engine, ","));
}

// Every kind's row keeps what it was calculated from: the window filled from the row
// calculates the same thickness again.
TEST(Schedule, ARowOfEveryKindFillsTheWindowAgain) {
    for (const CalcKind& kind : CalcKinds()) {
        // The kind's index comes from pointer subtraction against `data()`, so `CalcKinds()` must
        // return the same contiguous container on each call; the third kind yields 2.
        const int method = int(&kind - CalcKinds().data());
        SCOPED_TRACE(std::string(kind.caption));
        // Aggregate initialisation gives the kind's succeeding inputs, an empty shown result and a
        // default engine.
        Calculated c{Succeeding(method), {}, {}};
        Calculate(c, method);
        // The timestamp is passed in and stored as given, which the `calculatedAt` check confirms.
        const RowOrReason made =
            RowFromCalculation(method, c.inputs, c.shown, "2026-12-10T16:20:05", ",");
        ASSERT_TRUE(made.row) << made.reason;
        const ScheduleRow& row = *made.row;
        EXPECT_EQ(row.kind, method);
        EXPECT_EQ(row.object, "Труба 159 мм");
        EXPECT_EQ(row.material, "Цилиндр ЗОРБАЛИТ - 80");
        EXPECT_EQ(row.calculatedAt, "2026-12-10T16:20:05");
        // The accepted thickness must be the one the current check reports for these same inputs.
        EXPECT_EQ(row.acceptedMm, c.shown.CurrentCheck(c.inputs)->acceptedMm);
        EXPECT_NEAR(row.requiredMm, row.acceptedMm, 7.0); // rounded by at most 7 mm up, 3 down
        EXPECT_FALSE(row.checkFigures.empty());
        // The material is held in the row's own material fields, not among its inputs, so the row
        // has one entry fewer than the inputs the kind reads.
        EXPECT_EQ(row.inputs.size() + 1, kind.reads.size()); // all but the material

        // Rebuilding the inputs from the row must reproduce what this kind reads, and a fresh
        // engine calculating from them must show the same text. Together these prove the row holds
        // everything its result depends on.
        const Inputs again = InputsOfRow(row);
        EXPECT_TRUE(SameInputsOfKind(method, again, c.inputs));
        Calculated d{again, {}, {}};
        Calculate(d, method);
        EXPECT_EQ(d.shown.Text(), c.shown.Text());
    }
}

TEST(Schedule, WhereEachRowTakesItsPlaceTexts) {
    Calculated c{Succeeding(1), {}, {}};
    c.inputs.Choice(Control::RzComboBox3) = 7; // 108 mm: 52 mm, rounded down within the allowance
    Calculate(c, 1);
    const ScheduleRow row = *RowFromCalculation(1, c.inputs, c.shown, "", ",").row;
    // Location and covering texts come from the inputs in effect; kind 1 uses its succeeding set
    // here.
    EXPECT_EQ(row.location, "На открытом воздухе");
    EXPECT_EQ(row.covering, "Металл");
    EXPECT_EQ(InputsText(row), "Температура воздуха (°C): 20; Температура теплоносителя (°C): 250; "
                               "Температура на поверхности (°C): 45");
    // The check state and the verdict text both come from the row. The verdict names the allowance
    // with its reference, and the thickness that would meet the norm.
    EXPECT_EQ(row.checkState, CheckState::WithinAllowance);
    EXPECT_EQ(CheckVerdictOf(row),
              "в пределах допуска 3 мм (СП 61.13330.2012, п. 6.12); с запасом — 60 мм");

    // Kind 3 runs on defaults only, so the location, covering and channel sizes checked below are
    // the default ones.
    Calculated channel{Succeeding(3), {}, {}};
    Calculate(channel, 3);
    const ScheduleRow inChannel =
        *RowFromCalculation(3, channel.inputs, channel.shown, "", ",").row;
    EXPECT_EQ(inChannel.location, "В непроходном канале");
    EXPECT_EQ(inChannel.covering, "Не металлическое");
    // Only a substring is checked, and the whole inputs text is printed if it is missing.
    EXPECT_NE(InputsText(inChannel).find("Высота (м): 1; Ширина (м): 1"), std::string::npos)
        << InputsText(inChannel);
}

// The warning box shown before a thickness stays with the row; the next calculation
// without one clears it.
TEST(Schedule, ARowKeepsTheWarningShownWithItsThickness) {
    Calculated c{Succeeding(4), {}, {}};
    // These values are set to produce a result shown together with a warning box; the row must
    // keep that warning.
    c.inputs.Field(Control::RzNumericEdit25) = -40;
    c.inputs.Field(Control::RzNumericEdit28) = 100;
    c.inputs.Field(Control::RzNumericEdit27) = 10;
    c.inputs.Choice(Control::RzComboBox3) = 7; // 108 mm
    Calculate(c, 4);
    EXPECT_EQ(RowFromCalculation(4, c.inputs, c.shown, "", ",").row->warning,
              "При заданных условиях слишком большая толщина теплоизоляции");
    // Reusing the same `Calculated` rather than a fresh one shows that the next calculation itself
    // clears the warning, not a reset of the shown state.
    c.inputs = Succeeding(4);
    Calculate(c, 4);
    EXPECT_EQ(RowFromCalculation(4, c.inputs, c.shown, "", ",").row->warning, "");
}

// A list's row is named in the file by its position: a row that a former wording of the
// list wrote with its text keeps that text and its row, and comes back byte for byte; one
// written without a text reads the list's row at its position.
TEST(Schedule, AFileNamesAListsRowByItsPositionWhateverItsWordingWas) {
    Calculated c{Succeeding(4), {}, {}};
    // List row 0 of this combo box is the one whose wording is checked after reading.
    c.inputs.Choice(Control::RzComboBox2) = 0;
    Calculate(c, 4);
    const std::string file =
        ScheduleJson(Schedule({*RowFromCalculation(4, c.inputs, c.shown, "", ",").row}));
    // A list entry is written with its control and position only, with no text.
    const std::string written = R"({"control": "RzComboBox2", "value": 0})";
    const std::size_t at = file.find(written);
    ASSERT_NE(at, std::string::npos) << file;
    // Reading fills the text from the list's current wording at the written position.
    const Schedule today = ParseScheduleJson(file).schedule;
    ASSERT_EQ(today.Size(), 1u);
    EXPECT_EQ(today.Rows()[0].inputs.back().text,
              "Для стальных трубопроводов на подвижных опорах, до 150 мм");

    // The entry is replaced with one carrying a former wording, including its trailing ": ".
    // Reading keeps that text, `InputsOfRow` still selects position 0, and writing again gives
    // back identical bytes.
    const std::string former = std::string(file).replace(
        at, written.size(),
        R"({"control": "RzComboBox2", "text": "Для стальных )"
        R"(трубопроводов на подвижных опорах, до 150 мм: ", "value": 0})");
    const Schedule older = ParseScheduleJson(former).schedule;
    ASSERT_EQ(older.Size(), 1u);
    EXPECT_EQ(older.Rows()[0].inputs.back().text,
              "Для стальных трубопроводов на подвижных опорах, до 150 мм: ");
    EXPECT_EQ(InputsOfRow(older.Rows()[0]).Choice(Control::RzComboBox2), 0);
    EXPECT_EQ(ScheduleJson(older), former);
}

TEST(Schedule, OnlyASuccessfulCurrentCalculationBecomesARow) {
    Calculated c{Succeeding(1), {}, {}};
    c.shown.KindChosen(1);
    // A kind index of -1 is refused before anything else is looked at.
    EXPECT_EQ(RowFromCalculation(-1, c.inputs, c.shown, "", ",").reason, "Выберите вид расчёта");
    // The kind is chosen but nothing has been calculated, so the reason asks the user to
    // calculate; its text is reused below.
    const std::string nothing = RowFromCalculation(1, c.inputs, c.shown, "", ",").reason;
    EXPECT_NE(nothing.find("нажмите «Рассчитать»"), std::string::npos);

    Calculate(c, 1);
    Inputs changed = c.inputs;
    changed.Field(Control::RzNumericEdit7) = 260;
    // A single changed field makes the shown result stale for the changed inputs, so no row is
    // made.
    EXPECT_EQ(RowFromCalculation(1, changed, c.shown, "", ",").reason, StaleResultHint);

    // A rejected calculation leaves its predecessor's thickness but no check: no row.
    Inputs rejected = c.inputs;
    rejected.Field(Control::RzNumericEdit8) = 20;
    // The rejected calculation is recorded, but the row is asked for with the earlier inputs. The
    // reason is the same as before any calculation, because the check is gone even though the
    // thickness text remains.
    c.shown.Calculated(1, rejected, Calculate(1, rejected, c.engine, ","));
    EXPECT_EQ(RowFromCalculation(1, c.inputs, c.shown, "", ",").reason, nothing);
}

} // namespace

// A column added to the table must still leave the printed table the sheet's width, and the
// file and the CSV table one key and one heading for it.
TEST(ScheduleColumns, FillThePrintedWidthWithUniqueKeysAndHeadings) {
    // The printed columns' percentages must sum to exactly 100 within `EXPECT_DOUBLE_EQ`'s few-ULP
    // tolerance, or the printed table will not span the sheet.
    double percent = 0;
    for (const ViewColumn& column : ViewColumns(&ScheduleColumn::printed))
        percent += column.printPercent;
    EXPECT_DOUBLE_EQ(percent, 100);
    std::set<std::string_view> keys, headings;
    for (const ScheduleColumn& column : ScheduleColumns()) {
        // Empty keys and headings may repeat; any non-empty one that is already in the set makes
        // `insert().second` false and fails with the duplicate printed.
        EXPECT_TRUE(column.key.empty() || keys.insert(column.key).second) << column.key;
        EXPECT_TRUE(column.heading.empty() || headings.insert(column.heading).second)
            << column.heading;
    }
    // `LowerFirst` changes only the first letter. The Ё case matters because Ё and ё lie outside
    // the main Cyrillic А–я block.
    EXPECT_EQ(LowerFirst("Не металл"), "не металл");
    EXPECT_EQ(LowerFirst("Ёмкость"), "ёмкость");
    EXPECT_EQ(LowerFirst("Металл"), "металл");
}

namespace workflow {
namespace {

// The cell of the column under `heading`, as the CSV (full) and as the page and the print
// (view) show it.
std::pair<std::string, std::string> CellOf(const ScheduleRow& row, std::string_view heading) {
    // The first column whose heading matches is used, and it is found by a linear search.
    for (const ScheduleColumn& column : ScheduleColumns())
        if (column.heading == heading) {
            // Row position 1 with comma decimals is passed both to the column's full text and to
            // the view text.
            const RowAt at{row, 1, ","};
            return {column.text(at), ViewText(column, at)};
        }
    // `ADD_FAILURE` records a non-fatal failure, and the empty pair returned makes the caller's
    // comparison fail too.
    ADD_FAILURE() << heading;
    return {};
}

// The kind is short where room is scarce and whole in the table a spreadsheet reads; the
// thicknesses of a line that no product covers read as the window shows them; a line
// shown again in the window keeps its tag when it is added again.
TEST(ScheduleColumns, CellsAsEachViewShowsThem) {
    // The third argument is the tag the row is made with; it is used again when the row is shown
    // in the window below.
    const ScheduleRow condensation = CalculatedRow(
        2,
        [](Inputs& in) {
            in.Field(Control::RzNumericEdit11) = 22;
            in.Field(Control::RzNumericEdit12) = 6;
            in.Field(Control::RzNumericEdit13) = 70;
        },
        "Т2");
    // The full text goes to the CSV and the short text to the page and print views.
    EXPECT_EQ(
        CellOf(condensation, KindHeading),
        (std::pair<std::string, std::string>{
            "С целью предотвращения конденсации влаги на поверхности изоляции", "Конденсация"}));

    const ScheduleRow frozen =
        CalculatedRow(4, [](Inputs& in) { in.Choice(Control::RzComboBox3) = 0; });
    // The accepted and required cells show the same bounded text rather than a number.
    EXPECT_EQ(CellOf(frozen, "Толщина принятая, мм").second, "более 2·10⁹");
    EXPECT_EQ(CellOf(frozen, "Толщина расчётная, мм").second, "более 2·10⁹");
    EXPECT_EQ(CheckVerdictOf(frozen), "толщина вне сортамента изделий");

    // Short by hundredths: the method's thickness shows them.
    const ScheduleRow hair = CalculatedRow(0, [](Inputs& in) {
        in.Field(Control::RzNumericEdit1) = 5;
        in.Field(Control::RzNumericEdit2) = 150;
        in.Choice(Control::RzComboBox3) = 7;
        in.Choice(Control::RzRadioGroup4) = 1;
    });
    // The required thickness shows hundredths ("60,05") while the accepted one shows a whole "60".
    // This is the case of being short by hundredths, described in the comment above.
    EXPECT_EQ(CellOf(hair, "Толщина расчётная, мм").second, "60,05");
    EXPECT_EQ(CellOf(hair, "Толщина принятая, мм").second, "60");
    EXPECT_EQ(hair.checkFigures, "q = 50,03 Вт/м (норма 50,0 × K 1,00 = 50,0), tпов = 7,6 °С");

    Inputs in = InputsOfRow(condensation);
    T_calc engine;
    ShownResult shown;
    shown.KindChosen(2);
    // `RowShown` tells the shown state that the row with this tag was loaded into the window with
    // these inputs.
    shown.RowShown(condensation.tag, in);
    shown.Calculated(2, in, Calculate(2, in, engine, ","));
    // Recalculating unchanged inputs keeps the loaded row's tag on the new row.
    EXPECT_EQ(RowFromCalculation(2, in, shown, "", ",").row->tag, "Т2");
    // Changing one field breaks the link to the loaded row, so the next row has an empty tag.
    in.Field(Control::RzNumericEdit13) += 1;
    shown.Calculated(2, in, Calculate(2, in, engine, ","));
    EXPECT_EQ(RowFromCalculation(2, in, shown, "", ",").row->tag, "");
}

// The page, the window's and the browser's, puts what the engineer looks for after the
// kind; a cell joins what stands in it.
TEST(ScheduleColumns, ThePageLeadsWithTheThicknessAndItsCheck) {
    std::vector<std::string_view> headings;
    for (const ViewColumn& column : PageColumns())
        headings.push_back(column.heading);
    // The page order is fixed here, and the index lookups below rely on it: [2] kind, [3]
    // accepted, [4] check, [6] object.
    EXPECT_EQ(headings, (std::vector<std::string_view>{
                            "№", "Обозначение", "Вид расчёта", "Толщина принятая, мм", "Проверка",
                            "Толщина расчётная, мм", "Объект", "Материал", "Исходные данные"}));

    const ScheduleRow row = CalculatedRow(4, [](Inputs&) {});
    // Row position 3 with comma decimals.
    const RowAt at{row, 3, ","};
    const ViewColumn& check = PageColumns()[4];
    EXPECT_EQ(CellText(check, at, CellTexts::View),
              "время до замерзания = 23,4 ч (задано 24) — не обеспечено; требуется 60 мм");
    // The check cell is accented for this row, whose verdict says the requirement is not met.
    EXPECT_TRUE(CellAccented(check, row));
    // The accepted-thickness cell sorts by the number 50.
    EXPECT_EQ(CellOrder(PageColumns()[3], at), 50);
    EXPECT_EQ(CellText(PageColumns()[2], at, CellTexts::View), "Замерзание");
    EXPECT_EQ(CellText(PageColumns()[2], at, CellTexts::Full),
              "С целью предотвращения замерзания воды в трубопроводе");
    EXPECT_EQ(CellText(PageColumns()[6], at, CellTexts::View), "Труба 108 мм");
}

// Rows of every kind with what a file must escape: their text, byte for byte, as the file
// has always had it, and read back the same.
TEST(ScheduleJson, RowsAreWrittenByteForByteAsEver) {
    const char* const tags[] = {"Т1-108 \\ \"А\"", "ctl \x01\x08\x0c\x1f \n\r\t", "Бак 😀", "",
                                "уч. 3/4 «ввод»"};
    // Each value tests how a double is written: full precision is kept, negative zero stays "-0",
    // and small and large exponents become "1e-07" and "1e+21".
    const double required[] = {49.86637229340059, -0.0, 1e-7, 1e21, 0.30000000000000004};
    std::vector<ScheduleRow> rows;
    for (int kind = 0; kind < 5; ++kind) {
        ScheduleRow row;
        row.kind = kind;
        row.tag = tags[kind];
        row.object = "Труба 108 мм";
        row.location = "На открытом воздухе";
        row.covering = "Металл";
        row.material = "Цилиндр ЗОРБАЛИТ - 80";
        // Kind 2 has no material value, so it is written as null.
        if (kind != 2) row.materialValue = "4";
        const Control number = Control::RzNumericEdit1, choice = Control::RzComboBox3;
        // The list entry matches the list's own caption and text, so only its position is written.
        // The number entry always writes its text, and writes a caption only when it differs from
        // `InputCaption` (kind 1). The value is 0.1 + 0.2·kind: kind 1 gives 0.30000000000000004,
        // kind 4 gives 0.9, and kind 3's NaN is written as null.
        row.inputs = {{choice, InputCaption(choice), std::string(ChoiceRowText(choice, 7)), 7},
                      {number, kind == 1 ? "Своя подпись" : InputCaption(number), "0,1",
                       kind == 3 ? std::nan("") : 0.1 + 0.2 * kind}};
        row.requiredMm = required[kind];
        row.acceptedMm = 50 + kind;
        row.checkFigures = "q = 46,3 Вт/м";
        row.checkState = CheckState::Met;
        // Only kind 4 has a meeting thickness; the other rows write it as null.
        if (kind == 4) row.meetingMm = 60;
        row.calculatedAt = "2026-12-10T16:20:05";
        if (kind == 3) row.warning = "слишком большая толщина";
        rows.push_back(row);
    }
    // Ids run from 1 in row order and `nextId` is one past the last id. Each row is on its own
    // line, followed by a comma, except the last.
    const std::string expected =
        R"json({"format": "izolcalc-schedule", "version": 3, "nextId": 6, "rows": [)json"
        "\n"
        R"json({"id": 1, "tag": "Т1-108 \\ \"А\"", "kind": 0, "object": "Труба 108 мм", "location": "На открытом воздухе", "covering": "Металл", "material": "Цилиндр ЗОРБАЛИТ - 80", "materialValue": "4", "inputs": [{"control": "RzComboBox3", "value": 7}, {"control": "RzNumericEdit1", "text": "0,1", "value": 0.1}], "requiredMm": 49.86637229340059, "acceptedMm": 50, "checkFigures": "q = 46,3 Вт/м", "checkState": "met", "checkVerdict": "обеспечено", "meetingMm": null, "calculatedAt": "2026-12-10T16:20:05", "rejection": "", "warning": ""},)json"
        "\n"
        R"json({"id": 2, "tag": "ctl \u0001\u0008\u000c\u001f \n\r\t", "kind": 1, "object": "Труба 108 мм", "location": "На открытом воздухе", "covering": "Металл", "material": "Цилиндр ЗОРБАЛИТ - 80", "materialValue": "4", "inputs": [{"control": "RzComboBox3", "value": 7}, {"control": "RzNumericEdit1", "caption": "Своя подпись", "text": "0,1", "value": 0.30000000000000004}], "requiredMm": -0, "acceptedMm": 51, "checkFigures": "q = 46,3 Вт/м", "checkState": "met", "checkVerdict": "обеспечено", "meetingMm": null, "calculatedAt": "2026-12-10T16:20:05", "rejection": "", "warning": ""},)json"
        "\n"
        R"json({"id": 3, "tag": "Бак 😀", "kind": 2, "object": "Труба 108 мм", "location": "На открытом воздухе", "covering": "Металл", "material": "Цилиндр ЗОРБАЛИТ - 80", "materialValue": null, "inputs": [{"control": "RzComboBox3", "value": 7}, {"control": "RzNumericEdit1", "text": "0,1", "value": 0.5}], "requiredMm": 1e-07, "acceptedMm": 52, "checkFigures": "q = 46,3 Вт/м", "checkState": "met", "checkVerdict": "обеспечено", "meetingMm": null, "calculatedAt": "2026-12-10T16:20:05", "rejection": "", "warning": ""},)json"
        "\n"
        R"json({"id": 4, "tag": "", "kind": 3, "object": "Труба 108 мм", "location": "На открытом воздухе", "covering": "Металл", "material": "Цилиндр ЗОРБАЛИТ - 80", "materialValue": "4", "inputs": [{"control": "RzComboBox3", "value": 7}, {"control": "RzNumericEdit1", "text": "0,1", "value": null}], "requiredMm": 1e+21, "acceptedMm": 53, "checkFigures": "q = 46,3 Вт/м", "checkState": "met", "checkVerdict": "обеспечено", "meetingMm": null, "calculatedAt": "2026-12-10T16:20:05", "rejection": "", "warning": "слишком большая толщина"},)json"
        "\n"
        R"json({"id": 5, "tag": "уч. 3/4 «ввод»", "kind": 4, "object": "Труба 108 мм", "location": "На открытом воздухе", "covering": "Металл", "material": "Цилиндр ЗОРБАЛИТ - 80", "materialValue": "4", "inputs": [{"control": "RzComboBox3", "value": 7}, {"control": "RzNumericEdit1", "text": "0,1", "value": 0.9}], "requiredMm": 0.30000000000000004, "acceptedMm": 54, "checkFigures": "q = 46,3 Вт/м", "checkState": "met", "checkVerdict": "обеспечено", "meetingMm": 60, "calculatedAt": "2026-12-10T16:20:05", "rejection": "", "warning": ""})json"
        "\n"
        R"json(]})json"
        "\n";
    // `where` receives each row's byte offset and length within the written text.
    std::vector<RowText> where;
    const std::string written = ScheduleJson(Schedule(rows), &where);
    EXPECT_EQ(written, expected);
    ASSERT_EQ(where.size(), rows.size());
    for (std::size_t i = 0; i < where.size(); ++i) {
        const std::string_view line = std::string_view(written).substr(where[i].offset);
        EXPECT_TRUE(line.starts_with("{\"id\": " + std::to_string(i + 1) + ","));
        // Each length ends just before the separator: comma-newline between rows, and
        // newline-bracket after the last row.
        EXPECT_TRUE(line.substr(where[i].length).starts_with(i + 1 < rows.size() ? ",\n{" : "\n]"));
    }

    const ParsedSchedule read = ParseScheduleJson(written);
    ASSERT_EQ(read.problem, ParsedSchedule::Problem::None);
    // Writing what was read must give the same bytes again.
    EXPECT_EQ(ScheduleJson(read.schedule), expected);
    EXPECT_EQ(read.schedule.Rows()[1].tag, tags[1]);
    // Negative zero must survive reading, which `==` alone could not tell from +0.
    EXPECT_TRUE(std::signbit(read.schedule.Rows()[1].requiredMm));
}

// A fault is told as it always was: the kind of problem and the byte where it stands.
TEST(ScheduleJson, AFaultIsToldAtItsByte) {
    using Problem = ParsedSchedule::Problem;
    // `head` is 58 bytes, so each case's value starts at byte 63 after `"x": `. The misspelt "nul"
    // is reported at 63, the start of the word. "-a" is reported at 64, the first non-digit. "1."
    // is reported at 65, where a digit was due.
    const std::string head = R"({"format": "izolcalc-schedule", "version": 3, "rows": [], )";
    const std::string file = R"({"format": "izolcalc-schedule", "version": )";
    struct Case {
        const char* name;
        std::string text;
        Problem problem;
        std::size_t at;
    };
    // Thirty-two nested arrays parse and thirty-three fail. A byte order mark before the object is
    // accepted, while a leading blank makes the text no schedule at all.
    const Case cases[] = {
        {"an unknown escape", head + R"("x": "a\qb"})", Problem::Damaged, 67},
        {"a \\u escape with a letter past F", head + R"("x": "a\u12G4"})", Problem::Damaged, 70},
        {"the low half of a pair alone", head + R"("x": "a\uDC00b"})", Problem::Damaged, 71},
        {"the high half of a pair alone", head + R"("x": "a\uD800b"})", Problem::Damaged, 71},
        {"a high half before no low one", head + R"("x": "a\uD800\u0041"})", Problem::Damaged, 77},
        {"a key with a low half alone", head + R"("x\uDC00": 1})", Problem::Damaged, 66},
        {"a control character", head + "\"x\": \"a\tb\"}", Problem::Damaged, 65},
        {"an overlong UTF-8 sequence", head + "\"x\": \"a\xC0\x80\"}", Problem::Damaged, 65},
        {"a misspelt word", head + R"("x": nul})", Problem::Damaged, 63},
        {"a number without digits", head + R"("x": -a})", Problem::Damaged, 64},
        {"a fraction without digits", head + R"("x": 1.})", Problem::Damaged, 65},
        // No figure, where a value that from_chars left untouched once read as 0.
        {"a number too large for a double", head + R"("x": 1e400})", Problem::Damaged, 68},
        {"a number too large by its digits", head + R"("x": 100e307})", Problem::Damaged, 70},
        {"nesting deeper than any schedule",
         head + R"("x": )" + std::string(33, '[') + "1" + std::string(33, ']') + "}",
         Problem::Damaged, 96},
        {"nesting as deep as allowed",
         head + R"("x": )" + std::string(32, '[') + "1" + std::string(32, ']') + "}", Problem::None,
         0},
        {"more after the end", head + "\"x\": 1}\n}", Problem::Damaged, 66},
        {"cut short", head + "\"x\": [1,\n", Problem::Damaged, 67},
        {"the format cut short", R"({"format": "izolcalc-schedule)", Problem::Damaged, 29},
        {"another format cut short", R"({"format": "izolcalc-sched)", Problem::NotSchedule, 26},
        {"rows that are no array", file + R"(3, "rows": "x"})", Problem::Damaged, 54},
        {"rows that are no array, broken", file + R"(3, "rows": tru})", Problem::Damaged, 54},
        {"a row that is no object", file + R"(3, "rows": [1]})", Problem::Damaged, 56},
        {"a wrong next id", file + R"(3, "nextId": 0, "rows": []} )", Problem::Damaged, 71},
        {"a later version", file + R"(4, "rows": [1]})", Problem::Newer, 56},
        {"another format", R"({"format": "other", "version": 3, "rows": []})", Problem::NotSchedule,
         0},
        {"a blank before the object", " " + file + R"(3, "rows": []})", Problem::NotSchedule, 0},
        {"a byte order mark", "\xEF\xBB\xBF" + file + R"(3, "rows": []})", Problem::None, 0},
    };
    // Each case is checked for both the kind of problem and its byte offset, with the case's name
    // attached to any failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ParsedSchedule read = ParseScheduleJson(c.text);
        EXPECT_EQ(read.problem, c.problem);
        EXPECT_EQ(read.problemAt, c.at);
    }
}

} // namespace
} // namespace workflow
