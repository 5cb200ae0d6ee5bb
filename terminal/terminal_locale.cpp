// The locale's character set as the C library of a POSIX system tells it.
#include <langinfo.h>

#include <cstring>

#include "terminal/terminal_printable.hpp"

namespace morvante {

bool localeIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}

}  // namespace morvante
