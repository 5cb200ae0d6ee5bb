// The state store's system calls as the kernel gives them.
#include "programs/file_calls.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>

namespace morvante {

const FileCalls& systemFileCalls() {
  static const FileCalls calls{
      [](int folder, const char* name, int flags, mode_t mode) { return ::openat(folder, name, flags, mode); },
      [](int fd, int operation) { return ::flock(fd, operation); },
      [](int fd) { return ::fsync(fd); },
      [](int fromFolder, const char* from, int toFolder, const char* to) {
        return ::renameat(fromFolder, from, toFolder, to);
      },
  };
  return calls;
}

}  // namespace morvante
