// The --version text; the licence it names is the LICENSE file at the top of the
// source tree.
#include "programs/version_text.hpp"

namespace morvante {

std::string versionText(std::string_view program) {
  std::string text(program);
  text += ' ';
  text += MORVANTE_VERSION;  // the project version, from the build
  text +=
      "\n"
      "Copyright (c) 2026 the MORVANTE developers\n"
      "License MIT (SPDX-License-Identifier: MIT) <https://opensource.org/licenses/MIT>\n"
      "This is free software: you are free to change and redistribute it.\n"
      "There is NO WARRANTY, to the extent permitted by law.\n";
  return text;
}

}  // namespace morvante
