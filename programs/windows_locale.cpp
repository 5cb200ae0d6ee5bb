// The character set messages are shown in on Windows: the console's output code
// page, which the program's own text never changes before a message.
#include <windows.h>

#include "terminal/terminal_printable.hpp"

namespace morvante {

bool localeIsUtf8() { return GetConsoleOutputCP() == CP_UTF8; }

}  // namespace morvante
