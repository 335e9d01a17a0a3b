// The calculator of the page: the session of one browser tab — the same workflow::Session
// the main window holds. Every binding file reaches it through this.
#pragma once

#include "InputModel.h"
#include "Session.h"
#include "ShownResult.h"

#include <emscripten/val.h>

#include <string>

namespace web {

// The page writes figures as the desktop does in its Russian locale.
inline constexpr std::string_view DecimalSeparator = ",";
inline constexpr std::string_view GroupSeparator = "\u00a0";

// A control's id by its objectName; throws for a name the workflow does not know.
workflow::Control ControlByName(const std::string& name);

// The page's adapter over the session: controls named by their ids, results as values
// the script reads.
class Calculator {
public:
    // The kind of calculation: -1 before any is chosen.
    int Method() const { return session_.Method(); }
    const workflow::Inputs& Inputs() const { return session_.Current(); }
    const workflow::ShownResult& Shown() const { return session_.Shown(); }
    const workflow::Session& Session() const { return session_; }

    // Chooses a kind as the group bar does, the one chosen too; gives the changes it makes
    // to the controls.
    emscripten::val ChooseKind(int method);
    // A choice's row picked by the user; the material list follows the object and diameter.
    void SetChoice(const std::string& control, int row);
    // A number field's value as it stands after leaving it.
    void SetField(const std::string& control, double value);
    void ChooseMaterial(int position);
    emscripten::val MaterialRows() const;
    int ChosenMaterial() const;

    // Runs the calculate command on the inputs as they stand; the effects, in order.
    emscripten::val Calculate();
    // The result text, whether it is stale, and the check line while it is current; with
    // the field being edited counted at its typed text (none: "").
    emscripten::val ResultState(const std::string& editedControl,
                                const std::string& typedText) const;

private:
    workflow::Session session_;
};

} // namespace web
