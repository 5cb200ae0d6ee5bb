// The Windows calls by which the state store reaches the disk, as one table, so
// that a test can watch their order and flags, and make one fail the way a
// folder the user may not write or a failing disk would, which Wine run by
// root cannot arrange with attributes.
#pragma once

#include <windows.h>

namespace morvante {

struct FileCalls {
  HANDLE (*createFile)(const wchar_t* path, DWORD access, DWORD share, DWORD disposition, DWORD flags);
  BOOL (*flush)(HANDLE file);
  BOOL (*moveFile)(const wchar_t* from, const wchar_t* to, DWORD flags);
};

// The real ones: CreateFileW, FlushFileBuffers, MoveFileExW.
const FileCalls& systemFileCalls();

}  // namespace morvante
