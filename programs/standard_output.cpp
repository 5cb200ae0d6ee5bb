// Checking that standard output took what was written.
#include "programs/standard_output.hpp"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

namespace morvante {

void ignoreClosedPipeSignal() {
#if defined(SIGPIPE)
  std::signal(SIGPIPE, SIG_IGN);
#endif
}

int finishStandardOutput(std::string_view program, int status) {
  // A write error stays on the stream, and its reason in errno: the callers
  // make no call between their last write and this one. The flush and the
  // close report their own.
  const bool failedBefore = std::ferror(stdout) != 0;
  const int savedErrno = failedBefore ? errno : 0;
  errno = 0;
  const bool flushFailed = std::fflush(stdout) != 0;
  const int flushErrno = errno;
  const bool closeFailed = std::fclose(stdout) != 0;
  if (!failedBefore && !flushFailed && !closeFailed) return status;
  const int reason = flushFailed ? flushErrno : closeFailed ? errno : savedErrno;
  const std::string message = std::string(program) + ": cannot write to standard output" +
                              (reason != 0 ? std::string(": ") + std::strerror(reason) : "") + "\n";
  std::fputs(message.c_str(), stderr);
  return 1;
}

}  // namespace morvante
