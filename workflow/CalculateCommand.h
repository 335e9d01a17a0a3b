// The calculate command: one run of the current kind's engine entry on the input values,
// turned into the message boxes, field values, result text and focus moves that the user
// meets, in order. The window reads its controls into Inputs and carries out the effects.
#pragma once

#include "Effects.h"
#include "InputModel.h"
#include "TCalc.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace workflow {

// Runs the entry of kind `method` (0..4) once on `engine`; any other kind (no method page
// shown) does nothing.
std::vector<Effect> Calculate(int method, const Inputs& inputs, T_calc& engine,
                              std::string_view decimalSeparator);

// Whole millimetres as the result text: one digit after the decimal separator and no
// grouping ("60,0"); from 100000 mm on, five significant digits in scientific notation
// with a signed exponent of at least two digits ("1,2346E+05").
std::string FormatThickness(int32_t millimetres, std::string_view decimalSeparator);

} // namespace workflow
