/*
 * Checks the report template for each calculation kind and the filling of its boxes from the
 * window's inputs and the shown result. ReportTemplates gives one Template per kind from 0 to
 * CalcMethodCount−1. The tests check each template's name and heading, its first category
 * variable, the A4 page, that box names are unique, and that every bracketed placeholder names
 * Date or a variable. FilledBoxes takes a kind, the inputs, a ShownResult, Formats and a date, and
 * returns only the visible boxes with their final text. The tests record a result, read the boxes,
 * then change the inputs and see the result-bound boxes fall back or drop out.
 */
#include "KindReports.h"

#include "CalcKinds.h"
#include "CalculateCommand.h"
#include "MethodSelection.h"
#include "ThicknessAnalysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace reporttemplate;

// All three figures are exactly 3.77953 units per millimetre (10 mm gives 37.7953, 109 mm gives
// 411.96877), and the 1e-9 tolerance holds the factor to that precision.
TEST(MmToUnits, MatchesTheStoredFigures) {
    EXPECT_NEAR(MmToUnits(10), 37.7953, 1e-9);
    EXPECT_NEAR(MmToUnits(109), 411.96877, 1e-9);
    EXPECT_NEAR(MmToUnits(25), 94.48825, 1e-9);
}

TEST(ReportTemplates, EachKindHasItsOwnTemplateAndHeading) {
    ReportTemplates t;
    // clang-format off
    const std::tuple<int, const char*, const char*> kinds[] = {
        {0, "frxReport3", "Расчёт толщины изоляции по норме теплопотерь"},
        {1, "frxReport1", "Расчёт толщины теплоизоляции по заданной температуре на поверхности"},
        {2, "frxReport2", "Расчёт толщины изоляции с целью предотвращения конденсации влаги на поверхности"},
        {3, "frxReport5", "Расчёт толщины изоляции для трубопроводов двухтрубной канальной прокладки"},
        {4, "frxReport4", "Расчёт толщины изоляции с целью предотвращения замерзания воды в трубопроводе"},
    };
    // clang-format on
    for (const auto& [kind, name, heading] : kinds) {
        // ForKind returns a pointer, null outside 0..CalcMethodCount−1, as the two checks after
        // the loop show. Kind and template name do not follow the same digits: kind 0 uses
        // frxReport3.
        const Template* report = t.ForKind(kind);
        ASSERT_NE(report, nullptr) << kind;
        EXPECT_EQ(report->name, name);
        // ASSERT stops this test before Memo6 is dereferenced on the next line if the heading box
        // is missing.
        ASSERT_NE(report->FindObject("Memo6"), nullptr);
        EXPECT_EQ(report->FindObject("Memo6")->text, heading);
    }
    // Both ends of the range are probed, one below and one just past the last kind.
    EXPECT_EQ(t.ForKind(-1), nullptr);
    EXPECT_EQ(t.ForKind(workflow::CalcMethodCount), nullptr);
}

TEST(ReportTemplates, AreWellFormed) {
    ReportTemplates t;
    // Iterating byKind directly means these checks cover every template held, not only the five
    // listed above.
    for (const Template& report : t.byKind) {
        SCOPED_TRACE(report.name);
        ASSERT_FALSE(report.variables.empty());
        // The first variable is a category, and its name begins with a space. Because the
        // placeholder check below requires an index above 0, no box can refer to it.
        EXPECT_EQ(report.variables[0].name, " NC1");
        EXPECT_TRUE(report.variables[0].isCategory);
        EXPECT_EQ(report.page.paperWidthMm, 210);
        EXPECT_EQ(report.page.paperHeightMm, 297);

        std::set<std::string> names;
        for (const auto& box : report.page.boxes) {
            // insert reports false in .second for a name already in the set, which flags a box
            // name used twice on one page.
            EXPECT_TRUE(names.insert(box.name).second) << "twice: " << box.name;
            // Every placeholder names the date or a variable of this template.
            for (std::size_t open = box.text.find('['); open != std::string::npos;
                 open = box.text.find('[', open + 1)) {
                // The search for ']' starts at the '[' just found, so an unmatched opening bracket
                // fails the test. For "a [x] b [y]", x and then y are checked.
                const std::size_t close = box.text.find(']', open);
                ASSERT_NE(close, std::string::npos) << box.name;
                const std::string name = box.text.substr(open + 1, close - open - 1);
                // Only the literal Date, or an index above 0 whose variable is not a category,
                // passes.
                const int index = report.IndexOf(name);
                EXPECT_TRUE(name == "Date" ||
                            (index > 0 && !report.variables[std::size_t(index)].isCategory))
                    << box.name << ": " << name;
            }
            // The page is A4 and every box lies inside its printable area, 5 mm from the edges.
            EXPECT_GE(box.geometry.left, MmToUnits(5)) << box.name;
            EXPECT_GE(box.geometry.top, MmToUnits(5)) << box.name;
            EXPECT_LE(box.geometry.Right(), MmToUnits(205)) << box.name;
            EXPECT_LE(box.geometry.Bottom(), MmToUnits(292)) << box.name;
        }
        // These boxes must appear in every template, whatever the kind.
        for (const char* shared : {"Memo2", "Memo3", "Memo4", "Date", "Memo5", "Memo20"})
            EXPECT_TRUE(names.count(shared)) << shared;

        // Memo3's presence is checked just above. Its text and font must be the same in every
        // template: 19 px, bold and underlined, red on white.
        const auto* brand = report.FindObject("Memo3");
        EXPECT_EQ(brand->text, "ЗОРБАЛИТ");
        EXPECT_EQ(brand->font.pixelSize, 19);
        EXPECT_TRUE(brand->font.bold && brand->font.underline);
        EXPECT_EQ(brand->font.color, (Rgb{255, 0, 0}));
        EXPECT_EQ(brand->background, (Rgb{255, 255, 255}));
    }
}

namespace {

// Returns the first box with that name, or "(hidden)" when FilledBoxes left the box out, so a
// hidden box can be told from an empty one.
std::string TextOf(const std::vector<FilledBox>& boxes, std::string_view name) {
    const auto found = std::find_if(boxes.begin(), boxes.end(),
                                    [&](const FilledBox& box) { return box.name == name; });
    return found == boxes.end() ? "(hidden)" : found->text;
}

} // namespace

// What a front end without the program's painter gets: the visible boxes, texts final.
TEST(FilledBoxes, ReplacePlaceholdersAndLeaveOutHiddenBoxes) {
    // The date text here, not the ISO string passed last to FilledBoxes, is what the Date box
    // shows, and "," is the decimal mark in the filled numbers.
    const Formats russian{"05.03.2024", ",", "-"};
    workflow::Inputs pipe;
    pipe.Field(workflow::Control::RzNumericEdit7) = 150.5;
    pipe.Field(workflow::Control::RzNumericEdit6) = -20;
    workflow::ShownResult shown;
    // Records a kind-1 result computed with exactly these inputs. While the inputs still match,
    // Memo22 shows its SetResult text "30,0".
    shown.Calculated(1, pipe, std::vector<workflow::Effect>{workflow::SetResult{"30,0"}});

    // The inputs match the recorded ones, so Memo22 carries the result and the NoResult box is
    // left out.
    const auto current = FilledBoxes(1, pipe, shown, russian, "2024-03-05");
    EXPECT_EQ(TextOf(current, "Date"), "05.03.2024");
    EXPECT_EQ(TextOf(current, "Memo10"), "Труба");
    EXPECT_EQ(TextOf(current, "Memo25"), "108"); // a pipe's diameter row
    // 150.5 comes out with the comma from Formats.
    EXPECT_EQ(TextOf(current, "Memo1"), "150,5");
    EXPECT_EQ(TextOf(current, "Memo18"), "-20");
    EXPECT_EQ(TextOf(current, "Memo22"), "30,0");
    EXPECT_EQ(TextOf(current, "NoResult"), "(hidden)");
    // The recorded effects held no check, so the check heading is not shown.
    EXPECT_EQ(TextOf(current, CheckHeadingBox()), "(hidden)"); // no check was given

    // Other inputs than the result's: no thickness, the no-result line; a plane has no diameter.
    workflow::Inputs plane = pipe;
    // Row 1 of RzRadioGroup1 makes the object a plane, so these inputs no longer match the
    // result's. Memo22 falls back to a dash, NoResult appears and the diameter row drops out.
    plane.Choice(workflow::Control::RzRadioGroup1) = 1;
    const auto stale = FilledBoxes(1, plane, shown, russian, "2024-03-05");
    EXPECT_EQ(TextOf(stale, "Memo10"), "Плоскость");
    EXPECT_EQ(TextOf(stale, "Memo22"), "—");
    EXPECT_EQ(TextOf(stale, "NoResult"), "Расчёт для приведённых исходных данных не выполнен");
    EXPECT_EQ(TextOf(stale, "Memo25"), "(hidden)");

    // A laying phrase of the list in lower case starts with a capital on the report.
    workflow::Inputs freezing;
    // On kind 4 only Memo29 is read, so an empty ShownResult and an empty date are enough.
    freezing.Choice(workflow::Control::RzComboBox2) = 2;
    EXPECT_EQ(TextOf(FilledBoxes(4, freezing, {}, russian, ""), "Memo29"),
              "Для стальных трубопроводов на подвесных опорах");

    // A kind equal to CalcMethodCount has no template, so no boxes are returned.
    EXPECT_TRUE(FilledBoxes(workflow::CalcMethodCount, pipe, shown, russian, "").empty());
}

// Under the thickness, what it means; above, the schedule row's tag while the inputs are
// the row's; at a thickness chosen in the analysis, that thickness and its check.
TEST(FilledBoxes, TheResultLineAndTheTagBelongToTheInputs) {
    const Formats russian{"05.03.2024", ",", "-"};
    using C = workflow::Control;
    // Starts from the inputs set on choosing kind 2, so any field left unset keeps that kind's
    // default.
    workflow::Inputs pipe = workflow::InputsAfterChoosing(2);
    pipe.Field(C::RzNumericEdit11) = 22;
    pipe.Field(C::RzNumericEdit12) = 6;
    pipe.Field(C::RzNumericEdit13) = 70;
    pipe.Choice(C::RzComboBox3) = 4; // 57 mm
    T_calc engine;
    workflow::ShownResult shown;
    shown.KindChosen(2);
    // A real engine calculation. Its effects are recorded with these inputs, and RowShown ties the
    // schedule tag to the same inputs.
    shown.Calculated(2, pipe, workflow::Calculate(2, pipe, engine, ","));
    shown.RowShown("Т1 [Date] 'А'", pipe);

    const auto boxes = FilledBoxes(2, pipe, shown, russian, "2024-03-05");
    EXPECT_EQ(TextOf(boxes, "Memo22"), "10,0");
    EXPECT_EQ(
        TextOf(boxes, ResultVerdictBox),
        "принятая толщина изделия; расчётная 10,8\u00A0мм — не обеспечено, требуется 20\u00A0мм");
    EXPECT_EQ(TextOf(boxes, TagLabelBox), "Обозначение");
    // The tag is copied verbatim. Its "[Date]" is not treated as a placeholder.
    EXPECT_EQ(TextOf(boxes, TagValueBox), "Т1 [Date] 'А'"); // as typed, brackets and all

    // CheckAtThickness judges these inputs at 20 mm. Accepting yields a result showing that
    // thickness, so Memo22 and the verdict follow it while the tag stays.
    const auto check = workflow::CheckAtThickness(2, pipe, 20);
    ASSERT_TRUE(check);
    const auto chosen = FilledBoxes(2, pipe, shown.Accepting(*check, ","), russian, "");
    EXPECT_EQ(TextOf(chosen, "Memo22"), "20,0");
    EXPECT_EQ(TextOf(chosen, ResultVerdictBox),
              "принятая толщина изделия; расчётная 10,8\u00A0мм — обеспечено");
    EXPECT_EQ(TextOf(chosen, TagValueBox), "Т1 [Date] 'А'");

    workflow::Inputs other = pipe;
    // Raising humidity from 70 to 71 makes the inputs differ from the result's, so the verdict and
    // both tag boxes are left out.
    other.Field(C::RzNumericEdit13) = 71;
    const auto stale = FilledBoxes(2, other, shown, russian, "");
    EXPECT_EQ(TextOf(stale, ResultVerdictBox), "(hidden)");
    EXPECT_EQ(TextOf(stale, TagLabelBox), "(hidden)");
    EXPECT_EQ(TextOf(stale, TagValueBox), "(hidden)");
}
