/*
 * Builds schedule rows from the window's inputs and the result it shows, and turns rows back into
 * inputs or readable text. DescribedRow records the kind, object, location, covering, material and
 * each input the kind reads as caption, shown text and value. RowFromCalculation adds a check only
 * when the shown result belongs to the current inputs, copying it through SetCheck. InputsOfRow
 * reverses DescribedRow's inputs, and the remaining helpers give the texts the columns display.
 */
#include "Schedule.h"

#include "CalcKinds.h"

#include <algorithm>
#include <utility>

namespace workflow {

namespace {

constexpr std::string_view NoCurrentResult =
    "В ведомость добавляется выполненный расчёт для показанных исходных данных: нажмите "
    "«Рассчитать»";
constexpr std::string_view NoKind = "Выберите вид расчёта";

// A field's value as the window shows it: at most three decimals, no trailing zeros.
std::string ValueText(double value, std::string_view decimalSeparator) {
    const std::string text = DecimalText(value, 3, decimalSeparator, true);
    // An empty text becomes a dash, so the cell is not left blank.
    return text.empty() ? "—" : text;
}

bool OwnColumn(Control control) {
    // These controls already appear as the object, location, covering or material of a row, so
    // InputsText leaves them out rather than showing them twice.
    return control == Control::RzRadioGroup1 || control == Control::RzRadioGroup2 ||
           control == Control::RzRadioGroup3 || control == Control::RzComboBox3 ||
           control == MaterialListControl;
}

// A kind that does not ask for the object calculates a pipe.
std::string ObjectText(const CalcKind& kind, const Inputs& in) {
    // The window's object choice counts only for a kind that reads it; any other kind takes the
    // pipe text with the diameter, even if the window shows choice 1.
    const bool asks = std::ranges::find(kind.reads, Control::RzRadioGroup1) != kind.reads.end();
    if (asks && in.Choice(Control::RzRadioGroup1) == 1)
        return std::string(ChoiceRowText(Control::RzRadioGroup1, 1));
    const std::string diameter(
        ChoiceRowText(Control::RzComboBox3, in.Choice(Control::RzComboBox3)));
    // Example: choice 0 with a 108 diameter gives «Труба 108 мм».
    return std::string(ChoiceRowText(Control::RzRadioGroup1, 0)) + " " + diameter + " мм";
}

} // namespace

std::optional<ScheduleRow> DescribedRow(int method, const Inputs& now,
                                        std::string_view decimalSeparator) {
    const CalcKind* kind = Kind(method);
    // A method outside the kind table gives no row.
    if (kind == nullptr) return std::nullopt;
    ScheduleRow row;
    row.kind = method;
    row.object = ObjectText(*kind, now);
    // A kind's fixed location (and, below, covering) replaces the window's choice; only an empty
    // fixed text lets the choice through.
    row.location =
        kind->fixedLocation.empty()
            ? std::string(ChoiceRowText(Control::RzRadioGroup2, now.Choice(Control::RzRadioGroup2)))
            : std::string(kind->fixedLocation);
    row.covering =
        kind->fixedCovering.empty()
            ? std::string(ChoiceRowText(Control::RzRadioGroup3, now.Choice(Control::RzRadioGroup3)))
            : std::string(kind->fixedCovering);
    row.material = std::string(MaterialText(now.materialValue));
    row.materialValue = now.materialValue;
    for (Control control : kind->reads) {
        // The material has its own fields, filled above.
        if (control == MaterialListControl) continue;
        if (IsChoice(control)) {
            const int position = now.Choice(control);
            // A choice's position is stored as a double, so InputsOfRow can turn it back into an
            // int exactly.
            row.inputs.push_back({control, InputCaption(control),
                                  std::string(ChoiceRowText(control, position)), double(position)});
        } else {
            const double value = now.Field(control);
            row.inputs.push_back(
                {control, InputCaption(control), ValueText(value, decimalSeparator), value});
        }
    }
    return row;
}

RowOrReason RowFromCalculation(int method, const Inputs& now, const ShownResult& shown,
                               std::string calculatedAt, std::string_view decimalSeparator) {
    std::optional<ScheduleRow> row = DescribedRow(method, now, decimalSeparator);
    // The kind is checked first, then whether the shown thickness is stale, then whether any
    // current check exists. A stale thickness therefore gives StaleResultHint rather than
    // NoCurrentResult.
    if (!row) return {std::nullopt, std::string(NoKind)};
    if (shown.HasThickness() && !shown.ThicknessIsCurrent(now))
        return {std::nullopt, std::string(StaleResultHint)};
    const AcceptedCheck* check = shown.CurrentCheck(now);
    if (check == nullptr) return {std::nullopt, std::string(NoCurrentResult)};

    SetCheck(*row, *check, decimalSeparator);
    row->tag = std::string(shown.Tag(now)); // a line of the schedule brought back keeps its tag
    row->warning = shown.Warning();
    row->calculatedAt = std::move(calculatedAt);
    return {std::move(row), {}};
}

void SetCheck(ScheduleRow& row, const AcceptedCheck& check, std::string_view decimalSeparator) {
    // Only thickness and check fields are written; tag, warning and rejection keep what the row
    // had.
    row.requiredMm = check.requiredMm;
    row.acceptedMm = check.acceptedMm;
    row.checkFigures = CheckFigures(check, decimalSeparator);
    row.checkState = check.state;
    row.meetingMm = check.meetingMm;
}

Inputs InputsOfRow(const ScheduleRow& row) {
    // Starts from default inputs; only what the row recorded is put back over them.
    Inputs in;
    for (const ScheduleInput& input : row.inputs) {
        if (IsChoice(input.control))
            in.Choice(input.control) = int(input.value);
        else if (input.control != MaterialListControl)
            in.Field(input.control) = input.value;
    }
    in.materialValue = row.materialValue;
    return in;
}

std::string InputCaption(Control control) {
    std::string_view caption = control == MaterialListControl ? MaterialCaption
                               : IsChoice(control)            ? Choice(control).caption
                                                              : NumberField(control).caption;
    // Strips every trailing dot or underline, so "Caption..._" gives "Caption".
    while (!caption.empty() && (caption.back() == '.' || caption.back() == '_'))
        caption.remove_suffix(1);
    return std::string(caption);
}

std::string_view KindCaption(int kind) {
    const CalcKind* k = Kind(kind);
    // An unknown kind gives an empty caption, as does KindTableName below.
    return k ? k->caption : std::string_view();
}

std::string_view KindTableName(int kind) {
    const CalcKind* k = Kind(kind);
    return k ? k->tableName : std::string_view();
}

std::string InputsText(const ScheduleRow& row) {
    std::string text;
    for (const ScheduleInput& input : row.inputs) {
        if (OwnColumn(input.control)) continue;
        // Inputs keep the order the kind read them, joined by "; ".
        if (!text.empty()) text += "; ";
        text += input.caption + ": " + input.text;
    }
    return text;
}

std::string CheckFiguresOf(const ScheduleRow& row) {
    // A rejected row shows why it was refused where figures would stand.
    if (!row.Calculated()) return row.rejection;
    if (row.warning.empty()) return row.checkFigures;
    return row.checkFigures + "; " + row.warning;
}

std::string CheckVerdictOf(const ScheduleRow& row) {
    if (!row.Calculated()) return std::string(RejectedVerdict);
    return CheckVerdict(row.checkState, row.meetingMm);
}

} // namespace workflow
