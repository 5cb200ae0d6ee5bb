// Standard input, output and error in binary mode before main runs: a key
// script and the replay tool's report are the same bytes as on Linux, with no
// carriage return added before a line end or taken out of the input. Linked
// into each program that reads or writes them as bytes.
#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace {

const bool kBinaryStreams = [] {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  return true;
}();

}  // namespace
