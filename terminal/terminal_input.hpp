// The key wait: standard input and the wake-up pipe of the signal handlers
// polled together, bytes decoded with the time they were read, and no timeout
// unless the decoder holds part of a sequence.
#pragma once

#include <vector>

#include "console/key.hpp"
#include "terminal/key_decoder.hpp"

namespace morvante {

class TerminalInput {
 public:
  TerminalInput() = default;
  ~TerminalInput() { close(); }
  TerminalInput(const TerminalInput&) = delete;
  TerminalInput& operator=(const TerminalInput&) = delete;

  // Makes the wake-up pipe and gives the end the signal handlers write to;
  // throws std::runtime_error when it cannot.
  int openWakePipe();
  void close();

  KeyDecoder& decoder() { return decoder_; }

  // What ended a wait besides keys: the window changed size, or the program
  // was continued after a stop.
  struct Wake {
    bool resized = false;
    bool continued = false;
    bool any() const { return resized || continued; }
  };

  // Blocks for input, a wake-up or the decoder's deadline; the keys decoded are
  // appended to `keys`. Throws TerminalGone at the end of input or a read error.
  Wake wait(std::vector<KeyEvent>& keys);

 private:
  KeyDecoder decoder_;
  int wakePipe_[2] = {-1, -1};
};

}  // namespace morvante
