// Finds what to type to start the program again, the way the shell would run it.
#include "programs/start_command.hpp"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "control/program.hpp"
#include "terminal/terminal_printable.hpp"

namespace morvante {

namespace fs = std::filesystem;

namespace {

// The first entry of PATH holding an executable kProgramName, as the shell picks
// it; an empty entry means the working directory.
std::optional<fs::path> lookUpOnPath(const StartPlace& place) {
  std::string_view rest = place.searchPath;
  while (true) {
    const std::size_t colon = rest.find(':');
    const std::string_view entry = rest.substr(0, colon);
    const fs::path dir = entry.empty() ? fs::path(place.workingDir) : fs::path(entry);
    const fs::path candidate = (dir.is_absolute() ? dir : fs::path(place.workingDir) / dir) / kProgramName;
    std::error_code ec;
    if (fs::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    if (colon == std::string_view::npos) return std::nullopt;
    rest.remove_prefix(colon + 1);
  }
}

// Characters a POSIX shell reads as themselves in a word.
bool isShellSafe(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("/._-+,:@%").find(c) != std::string_view::npos;
}

bool isPrintableAscii(char c) { return c >= 0x20 && c < 0x7f; }

// The path as one shell word. The notice is drawn in the console's own character
// set, so a byte outside printable ASCII (a UTF-8 letter, a control character)
// could show as another glyph or move the cursor: such a path is written with
// $'...' and octal escapes, which bash, zsh and ksh read back byte for byte.
std::string shellWord(const std::string& text) {
  bool safe = !text.empty();
  bool printable = true;
  for (char c : text) {
    safe = safe && isShellSafe(c);
    printable = printable && isPrintableAscii(c);
  }
  if (safe) return text;
  if (printable) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
  }
  std::string quoted = "$'";
  for (char c : text) {
    if (c == '\'' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (isPrintableAscii(c)) {
      quoted += c;
    } else {
      appendOctal(quoted, static_cast<unsigned char>(c));
    }
  }
  return quoted + "'";
}

}  // namespace

std::string startCommand(const StartPlace& place) {
  if (place.executable.empty()) return std::string(kProgramName);
  const fs::path exe(place.executable);
  std::error_code ec;
  if (const auto found = lookUpOnPath(place); found && fs::equivalent(*found, exe, ec)) {
    return std::string(kProgramName);
  }
  const std::string absolute = shellWord(exe.lexically_normal().string());
  if (place.workingDir.empty()) return absolute;
  const fs::path relative = exe.lexically_normal().lexically_relative(fs::path(place.workingDir).lexically_normal());
  std::string text = relative.string();
  if (text.empty() || text == ".") return absolute;
  if (text.find('/') == std::string::npos) text = "./" + text;
  // The shorter of the two, so that the notice's line does not wrap; a tie
  // keeps the absolute path, which still works after a cd.
  const std::string shown = shellWord(text);
  return shown.size() < absolute.size() ? shown : absolute;
}

StartPlace currentStartPlace() {
  StartPlace place;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) place.executable = exe.string();
  if (const char* path = std::getenv("PATH")) {
    place.searchPath = path;
  } else {
    // Without PATH the shell searches the system's default path.
    place.searchPath.resize(::confstr(_CS_PATH, nullptr, 0));
    ::confstr(_CS_PATH, place.searchPath.data(), place.searchPath.size());
    if (!place.searchPath.empty()) place.searchPath.pop_back();  // the terminating NUL
  }
  const fs::path cwd = fs::current_path(ec);
  if (!ec) place.workingDir = cwd.string();
  return place;
}

}  // namespace morvante
