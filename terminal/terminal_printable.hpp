// Text from outside the program (TERM, a command-line argument) made safe to put
// in a message on the terminal: nothing in it can reach the terminal as a control.
#pragma once

#include <string>
#include <string_view>

namespace morvante {

// Control characters (C0, DEL, and C1 whether as UTF-8 or as single bytes) and
// the backslash are written as a backslash and three octal digits ("\033",
// "\134"). With `utf8`, well-formed UTF-8 characters other than C1 stay as they
// are; otherwise, and for malformed UTF-8, every byte from 0x80 up is escaped.
std::string printable(std::string_view text, bool utf8);

// Appends `byte` as a backslash and three octal digits, as printable writes it.
void appendOctal(std::string& out, unsigned char byte);

// Whether the locale's character set is UTF-8, as printable's `utf8` wants it;
// on Windows, whether the console shows UTF-8 (code page 65001).
bool localeIsUtf8();

}  // namespace morvante
