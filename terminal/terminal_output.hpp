// Bytes for the terminal that do not go through ncurses' drawing: terminfo
// strings with their parameters, and writes that see a whole string out.
#pragma once

#include <string>

namespace morvante {

// The terminal's string for a capability; empty where it has none.
std::string terminfoString(const char* capability);

// A capability with its parameters put in, padding left out; empty where the
// terminal has none.
std::string withParameters(const std::string& capability, long a, long b = 0);

// Writes all of `bytes` to standard output, giving up on an error.
void writeAll(const std::string& bytes);

}  // namespace morvante
