/*
 * Turns the check at an accepted product thickness into the texts of the status strip, the result
 * panel and the report, and judges how that thickness stands. JudgeCheck gives the state first,
 * and RevealDifferences then widens the decimals of the figures that fall short. The text builders
 * only read the check after that. Every number goes through DecimalText, so its separator comes
 * from the caller and not from the C library's locale. A value that cannot be printed shows as
 * "—".
 */
#include "AcceptedCheck.h"

#include "CalcKinds.h"
#include "CalculateCommand.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace workflow {

std::string DecimalText(double value, int decimals, std::string_view decimalSeparator,
                        bool dropTrailingZeros) {
    if (!std::isfinite(value)) return {};
    char digits[400]; // the longest double in fixed notation with a few decimals fits
    // std::to_chars ignores the locale and rounds to exactly `decimals` places; the buffer holds
    // the 309 integer digits of the largest double with room for the decimals.
    const auto [end, error] =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
    if (error != std::errc()) return {};
    std::string text(digits, end);
    // Zeros are stripped only when there is a point, so "100" keeps its zeros while "50.000"
    // becomes "50".
    if (dropTrailingZeros && text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    // A value that rounds to zero loses its sign: -0.04 at one decimal prints "-0.0", which holds
    // only '-', '0' and '.', and becomes "0.0".
    if (text.find_first_not_of("-0.") == std::string::npos && text[0] == '-') text.erase(0, 1);
    if (const auto point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, decimalSeparator);
    return text;
}

std::string FigureValue(const CheckFigure& figure, std::string_view decimalSeparator) {
    const std::string text = DecimalText(figure.value, figure.decimals, decimalSeparator);
    // A value that is not finite, such as a ratio to a zero norm, has empty text and is shown as a
    // dash.
    return text.empty() ? "—" : text;
}

std::string FigureLabel(const CheckFigure& figure) {
    return std::string(figure.name) + ", " + std::string(figure.unit);
}

CheckState JudgeCheck(const CalcKind& kind, bool metAtAccepted, int32_t acceptedMm,
                      double requiredMm, std::optional<int32_t> meetingMm) {
    // This is tested before the met case, so a thickness above 1000 mm is BeyondProducts even when
    // it meets.
    if (acceptedMm > LargestProductThickness) return CheckState::BeyondProducts;
    if (metAtAccepted) return CheckState::Met;
    // Rounded down by no more than the allowance, up to the rounding of the arithmetic.
    const double roundedDownBy = requiredMm - acceptedMm;
    // The 1e-9 factor lets a gap that is the allowance itself survive floating-point error. For
    // example, a required 52.5 mm against an accepted 50 gives a gap of 2.5.
    const bool roundedDown =
        roundedDownBy > 0 && roundedDownBy <= T_calc::RoundingDownMm * (1 + 1e-9);
    // The allowance holds only when the next product step meets: with an accepted 50 mm, meetingMm
    // must be exactly 60. An empty meetingMm never equals it.
    if (kind.roundingAllowance && roundedDown && meetingMm == acceptedMm + ProductStepMm)
        return CheckState::WithinAllowance;
    return CheckState::NotMet;
}

bool CheckAccented(CheckState state) {
    return state == CheckState::NotMet || state == CheckState::BeyondProducts;
}

std::string CheckVerdict(CheckState state, std::optional<int32_t> meetingMm) {
    // With no meeting thickness, the text says it lies beyond the largest shown.
    const std::string meeting =
        meetingMm ? MillimetresText(*meetingMm) : std::string(BeyondLargestThickness);
    switch (state) {
    case CheckState::Met:
        return "обеспечено";
    case CheckState::WithinAllowance:
        return "в пределах допуска 3 мм (СП 61.13330.2012, п. 6.12); с запасом — " + meeting +
               " мм";
    case CheckState::BeyondProducts:
        return "толщина вне сортамента изделий";
    case CheckState::NotMet:
        break;
    }
    // No product is as thick as the thickness that meets.
    const bool beyond = !meetingMm || *meetingMm > LargestProductThickness;
    // Only NotMet reaches this line; the other states returned inside the switch.
    return "не обеспечено; требуется " + meeting + " мм" +
           (beyond ? ", толщина вне сортамента изделий" : "");
}

std::string CheckVerdict(const AcceptedCheck& check) {
    return CheckVerdict(check.state, check.meetingMm);
}

std::string RequiredValue(const AcceptedCheck& check, std::string_view decimalSeparator) {
    std::string text;
    for (const CheckFigure& factor : check.factors)
        text += (text.empty() ? "" : " × ") + FigureValue(factor, decimalSeparator);
    return (text.empty() ? "" : text + " = ") + FigureValue(check.required, decimalSeparator);
}

std::string RequiredMillimetres(double requiredMm, int32_t acceptedMm, CheckState state,
                                std::string_view decimalSeparator) {
    // Past 2·10⁹ mm the figure is no longer a computed one and is not printed.
    if (requiredMm > LargestShownThickness) return std::string(BeyondLargestThickness);
    // When not met, the decimals grow until the figure differs from the accepted one. For 60.04
    // against 60, one decimal gives "60.0" for both, so two are used: "60.04".
    const int decimals = state == CheckState::Met ? 1 : DecimalsApart(requiredMm, acceptedMm, 1);
    const std::string text = DecimalText(requiredMm, decimals, decimalSeparator);
    return text.empty() ? "—" : text;
}

std::string RequiredThickness(const AcceptedCheck& check, std::string_view decimalSeparator) {
    return RequiredMillimetres(check.requiredMm, check.acceptedMm, check.state, decimalSeparator);
}

std::string CheckFigures(const AcceptedCheck& check, std::string_view decimalSeparator) {
    auto shown = [&](const CheckFigure& f) {
        return std::string(f.symbol) + " = " + FigureValue(f, decimalSeparator) + " " +
               std::string(f.unit);
    };
    // "(норма 68,6)", or with its factors "(норма 70,0 × K 0,98 = 68,6)"
    std::string requirement;
    for (const CheckFigure& factor : check.factors)
        requirement += (requirement.empty() ? "" : " × ") + std::string(factor.symbol) + " " +
                       FigureValue(factor, decimalSeparator);
    requirement =
        requirement.empty() ? std::string(check.required.symbol) + " " : requirement + " = ";
    std::string figures = shown(check.checked) + " (" + requirement +
                          FigureValue(check.required, decimalSeparator) + ")";
    // Only figures marked inLine reach the status line; the rest appear in the report alone.
    for (const CheckFigure& figure : check.more)
        if (figure.inLine) figures += ", " + shown(figure);
    return figures;
}

std::string CheckLine(const AcceptedCheck& check, std::string_view decimalSeparator) {
    return "Принято " + MillimetresText(check.acceptedMm) +
           " мм: " + CheckFigures(check, decimalSeparator) + " — " + CheckVerdict(check);
}

std::string MillimetresText(int32_t mm) {
    // Values above LargestShownThickness print the fixed phrase instead of digits.
    return mm > LargestShownThickness ? std::string(BeyondLargestThickness) : std::to_string(mm);
}

namespace {

// A line wrapped in a narrow room keeps each figure with its millimetres.
std::string KeepUnits(std::string text) {
    // Each space before "мм" becomes a no-break space. The search resumes at the replaced
    // position, where " мм" no longer starts, so the loop moves on.
    for (std::size_t at = text.find(" мм"); at != std::string::npos; at = text.find(" мм", at))
        text.replace(at, 1, "\u00A0");
    return text;
}

} // namespace

std::string ResultVerdict(const AcceptedCheck& check, std::string_view decimalSeparator) {
    const std::string required = "расчётная " + RequiredThickness(check, decimalSeparator) + " мм";
    // BeyondProducts drops the accepted-thickness lead-in, since no product gives that thickness.
    if (check.state == CheckState::BeyondProducts)
        return KeepUnits(required + " — " + CheckVerdict(check));
    // Only NotMet has its semicolon turned into a comma; the allowance verdict keeps its semicolon
    // before "с запасом".
    std::string verdict = CheckVerdict(check);
    // Read as one sentence after the dash: "не обеспечено, требуется 40 мм".
    if (const auto semicolon = verdict.find(';');
        check.state == CheckState::NotMet && semicolon != std::string::npos)
        verdict[semicolon] = ',';
    return KeepUnits("принятая толщина изделия; " + required + " — " + verdict);
}

// The fewest decimals, from `least` up to MostCheckDecimals, at which the two values'
// texts differ; the most when none does.
int DecimalsApart(double value, double other, int least) {
    int decimals = least;
    // Both texts use "." here, since only the digits are compared. For 50.04 against 50 from one
    // decimal, "50.0" matches "50.0" and "50.04" differs from "50.00", so the result is 2.
    while (decimals < MostCheckDecimals &&
           DecimalText(value, decimals, ".") == DecimalText(other, decimals, "."))
        ++decimals;
    return decimals;
}

namespace {

// Fewer decimals than `decimals`, down to the figure's own, where the ones dropped would
// be zeros: 50,0 rather than 50,000.
int WithoutTrailingZeros(double value, int own, int decimals) {
    // For 50 with its own 1 and 3 asked, "50.000" and then "50.00" end in zero, so the result
    // stops at 1. For 50.04, two decimals end in 4 and are kept.
    while (decimals > own && DecimalText(value, decimals, ".").back() == '0')
        --decimals;
    return decimals;
}

} // namespace

void RevealDifferences(AcceptedCheck& check) {
    // A met check keeps its figures' own decimals.
    if (check.state == CheckState::Met) return;
    CheckFigure& checked = check.checked;
    CheckFigure& required = check.required;
    // The search starts from the larger of the two own decimals, so neither figure ever loses
    // places it had.
    const int apart =
        DecimalsApart(checked.value, required.value, std::max(checked.decimals, required.decimals));
    checked.decimals = WithoutTrailingZeros(checked.value, checked.decimals, apart);
    required.decimals = WithoutTrailingZeros(required.value, required.decimals, apart);
    // A held-against figure is widened only against its fixed value. A dew-point margin of 0.04
    // against 0 prints "0.0" at one decimal, so it gets two: "0.04".
    for (CheckFigure& figure : check.more)
        if (figure.heldAgainst)
            figure.decimals = DecimalsApart(figure.value, *figure.heldAgainst, figure.decimals);
}

} // namespace workflow
