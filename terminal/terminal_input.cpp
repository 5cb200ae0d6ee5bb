// The key wait on standard input and the wake-up pipe.
#include "terminal/terminal_input.hpp"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <stdexcept>

#include "terminal/terminal_backend.hpp"
#include "terminal/terminal_restore.hpp"

namespace morvante {
namespace {

KeyDecoder::Millis nowMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int TerminalInput::openWakePipe() {
  if (pipe2(wakePipe_, O_NONBLOCK | O_CLOEXEC) != 0) throw std::runtime_error("cannot create a pipe");
  return wakePipe_[1];
}

void TerminalInput::close() {
  for (int& fd : wakePipe_) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

// A held sequence is given up only when poll finds no byte pending at its
// deadline: bytes that waited while the program was busy drawing (a burst read
// a piece at a time, output stalled) are its rest, however late they are read.
// Each piece counts as arriving when it is read, which can only lengthen a wait.
TerminalInput::Wake TerminalInput::wait(std::vector<KeyEvent>& keys) {
  int timeout = -1;
  if (const auto deadline = decoder_.deadline())
    timeout = static_cast<int>(std::max<KeyDecoder::Millis>(0, *deadline - nowMillis()));
  pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
  const int ready = poll(fds, 2, timeout);
  if (ready < 0) {
    if (errno == EINTR) return {};
    throw TerminalGone{};
  }
  if (ready == 0) decoder_.expire(nowMillis(), keys);
  Wake wake;
  if (fds[1].revents & POLLIN) {
    char drain[64];
    for (ssize_t n; (n = read(wakePipe_[0], drain, sizeof drain)) > 0;)
      for (ssize_t i = 0; i < n; ++i) (drain[i] == kWakeContinued ? wake.continued : wake.resized) = true;
  }
  if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
    unsigned char bytes[256];
    const ssize_t n = read(STDIN_FILENO, bytes, sizeof bytes);
    if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) throw TerminalGone{};
    const KeyDecoder::Millis now = nowMillis();
    for (ssize_t i = 0; i < n; ++i) decoder_.feed(bytes[i], now, keys);
  }
  return wake;
}

}  // namespace morvante
