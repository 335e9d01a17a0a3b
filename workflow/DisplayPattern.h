// A number field's display pattern, as the window's field and the web page both show it.
#pragma once

#include <string>
#include <string_view>

namespace workflow {

// Formats a value through a display pattern:
//   ","  thousands are grouped (wherever it stands)
//   "0"  a required digit, "#" an optional one
//   "."  the first is the decimal separator, any further one has no effect
//   ";"  the part after it is used for negative numbers, without a minus of its own
//   anything else is shown as it stands, before or after the number
// The fraction is rounded half away from zero; a negative value that rounds to zero is
// shown as zero. An empty pattern shows the value as it is, without grouping. The
// separators are UTF-8 and no C library locale is read.
std::string FormatPattern(double value, std::string_view pattern, std::string_view decimalSeparator,
                          std::string_view groupSeparator);

struct NumberFieldSpec;
// A number field's text for `value` as the window's field shows it: through its display
// pattern, or whole for an integer field and with up to ten decimals else.
std::string FieldText(const NumberFieldSpec& field, double value, std::string_view decimalSeparator,
                      std::string_view groupSeparator);

} // namespace workflow
