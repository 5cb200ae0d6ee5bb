// The crossing between the program's UTF-8 text and the wide text of the
// Windows API, and the system's words for an error code.
#pragma once

#include <string>
#include <string_view>

namespace morvante {

std::wstring wideFromUtf8(std::string_view text);
std::string utf8FromWide(std::wstring_view text);

// FormatMessage's text for a GetLastError code, on one line, without the
// full stop and line end the system adds.
std::string systemErrorText(unsigned long code);

// An environment variable as UTF-8; empty when it is not set.
std::string environmentVariable(const wchar_t* name);

}  // namespace morvante
