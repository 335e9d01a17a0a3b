/*
 * Formats a number by a display pattern of '0', '#', ',' and '.' placeholders with literal text
 * around them, split by ';' into a section for positive numbers and an optional one for negatives.
 * FormatPattern parses a section with ParseSection, rounds the value's magnitude to that section's
 * largest count of decimals in RoundedDigits, then FormatSection pads, groups and trims the
 * digits. An empty pattern instead gives fifteen significant digits from Plain. FieldText chooses
 * a field's pattern, or a default by its kind.
 */
#include "DisplayPattern.h"

#include "InputModel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace workflow {

namespace {

// One part of a pattern (the one for positive numbers or the one for negatives).
struct Section {
    std::string prefix; // literal text before the first digit placeholder
    std::string suffix; // literal text after it
    bool grouping = false;
    bool hasDigits = false;
    int minIntDigits = 0;
    int minFracDigits = 0;
    int maxFracDigits = 0;
};

// A ',' anywhere turns grouping on. Before the point only '0' counts toward the minimum integer
// digits. After it each placeholder raises the maximum decimals, and a '0' lifts the minimum to
// that position, so "0.0#" gives minimum 1 and maximum 2. Literals go to the prefix until the
// first placeholder or point, and to the suffix after it.
Section ParseSection(std::string_view text) {
    Section s;
    bool started = false;
    bool inFraction = false;
    for (const char c : text) {
        if (c == ',') {
            s.grouping = true;
        } else if (c == '.') {
            started = s.hasDigits = true;
            inFraction = true;
        } else if (c == '0' || c == '#') {
            started = s.hasDigits = true;
            if (!inFraction) {
                s.minIntDigits += c == '0' ? 1 : 0;
            } else {
                ++s.maxFracDigits;
                if (c == '0') s.minFracDigits = s.maxFracDigits;
            }
        } else {
            (started ? s.suffix : s.prefix) += c;
        }
    }
    return s;
}

// The decimal digits of a non-negative value rounded to a number of decimals.
struct Digits {
    std::string integer;  // without leading zeros, empty for zero
    std::string fraction; // exactly `decimals` long
    bool IsZero() const {
        return integer.empty() && fraction.find_first_not_of('0') == fraction.npos;
    }
};

// For example, 2.675 to 2 decimals: the mantissa is 267500000000000 with pointPos 1, kept is
// "267", the next digit '5' rounds it up to "268", giving integer "2" and fraction "68".
Digits RoundedDigits(double value, int decimals) {
    // Fifteen significant digits are exact for any double, so 2.675 rounds up as a
    // person expects instead of down as its binary neighbour would.
    char e[40];
    const auto written = std::to_chars(e, e + sizeof e, value, std::chars_format::scientific, 14);
    const std::string_view text(e, std::size_t(written.ptr - e)); // d.dddddddddddddde+XX
    const std::size_t exponentAt = text.find('e');
    std::string mantissa(text.substr(0, 1));
    mantissa.append(text.substr(2, 14));
    // The exponent plus one is the count of digits before the decimal point; 0.05 (5e-02) gives
    // -1.
    const int pointPos = std::atoi(std::string(text.substr(exponentAt + 1)).c_str()) + 1;

    std::string all; // the digits, with the decimal point after `intLen` of them
    int intLen = 0;
    // Below 0.1 the point lies before the mantissa, so zeros are put in front: 0.05 becomes "05…"
    // with no integer digits.
    if (pointPos <= 0) {
        all = std::string(std::size_t(-pointPos), '0') + mantissa;
    } else if (pointPos >= int(mantissa.size())) {
        all = mantissa + std::string(std::size_t(pointPos) - mantissa.size(), '0');
        intLen = pointPos;
    } else {
        all = mantissa;
        intLen = pointPos;
    }
    // Zeros are padded on so that at least `decimals` digits follow the point and the rounding
    // digit can be read.
    all += std::string(std::size_t(std::max(0, decimals - (int(all.size()) - intLen))), '0');

    std::string kept = all.substr(0, std::size_t(intLen + decimals));
    if (int(all.size()) > intLen + decimals && all[std::size_t(intLen + decimals)] >= '5') {
        int i = int(kept.size()) - 1;
        while (i >= 0 && kept[std::size_t(i)] == '9')
            kept[std::size_t(i--)] = '0';
        if (i >= 0) {
            ++kept[std::size_t(i)];
        } else {
            kept.insert(kept.begin(), '1');
            ++intLen;
        }
    }
    Digits d;
    d.integer = kept.substr(0, std::size_t(intLen));
    d.fraction = kept.substr(std::size_t(intLen));
    // Leading zeros are dropped, so zero has an empty integer part and FormatSection pads it to
    // the pattern's minimum.
    d.integer.erase(0, std::min(d.integer.find_first_not_of('0'), d.integer.size()));
    return d;
}

// A separator goes before each digit whose remaining count is a multiple of three: "1234567"
// becomes 1,234,567 with a ',' separator.
std::string Grouped(const std::string& digits, std::string_view groupSeparator) {
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += groupSeparator;
        out += digits[i];
    }
    return out;
}

std::string FormatSection(const Section& s, const Digits& d, std::string_view decimalSeparator,
                          std::string_view groupSeparator) {
    if (!s.hasDigits) return s.prefix + s.suffix;
    std::string integer = d.integer;
    if (int(integer.size()) < s.minIntDigits)
        integer.insert(0, std::size_t(s.minIntDigits) - integer.size(), '0');
    if (s.grouping) integer = Grouped(integer, groupSeparator);
    std::string fraction = d.fraction;
    // Trailing zeros are trimmed down to the minimum decimals; when none remain, no decimal
    // separator is written.
    while (int(fraction.size()) > s.minFracDigits && fraction.back() == '0')
        fraction.pop_back();
    std::string out = s.prefix + integer;
    if (!fraction.empty()) out += std::string(decimalSeparator) + fraction;
    return out + s.suffix;
}

std::string Plain(double value, std::string_view decimalSeparator) {
    char digits[40];
    const auto written =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 15);
    std::string text(digits, written.ptr);
    if (const auto point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, decimalSeparator);
    return text;
}

} // namespace

std::string FormatPattern(double value, std::string_view pattern, std::string_view decimalSeparator,
                          std::string_view groupSeparator) {
    // NaN and infinities are shown as zero.
    if (!std::isfinite(value)) value = 0;
    // Comparing with zero turns -0.0 into 0.0, so no "-0" appears.
    if (pattern.empty()) return Plain(value == 0 ? 0.0 : value, decimalSeparator);

    const std::size_t semicolon = pattern.find(';');
    const Section positive = ParseSection(pattern.substr(0, semicolon));
    std::string_view negativeText;
    if (semicolon != std::string_view::npos) {
        negativeText = pattern.substr(semicolon + 1);
        // Any text after a second ';' is ignored.
        negativeText = negativeText.substr(0, negativeText.find(';'));
    }

    // A negative section of its own is written without a minus sign; otherwise the positive
    // section gets "-" in front. A magnitude that rounds to zero falls through to the positive
    // section, so -0.004 by "0.00" shows "0.00".
    if (value < 0) {
        const bool ownPart = !negativeText.empty();
        const Section s = ownPart ? ParseSection(negativeText) : positive;
        const Digits d = RoundedDigits(-value, s.maxFracDigits);
        if (!d.IsZero()) {
            const std::string body = FormatSection(s, d, decimalSeparator, groupSeparator);
            return ownPart ? body : "-" + body;
        }
    }
    return FormatSection(positive, RoundedDigits(value < 0 ? 0.0 : value, positive.maxFracDigits),
                         decimalSeparator, groupSeparator);
}

std::string FieldText(const NumberFieldSpec& field, double value, std::string_view decimalSeparator,
                      std::string_view groupSeparator) {
    // Without a pattern of its own, an integer field shows whole numbers and any other field shows
    // up to ten decimals after at least one integer digit.
    const std::string_view pattern = !field.displayPattern.empty()      ? field.displayPattern
                                     : field.kind == FieldKind::Integer ? "0"
                                                                        : "0.##########";
    return FormatPattern(value, pattern, decimalSeparator, groupSeparator);
}

} // namespace workflow
