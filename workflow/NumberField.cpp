/*
 * Reads, checks and settles the text of number fields. Text from the keyboard is gated by Typable
 * before it stands in the field. Pasted text is first rewritten by PastedNumber into the locale's
 * decimal form. When the field is left, TypedValue and ParseNumber turn the text into a double.
 * LeaveField then rounds integer fields, clamps to the limits (or ±UnlimitedBound), and keeps the
 * raw number beside the result. RangeMessage and RoundingNote use that raw number to tell the user
 * what changed, and ToInt32 hands the settled value on as 32 bits.
 */
#include "NumberField.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace workflow {

namespace {

// Fixed text of RangeMessage; it is not built from the field's own limits.
constexpr std::string_view RangeErrorText = "Диапазон температур предусмотрен от -40 до +50 °С";

// Blanks that a locale may put between digit groups: space, no-break space, narrow
// no-break space (UTF-8).
constexpr std::array<std::string_view, 3> Blanks = {" ", "\u00A0", "\u202F"};
// What a spreadsheet or a text puts around a copied number.
constexpr std::array<std::string_view, 6> Around = {" ", "\u00A0", "\u202F", "\r", "\n", "\t"};
// U+2212 is the minus sign of typeset text.
constexpr std::array<std::string_view, 3> Signs = {"-", "+", "\u2212"};

void EraseAll(std::string& s, std::string_view what) {
    // An empty `what` would be found at every position and erase nothing, so the loop would never
    // end.
    if (what.empty()) return;
    // The search restarts at `at` itself, because erasing has already moved the following text
    // there.
    for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at))
        s.erase(at, what.size());
}

// Integer powers up to 10^22 are exact doubles, so dividing an exact mantissa by one is correctly
// rounded: "1,8" gives mantissa 18 and exponent -1, then 18 / 10. A zero or negative exponent
// gives 1.
double PowerOfTen(int exponent) {
    // Exact up to 10^22, so that "1,8" gives the double nearest to 1.8.
    double p = 1;
    for (int i = 0; i < exponent && i < 22; ++i)
        p *= 10;
    return exponent > 22 ? std::pow(10.0, exponent) : p;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The piece of `list` that `s` starts with, or none.
template <std::size_t N>
std::optional<std::string_view> StartsWithOneOf(std::string_view s,
                                                const std::array<std::string_view, N>& list) {
    // Returns the matched piece so the caller can remove its byte length, which is 2 or 3 for the
    // UTF-8 blanks and minus.
    for (std::string_view piece : list)
        if (s.starts_with(piece)) return piece;
    return std::nullopt;
}

template <std::size_t N>
std::optional<std::string_view> EndsWithOneOf(std::string_view s,
                                              const std::array<std::string_view, N>& list) {
    for (std::string_view piece : list)
        if (s.ends_with(piece)) return piece;
    return std::nullopt;
}

std::string_view Trimmed(std::string_view s) {
    // Strips runs at both ends only; blanks inside the text stay for the caller to judge.
    // All-blank input gives an empty view.
    while (const auto front = StartsWithOneOf(s, Around))
        s.remove_prefix(front->size());
    while (const auto back = EndsWithOneOf(s, Around))
        s.remove_suffix(back->size());
    return s;
}

} // namespace

std::optional<double> ParseNumber(std::string_view text, std::string_view decimalSeparator,
                                  std::string_view groupSeparator) {
    std::string cleaned(text);
    // Blanks are dropped anywhere, so "1 234,5" becomes "1234,5" before the digits are read.
    for (std::string_view blank : Blanks)
        EraseAll(cleaned, blank);
    // Skipped when both separators are the same, since erasing the group one would then delete the
    // decimal point too; an empty group separator erases nothing.
    if (groupSeparator != decimalSeparator) EraseAll(cleaned, groupSeparator);

    std::string_view s = cleaned;
    bool negative = false;
    // Accounting style: "(12)" gives -12.
    if (s.size() >= 2 && s.front() == '(' && s.back() == ')') {
        negative = true;
        s = s.substr(1, s.size() - 2);
    }
    if (const auto sign = StartsWithOneOf(s, Signs)) {
        // A sign inside parentheses flips again: "(-5)" gives 5 and "(+5)" gives -5.
        negative = negative != (*sign != "+");
        s.remove_prefix(sign->size());
    }

    // Up to 18 digits are kept; beyond that the digits only move the decimal point.
    constexpr uint64_t KeepBelow = 100'000'000'000'000'000;
    // The mantissa takes digits while it is below 10^17, so it ends below 10^18 and fits uint64_t.
    // With 19 whole digits, the last one only raises the exponent by one, and surplus fraction
    // digits are dropped.
    uint64_t mantissa = 0;
    int exponent = 0;
    bool anyDigit = false, afterPoint = false;
    while (!s.empty()) {
        // Only the first separator is taken; a second one reaches the digit test and fails, so
        // "1,2,3" gives none.
        if (!afterPoint && !decimalSeparator.empty() && s.starts_with(decimalSeparator)) {
            afterPoint = true;
            s.remove_prefix(decimalSeparator.size());
            continue;
        }
        const char c = s.front();
        // Any other character gives none, including a sign after digits.
        if (c < '0' || c > '9') return std::nullopt;
        anyDigit = true;
        if (mantissa < KeepBelow) {
            mantissa = mantissa * 10 + uint64_t(c - '0');
            if (afterPoint) --exponent;
        } else if (!afterPoint) {
            ++exponent;
        }
        s.remove_prefix(1);
    }
    // A lone sign or a lone separator has no digit and gives none.
    if (!anyDigit) return std::nullopt;

    double value = double(mantissa);
    value = exponent < 0 ? value / PowerOfTen(-exponent) : value * PowerOfTen(exponent);
    // Some 310 digits overflow; the caller still gets a number to clamp.
    value = std::min(value, std::numeric_limits<double>::max());
    if (value == 0) return 0.0; // never "-0"
    return negative ? -value : value;
}

std::string_view FieldGroupSeparator(std::string_view localeGroupSeparator) {
    // Returns a static literal; any other separator is handed back as the caller's view and lives
    // only as long as it does.
    if (localeGroupSeparator == "," || localeGroupSeparator == ".") return "\u00A0";
    return localeGroupSeparator;
}

namespace {

// Checks form only, not value. Parentheses and blanks are refused unless a blank is the group
// separator. Empty text or a lone sign passes, so the user can clear the field or start with a
// minus. With seven digits allowed, "1 000 000" passes and "10000000" does not. A second decimal
// separator falls through to the digit test and is refused.
bool Typable(std::string_view text, std::string_view decimalSeparator,
             std::string_view groupSeparator, int mostIntegerDigits) {
    if (const auto sign = StartsWithOneOf(text, Signs)) text.remove_prefix(sign->size());
    int integerDigits = 0;
    bool inFraction = false;
    while (!text.empty()) {
        if (!groupSeparator.empty() && groupSeparator != decimalSeparator &&
            text.starts_with(groupSeparator)) {
            text.remove_prefix(groupSeparator.size());
        } else if (!inFraction && !decimalSeparator.empty() && text.starts_with(decimalSeparator)) {
            inFraction = true;
            text.remove_prefix(decimalSeparator.size());
        } else if (IsDigit(text.front())) {
            if (!inFraction && ++integerDigits > mostIntegerDigits) return false;
            text.remove_prefix(1);
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

bool IsTypable(std::string_view text, std::string_view decimalSeparator,
               std::string_view groupSeparator) {
    return Typable(text, decimalSeparator, groupSeparator, MaxIntegerDigits);
}

std::string_view RefusalReason(std::string_view refused, bool pasted,
                               std::string_view decimalSeparator, std::string_view groupSeparator) {
    // With no digit limit, Typable judges only the form, so text that passes now must have been
    // refused for its digit count.
    constexpr int AnyDigits = 1 << 30;
    // Pasted text is first rewritten as the field would take it; typed text is judged as it
    // stands.
    const std::optional<std::string> number =
        pasted ? PastedNumber(refused, decimalSeparator) : std::string(refused);
    if (number && Typable(*number, decimalSeparator, groupSeparator, AnyDigits))
        return TooManyDigits;
    return pasted ? PastedNoNumber : TypedNoNumber;
}

// Examples: "1,234.5" has its last mark a point, so the comma is grouping and it gives "1234" +
// separator + "5". "12 345,6" gives "12345,6". "1,234" has only a comma, so it gives 1.234.
// "1.234.567" has two decimal marks and gives none. A blank or comma in the fraction also gives
// none, as does a parenthesis or a sign after the start.
std::optional<std::string> PastedNumber(std::string_view text, std::string_view decimalSeparator) {
    std::string_view s = Trimmed(text);
    bool negative = false;
    if (const auto sign = StartsWithOneOf(s, Signs)) {
        negative = *sign != "+";
        s.remove_prefix(sign->size());
    }

    // The text as digits, points and commas, with each blank run as one ' '.
    std::string marks;
    while (!s.empty()) {
        if (const auto blank = StartsWithOneOf(s, Blanks)) {
            // Collapsing runs matters: with "1  000" kept as two spaces, the first would not stand
            // between two digits and the text would be refused.
            if (!marks.ends_with(' ')) marks += ' ';
            s.remove_prefix(blank->size());
        } else if (IsDigit(s.front()) || s.front() == ',' || s.front() == '.') {
            marks += s.front();
            s.remove_prefix(1);
        } else {
            return std::nullopt;
        }
    }
    const std::size_t lastComma = marks.rfind(','), lastPoint = marks.rfind('.');
    char decimal = 0;
    if (lastComma != std::string::npos && lastPoint != std::string::npos)
        decimal = lastComma > lastPoint ? ',' : '.';
    else if (lastComma != std::string::npos)
        decimal = ',';
    else if (lastPoint != std::string::npos)
        decimal = '.';
    if (decimal != 0 && std::count(marks.begin(), marks.end(), decimal) > 1) return std::nullopt;

    std::string number = negative ? "-" : "";
    bool inFraction = false, anyDigit = false;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const char c = marks[i];
        if (IsDigit(c)) {
            number += c;
            anyDigit = true;
        } else if (c == decimal) {
            inFraction = true;
            number += decimalSeparator;
        } else {
            // A group separator stands between two digits of the whole part.
            const bool betweenDigits =
                i > 0 && i + 1 < marks.size() && IsDigit(marks[i - 1]) && IsDigit(marks[i + 1]);
            if (inFraction || !betweenDigits) return std::nullopt;
        }
    }
    if (!anyDigit) return std::nullopt;
    return number;
}

double TypedValue(std::string_view text, double previous, std::string_view decimalSeparator,
                  std::string_view groupSeparator) {
    // Only text without any digit counts as 0, "abc" included; the previous value survives only
    // for text with digits that does not parse, such as "1,2,3".
    if (std::none_of(text.begin(), text.end(), IsDigit)) return 0; // emptied, or a lone sign
    return ParseNumber(text, decimalSeparator, groupSeparator).value_or(previous);
}

FieldRule RuleOf(const NumberFieldSpec& field) {
    return {field.kind, field.limits};
}

namespace {

Limits EffectiveLimits(const FieldRule& rule) {
    return rule.limits.value_or(Limits{-UnlimitedBound, UnlimitedBound});
}

double Rounded(const FieldRule& rule, double value) {
    // std::clamp would pass NaN through, since every comparison with it is false, so NaN is mapped
    // to 0 first.
    if (std::isnan(value)) return 0;
    // Example: -2.5 gives -3, and 2.5 gives 3.
    return rule.kind == FieldKind::Integer ? std::round(value) : value; // halves away from zero
}

} // namespace

double BringIntoRange(const FieldRule& rule, double value) {
    const Limits limits = EffectiveLimits(rule);
    value = std::clamp(Rounded(rule, value), limits.min, limits.max);
    // Rounding -0.4 gives -0.0, which compares equal to 0 and is replaced by +0.0, so no minus
    // zero is shown.
    return value == 0 ? 0.0 : value;
}

double BringIntoRange(const NumberFieldSpec& field, double value) {
    return BringIntoRange(RuleOf(field), value);
}

bool OutsideLimits(const FieldRule& rule, double value) {
    const Limits limits = EffectiveLimits(rule);
    // It rounds as BringIntoRange does. In an integer field with a maximum of 50, 50.4 is not
    // outside, but 50.6 rounds to 51 and is; in a decimal field 50.4 is outside.
    value = Rounded(rule, value);
    return value < limits.min || value > limits.max;
}

std::optional<ShowMessage> RangeMessage(const NumberFieldSpec& field, double value) {
    if (!field.announcesRangeError || !OutsideLimits(RuleOf(field), value)) return std::nullopt;
    return ShowMessage{std::string(RangeErrorText), std::string(InputErrorCaption)};
}

LeftField LeaveField(const FieldRule& rule, double typed) {
    // `typed` is kept unrounded, so RoundingNote can still see the fraction that `value` has lost.
    return {typed, OutsideLimits(rule, typed), BringIntoRange(rule, typed)};
}

LeftField LeaveField(const FieldRule& rule, std::string_view text, double previous,
                     std::string_view decimalSeparator, std::string_view groupSeparator,
                     std::string_view previousText) {
    // An empty previousText never matches, so the default argument always reparses. The shown text
    // may hold fewer digits than the value: 1.23456 shown as "1,23" and left unedited stays
    // 1.23456.
    const bool untouched = !previousText.empty() && text == previousText;
    return LeaveField(
        rule, untouched ? previous : TypedValue(text, previous, decimalSeparator, groupSeparator));
}

std::optional<std::string> RoundingNote(const FieldRule& rule, const LeftField& left,
                                        std::string_view shownValue) {
    // Example: -6.6 in an integer field within its limits gives a note with the shown value,
    // «округлено: -7»; 6.0 gives none.
    if (rule.kind != FieldKind::Integer || left.outsideLimits || !std::isfinite(left.typed) ||
        left.typed == std::round(left.typed))
        return std::nullopt;
    return "округлено: " + std::string(shownValue);
}

int32_t ToInt32(double value) {
    constexpr double Highest = std::numeric_limits<int32_t>::max();
    constexpr double Lowest = std::numeric_limits<int32_t>::min();
    // The checks come before the cast because converting a double outside the int32_t range is
    // undefined behaviour; infinities saturate through the same comparisons.
    if (std::isnan(value)) return 0;
    if (value >= Highest) return std::numeric_limits<int32_t>::max();
    if (value <= Lowest) return std::numeric_limits<int32_t>::min();
    // Example: -7.9 gives -7.
    return static_cast<int32_t>(value); // truncates toward zero
}

} // namespace workflow
