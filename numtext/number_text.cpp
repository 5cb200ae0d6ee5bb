// STUB
#include "numtext/number_text.hpp"
#include <cstdio>
#include <cstdlib>
namespace morvante {
// The space flag puts a blank where a minus would stand.
std::string numberToText(double v) { char b[40]; std::snprintf(b, sizeof b, "% .16g", v); return b; }
// strtod needs a terminating NUL, which a view may lack, hence the copy.
double textToNumber(std::string_view t) { return std::strtod(std::string(t).c_str(), nullptr); }
std::optional<double> tryTextToNumber(std::string_view t) { return textToNumber(t); }
}  // namespace morvante
