// The state file on disk. Every name is opened relative to the folder and never
// through a symbolic link; a new state goes to a fresh temporary beside the file,
// is synced, replaces the file by rename, and the folder is synced after it, so a
// kill or a power cut at any moment leaves the old file or the new one whole on
// any file system, not only on those that order a rename after its data. The
// lock is an flock on an open file: the kernel drops it with the process, so a
// killed program never leaves it behind.
#include "programs/state_store.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/write_all.hpp"
#include "programs/file_calls.hpp"

namespace morvante {
namespace {

constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;

std::string reason(int err) { return std::strerror(err); }

// Each missing folder on the way, as mkdir -p with mode 0700 would.
bool makeFolder(const std::string& path) {
  for (std::size_t at = 1; at <= path.size(); ++at) {
    if (at < path.size() && path[at] != '/') continue;
    if (mkdir(path.substr(0, at).c_str(), kFolderMode) != 0 && errno != EEXIST) return false;
  }
  return true;
}

std::string homeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
  if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr && pw->pw_dir[0] == '/')
    return pw->pw_dir;
  return "";
}

// A write past a file size limit (ulimit -f) raises SIGXFSZ, whose default
// would end the program in the middle of the user's work. Held off for one
// save, the write fails with EFBIG like any other; the signal that failure
// raised is taken back, and one sent from outside arrives when the save is done.
class FileSizeSignalHeld {
 public:
  FileSizeSignalHeld() {
    sigemptyset(&set_);
    sigaddset(&set_, SIGXFSZ);
    pthread_sigmask(SIG_BLOCK, &set_, &before_);
  }
  ~FileSizeSignalHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  FileSizeSignalHeld(const FileSizeSignalHeld&) = delete;
  FileSizeSignalHeld& operator=(const FileSizeSignalHeld&) = delete;

  void takeBackOurs(int err) {
    if (err != EFBIG) return;
    const timespec now {};
    sigtimedwait(&set_, nullptr, &now);
  }

 private:
  sigset_t set_;
  sigset_t before_;
};

}  // namespace

std::string defaultStatePath() {
  // A relative XDG_STATE_HOME is to be ignored, as the base-directory rules say.
  if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg != nullptr && xdg[0] == '/')
    return std::string(xdg) + "/morvante/state";
  const std::string home = homeFolder();
  return home.empty() ? "" : home + "/.local/state/morvante/state";
}

StateStore::StateStore(const std::string& path, bool createFolder, const FileCalls& calls)
    : calls_(calls), path_(path) {
  if (path.empty()) {
    messages_.push_back("morvante: no HOME and no XDG_STATE_HOME to keep the state in; nothing is kept");
    return;
  }
  const std::size_t slash = path.find_last_of('/');
  folder_ = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  name_ = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name_.empty()) {
    messages_.push_back("morvante: the state file '" + path + "' names a folder; nothing is kept");
    return;
  }
  if (createFolder && !makeFolder(folder_)) {
    messages_.push_back("morvante: cannot make the state folder " + folder_ + ": " + reason(errno) +
                        "; nothing is kept");
    return;
  }
  folderFd_ = calls_.openAt(AT_FDCWD, folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (folderFd_ < 0) {
    messages_.push_back("morvante: cannot open the state folder " + folder_ + ": " + reason(errno) +
                        "; nothing is kept");
    return;
  }
  const std::string lockName = name_ + ".lock";
  lockFd_ = calls_.openAt(folderFd_, lockName.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, kFileMode);
  if (lockFd_ < 0 && (errno == EROFS || errno == EACCES)) {
    readOnly(reason(errno));
    return;
  }
  if (lockFd_ < 0) {
    messages_.push_back("morvante: cannot open the lock " + folder_ + "/" + lockName + ": " + reason(errno) +
                        "; nothing is kept");
    return;
  }
  if (calls_.lock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
    messages_.push_back(errno == EWOULDBLOCK
                            ? "morvante: the state " + path_ + " is in use by another MORVANTE; this run keeps nothing"
                            : "morvante: cannot lock the state " + path_ + ": " + reason(errno) + "; nothing is kept");
    return;
  }
  keeping_ = true;
  removeStaleTemporaries();
  load();
}

StateStore::~StateStore() {
  if (lockFd_ >= 0) close(lockFd_);
  if (folderFd_ >= 0) close(folderFd_);
}

void StateStore::load() {
  const int fd = calls_.openAt(folderFd_, name_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0);
  if (fd < 0) {
    if (errno == ENOENT) return;  // the first --keep run
    moveAside(errno == ELOOP ? "is a symbolic link" : "cannot be read: " + reason(errno));
    return;
  }
  struct stat info {};
  std::string text;
  std::string bad;
  if (fstat(fd, &info) != 0) {
    bad = "cannot be read: " + reason(errno);
  } else if (S_ISDIR(info.st_mode)) {
    bad = "is a folder";
  } else if (!S_ISREG(info.st_mode)) {
    bad = "is not a plain file";
  } else if (static_cast<std::size_t>(info.st_size) > kMaxStateFileBytes) {
    bad = "is larger than " + std::to_string(kMaxStateFileBytes) + " bytes";
  } else {
    char buffer[kMaxStateFileBytes + 1];
    for (;;) {
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) bad = "cannot be read: " + reason(errno);
      if (n <= 0) break;
      text.append(buffer, static_cast<std::size_t>(n));
      if (text.size() > kMaxStateFileBytes) break;
    }
  }
  close(fd);
  if (bad.empty()) {
    take(text);
    return;
  }
  moveAside(bad);
}

const char StateStore::kSeparator = '/';

bool StateStore::nameIsFree(const std::string& name) const {
  struct stat info {};
  return fstatat(folderFd_, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT;
}

// A rename replaces what it lands on; the name was found free just before.
std::string StateStore::moveTo(const std::string& name) {
  if (calls_.renameAt(folderFd_, name_.c_str(), folderFd_, name.c_str()) != 0) return reason(errno);
  return "";
}

// Temporaries of a run killed in the middle of a save; the lock says no other
// run is writing one now.
void StateStore::removeStaleTemporaries() {
  const int fd = dup(folderFd_);
  if (fd < 0) return;
  DIR* dir = fdopendir(fd);
  if (dir == nullptr) {
    close(fd);
    return;
  }
  const std::string prefix = name_ + ".tmp.";
  while (const dirent* entry = readdir(dir)) {
    if (std::string_view(entry->d_name).starts_with(prefix)) unlinkat(folderFd_, entry->d_name, 0);
  }
  closedir(dir);
}

bool StateStore::write(const std::string& text) {
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = name_ + ".tmp." + std::to_string(getpid()) + "." + std::to_string(++counter_);
    // O_EXCL: a name already there, whatever planted it, is never written through.
    fd = calls_.openAt(folderFd_, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kFileMode);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    failed("cannot make a new state file: " + reason(errno));
    return false;
  }
  FileSizeSignalHeld held;
  // The first failure is the one reported; a close after it cannot hide it.
  std::string what;
  if (!writeAll(text, [fd](const char* data, std::size_t size) { return ::write(fd, data, size); })) {
    const int err = errno;
    held.takeBackOurs(err);
    what = "cannot write the state: " + reason(err);
  } else if (calls_.sync(fd) != 0) {
    // Renamed before its data is on the disk, a power cut could leave the
    // state empty where the old one stood.
    what = "cannot sync the state: " + reason(errno);
  }
  if (close(fd) != 0 && what.empty()) what = "cannot write the state: " + reason(errno);
  if (!what.empty()) {
    unlinkat(folderFd_, temp.c_str(), 0);
    failed(what);
    return false;
  }
  if (calls_.renameAt(folderFd_, temp.c_str(), folderFd_, name_.c_str()) != 0) {
    const int err = errno;
    unlinkat(folderFd_, temp.c_str(), 0);
    failed("cannot replace the state: " + reason(err));
    return false;
  }
  // The rename is durable only once the folder is. EINVAL: a file system that
  // has no such sync, where nothing more can be done.
  if (calls_.sync(folderFd_) != 0 && errno != EINVAL) {
    failed("cannot sync the state folder: " + reason(errno));
    return false;
  }
  return true;
}

}  // namespace morvante
