// What to type at a Windows prompt to start the program again: morvante.exe
// when the prompt finds this very binary by that name, otherwise its path.
#include "programs/start_command.hpp"

#include <windows.h>

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "windows/wide_text.hpp"

namespace morvante {

namespace fs = std::filesystem;

namespace {

constexpr std::wstring_view kExeName = L"morvante.exe";

fs::path widePath(const std::string& utf8) { return fs::path(wideFromUtf8(utf8)); }

// The folder the prompt looks in first (the working one), then each entry of
// PATH in turn; an entry may be quoted.
std::optional<fs::path> lookUpOnPath(const StartPlace& place) {
  const fs::path cwd = widePath(place.workingDir);
  std::error_code ec;
  if (!place.workingDir.empty() && fs::is_regular_file(cwd / kExeName, ec)) return cwd / kExeName;
  std::string_view rest = place.searchPath;
  while (!rest.empty()) {
    const std::size_t semicolon = rest.find(';');
    std::string entry(rest.substr(0, semicolon));
    if (entry.size() >= 2 && entry.front() == '"' && entry.back() == '"') entry = entry.substr(1, entry.size() - 2);
    if (!entry.empty()) {
      fs::path dir = widePath(entry);
      if (!dir.is_absolute()) dir = cwd / dir;
      if (fs::is_regular_file(dir / kExeName, ec)) return dir / kExeName;
    }
    if (semicolon == std::string_view::npos) break;
    rest.remove_prefix(semicolon + 1);
  }
  return std::nullopt;
}

bool isPrintableAscii(wchar_t c) { return c >= 0x20 && c < 0x7f; }

// cmd.exe and PowerShell both take a path in double quotes as one word; a
// path never holds a double quote.
std::wstring promptWord(const std::wstring& text) {
  const bool plain = text.find_first_of(L" &()[]{}^=;!'+,`~%") == std::wstring::npos;
  return plain ? text : L"\"" + text + L"\"";
}

}  // namespace

std::string startCommand(const StartPlace& place) {
  if (place.executable.empty()) return utf8FromWide(kExeName);
  const fs::path exe = widePath(place.executable);
  std::error_code ec;
  if (const auto found = lookUpOnPath(place); found && fs::equivalent(*found, exe, ec)) {
    return utf8FromWide(kExeName);
  }
  std::wstring shown = exe.lexically_normal().wstring();
  if (!place.workingDir.empty()) {
    const fs::path relative = exe.lexically_normal().lexically_relative(widePath(place.workingDir).lexically_normal());
    const std::wstring text = relative.wstring();
    // Below the working folder only: "..\" paths break as soon as one cd's.
    // ".\" makes PowerShell, which never looks in the working folder, run it.
    if (!text.empty() && text != L"." && text.rfind(L"..", 0) != 0) shown = L".\\" + text;
  }
  // The notice is drawn in the console's own character set: a letter outside
  // printable ASCII could show as another glyph. The short form of the path
  // has none where the volume keeps short names; otherwise the bare name.
  bool printable = true;
  for (wchar_t c : shown) printable = printable && isPrintableAscii(c);
  if (!printable) {
    std::wstring shortPath(MAX_PATH, L'\0');
    const DWORD n = GetShortPathNameW(exe.c_str(), shortPath.data(), MAX_PATH);
    shortPath.resize(n < MAX_PATH ? n : 0);
    printable = !shortPath.empty();
    for (wchar_t c : shortPath) printable = printable && isPrintableAscii(c);
    shown = printable ? shortPath : std::wstring(kExeName);
  }
  return utf8FromWide(promptWord(shown));
}

StartPlace currentStartPlace() {
  StartPlace place;
  std::wstring exe(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, exe.data(), static_cast<DWORD>(exe.size()));
    if (n == 0) break;
    if (n < exe.size()) {
      exe.resize(n);
      place.executable = utf8FromWide(exe);
      break;
    }
    exe.resize(exe.size() * 2);
  }
  place.searchPath = environmentVariable(L"PATH");
  std::error_code ec;
  const fs::path cwd = fs::current_path(ec);
  if (!ec) place.workingDir = utf8FromWide(cwd.wstring());
  return place;
}

}  // namespace morvante
