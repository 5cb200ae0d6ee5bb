// The end of a program's output: what was written reached standard output, or
// the user is told it did not.
#pragma once

#include <string_view>

namespace morvante {

// A reader that goes away (| head) makes the next write fail with EPIPE rather
// than end the program without a word: the write error is then reported like
// any other. Windows has no such signal; its failed write is an error already.
void ignoreClosedPipeSignal();

// Flushes and closes standard output; to be called right after the last
// write, so that errno still holds the reason of a write that failed. A failed write or close (a full disk,
// a closed descriptor) is reported on standard error as "<program>: ...";
// returns `status`, or 1 after such a failure.
int finishStandardOutput(std::string_view program, int status);

}  // namespace morvante
