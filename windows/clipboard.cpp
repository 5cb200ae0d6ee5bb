// The clipboard as Unicode text. The clipboard owns the memory once it took it;
// until then it is ours to free.
#include "windows/clipboard.hpp"

#include <windows.h>

#include <cstring>
#include <string>

#include "windows/wide_text.hpp"

namespace morvante {

bool putOnClipboard(std::string_view text) {
  const std::wstring wide = wideFromUtf8(text);
  const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (memory == nullptr) return false;
  void* at = GlobalLock(memory);
  if (at == nullptr) {
    GlobalFree(memory);
    return false;
  }
  std::memcpy(at, wide.c_str(), bytes);
  GlobalUnlock(memory);
  if (!OpenClipboard(nullptr)) {
    GlobalFree(memory);
    return false;
  }
  EmptyClipboard();
  const bool taken = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
  CloseClipboard();
  if (!taken) GlobalFree(memory);
  return taken;
}

}  // namespace morvante
