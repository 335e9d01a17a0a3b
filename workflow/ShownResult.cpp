/*
 * Remembers the result on show and the inputs each part came from: the thickness, the accepted
 * check, the norm and a schedule row's tag. Each query checks the current inputs against the
 * stored snapshot with SameInputsOfKind, so a result is reported only while the inputs its kind
 * reads are unchanged. KindChosen clears everything except the norm snapshot, which is always
 * judged by the norm-flux kind's inputs.
 */
#include "ShownResult.h"

#include "CalcKinds.h"
#include "CalculateCommand.h"

#include <utility>
#include <variant>

namespace workflow {

namespace {

constexpr Control NormField = Control::RzNumericEdit3;
constexpr int NormFluxMethod = 0;

} // namespace

// Only the controls the kind reads count. The material list is compared by its value, choices by
// row index, and fields by exact double equality.
bool SameInputsOfKind(int method, const Inputs& a, const Inputs& b) {
    for (Control input : InputsReadBy(method)) {
        if (input == MaterialListControl) {
            if (a.materialValue != b.materialValue) return false;
        } else if (IsChoice(input)) {
            if (a.Choice(input) != b.Choice(input)) return false;
        } else if (a.Field(input) != b.Field(input)) {
            return false;
        }
    }
    return true;
}

void ShownResult::KindChosen(int method) {
    method_ = method;
    text_ = std::string(NothingComputedText);
    thicknessFrom_.reset();
    check_.reset();
    warning_.clear();
    tag_.clear();
    tagFrom_.reset();
}

void ShownResult::Calculated(int method, const Inputs& inputs, std::span<const Effect> effects) {
    Inputs after = inputs;
    bool thickness = false, norm = false;
    std::optional<AcceptedCheck> check;
    std::string warning;
    for (const Effect& effect : effects) {
        if (const auto* set = std::get_if<SetField>(&effect)) {
            after.Field(set->field) = set->value;
            // Any SetField of the norm field marks the norm as computed from these inputs.
            norm = norm || set->field == NormField;
        } else if (const auto* box = std::get_if<ShowMessage>(&effect)) {
            // When there are several boxes, the last one wins.
            warning = box->text; // a box before a thickness is a warning
        } else if (const auto* result = std::get_if<SetResult>(&effect)) {
            text_ = result->text;
            thickness = true;
        } else if (const auto* shown = std::get_if<ShowCheck>(&effect)) {
            check = shown->check;
        }
    }
    method_ = method;
    check_ = std::move(check); // a rejected calculation leaves none
    // A warning is kept only alongside a shown check, so a rejected calculation clears both.
    warning_ = check_ ? std::move(warning) : std::string();
    // With no SetResult, text_ and the old thickness snapshot stay as they were. For example,
    // effects holding only a message leave the thickness but clear check_.
    if (thickness) thicknessFrom_ = after;
    if (norm) normFrom_ = after;
}

bool ShownResult::ThicknessIsCurrent(const Inputs& now) const {
    return thicknessFrom_ && SameInputsOfKind(method_, *thicknessFrom_, now);
}

const AcceptedCheck* ShownResult::CurrentCheck(const Inputs& now) const {
    return check_ && ThicknessIsCurrent(now) ? &*check_ : nullptr;
}

void ShownResult::RowShown(std::string tag, const Inputs& inputs) {
    tag_ = std::move(tag);
    tagFrom_ = inputs;
}

std::string_view ShownResult::Tag(const Inputs& now) const {
    return tagFrom_ && SameInputsOfKind(method_, *tagFrom_, now) ? std::string_view(tag_)
                                                                 : std::string_view();
}

ShownResult ShownResult::Accepting(const AcceptedCheck& check,
                                   std::string_view decimalSeparator) const {
    // Works on a copy. Without a shown check, the copy is returned unchanged and the given check
    // is ignored.
    ShownResult at = *this;
    if (at.check_) {
        at.check_ = check;
        at.text_ = FormatThickness(check.acceptedMm, decimalSeparator);
    }
    return at;
}

bool ShownResult::NormIsCurrent(const Inputs& now) const {
    // Judged by the norm-flux kind's inputs, whatever method_ is now.
    return normFrom_ && SameInputsOfKind(NormFluxMethod, *normFrom_, now);
}

} // namespace workflow
