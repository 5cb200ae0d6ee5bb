// The y key's clipboard on Windows: the text is there as Unicode text, the
// characters outside ASCII included.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "windows/clipboard.hpp"
#include "windows/wide_text.hpp"

namespace morvante {
namespace {

std::string clipboardText() {
  std::string text;
  if (!OpenClipboard(nullptr)) return "(no clipboard)";
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = utf8FromWide(wide);
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

TEST(WindowsClipboard, XIsOnTheClipboardAsUnicodeText) {
  for (const std::string x : {"-1.5D-16", "3.141592653589793", "\u00b5 \u2192"}) {
    ASSERT_TRUE(putOnClipboard(x));
    EXPECT_EQ(clipboardText(), x);
  }
}

}  // namespace
}  // namespace morvante
