// The Windows state store's calls as the system gives them.
#include "programs/windows_file_calls.hpp"

namespace morvante {

const FileCalls& systemFileCalls() {
  static const FileCalls calls{
      [](const wchar_t* path, DWORD access, DWORD share, DWORD disposition, DWORD flags) {
        return CreateFileW(path, access, share, nullptr, disposition, flags, nullptr);
      },
      [](HANDLE file) { return FlushFileBuffers(file); },
      [](const wchar_t* from, const wchar_t* to, DWORD flags) { return MoveFileExW(from, to, flags); },
  };
  return calls;
}

}  // namespace morvante
