/*
 * One constexpr table describes each schedule column: heading, cell texts, sort key, accent, place
 * in print and on the page, how an import reads it, and which row member the file keeps under
 * which key. Entries with only a key and a member exist for the file alone. ViewColumns groups
 * entries for one view: an entry marked Own starts a view column, and one marked Below joins the
 * column before it. PageColumns then moves the ranked columns to follow the kind column. CellText,
 * CellOrder and CellAccented read a view column across all its parts, and the static_asserts check
 * the table at compile time.
 */
#include "ScheduleColumns.h"

#include <algorithm>
#include <array>
#include <type_traits>

namespace workflow {

namespace {

// The file format depends on the kind's type; widening ScheduleRow::kind stops the build here.
static_assert(std::is_same_v<decltype(ScheduleRow::kind), std::int32_t>,
              "the file keeps the kind as a 32-bit whole number");

// clang-format off
constexpr std::array Columns = {
    ScheduleColumn{.key = "id", .file = &ScheduleRow::id},
    ScheduleColumn{
        .heading = NumberHeading,
        .text = [](const RowAt& at) { return std::to_string(at.number); },
        .figure = true,
        .order = [](const RowAt& at) { return double(at.number); },
        .printed = Shown::Own, .printPercent = 3, .onPage = Shown::Own},
    ScheduleColumn{
        .heading = TagHeading,
        .text = [](const RowAt& at) { return at.row.tag; },
        .printed = Shown::Own, .printPercent = 10, .onPage = Shown::Own,
        .imported = true,
        .read = [](ScheduleRow& row, std::string_view cell) { row.tag = std::string(cell); },
        .key = "tag", .file = &ScheduleRow::tag, .required = true},
    ScheduleColumn{
        .heading = KindHeading,
        .text = [](const RowAt& at) { return std::string(KindCaption(at.row.kind)); },
        .viewText = [](const RowAt& at) { return std::string(KindTableName(at.row.kind)); },
        .order = [](const RowAt& at) { return double(at.row.kind); },
        .printed = Shown::Own, .printPercent = 8.5, .onPage = Shown::Own,
        .imported = true,
        .key = "kind", .file = &ScheduleRow::kind, .required = true},
    ScheduleColumn{
        .heading = "Объект",
        .text = [](const RowAt& at) { return at.row.object; },
        .printed = Shown::Own, .printPercent = 11, .onPage = Shown::Own,
        .imported = true,
        .key = "object", .file = &ScheduleRow::object, .required = true},
    ScheduleColumn{
        .heading = "Расположение",
        .text = [](const RowAt& at) { return at.row.location; },
        .printed = Shown::Below,
        .imported = true,
        .key = "location", .file = &ScheduleRow::location, .required = true},
    ScheduleColumn{
        .heading = "Покрытие",
        .text = [](const RowAt& at) { return at.row.covering; },
        .printed = Shown::Below, .printLabel = "покрытие: ",
        .imported = true,
        .key = "covering", .file = &ScheduleRow::covering, .required = true},
    ScheduleColumn{
        .heading = "Материал",
        .text = [](const RowAt& at) { return at.row.material; },
        .printed = Shown::Own, .printPercent = 12, .onPage = Shown::Own,
        .imported = true,
        .key = "material", .file = &ScheduleRow::material, .required = true},
    ScheduleColumn{.key = "materialValue", .file = &ScheduleRow::materialValue},
    ScheduleColumn{
        .heading = "Исходные данные",
        .text = [](const RowAt& at) { return InputsText(at.row); },
        .printed = Shown::Own, .printPercent = 22.5, .onPage = Shown::Own,
        .key = "inputs", .file = &ScheduleRow::inputs, .required = true},
    ScheduleColumn{
        .heading = "Толщина расчётная, мм",
        .text = [](const RowAt& at) {
            // A rejected row keeps 0 in its thickness members, so it shows NoResultText rather
            // than a zero thickness.
            return at.row.Calculated() ? RequiredMillimetres(at.row.requiredMm, at.row.acceptedMm, at.row.checkState, at.decimalSeparator)
                                       : std::string(NoResultText);
        },
        .figure = true,
        .order = [](const RowAt& at) { return at.row.requiredMm; },
        .printed = Shown::Own, .printPercent = 7.5, .onPage = Shown::Own, .pageRank = 3,
        .key = "requiredMm", .file = &ScheduleRow::requiredMm, .required = true},
    ScheduleColumn{
        .heading = "Толщина принятая, мм",
        .text = [](const RowAt& at) {
            return at.row.Calculated() ? MillimetresText(at.row.acceptedMm) : std::string(NoResultText);
        },
        .figure = true,
        .order = [](const RowAt& at) { return double(at.row.acceptedMm); },
        .printed = Shown::Own, .printPercent = 7.5, .onPage = Shown::Own, .pageRank = 1,
        .key = "acceptedMm", .file = &ScheduleRow::acceptedMm, .required = true},
    ScheduleColumn{
        .heading = "Проверка",
        .text = [](const RowAt& at) { return CheckFiguresOf(at.row); },
        .printed = Shown::Own, .printPercent = 18, .onPage = Shown::Own, .pageRank = 2,
        .key = "checkFigures", .file = &ScheduleRow::checkFigures, .required = true},
    // Versions 1 and 2 have «checkMet» instead, which the file's reader judges.
    ScheduleColumn{.key = "checkState", .file = &ScheduleRow::checkState, .required = true},
    ScheduleColumn{
        .heading = "Требование",
        .text = [](const RowAt& at) { return CheckVerdictOf(at.row); },
        .order = [](const RowAt& at) { return double(at.row.checkState); },
        // A shortfall, or no thickness at all, is what the checking engineer must not miss.
        .accented = [](const ScheduleRow& row) { return CheckAccented(row.checkState); },
        .printed = Shown::Below, .onPage = Shown::Below,
        // For people and other programs that read the file; the state above is what is read.
        .key = "checkVerdict", .file = +[](const RowAt& at) { return CheckVerdictOf(at.row); }},
    ScheduleColumn{.key = "meetingMm", .file = &ScheduleRow::meetingMm},
    ScheduleColumn{
        .heading = "Дата и время",
        .text = [](const RowAt& at) { return at.row.calculatedAt; },
        .key = "calculatedAt", .file = &ScheduleRow::calculatedAt, .required = true},
    // Added by version 2: a row of version 1 has neither.
    ScheduleColumn{.key = "rejection", .file = &ScheduleRow::rejection},
    ScheduleColumn{.key = "warning", .file = &ScheduleRow::warning},
};
// clang-format on

static_assert(Columns.size() <= MostScheduleColumns);
// A view's cell joins a column to the one before it; a table or a file with none is no help.
static_assert(std::ranges::all_of(Columns, [](const ScheduleColumn& c) {
    // Each entry must meet four rules. A column with a heading needs a text function. One without
    // a heading must have a file key. Only columns printed on their own have a print width, and
    // all of those do. A key is given exactly when a row member or text function is stored under
    // it. "Расположение", printed Below with no width, passes.
    return (c.heading.empty() || c.text) && (!c.heading.empty() || !c.key.empty()) &&
           (c.printed == Shown::Own) == (c.printPercent > 0) &&
           (c.key.empty() == std::holds_alternative<std::monostate>(c.file));
}));

} // namespace

std::string ViewText(const ScheduleColumn& column, const RowAt& at) {
    // The short view text is used where one is given; "kind", for example, gives KindTableName
    // here and KindCaption in full text.
    return column.viewText ? column.viewText(at) : column.text(at);
}

const std::vector<ViewColumn>& PageColumns() {
    // Built once on first use; the parts point into the static table, so moving view columns
    // leaves them valid.
    static const std::vector<ViewColumn> columns = [] {
        std::vector<ViewColumn> all = ViewColumns(&ScheduleColumn::onPage);
        const auto rank = [](const ViewColumn& c) { return c.parts.front()->pageRank; };
        std::vector<ViewColumn> page, ranked;
        for (ViewColumn& column : all)
            (rank(column) > 0 ? ranked : page).push_back(std::move(column));
        // Ranks come from each column's first part. Accepted (1), check (2) and required (3) end
        // up in that order, right after the kind column and ahead of the object column. Without a
        // kind column they go to the end.
        std::ranges::stable_sort(ranked, {}, rank);
        const auto kind = std::ranges::find(page, KindHeading, &ViewColumn::heading);
        page.insert(kind == page.end() ? kind : kind + 1, ranked.begin(), ranked.end());
        return page;
    }();
    return columns;
}

std::string CellText(const ViewColumn& column, const RowAt& at, CellTexts texts) {
    std::string text;
    for (const ScheduleColumn* part : column.parts) {
        const std::string shown = texts == CellTexts::Full ? part->text(at) : ViewText(*part, at);
        // Empty part texts are skipped, so no separator dangles: a check column whose verdict is
        // empty shows only its figures.
        if (shown.empty()) continue;
        if (!text.empty()) text += " — ";
        text += shown;
    }
    return text;
}

std::optional<double> CellOrder(const ViewColumn& column, const RowAt& at) {
    // The first part with a sort key decides. The "Проверка" entry has none, so its column sorts
    // by the verdict part below it, that is by checkState.
    for (const ScheduleColumn* part : column.parts)
        if (part->order) return part->order(at);
    return std::nullopt;
}

bool CellAccented(const ViewColumn& column, const ScheduleRow& row) {
    // One accented part marks the whole cell; the check column takes its accent from the verdict
    // part.
    return std::ranges::any_of(column.parts, [&](const ScheduleColumn* part) {
        return part->accented && part->accented(row);
    });
}

std::span<const ScheduleColumn> ScheduleColumns() {
    return Columns;
}

// `view` selects which member, printed or onPage, is read. A Below entry ahead of any Own entry
// has no column to join and is dropped. A view column takes its heading and width from its first
// part.
std::vector<ViewColumn> ViewColumns(Shown ScheduleColumn::*view) {
    std::vector<ViewColumn> columns;
    for (const ScheduleColumn& column : Columns) {
        if (column.*view == Shown::Own)
            columns.push_back({column.heading, column.printPercent, {&column}});
        else if (column.*view == Shown::Below && !columns.empty())
            columns.back().parts.push_back(&column);
    }
    return columns;
}

// Only the first character changes, and only for ASCII and two-byte Cyrillic capitals; anything
// else is returned as it is.
std::string LowerFirst(std::string text) {
    if (text.empty()) return text;
    const auto c = static_cast<unsigned char>(text[0]);
    if (c >= 'A' && c <= 'Z') {
        text[0] = char(c - 'A' + 'a');
    } else if (c == 0xD0 && text.size() > 1) {
        const auto d = static_cast<unsigned char>(text[1]);
        // UTF-8 Ё is D0 81 and ё is D1 91, so both bytes change.
        if (d == 0x81) // Ё
            text.replace(0, 2, "ё");
        else if (d >= 0x90 && d <= 0x9F) // А..П
            text[1] = char(d + 0x20);
        else if (d >= 0xA0 && d <= 0xAF) // Р..Я
            text.replace(0, 2, std::string{char(0xD1), char(d - 0x20)});
    }
    return text;
}

} // namespace workflow
