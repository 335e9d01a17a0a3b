// One user's session with the calculator, whatever shows it: the chosen kind, the inputs,
// the material list that follows the object and the diameter, the engine and the result
// shown with its check. The window and the web page are adapters over it: they pass on
// what the user does and show what it gives; the web tests' answers come from it too.
#pragma once

#include "CalcKinds.h"
#include "Effects.h"
#include "FieldBehaviours.h"
#include "InputModel.h"
#include "Schedule.h"
#include "ShownResult.h"
#include "TCalc.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace workflow {

class Session {
public:
    // A kind is chosen, the one already chosen too: the engine starts afresh, its page's
    // fields and rows take their defaults and the result reads "0". Returns the changes to
    // the controls, in order; none outside the table, where nothing changes.
    std::span<const ControlChange> ChooseKind(int method);
    int Method() const { return method_; }

    // What the user gives. A choice out of its list's rows is ignored; the object and the
    // diameter refill the material list.
    void SetChoice(Control choice, int row);
    void SetField(Control field, double value);
    // A row of Materials().Rows(); a position outside it leaves no material chosen.
    void ChooseMaterial(int position);
    // The inputs as a front end that keeps its own controls reads them for a command.
    void Take(const Inputs& snapshot);

    const Inputs& Current() const { return inputs_; }
    const MaterialList& Materials() const { return materials_; }
    const ShownResult& Shown() const { return shown_; }

    // «Рассчитать» on the inputs now: the effects the user meets, in order; the fields the
    // command sets (the raised humidity) are taken as set.
    std::vector<Effect> Calculate(std::string_view decimalSeparator);

    // What the last calculation left in the engine; none once the session has ended.
    const T_calc* Engine() const { return engine_.get(); }
    // The window closes: the engine is let go, and nothing is calculated any more.
    void End() { engine_.reset(); }

    // The inputs now are those of a schedule row with this tag.
    void RowShown(std::string tag) { shown_.RowShown(std::move(tag), inputs_); }
    // The row that «В ведомость» adds for the inputs now, or why none.
    RowOrReason RowToAdd(std::string calculatedAt, std::string_view decimalSeparator) const;

private:
    int method_ = -1;
    Inputs inputs_;
    MaterialList materials_;
    std::unique_ptr<T_calc> engine_ = std::make_unique<T_calc>();
    ShownResult shown_;
};

} // namespace workflow
