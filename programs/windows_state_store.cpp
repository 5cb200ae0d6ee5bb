// The state file of a --keep run on Windows, in %LOCALAPPDATA%\morvante. A new
// state goes to a fresh temporary beside the file, is flushed to the disk, and
// replaces the file by MoveFileExW with write-through, so a kill or a crash at
// any moment leaves the old file or the new one whole. The lock is a lock file
// opened with no sharing: the system closes it with the process, so a killed
// program never leaves it behind, and a second instance cannot open it. The
// calls that open, flush and move files go by the store's table of them.
#include "programs/state_store.hpp"

#include <io.h>
#include <windows.h>

#include <cerrno>
#include <string>

#include "console/write_all.hpp"
#include "programs/windows_file_calls.hpp"
#include "windows/wide_text.hpp"

namespace morvante {
namespace {

std::string lastError() { return systemErrorText(GetLastError()); }

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// Each missing folder on the way, as mkdir -p would; a drive ("C:") or a
// server share's first parts are there or not, and are not made.
bool makeFolder(const std::string& path) {
  for (std::size_t at = 1; at <= path.size(); ++at) {
    if (at < path.size() && !isSeparator(path[at])) continue;
    const std::string part = path.substr(0, at);
    if (part.size() == 2 && part[1] == ':') continue;
    if (!CreateDirectoryW(wideFromUtf8(part).c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
      // A share's server and name cannot be made but are there when reachable.
      if (GetFileAttributesW(wideFromUtf8(part).c_str()) == INVALID_FILE_ATTRIBUTES) return false;
    }
  }
  return true;
}

bool missing(DWORD err) { return err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND; }

// A failed WriteFile says why by GetLastError; errno is cleared so that a
// stale EINTR is not taken for a call to make again.
long writeFile(HANDLE file, const char* data, std::size_t size) {
  DWORD n = 0;
  if (!WriteFile(file, data, static_cast<DWORD>(size), &n, nullptr)) {
    errno = 0;
    return -1;
  }
  return static_cast<long>(n);
}

}  // namespace

std::string defaultStatePath() {
  std::string base = environmentVariable(L"LOCALAPPDATA");
  if (base.empty()) {
    const std::string profile = environmentVariable(L"USERPROFILE");
    if (profile.empty()) return "";
    base = profile + "\\AppData\\Local";
  }
  return base + "\\morvante\\state";
}

StateStore::StateStore(const std::string& path, bool createFolder, const FileCalls& calls)
    : calls_(calls), path_(path) {
  if (path.empty()) {
    messages_.push_back("morvante: no LOCALAPPDATA and no USERPROFILE to keep the state in; nothing is kept");
    return;
  }
  const std::size_t slash = path.find_last_of("\\/");
  folder_ = slash == std::string::npos ? "." : slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
  name_ = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name_.empty()) {
    messages_.push_back("morvante: the state file '" + path + "' names a folder; nothing is kept");
    return;
  }
  if (createFolder && !makeFolder(folder_)) {
    messages_.push_back("morvante: cannot make the state folder " + folder_ + ": " + lastError() +
                        "; nothing is kept");
    return;
  }
  const DWORD attributes = GetFileAttributesW(wideFromUtf8(folder_).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    const std::string why = attributes == INVALID_FILE_ATTRIBUTES ? lastError() : "not a folder";
    messages_.push_back("morvante: cannot open the state folder " + folder_ + ": " + why + "; nothing is kept");
    return;
  }
  const std::string lockPath = folder_ + "\\" + name_ + ".lock";
  const HANDLE lock = calls_.createFile(wideFromUtf8(lockPath).c_str(), GENERIC_READ | GENERIC_WRITE, 0, OPEN_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL);
  if (lock == INVALID_HANDLE_VALUE) {
    const DWORD err = GetLastError();
    if (err == ERROR_ACCESS_DENIED || err == ERROR_WRITE_PROTECT) {
      readOnly(systemErrorText(err));
      return;
    }
    messages_.push_back(err == ERROR_SHARING_VIOLATION
                            ? "morvante: the state " + path_ + " is in use by another MORVANTE; this run keeps nothing"
                            : "morvante: cannot open the lock " + lockPath + ": " + systemErrorText(err) +
                                  "; nothing is kept");
    return;
  }
  // Held as a C runtime descriptor, which the header's field is; closing it
  // closes the handle.
  lockFd_ = _open_osfhandle(reinterpret_cast<intptr_t>(lock), 0);
  if (lockFd_ < 0) {
    CloseHandle(lock);
    messages_.push_back("morvante: cannot hold the lock " + lockPath + "; nothing is kept");
    return;
  }
  keeping_ = true;
  removeStaleTemporaries();
  load();
}

StateStore::~StateStore() {
  if (lockFd_ >= 0) _close(lockFd_);
}

void StateStore::load() {
  const std::wstring file = wideFromUtf8(folder_ + "\\" + name_);
  const DWORD attributes = GetFileAttributesW(file.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD err = GetLastError();
    if (missing(err)) return;  // the first --keep run
    moveAside("cannot be read: " + systemErrorText(err));
    return;
  }
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
    moveAside("is a symbolic link");
    return;
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    moveAside("is a folder");
    return;
  }
  std::string text;
  std::string bad;
  const HANDLE handle = calls_.createFile(file.c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT);
  if (handle == INVALID_HANDLE_VALUE) {
    moveAside("cannot be read: " + lastError());
    return;
  }
  LARGE_INTEGER size{};
  if (GetFileType(handle) != FILE_TYPE_DISK) {
    bad = "is not a plain file";
  } else if (!GetFileSizeEx(handle, &size)) {
    bad = "cannot be read: " + lastError();
  } else if (static_cast<unsigned long long>(size.QuadPart) > kMaxStateFileBytes) {
    bad = "is larger than " + std::to_string(kMaxStateFileBytes) + " bytes";
  } else {
    char buffer[kMaxStateFileBytes + 1];
    for (;;) {
      DWORD n = 0;
      if (!ReadFile(handle, buffer, sizeof buffer, &n, nullptr)) {
        bad = "cannot be read: " + lastError();
        break;
      }
      if (n == 0) break;
      text.append(buffer, n);
      if (text.size() > kMaxStateFileBytes) break;
    }
  }
  CloseHandle(handle);
  if (bad.empty()) {
    take(text);
    return;
  }
  moveAside(bad);
}

const char StateStore::kSeparator = '\\';

bool StateStore::nameIsFree(const std::string& name) const {
  return GetFileAttributesW(wideFromUtf8(folder_ + "\\" + name).c_str()) == INVALID_FILE_ATTRIBUTES &&
         missing(GetLastError());
}

// Without MOVEFILE_REPLACE_EXISTING the move never lands on a file that
// appeared meanwhile.
std::string StateStore::moveTo(const std::string& name) {
  if (!calls_.moveFile(wideFromUtf8(folder_ + "\\" + name_).c_str(), wideFromUtf8(folder_ + "\\" + name).c_str(),
                       MOVEFILE_WRITE_THROUGH))
    return lastError();
  return "";
}

// Temporaries of a run killed in the middle of a save; the lock says no other
// run is writing one now.
void StateStore::removeStaleTemporaries() {
  WIN32_FIND_DATAW found;
  const std::string prefix = name_ + ".tmp.";
  const HANDLE search = FindFirstFileW(wideFromUtf8(folder_ + "\\" + prefix + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::string name = utf8FromWide(found.cFileName);
    if (name.starts_with(prefix)) DeleteFileW(wideFromUtf8(folder_ + "\\" + name).c_str());
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

bool StateStore::write(const std::string& text) {
  std::string temp;
  HANDLE file = INVALID_HANDLE_VALUE;
  DWORD err = 0;
  for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
    temp = folder_ + "\\" + name_ + ".tmp." + std::to_string(GetCurrentProcessId()) + "." + std::to_string(++counter_);
    file = calls_.createFile(wideFromUtf8(temp).c_str(), GENERIC_WRITE, 0, CREATE_NEW, FILE_ATTRIBUTE_NORMAL);
    err = GetLastError();
    if (file == INVALID_HANDLE_VALUE && err != ERROR_FILE_EXISTS) break;
  }
  if (file == INVALID_HANDLE_VALUE) {
    failed("cannot make a new state file: " + systemErrorText(err));
    return false;
  }
  // The first failure is the one reported.
  std::string what;
  if (!writeAll(text, [file](const char* data, std::size_t size) { return writeFile(file, data, size); })) {
    what = "cannot write the state: " + lastError();
  } else if (!calls_.flush(file)) {
    // On the disk before it takes the old file's name: a crash of the system
    // after the move must not find an empty file there.
    what = "cannot sync the state: " + lastError();
  }
  CloseHandle(file);
  const std::wstring wideTemp = wideFromUtf8(temp);
  if (!what.empty()) {
    DeleteFileW(wideTemp.c_str());
    failed(what);
    return false;
  }
  if (!calls_.moveFile(wideTemp.c_str(), wideFromUtf8(folder_ + "\\" + name_).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    err = GetLastError();
    DeleteFileW(wideTemp.c_str());
    failed("cannot replace the state: " + systemErrorText(err));
    return false;
  }
  return true;
}

}  // namespace morvante
