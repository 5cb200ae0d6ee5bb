// The --version text of both programs: name and version, copyright, licence and
// warranty, in the form GNU tools print it.
#pragma once

#include <string>
#include <string_view>

namespace morvante {

// "<program> <version>" and the copyright, licence and no-warranty lines, each
// ending in "\n".
std::string versionText(std::string_view program);

}  // namespace morvante
