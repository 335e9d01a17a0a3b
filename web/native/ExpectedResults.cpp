// Writes, as JSON, what the page must show for a table of cases per kind: the session that
// the window holds runs each case as the window does (the kind chosen, each value typed and
// the field left, then «Рассчитать»), and the page's test types the same values.
#include "AcceptedCheck.h"
#include "DisplayPattern.h"
#include "NumberField.h"
#include "Session.h"

#include "KindReports.h"

#include <cstdio>
#include <ctime>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace {

using workflow::Control;

// The separators the page's test types and reads: a decimal comma and a group separator between
// thousands. Every field text below is read, and every result written, with these two.
constexpr std::string_view Decimal = ",";
constexpr std::string_view Group = "\u00a0";

// One thing the user does: types text into a field, or picks a row of a choice (or of the
// material list).
struct Step {
    Control control;
    std::string text; // typed into a field
    // -1 marks a typed step. Run tells the two kinds apart only by this sign, so a Pick with row 0
    // or above never reaches the field path.
    int row = -1;     // a row picked
};

struct Case {
    std::string name;
    // The index given to Session::ChooseKind before any step runs.
    int kind;
    std::vector<Step> steps;
};

// Type leaves row at -1, so Run treats the step as typing; Pick leaves the text empty.
Step Type(Control c, std::string text) {
    return {c, std::move(text)};
}
Step Pick(Control c, int row) {
    return {c, "", row};
}

// clang-format off
const std::vector<Case> Cases = {
    {"норма: труба 108, воздух 5, теплоноситель 150", 0,
        {Type(Control::RzNumericEdit1, "5"), Type(Control::RzNumericEdit2, "150")}},
    {"норма: плоскость в помещении, Урал", 0,
        {Pick(Control::RzRadioGroup1, 1), Pick(Control::RzRadioGroup2, 1), Pick(Control::RzComboBox5, 3),
         Type(Control::RzNumericEdit1, "20"), Type(Control::RzNumericEdit2, "90")}},
    {"норма: холодный теплоноситель", 0,
        {Type(Control::RzNumericEdit1, "20"), Type(Control::RzNumericEdit2, "-300")}},
    {"поверхность: пример, 30 мм", 1,
        {Type(Control::RzNumericEdit6, "20"), Type(Control::RzNumericEdit7, "150"), Type(Control::RzNumericEdit8, "45")}},
    {"поверхность: труба 273, мат ламельный", 1,
        {Pick(Control::RzComboBox3, 11), Pick(Control::RzComboBox1, 6), Type(Control::RzNumericEdit6, "25"),
         Type(Control::RzNumericEdit7, "300"), Type(Control::RzNumericEdit8, "50")}},
    {"поверхность: равна воздуху", 1,
        {Type(Control::RzNumericEdit6, "45"), Type(Control::RzNumericEdit7, "150"), Type(Control::RzNumericEdit8, "45")}},
    {"конденсация: воздух 20, влажность 70", 2,
        {Type(Control::RzNumericEdit11, "20"), Type(Control::RzNumericEdit12, "5"), Type(Control::RzNumericEdit13, "70")}},
    {"конденсация: воздух 60 вне диапазона", 2,
        {Type(Control::RzNumericEdit11, "60"), Type(Control::RzNumericEdit12, "2"), Type(Control::RzNumericEdit13, "80")}},
    {"канал: значения по умолчанию, 110 °C", 3,
        {Pick(Control::RzComboBox4, 2)}},
    {"канал: глубина 0,2, ширина 0,3", 3,
        {Type(Control::RzNumericEdit18, "0,2"), Type(Control::RzNumericEdit22, "0,3")}},
    {"замерзание: по умолчанию", 4, {}},
    {"замерзание: воздух +5", 4,
        {Type(Control::RzNumericEdit25, "5")}},
    {"замерзание: подвесные опоры, 48 ч", 4,
        {Pick(Control::RzComboBox2, 2), Type(Control::RzNumericEdit28, "48")}},
};
// clang-format on

std::string Json(std::string_view text) {
    // Quotes and backslashes get a backslash before them, and a newline becomes \n. Every other
    // byte, including the UTF-8 of the Cyrillic names, is copied unchanged: a"b gives "a\"b".
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            // The continue keeps the raw newline from also being appended after its escape.
            out += "\\n";
            continue;
        }
        out += c;
    }
    out += '"';
    return out;
}

std::string Name(Control c) {
    return Json(workflow::ObjectName(c));
}

// A comma between the items of a JSON list or object.
void Next(std::ostringstream& out, bool& first) {
    // The first call writes nothing and clears the flag; each later call writes a comma first, so
    // three items come out as a,b,c.
    if (!first) out << ",";
    first = false;
}

void Message(std::ostringstream& out, bool& first, const workflow::ShowMessage& m) {
    Next(out, first);
    out << "{\"text\":" << Json(m.text) << ",\"caption\":" << Json(m.caption) << "}";
}

// The case as the window runs it, through the session both front ends hold.
std::string Run(const Case& c) {
    // A fresh session for each case, so no case depends on the ones before it; the kind is chosen
    // before any step, as the window does.
    workflow::Session session;
    session.ChooseKind(c.kind);
    std::ostringstream messages, steps;
    bool firstMessage = true, firstStep = true;
    for (const Step& s : c.steps) {
        Next(steps, firstStep);
        // A typed step: LeaveField reads the text through the field's rule, given the field's
        // current value, as leaving the field in the window reads it.
        if (s.row < 0) {
            const workflow::NumberFieldSpec& field = workflow::NumberField(s.control);
            const auto left =
                workflow::LeaveField(workflow::RuleOf(field), s.text,
                                     session.Current().Field(s.control), Decimal, Group);
            // A range message is recorded only when LeaveField reports outsideLimits and
            // RangeMessage has one. These messages come before those of the calculation.
            if (left.outsideLimits)
                if (const auto message = workflow::RangeMessage(field, left.typed))
                    Message(messages, firstMessage, *message);
            // The session gets left.value, not left.typed: the value kept after leaving, which may
            // differ from the one typed.
            session.SetField(s.control, left.value);
            steps << "{\"type\":" << Name(s.control) << ",\"text\":" << Json(s.text) << "}";
            continue;
        }
        std::string text;
        if (s.control == workflow::MaterialListControl) {
            // Picked by its text: the list's rows depend on the object and the diameter.
            const workflow::MaterialSpec& m = workflow::MaterialCatalogue()[std::size_t(s.row)];
            text = m.text;
            const auto rows = session.Materials().Rows();
            for (std::size_t i = 0; i < rows.size(); ++i)
                if (rows[i]->value == m.value) session.ChooseMaterial(int(i));
        } else {
            session.SetChoice(s.control, s.row);
            // RzComboBox2's shown text comes from LayingText; every other choice's comes from
            // ChoiceRowText.
            text = s.control == Control::RzComboBox2
                       ? workflow::LayingText(s.row)
                       : std::string(workflow::ChoiceRowText(s.control, s.row));
        }
        steps << "{\"pick\":" << Name(s.control) << ",\"text\":" << Json(text) << "}";
    }
    // Calculate runs once, after every step. Its messages follow the range messages; each SetField
    // becomes a field text written by that field's pattern. The last MoveFocus names the focus,
    // which stays "RzBmpButton1" if there is none.
    const auto effects = session.Calculate(Decimal);
    const workflow::Inputs& in = session.Current();
    const workflow::ShownResult& shown = session.Shown();
    std::ostringstream fields;
    bool firstField = true;
    std::string focus = "\"RzBmpButton1\"";
    for (const workflow::Effect& e : effects) {
        if (const auto* m = std::get_if<workflow::ShowMessage>(&e))
            Message(messages, firstMessage, *m);
        if (const auto* f = std::get_if<workflow::SetField>(&e)) {
            Next(fields, firstField);
            fields << Name(f->field) << ":"
                   << Json(workflow::FieldText(workflow::NumberField(f->field), f->value, Decimal,
                                               Group));
        }
        if (const auto* f = std::get_if<workflow::MoveFocus>(&e)) focus = Name(f->field);
    }
    // With no current check, the JSON gets null in place of a check line.
    const workflow::AcceptedCheck* check = shown.CurrentCheck(in);
    std::ostringstream report;
    // Today, as the page prints it.
    const std::time_t now = std::time(nullptr);
    // Both dates take ten characters plus the terminator, well inside 16. The output depends on
    // the day it runs: iso goes to FilledBoxes, and day, as dd.mm.yyyy, is the report's date
    // format.
    char iso[16], day[16];
    std::strftime(iso, sizeof iso, "%Y-%m-%d", std::localtime(&now));
    std::strftime(day, sizeof day, "%d.%m.%Y", std::localtime(&now));
    reporttemplate::Formats formats;
    formats.date = day;
    formats.decimalPoint = std::string(Decimal);
    bool firstBox = true;
    for (const auto& box : reporttemplate::FilledBoxes(c.kind, in, shown, formats, iso)) {
        Next(report, firstBox);
        report << Json(box.text);
    }
    std::ostringstream out;
    // One JSON object per case: name, kind, steps, result, messages, fields, focus, check and
    // report, in that order.
    out << "{\"name\":" << Json(c.name) << ",\"kind\":" << c.kind << ",\"steps\":[" << steps.str()
        << "],\"result\":" << Json(shown.Text()) << ",\"messages\":[" << messages.str()
        << "],\"fields\":{" << fields.str() << "},\"focus\":" << focus << ",\"check\":"
        << (check ? Json(workflow::CheckLine(*check, Decimal)) : std::string("null"))
        << ",\"report\":[" << report.str() << "]}";
    return out.str();
}

} // namespace

int main() {
    std::fputs("[\n", stdout);
    // A JSON array with one case per line; a comma follows every case but the last.
    for (std::size_t i = 0; i < Cases.size(); ++i) {
        std::fputs(Run(Cases[i]).c_str(), stdout);
        std::fputs(i + 1 < Cases.size() ? ",\n" : "\n", stdout);
    }
    std::fputs("]\n", stdout);
}
