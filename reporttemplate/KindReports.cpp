/*
 * Builds and fills the printed report pages, one per kind of calculation. Static tables give each
 * box's position in millimetres, style, starting visibility and text, where a bracketed name such
 * as "[tb]" marks a variable. A variable list goes with each kind. MakeTemplate turns the shared
 * boxes and the kind's own boxes into a Template, stretches the value boxes to the printable edge,
 * and appends hidden tag, verdict and check boxes. ReportTemplates builds every kind's template
 * once, and FillReport then sets the title, thickness, check rows and tag before calling the
 * kind's own fill function, which reads the window's controls through Inputs. FilledBoxes does
 * both steps in one call and returns the printed boxes.
 */
#include "KindReports.h"

#include "CalcKinds.h"
#include "ScheduleColumns.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <utility>

namespace reporttemplate {

namespace {

using workflow::Control;
using workflow::Inputs;
using workflow::ShownResult;

// How MakeBox sets a box's font: Regular is plain, Bold is bold only, and BoldUnderline is bold
// and underlined. Brand is bold and underlined too, and also gets a 19-pixel red font on a white
// background.
enum class Style { Regular, Bold, BoldUnderline, Brand };

// One box of a page table, turned into a TextBox by MakeBox.
struct BoxRow {
    const char* name;
    double left, top, width, height; // mm from the sheet's top-left corner
    Style style;
    // False means the box starts hidden; the fill code shows it only when its content applies, as
    // with the diameter rows and "NoResult".
    bool shown;
    // Literal text, which may contain bracketed variable names that the report fills in.
    const char* text;
};

// The norm-flux report's label of the region; a plane of equipment is no pipeline laid
// somewhere.
constexpr const char* PipeRegionLabel = "Район прокладки трубопровода";
// Used by FillNormFlux in place of PipeRegionLabel when the object is a plane.
constexpr const char* PlaneRegionLabel = "Район расположения";

// clang-format off
// Every template begins with these; rows run top to bottom, left to right.
constexpr BoxRow sharedBoxes[] = {
    // box      left  top   width height style                 shown  text
    {"Memo2",      9,   13,   69,   8,  Style::Bold,          true,  "ТЕПЛОИЗОЛЯЦИЯ ТРУБОПРОВОДОВ И ОБОРУДОВАНИЯ"},
    {"Memo4",    139,   21,   35,  10,  Style::Regular,       true,  "Программа расчёта теплоизоляции"},
    {"Date",     139,   33,   21,   5,  Style::Regular,       true,  "[Date]"},
    {"Memo5",      7,   41,   25,   5,  Style::BoldUnderline, true,  "Вид расчёта"},
    {"Memo20",     7,  224,   45,   5,  Style::BoldUnderline, true,  "Результаты расчёта"},
    // Shown instead of a thickness that was not computed from the printed inputs.
    {"NoResult",   7,  242,  150,   5,  Style::Regular,       false, "Расчёт для приведённых исходных данных не выполнен"},
};

// The surface-temperature kind's boxes, in KindReports row 1. The diameter rows start hidden, and
// SetShared shows them for a pipe.
constexpr BoxRow frxReport1Boxes[] = {
    // box      left  top   width height style                 shown  text
    {"Memo3",    138,   10,   42,   7,  Style::Brand,         true,  "ЗОРБАЛИТ"},
    {"Memo6",     35,   41,  167,   5,  Style::Regular,       true,  "Расчёт толщины теплоизоляции по заданной температуре на поверхности"},
    {"Memo7",      7,   52,   25,   5,  Style::Regular,       true,  "Объект"},
    {"Memo10",   109,   53,   64,   4,  Style::Regular,       true,  "[cyl]"},
    {"Memo8",      7,   59,   25,   4,  Style::Regular,       true,  "Расположение"},
    {"Memo11",   109,   59,   64,   4,  Style::Regular,       true,  "[dis]"},
    {"Memo9",      7,   65,   25,   4,  Style::Regular,       true,  "Материал"},
    {"Memo12",   109,   65,   97,   4,  Style::Regular,       true,  "[mat]"},
    {"Memo13",     7,   71,   25,   4,  Style::Regular,       true,  "Покрытие"},
    {"Memo23",   109,   71,   64,   4,  Style::Regular,       true,  "[sur]"},
    {"Memo14",     7,  101,   45,   5,  Style::BoldUnderline, true,  "Исходные данные"},
    {"Memo24",     7,  112,   54,   4,  Style::Regular,       false, "Диаметр трубы, мм"},
    {"Memo25",   109,  112,   25,   4,  Style::Regular,       false, "[dt]"},
    {"Memo15",     7,  122,   54,   4,  Style::Regular,       true,  "Температура теплоносителя °С"},
    {"Memo1",    109,  122,   25,   4,  Style::Regular,       true,  "[tb]"},
    {"Memo16",     7,  132,   66,   4,  Style::Regular,       true,  "Температура окружающего воздуха °С"},
    {"Memo18",   109,  132,   25,   4,  Style::Regular,       true,  "[ta]"},
    {"Memo17",     7,  144,   66,   4,  Style::Regular,       true,  "Заданная температура поверхности °С"},
    {"Memo19",   109,  144,   25,   4,  Style::Regular,       true,  "[ts]"},
    {"Memo21",     7,  236,   77,   4,  Style::Regular,       true,  "Принятая толщина тепловой изоляции, мм"},
    {"Memo22",   104,  236,   62,   4,  Style::Regular,       true,  "[tt]"},
};

// The condensation kind's boxes (KindReports row 2); "[mo]" takes the relative humidity.
constexpr BoxRow frxReport2Boxes[] = {
    // box      left  top   width height style                 shown  text
    {"Memo3",    142,   10,   40,   7,  Style::Brand,         true,  "ЗОРБАЛИТ"},
    {"Memo6",     35,   41,  167,   5,  Style::Regular,       true,  "Расчёт толщины изоляции с целью предотвращения конденсации влаги на поверхности"},
    {"Memo7",      7,   52,   25,   5,  Style::Regular,       true,  "Объект"},
    {"Memo10",   109,   53,   25,   4,  Style::Regular,       true,  "[cyl]"},
    {"Memo8",      7,   59,   25,   4,  Style::Regular,       true,  "Расположение"},
    {"Memo11",   109,   59,   25,   4,  Style::Regular,       true,  "[dis]"},
    {"Memo9",      7,   65,   25,   4,  Style::Regular,       true,  "Материал"},
    {"Memo12",   109,   65,   95,   4,  Style::Regular,       true,  "[mat]"},
    {"Memo13",     7,   72,   25,   4,  Style::Regular,       true,  "Покрытие"},
    {"Memo23",   109,   72,   25,   4,  Style::Regular,       true,  "[sur]"},
    {"Memo14",     7,  101,   45,   5,  Style::BoldUnderline, true,  "Исходные данные"},
    {"Memo24",     7,  114,   54,   4,  Style::Regular,       false, "Диаметр трубы, мм"},
    {"Memo25",   109,  114,   25,   4,  Style::Regular,       false, "[dt]"},
    {"Memo15",     7,  125,   54,   4,  Style::Regular,       true,  "Температура теплоносителя °С"},
    {"Memo1",    109,  125,   25,   5,  Style::Regular,       true,  "[tb]"},
    {"Memo16",     7,  135,   66,   4,  Style::Regular,       true,  "Температура окружающего воздуха °С"},
    {"Memo18",   109,  135,   25,   4,  Style::Regular,       true,  "[ta]"},
    {"Memo17",     7,  147,   87,   4,  Style::Regular,       true,  "Относительная влажность окружающего воздуха, %"},
    {"Memo19",   109,  147,   25,   4,  Style::Regular,       true,  "[mo]"},
    {"Memo21",     7,  236,   76,   4,  Style::Regular,       true,  "Принятая толщина тепловой изоляции, мм"},
    {"Memo22",   109,  236,   25,   4,  Style::Regular,       true,  "[tt]"},
};

// The norm-flux kind's boxes (KindReports row 0). Memo24's text is replaced at fill time for a
// plane, and Memo17's label takes the unit through "[nu]".
constexpr BoxRow frxReport3Boxes[] = {
    // box      left  top   width height style                 shown  text
    {"Memo3",    138,   10,   40,   7,  Style::Brand,         true,  "ЗОРБАЛИТ"},
    {"Memo6",     35,   41,  167,   5,  Style::Regular,       true,  "Расчёт толщины изоляции по норме теплопотерь"},
    {"Memo7",      7,   52,   25,   5,  Style::Regular,       true,  "Объект"},
    {"Memo10",   109,   53,   25,   4,  Style::Regular,       true,  "[cyl]"},
    {"Memo8",      7,   59,   25,   4,  Style::Regular,       true,  "Расположение"},
    {"Memo11",   109,   59,   25,   4,  Style::Regular,       true,  "[dis]"},
    {"Memo9",      7,   66,   25,   4,  Style::Regular,       true,  "Материал"},
    {"Memo12",   109,   66,   25,   4,  Style::Regular,       true,  "[mat]"},
    {"Memo13",     7,   73,   25,   4,  Style::Regular,       true,  "Покрытие"},
    {"Memo25",   109,   73,   25,   4,  Style::Regular,       true,  "[sur]"},
    {"Memo24",     7,  110,   79,   4,  Style::Regular,       true,  PipeRegionLabel},
    {"Memo29",   109,  110,   89,   4,  Style::Regular,       true,  "[rp]"},
    {"Memo14",     7,  126,   45,   5,  Style::BoldUnderline, true,  "Исходные данные"},
    {"Memo26",     7,  138,   54,   4,  Style::Regular,       false, "Диаметр трубы, мм"},
    {"Memo27",   109,  138,   25,   4,  Style::Regular,       false, "[dt]"},
    {"Memo15",     7,  150,   54,   4,  Style::Regular,       true,  "Температура теплоносителя °С"},
    {"Memo1",    109,  150,   25,   5,  Style::Regular,       true,  "[tb]"},
    {"Memo16",     7,  160,   66,   4,  Style::Regular,       true,  "Температура окружающего воздуха °С"},
    {"Memo18",   109,  160,   25,   4,  Style::Regular,       true,  "[ta]"},
    {"Memo17",     7,  172,   87,   4,  Style::Regular,       true,  "Норма тепловых потерь, [nu]"},
    {"Memo19",   109,  172,   25,   4,  Style::Regular,       true,  "[nt]"},
    {"Memo30",     7,  184,   87,   4,  Style::Regular,       true,  "Число часов работы в год"},
    {"Memo31",   109,  184,   60,   4,  Style::Regular,       true,  "[ch]"},
    {"Memo21",     7,  236,   78,   4,  Style::Regular,       true,  "Принятая толщина тепловой изоляции, мм"},
    {"Memo22",   109,  236,   25,   4,  Style::Regular,       true,  "[tt]"},
};

// The freezing kind's boxes (KindReports row 4). Memo10 holds a fixed object text with no "[cyl]",
// so nothing fills the object here.
constexpr BoxRow frxReport4Boxes[] = {
    // box      left  top   width height style                 shown  text
    {"Memo3",    138,   10,   43,   7,  Style::Brand,         true,  "ЗОРБАЛИТ"},
    {"Memo6",     35,   41,  167,   5,  Style::Regular,       true,  "Расчёт толщины изоляции с целью предотвращения замерзания воды в трубопроводе"},
    {"Memo7",      7,   52,   25,   5,  Style::Regular,       true,  "Объект"},
    {"Memo10",   109,   53,   25,   4,  Style::Regular,       true,  "Труба"},
    {"Memo8",      7,   60,   25,   4,  Style::Regular,       true,  "Расположение"},
    {"Memo11",   109,   60,   39,   4,  Style::Regular,       true,  "[dis]"},
    {"Memo9",      7,   67,   25,   4,  Style::Regular,       true,  "Материал"},
    {"Memo12",   109,   67,   71,   4,  Style::Regular,       true,  "[mat]"},
    {"Memo13",     7,   74,   25,   4,  Style::Regular,       true,  "Покрытие"},
    {"Memo23",   109,   74,   39,   4,  Style::Regular,       true,  "[sur]"},
    {"Memo14",     7,  101,   45,   5,  Style::BoldUnderline, true,  "Исходные данные"},
    {"Memo1",    109,  110,   25,   5,  Style::Regular,       true,  "[dt]"},
    {"Memo15",     7,  111,   54,   4,  Style::Regular,       true,  "Диаметр трубопровода, мм"},
    {"Memo16",     7,  121,   66,   4,  Style::Regular,       true,  "Толщина стенки трубопровода, мм"},
    {"Memo18",   109,  121,   25,   4,  Style::Regular,       true,  "[ts]"},
    {"Memo17",     7,  133,   66,   4,  Style::Regular,       true,  "Начальная температура воды °С"},
    {"Memo19",   109,  133,   25,   4,  Style::Regular,       true,  "[tb]"},
    {"Memo24",     7,  147,   66,   4,  Style::Regular,       true,  "Температура наружного воздуха °С"},
    {"Memo25",   109,  147,   25,   4,  Style::Regular,       true,  "[ta]"},
    {"Memo26",     7,  161,   87,   4,  Style::Regular,       true,  "Заданное время прекращения движения воды, час"},
    {"Memo27",   109,  161,   25,   4,  Style::Regular,       true,  "[tp]"},
    {"Memo28",     7,  173,   87,   4,  Style::Regular,       true,  "Способ установки трубопровода"},
    {"Memo29",   109,  173,   95,   4,  Style::Regular,       true,  "[ls]"},
    {"Memo21",     7,  236,   77,   4,  Style::Regular,       true,  "Принятая толщина тепловой изоляции, мм"},
    {"Memo22",   109,  236,   25,   4,  Style::Regular,       true,  "[tt]"},
};

// The two-pipe channel kind's boxes (KindReports row 3). Its value boxes start at 84 mm, the
// lowest left that IsValue still counts as a value.
constexpr BoxRow frxReport5Boxes[] = {
    // box      left  top   width height style                 shown  text
    {"Memo3",    138,   10,   44,   7,  Style::Brand,         true,  "ЗОРБАЛИТ"},
    {"Memo6",     35,   41,  167,   5,  Style::Regular,       true,  "Расчёт толщины изоляции для трубопроводов двухтрубной канальной прокладки"},
    {"Memo7",      7,   52,   29,   5,  Style::Regular,       true,  "Объект"},
    {"Memo10",    84,   53,   50,   4,  Style::Regular,       true,  "Труба подающая и обратная"},
    {"Memo8",      7,   59,   25,   4,  Style::Regular,       true,  "Расположение"},
    {"Memo11",    84,   59,   50,   4,  Style::Regular,       true,  "[dis]"},
    {"Memo9",      7,   66,   25,   4,  Style::Regular,       true,  "Материал"},
    {"Memo12",    84,   66,  120,   4,  Style::Regular,       true,  "[mat]"},
    {"Memo25",    84,   72,   50,   4,  Style::Regular,       true,  "[sur]"},
    {"Memo13",     7,   73,   25,   4,  Style::Regular,       true,  "Покрытие"},
    {"Memo14",     7,  107,   45,   5,  Style::BoldUnderline, true,  "Исходные данные"},
    {"Memo23",     7,  123,   63,   4,  Style::Regular,       true,  "Температура грунта °С"},
    {"Memo26",   109,  123,   25,   4,  Style::Regular,       true,  "[tg]"},
    {"Memo1",    109,  133,   25,   5,  Style::Regular,       true,  "[tpg]"},
    {"Memo24",     7,  134,   87,   4,  Style::Regular,       true,  "Теплопроводность грунта, Вт/(м·°С)"},
    {"Memo30",     7,  145,   87,   4,  Style::Regular,       true,  "Температура подающего трубопровода °С"},
    {"Memo31",   109,  145,   25,   4,  Style::Regular,       true,  "[tb]"},
    {"Memo32",     7,  154,   87,   4,  Style::Regular,       true,  "Температура обратного трубопровода °С"},
    {"Memo33",   109,  154,   25,   4,  Style::Regular,       true,  "[tp]"},
    {"Memo15",     7,  164,   66,   4,  Style::Regular,       true,  "Глубина заложения канала, м"},
    {"Memo27",   109,  164,   25,   4,  Style::Regular,       true,  "[dk]"},
    {"Memo16",     7,  174,   66,   4,  Style::Regular,       true,  "Высота канала, м"},
    {"Memo18",   109,  174,   25,   4,  Style::Regular,       true,  "[hk]"},
    {"Memo17",     7,  186,   87,   4,  Style::Regular,       true,  "Ширина канала, м"},
    {"Memo19",   109,  186,   25,   4,  Style::Regular,       true,  "[wk]"},
    {"Memo28",     7,  202,   87,   4,  Style::Regular,       true,  "Диаметр трубы, мм"},
    {"dt",       109,  202,   21,   5,  Style::Regular,       true,  "[dt]"},
    {"Memo34",     7,  212,   87,   4,  Style::Regular,       true,  "Число часов работы в год"},
    {"Memo35",   109,  212,   60,   4,  Style::Regular,       true,  "[ch]"},
    {"Memo21",     7,  236,   78,   4,  Style::Regular,       true,  "Принятая толщина тепловой изоляции, мм"},
    {"Memo22",   109,  236,   25,   4,  Style::Regular,       true,  "[tt]"},
};

// clang-format on

constexpr const char* frxReport1Variables[] = {" NC1", "cyl", "dis", "mat", "sur",
                                               "dt",   "tb",  "ta",  "ts",  "tt"};
// As in every list here, the first name starts with a space, and MakeTemplate marks a name with a
// leading space as a category rather than a plain variable.
constexpr const char* frxReport2Variables[] = {" NC1", "cyl", "dis", "mat", "sur",
                                               "tb",   "ta",  "mo",  "tt",  "dt"};
constexpr const char* frxReport3Variables[] = {" NC1", "cyl", "dis", "mat", "sur", "sp", "rp",
                                               "tb",   "ta",  "nt",  "tt",  "dt",  "ch", "nu"};
constexpr const char* frxReport4Variables[] = {" NC1", "cyl", "dis", "mat", "sur", "dt",
                                               "ts",   "tb",  "ta",  "tp",  "tt",  "ls"};
constexpr const char* frxReport5Variables[] = {" NC1", "cyl", "dis", "mat", "sur",
                                               "tg",   "tpg", "tb",  "tp",  "dk",
                                               "hk",   "wk",  "tt",  "dt",  "ch"};

// Copies a table row into a TextBox. Geometry is converted from millimetres to the engine's units,
// and the font follows the rules on Style.
TextBox MakeBox(const BoxRow& row) {
    TextBox box;
    box.name = row.name;
    box.geometry = {MmToUnits(row.left), MmToUnits(row.top), MmToUnits(row.width),
                    MmToUnits(row.height)};
    box.visible = row.shown;
    box.text = row.text;
    // Every style other than Regular is bold, so Bold gives bold without underline.
    box.font.bold = row.style != Style::Regular;
    box.font.underline = row.style == Style::BoldUnderline || row.style == Style::Brand;
    if (row.style == Style::Brand) {
        box.font.pixelSize = 19;
        box.font.color = {255, 0, 0};
        box.background = Rgb{255, 255, 255};
    }
    return box;
}

// A value runs on to the printable edge of the sheet: a long name then breaks into as few
// lines as the page allows.
void ToPrintableEdge(const Template& report, TextBox& value) {
    // The printable right edge: paper width less the margin, in the same units as the box
    // geometry.
    const double edge = MmToUnits(report.page.paperWidthMm - report.page.marginMm);
    // Only the width changes, so the box keeps its left position and its right side reaches the
    // edge whatever width the table gave it.
    value.geometry.width = edge - value.geometry.left;
}

// Boxes that start this far right, below the heading, are the values of the rows.
constexpr double ValuesLeft = 84, RowsTop = 50;
// For example, Memo11 at (109, 59) is a value and is stretched. The label Memo7 at (7, 52) is not,
// and neither is Memo3 at (138, 10), which sits above RowsTop and keeps its own width.
bool IsValue(const BoxRow& row) {
    return row.left >= ValuesLeft && row.top >= RowsTop;
}

// The check's block: its heading below the no-result line, then rows of 5 mm, the last
// ending 10 mm above the sheet's foot.
void AddCheckBoxes(Template& report) {
    // Row r starts at 253 + 5·r mm, so row 0 is at 253 and row 2 at 263.
    constexpr double HeadingTop = 246, FirstRowTop = 253, RowPitch = 5;
    // The name and text are set after MakeBox because they are built at run time and cannot sit in
    // a BoxRow of const char*.
    TextBox heading = MakeBox({"", 7, HeadingTop, 100, 5, Style::BoldUnderline, false, ""});
    heading.name = CheckHeadingBox();
    heading.text = workflow::CheckHeading;
    report.page.boxes.push_back(heading);
    for (int row = 0; row < CheckRows; ++row) {
        const double top = FirstRowTop + RowPitch * row;
        TextBox label = MakeBox({"", 7, top, 100, 4, Style::Regular, false, ""});
        label.name = CheckLabelBox(row);
        report.page.boxes.push_back(label);
        // The zero width is a placeholder; ToPrintableEdge sets the real width from the left of
        // 109 mm.
        TextBox value = MakeBox({"", 109, top, 0, 4, Style::Regular, false, ""});
        ToPrintableEdge(report, value);
        value.name = CheckValueBox(row);
        report.page.boxes.push_back(value);
    }
}

// Must match the "[tag]" in the value box below and the variable that FillReport sets, or the tag
// prints empty.
constexpr const char* TagVariable = "tag";

// The line's tag, when the inputs are a schedule row's: a row below the covering, its value
// under the other values of the object.
void AddTagBoxes(Template& report) {
    // 80 mm puts the row under the covering row (71–74 mm) and above the "Исходные данные" heading
    // (101 mm or lower).
    constexpr double Top = 80;
    TextBox label = MakeBox({TagLabelBox, 7, Top, 25, 4, Style::Regular, false, ""});
    label.text = workflow::TagHeading;
    // The user's text goes in through a variable, so that brackets in it stay as typed.
    report.variables.push_back({TagVariable, {}, false});
    TextBox value = MakeBox({TagValueBox, 109, Top, 0, 4, Style::Regular, false, "[tag]"});
    // The value lines up with the location value: 109 mm on most pages, 84 mm on the two-pipe
    // channel page. If Memo11 is absent it stays at 109.
    if (const TextBox* location = report.FindObject("Memo11"))
        value.geometry.left = location->geometry.left;
    // Stretched after the left is moved, so the width is taken from the final left.
    ToPrintableEdge(report, value);
    report.page.boxes.push_back(label);
    report.page.boxes.push_back(value);
}

// Under the accepted thickness, what it means: the method's thickness and the verdict.
void AddVerdictBox(Template& report) {
    // Starts hidden and empty; FillReport shows it and gives it the verdict text only when a
    // current check exists.
    TextBox verdict = MakeBox({ResultVerdictBox, 109, 241, 0, 4, Style::Regular, false, ""});
    // Lines up with the thickness value, which is at 104 mm on the surface-temperature page and
    // 109 on the others.
    if (const TextBox* thickness = report.FindObject("Memo22"))
        verdict.geometry.left = thickness->geometry.left;
    ToPrintableEdge(report, verdict);
    report.page.boxes.push_back(verdict);
}

// The engine prints a text in apostrophes as the text between them.
std::string Quoted(std::string_view text) {
    // Apostrophes inside the text are not doubled here, unlike QuotedText; the callers pass texts
    // from the program's own lists and fixed strings.
    std::string quoted = "'";
    quoted += text;
    quoted += '\'';
    return quoted;
}

// Any text in apostrophes, its own apostrophes doubled.
std::string QuotedText(std::string_view text) {
    // For example, it's becomes 'it''s', which the engine prints back as it's. Used for the tag,
    // which the user types.
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c;
        if (c == '\'') quoted += c;
    }
    quoted += '\'';
    return quoted;
}

// The overloads of SetValue pick text or number, so "tb" can be filled with a text on one page and
// a number on another.
void SetText(Template& report, std::string_view name, const std::string& text) {
    report.SetValue(report.IndexOf(name), text);
}

void SetNumber(Template& report, std::string_view name, double number) {
    report.SetValue(report.IndexOf(name), number);
}

// A field with the pattern "0.###" shows at most three decimals; the report prints what
// the window shows, not the digits behind it.
double AsShown(double value) {
    // For example, 12.34567 becomes 12346 / 1000 = 12.346. If value·1000 is infinite or NaN, the
    // value is returned unchanged.
    const double scaled = std::round(value * 1000);
    return std::isfinite(scaled) ? scaled / 1000 : value;
}

// A phrase printed as a value starts with a capital letter, as the rows around it do: the
// Latin and Cyrillic letters that the lists' texts begin with.
std::string Capitalised(std::string text) {
    // An ASCII lower-case letter is moved to upper case by its fixed distance from 'a'.
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') {
        text[0] = char(text[0] - 'a' + 'A');
    } else if (text.size() >= 2) {
        const unsigned lead = static_cast<unsigned char>(text[0]);
        const unsigned next = static_cast<unsigned char>(text[1]);
        // Decodes the code point: for "б" (0xD0 0xB1), ((0xD0 & 0x1F) << 6) | (0xB1 & 0x3F) =
        // 0x400 | 0x31 = 0x431.
        const unsigned code = ((lead & 0x1F) << 6) | (next & 0x3F);
        unsigned upper = code;
        if (code >= 0x430 && code <= 0x44F) upper = code - 0x20; // а..я
        if (code == 0x451) upper = 0x401;                        // ё
        // Re-encodes the lead byte. 0x431 becomes 0x411 and gives 0xD0 0x91 ("Б"). For ё, 0x451
        // becomes 0x401 and the lead byte changes from 0xD1 to 0xD0. A code point outside the
        // ranges re-encodes to its own bytes.
        text[0] = char(0xC0 | (upper >> 6));
        // The check is on the original lead byte. A byte that does not start a two-byte sequence
        // gets its lead restored below, so ASCII digits, three-byte characters and so on stay as
        // they were.
        if ((lead & 0xE0) == 0xC0)
            text[1] = char(0x80 | (upper & 0x3F));
        else
            text[0] = char(lead); // not a two-byte letter: as it stands
    }
    return text;
}

std::string RowText(const Inputs& in, Control choice) {
    // The printed text of the row chosen in the given list or radio group.
    return std::string(workflow::ChoiceRowText(choice, in.Choice(choice)));
}

void SetDiameter(Template& report, const Inputs& in) {
    const auto diameters = workflow::DiameterListMm();
    // The chosen position in RzComboBox3's list.
    const int position = in.Choice(Control::RzComboBox3);
    const int index = report.IndexOf("dt");
    // A position outside the list, including a negative one for no choice, clears "dt" instead of
    // printing a stale or invalid diameter.
    if (position >= 0 && position < int(diameters.size()))
        report.SetValue(index, double(diameters[std::size_t(position)]));
    else
        report.ClearValue(index);
}

// The chosen row's name as the list shows it; nothing when no row is chosen.
void SetMaterial(Template& report, const Inputs& in) {
    SetText(report, "mat", Quoted(workflow::MaterialText(in.materialValue)));
}

void SetShown(Template& report, std::string_view box, bool shown) {
    if (auto* b = report.FindObject(box)) b->visible = shown;
}

// The thickness, only beside the inputs it was computed from.
void SetThickness(Template& report, const Inputs& in, const ShownResult& result) {
    // True only when the shown thickness was computed from the inputs now being printed.
    const bool current = result.ThicknessIsCurrent(in);
    SetText(report, "tt", Quoted(current ? result.Text() : workflow::NoResultText));
    // The "NoResult" line appears exactly when "tt" shows the no-result text instead of a
    // thickness.
    SetShown(report, "NoResult", !current);
}

void SetBoxText(Template& report, const std::string& box, bool shown, const std::string& text) {
    // A box that does not exist on the template is skipped silently.
    if (auto* b = report.FindObject(box)) {
        b->visible = shown;
        b->text = text;
    }
}

// What the accepted thickness gives, only beside the thickness it belongs to: the method's
// thickness before rounding (the accepted one is the result above), the figures of the
// requirement, the verdict.
void SetCheck(Template& report, const workflow::AcceptedCheck* check, std::string_view separator) {
    // Label and value pairs in print order: the required thickness, the checked figure, the
    // required figure, each extra figure, then the verdict. A check with n extra figures gives 4 +
    // n rows.
    std::vector<std::pair<std::string, std::string>> rows;
    if (check) {
        rows.emplace_back(workflow::RequiredLabel, workflow::RequiredThickness(*check, separator));
        auto add = [&](const workflow::CheckFigure& figure) {
            rows.emplace_back(workflow::FigureLabel(figure),
                              workflow::FigureValue(figure, separator));
        };
        add(check->checked);
        rows.emplace_back(workflow::FigureLabel(check->required),
                          workflow::RequiredValue(*check, separator));
        for (const workflow::CheckFigure& figure : check->more)
            add(figure);
        rows.emplace_back(workflow::VerdictLabel, workflow::CheckVerdict(*check));
    }
    // The heading shows only when there is a check. A null check leaves rows empty, so every row
    // below is hidden as well.
    if (auto* heading = report.FindObject(CheckHeadingBox())) heading->visible = check != nullptr;
    for (int row = 0; row < CheckRows; ++row) {
        // Rows beyond CheckRows are not printed. Boxes past the last pair are hidden and get empty
        // text, so nothing from an earlier fill stays on the page.
        const bool shown = row < int(rows.size());
        const auto [label, value] =
            shown ? rows[std::size_t(row)] : std::pair<std::string, std::string>();
        SetBoxText(report, CheckLabelBox(row), shown, label);
        SetBoxText(report, CheckValueBox(row), shown, value);
    }
}

// The values that kinds 0, 1 and 2 share, and their diameter row: shown for a pipe only.
void SetShared(Template& report, const Inputs& in, std::string_view diameterLabel,
               std::string_view diameterValue) {
    // RzRadioGroup1 at position 1 means a plane; any other position prints as a pipe.
    const bool plane = in.Choice(Control::RzRadioGroup1) == 1;
    SetText(report, "cyl", plane ? "'Плоскость'" : "'Труба'");
    SetDiameter(report, in);
    // Position 0 of RzRadioGroup2 prints as open air; every other position prints as a room.
    SetText(report, "dis",
            in.Choice(Control::RzRadioGroup2) == 0 ? "'Открытый воздух'" : "'Помещение'");
    SetMaterial(report, in);
    SetText(report, "sur", in.Choice(Control::RzRadioGroup3) == 0 ? "'Металл'" : "'Не металл'");
    // A plane has no diameter, so both the label and its value are hidden. The caller passes the
    // page's own box names, which differ between templates.
    for (std::string_view box : {diameterLabel, diameterValue})
        SetShown(report, box, !plane);
}

// What each template prints besides the thickness.
void FillNormFlux(Template& r, const Inputs& in, const ShownResult& result) {
    SetShared(r, in, "Memo26", "Memo27");
    // The region label follows the object: a plane gets the location label instead of the
    // pipeline-laying one.
    const bool plane = in.Choice(Control::RzRadioGroup1) == 1;
    SetBoxText(r, "Memo24", true, plane ? PlaneRegionLabel : PipeRegionLabel);
    SetText(r, "rp", Quoted(RowText(in, Control::RzComboBox5)));
    SetText(r, "ch", Quoted(RowText(in, Control::RzRadioGroup4)));
    SetNumber(r, "tb", in.Field(Control::RzNumericEdit2));
    SetNumber(r, "ta", in.Field(Control::RzNumericEdit1));
    // The norm is per metre of pipe, or per square metre of a plane.
    SetText(r, "nu", in.Choice(Control::RzRadioGroup1) == 1 ? "'Вт/м²'" : "'Вт/м'");
    // Like the thickness, the norm is printed only when it matches the current inputs; otherwise
    // the no-result text takes its place.
    if (result.NormIsCurrent(in))
        SetNumber(r, "nt", AsShown(in.Field(Control::RzNumericEdit3)));
    else
        SetText(r, "nt", Quoted(workflow::NoResultText));
}

void FillSurfaceTemp(Template& r, const Inputs& in, const ShownResult&) {
    // Both this page and the condensation page name their diameter rows Memo24 and Memo25.
    SetShared(r, in, "Memo24", "Memo25");
    SetNumber(r, "tb", in.Field(Control::RzNumericEdit7));
    SetNumber(r, "ta", in.Field(Control::RzNumericEdit6));
    SetNumber(r, "ts", in.Field(Control::RzNumericEdit8));
}

void FillCondensation(Template& r, const Inputs& in, const ShownResult&) {
    SetShared(r, in, "Memo24", "Memo25");
    SetNumber(r, "tb", in.Field(Control::RzNumericEdit12));
    SetNumber(r, "ta", in.Field(Control::RzNumericEdit11));
    SetNumber(r, "mo", in.Field(Control::RzNumericEdit13));
}

// The object is a fixed text of this template.
void FillTwoPipeChannel(Template& r, const Inputs& in, const ShownResult&) {
    // "cyl", "dis" and "sur" are not set here. FillReport fills "dis" and "sur" from the kind's
    // fixed location and covering when these are non-empty.
    SetMaterial(r, in);
    SetNumber(r, "tg", in.Field(Control::RzNumericEdit16));
    // Only the soil conductivity and the channel's depth, height and width are cut to the three
    // decimals the window shows; the temperatures pass through unchanged.
    SetNumber(r, "tpg", AsShown(in.Field(Control::RzNumericEdit17)));
    SetText(r, "tb", RowText(in, Control::RzComboBox4)); // digits only: prints as that number
    SetNumber(r, "tp", in.Field(Control::RzNumericEdit24));
    SetNumber(r, "dk", AsShown(in.Field(Control::RzNumericEdit18)));
    SetNumber(r, "hk", AsShown(in.Field(Control::RzNumericEdit21)));
    SetNumber(r, "wk", AsShown(in.Field(Control::RzNumericEdit22)));
    SetText(r, "ch", Quoted(RowText(in, Control::RzRadioGroup4)));
    // The diameter row on this page has no visibility switch, so it is always printed.
    SetDiameter(r, in);
}

// The object is a fixed text of this template.
void FillFreezing(Template& r, const Inputs& in, const ShownResult&) {
    SetMaterial(r, in);
    SetDiameter(r, in);
    SetNumber(r, "ts", in.Field(Control::RzNumericEdit26));
    SetNumber(r, "tp", in.Field(Control::RzNumericEdit28));
    SetNumber(r, "tb", in.Field(Control::RzNumericEdit27));
    SetNumber(r, "ta", in.Field(Control::RzNumericEdit25));
    // The laying method chosen in RzComboBox2 starts with a capital letter when printed, like the
    // rows around it.
    SetText(r, "ls", Quoted(Capitalised(workflow::LayingText(in.Choice(Control::RzComboBox2)))));
}

// A kind's report: its variables (the first is a category heading), its own boxes below the
// shared ones, and what fills them besides the thickness. Its name is the kind row's.
struct KindReport {
    // Names in the template's variable order. A name with a leading space becomes a category.
    std::span<const char* const> variables;
    // The kind's boxes, added after sharedBoxes; those whose position passes IsValue are stretched
    // to the printable edge.
    std::span<const BoxRow> boxes;
    // Called last by FillReport, so a variable it sets overrides one set earlier in FillReport,
    // such as the fixed location or covering.
    void (*fill)(Template&, const Inputs&, const ShownResult&);
};

// One row per kind, in the kinds' order; a kind without its row fails to compile.
constexpr std::array<KindReport, workflow::CalcMethodCount> KindReports = {{
    {frxReport3Variables, frxReport3Boxes, FillNormFlux},
    {frxReport1Variables, frxReport1Boxes, FillSurfaceTemp},
    {frxReport2Variables, frxReport2Boxes, FillCondensation},
    {frxReport5Variables, frxReport5Boxes, FillTwoPipeChannel},
    {frxReport4Variables, frxReport4Boxes, FillFreezing},
}};
// A std::array with fewer initialisers than CalcMethodCount leaves its missing rows
// value-initialised, with a null fill and empty boxes. This check fails the build on such a row.
static_assert(std::ranges::all_of(KindReports,
                                  [](const KindReport& row) {
                                      return row.fill != nullptr && !row.boxes.empty();
                                  }),
              "every kind of calculation needs its report row");

// The kind is not range-checked here; ReportTemplates calls this only with 0 to CalcMethodCount −
// 1.
Template MakeTemplate(int kind) {
    const KindReport& data = KindReports[std::size_t(kind)];
    Template report;
    report.name = workflow::Kind(kind)->reportTemplate;
    // The third field is the category flag: true only for a name that starts with a space.
    for (const char* name : data.variables)
        report.variables.push_back({name, {}, name[0] == ' '});
    for (const BoxRow& row : sharedBoxes)
        report.page.boxes.push_back(MakeBox(row));
    for (const BoxRow& row : data.boxes) {
        report.page.boxes.push_back(MakeBox(row));
        // back() is the box just pushed, so the stretch applies to the value box of this row.
        if (IsValue(row)) ToPrintableEdge(report, report.page.boxes.back());
    }
    // These run after every table box is added, because they look up Memo11 and Memo22 to align
    // with them.
    AddTagBoxes(report);
    AddVerdictBox(report);
    // The check boxes come last and all start hidden; SetCheck shows only as many rows as the
    // check needs.
    AddCheckBoxes(report);
    return report;
}

} // namespace

std::string CheckHeadingBox() {
    return "CheckHeading";
}

// Row is zero-based and the name is one-based: row 0 gives "CheckLabel1".
std::string CheckLabelBox(int row) {
    return "CheckLabel" + std::to_string(row + 1);
}

std::string CheckValueBox(int row) {
    return "CheckValue" + std::to_string(row + 1);
}

// Builds every kind's template up front. ForKind hands out pointers into byKind, which stay valid
// while this object lives.
ReportTemplates::ReportTemplates() {
    for (int kind = 0; kind < workflow::CalcMethodCount; ++kind)
        byKind[std::size_t(kind)] = MakeTemplate(kind);
}

Template* ReportTemplates::ForKind(int calcMethod) {
    // Any kind outside 0 to CalcMethodCount − 1 gives nullptr, and FillReport then gives nullptr
    // too.
    if (calcMethod < 0 || calcMethod >= workflow::CalcMethodCount) return nullptr;
    return &byKind[std::size_t(calcMethod)];
}

std::string ReportTitle(int calcMethod, std::string_view isoDate) {
    const workflow::CalcKind* row = workflow::Kind(calcMethod);
    std::string title = "Толщина изоляции — ";
    // An unknown kind leaves the short name out, but both dashes stay in the title.
    if (row) title += row->shortName;
    title += " — ";
    title += isoDate;
    return title;
}

Template* FillReport(ReportTemplates& templates, int calcMethod, const Inputs& in,
                     const ShownResult& result, const FillDate& date) {
    Template* report = templates.ForKind(calcMethod);
    if (report == nullptr) return nullptr;
    report->title = ReportTitle(calcMethod, date.iso);
    report->author = ReportAuthor;
    SetThickness(*report, in, result);
    // A kind whose page does not ask where the object lies and what covers it says so itself.
    const workflow::CalcKind& kind = *workflow::Kind(calcMethod);
    if (!kind.fixedLocation.empty()) SetText(*report, "dis", Quoted(kind.fixedLocation));
    if (!kind.fixedCovering.empty()) SetText(*report, "sur", Quoted(kind.fixedCovering));
    // Non-null only when the check belongs to the current inputs; both the check rows and the
    // verdict box depend on it.
    const workflow::AcceptedCheck* check = result.CurrentCheck(in);
    SetCheck(*report, check, date.decimalPoint);
    SetBoxText(*report, ResultVerdictBox, check != nullptr,
               check ? workflow::ResultVerdict(*check, date.decimalPoint) : std::string());
    const std::string_view tag = result.Tag(in);
    // An empty tag hides both tag boxes, and the variable gets ''.
    SetShown(*report, TagLabelBox, !tag.empty());
    SetShown(*report, TagValueBox, !tag.empty());
    SetText(*report, TagVariable, QuotedText(tag));
    // Runs last, so the kind's own values are written after the shared ones above.
    KindReports[std::size_t(calcMethod)].fill(*report, in, result);
    return report;
}

std::vector<FilledBox> FilledBoxes(int calcMethod, const Inputs& in, const ShownResult& result,
                                   const Formats& formats, std::string_view isoDate) {
    // A fresh set of templates for each call: all kinds are built, then the one asked for is
    // filled.
    ReportTemplates templates;
    const Template* report =
        FillReport(templates, calcMethod, in, result, {std::string(isoDate), formats.decimalPoint});
    // An invalid kind gives an empty list instead of a null report.
    return report ? PrintedBoxes(*report, formats) : std::vector<FilledBox>{};
}

} // namespace reporttemplate
