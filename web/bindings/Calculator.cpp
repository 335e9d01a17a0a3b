// The calculator's bindings: the tables of kinds, fields and lists as the page builds its
// controls from them, the number-field rules, and the session that calculates.
#include "Calculator.h"

#include "AcceptedCheck.h"
#include "CalcKinds.h"
#include "CalculateCommand.h"
#include "DisplayPattern.h"
#include "MethodSelection.h"
#include "NumberField.h"

#include <emscripten/bind.h>

#include <stdexcept>
#include <type_traits>
#include <variant>

using emscripten::val;

namespace web {

namespace {

// Copies the view into a std::string, so the val built from it becomes a JavaScript string.
val Str(std::string_view text) {
    return val(std::string(text));
}

// A fresh empty JavaScript array. Each table below fills one with `push` calls, in the order the
// workflow lists its entries.
val Array() {
    return val::array();
}

// The control's objectName as an owned string. This is the same name ControlByName turns back into
// a control, so names sent to the page come back as valid arguments.
std::string Name(workflow::Control control) {
    return std::string(workflow::ObjectName(control));
}

// Maps each ControlChange action to the camel-case word the page's script switches on. The empty
// string after the switch is reached only for a value outside the listed enumerators.
const char* ActionName(workflow::ControlChange::Action action) {
    using A = workflow::ControlChange::Action;
    switch (action) {
    case A::Show:
        return "show";
    case A::Hide:
        return "hide";
    case A::Enable:
        return "enable";
    case A::Disable:
        return "disable";
    case A::ChooseRow:
        return "chooseRow";
    case A::SetValue:
        return "setValue";
    }
    return "";
}

// The field's use as the word the script reads. Like ActionName, it gives "" only for a value no
// case lists.
const char* UseName(workflow::FieldUse use) {
    switch (use) {
    case workflow::FieldUse::Input:
        return "input";
    case workflow::FieldUse::Output:
        return "output";
    case workflow::FieldUse::Disabled:
        return "disabled";
    }
    return "";
}

// The check's state as the script's word. CheckOf and ResultState both carry this name in their
// "state" field.
const char* StateName(workflow::CheckState state) {
    switch (state) {
    case workflow::CheckState::Met:
        return "met";
    case workflow::CheckState::WithinAllowance:
        return "withinAllowance";
    case workflow::CheckState::NotMet:
        return "notMet";
    case workflow::CheckState::BeyondProducts:
        return "beyondProducts";
    }
    return "";
}

// One check object, built the same way for the "check" effect of Calculate and for ResultState.
// Its line is worded with the page's decimal comma, beside the state's name and whether that state
// is accented.
val CheckOf(const workflow::AcceptedCheck& check) {
    val c = val::object();
    c.set("line", workflow::CheckLine(check, DecimalSeparator));
    c.set("state", StateName(check.state));
    c.set("accented", workflow::CheckAccented(check.state));
    return c;
}

// A message box as text and caption. Calculate adds a "type" to it, and LeaveField nests it under
// "message".
val MessageOf(const workflow::ShowMessage& m) {
    val box = val::object();
    box.set("text", m.text);
    box.set("caption", m.caption);
    return box;
}

// ---- Tables ---------------------------------------------------------------------------

val Kinds() {
    // One entry per calculation kind, in the order CalcKinds() gives them, with the controls each
    // kind reads listed by name.
    val kinds = Array();
    for (const workflow::CalcKind& k : workflow::CalcKinds()) {
        val kind = val::object();
        kind.set("caption", Str(k.caption));
        // The kind's index is its offset from the start of CalcKinds(). The subtraction only gives
        // an index because k refers into that same contiguous storage; KindPages must hold an
        // entry at every such index.
        kind.set("page", Str(workflow::KindPages[std::size_t(&k - workflow::CalcKinds().data())]));
        kind.set("shortName", Str(k.shortName));
        val reads = Array();
        for (workflow::Control c : k.reads)
            reads.call<void>("push", Name(c));
        kind.set("reads", reads);
        kinds.call<void>("push", kind);
    }
    return kinds;
}

val Choices() {
    val choices = Array();
    for (const workflow::ChoiceSpec& c : workflow::Choices()) {
        val choice = val::object();
        choice.set("control", Name(c.control));
        choice.set("caption", Str(c.caption));
        // The page the control belongs to, as PageOf gives it, sent under the key "method".
        choice.set("method", workflow::PageOf(c.control));
        val rows = Array();
        for (std::string_view row : c.rows)
            rows.call<void>("push", Str(row));
        choice.set("rows", rows);
        choice.set("defaultRow", c.defaultRow);
        choices.call<void>("push", choice);
    }
    return choices;
}

val NumberFields() {
    val fields = Array();
    for (const workflow::NumberFieldSpec& f : workflow::NumberFields()) {
        val field = val::object();
        field.set("control", Name(f.control));
        field.set("caption", Str(f.caption));
        field.set("method", workflow::PageOf(f.control));
        field.set("integer", f.kind == workflow::FieldKind::Integer);
        field.set("use", UseName(f.use));
        field.set("defaultValue", f.defaultValue);
        // A field without limits sends null for both bounds rather than a number, so the script
        // can tell "no bound" from a bound of zero.
        field.set("min", f.limits ? val(f.limits->min) : val::null());
        field.set("max", f.limits ? val(f.limits->max) : val::null());
        fields.call<void>("push", field);
    }
    return fields;
}

// Each change becomes a {control, action, value} object, in the order the session made them, which
// is the order the page must apply them in.
val Changes(std::span<const workflow::ControlChange> changes) {
    val list = Array();
    for (const workflow::ControlChange& c : changes) {
        val change = val::object();
        change.set("control", Name(c.control));
        change.set("action", ActionName(c.action));
        change.set("value", c.value);
        list.call<void>("push", change);
    }
    return list;
}

// The names of the controls in workflow::DiameterGroup, in their table order.
val DiameterGroup() {
    val names = Array();
    for (workflow::Control c : workflow::DiameterGroup)
        names.call<void>("push", Name(c));
    return names;
}

// Each picture control paired with the list control it opens, both by name.
val PictureLists() {
    val pairs = Array();
    for (const workflow::PictureOpensList& p : workflow::PictureLists) {
        val pair = val::object();
        pair.set("picture", Name(p.picture));
        pair.set("list", Name(p.list));
        pairs.call<void>("push", pair);
    }
    return pairs;
}

// Fixed captions and hints, plus the material list's control name, for the page to show.
val Texts() {
    val t = val::object();
    t.set("headerPrefix", Str(workflow::HeaderPrefix));
    t.set("staleHint", Str(workflow::StaleResultHint));
    t.set("materialCaption", Str(workflow::MaterialCaption));
    t.set("materialControl", Name(workflow::MaterialListControl));
    t.set("inputErrorCaption", Str(workflow::InputErrorCaption));
    return t;
}

// ---- Number-field rules ---------------------------------------------------------------

const workflow::NumberFieldSpec& FieldNamed(const std::string& control) {
    // An unknown control name throws std::out_of_range here through ControlByName. Every
    // number-field rule below reaches its spec this way.
    return workflow::NumberField(ControlByName(control));
}

bool IsTypable(const std::string& text) {
    // Typing is judged with the page's separators: the comma for decimals and the no-break space
    // for groups.
    return workflow::IsTypable(text, DecimalSeparator, GroupSeparator);
}

val PastedNumber(const std::string& text) {
    const auto pasted = workflow::PastedNumber(text, DecimalSeparator);
    // Null either when the pasted text gives no number, or when the text it gives could not be
    // typed into a field.
    if (!pasted || !workflow::IsTypable(*pasted, DecimalSeparator, GroupSeparator))
        return val::null();
    return val(*pasted);
}

std::string RefusalReason(const std::string& refused, bool pasted) {
    return std::string(workflow::RefusalReason(refused, pasted, DecimalSeparator, GroupSeparator));
}

std::string TextOnEntry(const std::string& control, const std::string& shown) {
    return workflow::TextOnEntry(FieldNamed(control), shown);
}

// Declared ahead so LeaveField can show values the way the field shows them.
std::string FieldText(const std::string& control, double value);

// Leaving a field with its text: the range message (if any) comes before the value it takes.
val LeaveField(const std::string& control, const std::string& text, double previous) {
    const workflow::NumberFieldSpec& field = FieldNamed(control);
    // The previous value is also passed as the text the field showed, so the workflow can compare
    // against it.
    const workflow::LeftField left =
        workflow::LeaveField(workflow::RuleOf(field), text, previous, DecimalSeparator,
                             GroupSeparator, FieldText(control, previous));
    // The range message is built from the typed figure, not the value kept, and only when that
    // figure fell outside the limits.
    const auto message =
        left.outsideLimits ? workflow::RangeMessage(field, left.typed) : std::nullopt;
    // The rounding note is judged against the text of the value the field keeps.
    const auto note =
        workflow::RoundingNote(workflow::RuleOf(field), left, FieldText(control, left.value));
    // The script gets the message or null, the value to keep, and the note or null.
    val out = val::object();
    out.set("message", message ? MessageOf(*message) : val::null());
    out.set("value", left.value);
    out.set("note", note ? val(*note) : val::null());
    return out;
}

// A field's value as the window's field shows it, grouped by its display pattern.
std::string FieldText(const std::string& control, double value) {
    return workflow::FieldText(FieldNamed(control), value, DecimalSeparator, GroupSeparator);
}

std::string NormCaption(int objectPosition) {
    return std::string(workflow::NormCaption(objectPosition));
}

std::string LayingText(int position) {
    return workflow::LayingText(position);
}

bool DiameterGroupVisible(int objectPosition) {
    return workflow::DiameterGroupVisible(objectPosition);
}

} // namespace

// Defined outside the anonymous namespace so the declaration in Calculator.h links. To the script,
// the throw arrives as an exception.
workflow::Control ControlByName(const std::string& name) {
    const auto control = workflow::ControlNamed(name);
    if (!control) throw std::out_of_range("no control named " + name);
    return *control;
}

// ---- The session ----------------------------------------------------------------------

val Calculator::ChooseKind(int method) {
    // The session's control changes, turned into the list of objects Changes builds.
    return Changes(session_.ChooseKind(method));
}

// Name lookup happens before the session is touched, so an unknown name leaves the inputs
// unchanged.
void Calculator::SetChoice(const std::string& control, int row) {
    session_.SetChoice(ControlByName(control), row);
}

void Calculator::SetField(const std::string& control, double value) {
    session_.SetField(ControlByName(control), value);
}

void Calculator::ChooseMaterial(int position) {
    session_.ChooseMaterial(position);
}

// The session's current material rows, each with its value and text. The list follows the object
// and diameter choices.
val Calculator::MaterialRows() const {
    val rows = Array();
    for (const workflow::MaterialSpec* m : session_.Materials().Rows()) {
        val row = val::object();
        row.set("value", Str(m->value));
        row.set("text", Str(m->text));
        rows.call<void>("push", row);
    }
    return rows;
}

int Calculator::ChosenMaterial() const {
    const auto chosen = session_.Materials().ChosenRow();
    // -1 when no row is chosen, as Method gives -1 before any kind is chosen.
    return chosen ? int(*chosen) : -1;
}

val Calculator::Calculate() {
    val out = Array();
    // One object per effect, each with a "type", kept in the session's order.
    for (const workflow::Effect& effect : session_.Calculate(DecimalSeparator)) {
        val e = val::object();
        std::visit(
            [&](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<T, workflow::ShowMessage>) {
                    // A message replaces e with the message box object, so "type" is set after the
                    // replacement to survive it.
                    e = MessageOf(x);
                    e.set("type", "message");
                } else if constexpr (std::is_same_v<T, workflow::SetField>) {
                    e.set("type", "field");
                    e.set("control", Name(x.field));
                    e.set("value", x.value);
                    // The shown text goes back through the field's name to its spec. This relies
                    // on Name and ControlByName round-tripping.
                    e.set("text", FieldText(Name(x.field), x.value));
                } else if constexpr (std::is_same_v<T, workflow::SetResult>) {
                    e.set("type", "result");
                    e.set("text", x.text);
                } else if constexpr (std::is_same_v<T, workflow::MoveFocus>) {
                    e.set("type", "focus");
                    e.set("control", Name(x.field));
                } else {
                    // The remaining alternative is taken to carry a check. An Effect alternative
                    // without a check member would stop this from compiling.
                    e = CheckOf(x.check);
                    e.set("type", "check");
                }
            },
            effect);
        out.call<void>("push", e);
    }
    return out;
}

val Calculator::ResultState(const std::string& editedControl, const std::string& typedText) const {
    // A copy, so counting the edited field's typed text never changes the session.
    workflow::Inputs now = session_.Current();
    // An empty name means no field is being edited; the inputs are then taken as they stand.
    if (!editedControl.empty()) {
        double& value = now.Field(ControlByName(editedControl));
        // The typed text is read with the page's separators, given the field's stored value as
        // well.
        value = workflow::TypedValue(typedText, value, DecimalSeparator, GroupSeparator);
    }
    const workflow::ShownResult& shown = session_.Shown();
    val state = val::object();
    state.set("text", shown.Text());
    // Stale only when the shown result has a thickness that these inputs no longer match. The norm
    // is judged the same way on the next line.
    state.set("stale", shown.HasThickness() && !shown.ThicknessIsCurrent(now));
    state.set("normStale", shown.HasNorm() && !shown.NormIsCurrent(now));
    // Null when the shown check does not hold for these inputs.
    const workflow::AcceptedCheck* check = shown.CurrentCheck(now);
    state.set("check", check ? CheckOf(*check) : val::null());
    state.set("warning", shown.Warning());
    return state;
}

} // namespace web

// Registers each free function under its camel-case name, then the Calculator class.
EMSCRIPTEN_BINDINGS(calculator) {
    using namespace emscripten;
    function("kinds", &web::Kinds);
    function("choices", &web::Choices);
    function("numberFields", &web::NumberFields);
    function("diameterGroup", &web::DiameterGroup);
    function("pictureLists", &web::PictureLists);
    function("texts", &web::Texts);
    function("isTypable", &web::IsTypable);
    function("pastedNumber", &web::PastedNumber);
    function("textOnEntry", &web::TextOnEntry);
    function("refusalReason", &web::RefusalReason);
    function("leaveField", &web::LeaveField);
    function("fieldText", &web::FieldText);
    function("normCaption", &web::NormCaption);
    function("layingText", &web::LayingText);
    function("diameterGroupVisible", &web::DiameterGroupVisible);
    // The script constructs a Calculator with no arguments, and each method is reached under its
    // lowercase name.
    class_<web::Calculator>("Calculator")
        .constructor<>()
        .function("method", &web::Calculator::Method)
        .function("chooseKind", &web::Calculator::ChooseKind)
        .function("setChoice", &web::Calculator::SetChoice)
        .function("setField", &web::Calculator::SetField)
        .function("chooseMaterial", &web::Calculator::ChooseMaterial)
        .function("materialRows", &web::Calculator::MaterialRows)
        .function("chosenMaterial", &web::Calculator::ChosenMaterial)
        .function("calculate", &web::Calculator::Calculate)
        .function("resultState", &web::Calculator::ResultState);
}
