// The system calls by which the state store reaches the disk, as one table, so
// that a test can watch their order and flags, and make one fail the way a
// read-only or failing disk would, which root cannot arrange with mode bits.
#pragma once

#include <sys/types.h>

namespace morvante {

struct FileCalls {
  int (*openAt)(int folder, const char* name, int flags, mode_t mode);
  int (*lock)(int fd, int operation);
  int (*sync)(int fd);
  int (*renameAt)(int fromFolder, const char* from, int toFolder, const char* to);
};

// The real ones: openat, flock, fsync, renameat.
const FileCalls& systemFileCalls();

}  // namespace morvante
