// The end of a program's output: what was written reached standard output, or
// the user is told it did not.
#pragma once

#include <string_view>

namespace morvante {

// Flushes and closes standard output. A failed write or close (a full disk,
// a closed descriptor) is reported on standard error as "<program>: ...";
// returns `status`, or 1 after such a failure.
int finishStandardOutput(std::string_view program, int status);

}  // namespace morvante
