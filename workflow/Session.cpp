/*
 * Passes what the user does on to the inputs, the material list, the engine and the shown result,
 * and keeps them in step. ChooseKind resets the engine and applies the kind's control changes
 * through the same paths the user takes. Calculate runs the command on a copy of the inputs,
 * writes back the fields it sets, and then tells ShownResult what the inputs were before those
 * writes.
 */
#include "Session.h"

#include "CalcKinds.h"
#include "CalculateCommand.h"
#include "MethodSelection.h"

#include <utility>
#include <variant>

namespace workflow {

std::span<const ControlChange> Session::ChooseKind(int method) {
    // An unknown kind, or a session whose engine has ended, changes nothing, not even method_, and
    // gets an empty span.
    if (!Kind(method) || !engine_) return {};
    method_ = method;
    engine_->Reset();
    const std::span<const ControlChange> changes = MethodSelectionChanges(method);
    for (const ControlChange& change : changes) {
        // Rows go through SetChoice, so an out-of-range default is dropped and the object or
        // diameter still refills the material list.
        if (change.action == ControlChange::Action::ChooseRow)
            SetChoice(change.control, int(change.value));
        else if (change.action == ControlChange::Action::SetValue)
            inputs_.Field(change.control) = change.value;
    }
    shown_.KindChosen(method);
    return changes;
}

void Session::SetChoice(Control choice, int row) {
    if (row < 0 || row >= int(Choice(choice).rows.size())) return;
    inputs_.Choice(choice) = row;
    if (choice == Control::RzRadioGroup1)
        materials_.SwitchObject(row, inputs_.Choice(Control::RzComboBox3));
    if (choice == Control::RzComboBox3) materials_.ChangeDiameter(row);
    inputs_.materialValue = materials_.ChosenValue();
}

void Session::SetField(Control field, double value) {
    inputs_.Field(field) = value;
}

void Session::ChooseMaterial(int position) {
    materials_.Choose(position);
    inputs_.materialValue = materials_.ChosenValue();
}

void Session::Take(const Inputs& snapshot) {
    inputs_ = snapshot;
}

std::vector<Effect> Session::Calculate(std::string_view decimalSeparator) {
    if (!engine_) return {};
    const Inputs before = inputs_;
    // The command gets `before`, so the writes below cannot change the inputs it reads or those
    // handed to ShownResult.
    std::vector<Effect> effects = workflow::Calculate(method_, before, *engine_, decimalSeparator);
    for (const Effect& effect : effects)
        if (const auto* set = std::get_if<workflow::SetField>(&effect))
            inputs_.Field(set->field) = set->value;
    // ShownResult gets the inputs from before the command and replays the SetField effects itself.
    shown_.Calculated(method_, before, effects);
    return effects;
}

RowOrReason Session::RowToAdd(std::string calculatedAt, std::string_view decimalSeparator) const {
    return RowFromCalculation(method_, inputs_, shown_, std::move(calculatedAt), decimalSeparator);
}

} // namespace workflow
