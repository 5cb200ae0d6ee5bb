// Runs the built replay tool on a key script and splits its report into the
// screen's text, its colours and the status line, for the tests that look at the
// program from outside.
#pragma once

#if defined(_WIN32)
#include <process.h>
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace morvante::replay {

struct Replay {
  int status = -1;
  std::vector<std::string> text;     // 25 rows (24 with --rows 24), UTF-8
  std::vector<std::string> colours;  // as many rows of 160 hex digits
  std::string statusLine;
  std::string errors;                // standard error

  // Row r (1-based) as one string per cell.
  std::vector<std::string> cells(int row) const {
    std::vector<std::string> out;
    const std::string& line = text.at(row - 1);
    for (std::size_t i = 0; i < line.size();) {
      const unsigned char lead = static_cast<unsigned char>(line[i]);
      const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      out.push_back(line.substr(i, n));
      i += n;
    }
    return out;
  }
  // The text of columns col..col+width-1 of a row.
  std::string at(int row, int col, int width) const {
    const auto c = cells(row);
    std::string out;
    for (int i = col; i < col + width; ++i) out += c.at(i - 1);
    return out;
  }
  // "fb" of one cell: foreground and background digits.
  std::string colourAt(int row, int col) const { return colours.at(row - 1).substr(2 * (col - 1), 2); }
  // What the stack box shows for register 1..4 (X..T), trailing blanks dropped.
  std::string shown(int reg) const {
    std::string s = at(9 + reg, 39, 24);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
  // The function row (0..7) drawn in the highlight colours, or -1.
  int barRow() const {
    for (int i = 0; i < 8; ++i)
      if (colourAt(8 + i, 18) == "e4") return i;
    return -1;
  }
  bool ended() const { return statusLine.ends_with("ended yes"); }
  // The bells the run rang, from the status line.
  int beeps() const {
    const std::size_t at = statusLine.find(" beeps ");
    return at == std::string::npos ? -1 : std::atoi(statusLine.c_str() + at + 7);
  }
  bool errorBoxShown() const { return at(11, 23, 36).find("OUCH!") != std::string::npos; }
};

inline std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

#if defined(_WIN32)
inline std::string tempPath(const char* what) {
  static int counter = 0;
  return ::testing::TempDir() + "morvante_" + what + "_" + std::to_string(_getpid()) + "_" +
         std::to_string(++counter);
}

// The tool started directly, its standard streams on the files: no command
// interpreter between, whose own start would double the cost under Wine.
// A launcher is a POSIX shell's business; none is asked for here.
inline int runShell(const std::string& launcher, const std::string& program, const std::string& args,
                    const std::string& in, const std::string& out, const std::string& err) {
  if (!launcher.empty()) {
    ADD_FAILURE() << "a launcher needs a POSIX shell: " << launcher;
    return -1;
  }
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const auto open = [&inherit](const std::string& path, DWORD access, DWORD disposition) {
    return CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, disposition,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
  };
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = open(in, GENERIC_READ, OPEN_EXISTING);
  startup.hStdOutput = open(out, GENERIC_WRITE, CREATE_ALWAYS);
  startup.hStdError = open(err, GENERIC_WRITE, CREATE_ALWAYS);
  std::string command = "\"" + program + "\" " + args;
  PROCESS_INFORMATION process{};
  DWORD status = static_cast<DWORD>(-1);
  // Wine's process start fails now and then on a loaded machine (internal
  // error 1359) before the tool runs at all: such a start is tried again.
  bool started = false;
  for (int attempt = 0; attempt < 5 && !started; ++attempt) {
    started = CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
    if (!started) Sleep(100);
  }
  if (started) {
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
  }
  for (HANDLE h : {startup.hStdInput, startup.hStdOutput, startup.hStdError}) CloseHandle(h);
  return static_cast<int>(status);
}
#else
inline std::string tempPath(const char* what) {
  std::string pattern = ::testing::TempDir() + "morvante_" + what + "_XXXXXX";
  const int fd = mkstemp(pattern.data());
  if (fd >= 0) close(fd);
  return pattern;
}

inline int runShell(const std::string& launcher, const std::string& program, const std::string& args,
                    const std::string& in, const std::string& out, const std::string& err) {
  const std::string command =
      launcher + " '" + program + "' " + args + " <'" + in + "' >'" + out + "' 2>'" + err + "'";
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}
#endif

// Runs the replay tool with `args` and the script on standard input; a
// launcher, when given, is a command that takes the tool and its arguments.
inline Replay runReplay(std::string_view script, const std::string& args = "--colours",
                        const std::string& launcher = "") {
  const std::string in = tempPath("script");
  const std::string out = tempPath("out");
  const std::string err = tempPath("err");
  std::ofstream(in, std::ios::binary) << script;
  Replay r;
  r.status = runShell(launcher, MORVANTE_REPLAY, args, in, out, err);
  r.errors = readAll(err);
  const std::size_t rows = args.find("--rows 24") != std::string::npos ? 24 : 25;
  std::istringstream lines(readAll(out));
  std::vector<std::string> all;
  for (std::string line; std::getline(lines, line);) all.push_back(line);
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (i < rows)
      r.text.push_back(all[i]);
    else if (i + 1 < all.size())
      r.colours.push_back(all[i]);
    else
      r.statusLine = all[i];
  }
  std::remove(in.c_str());
  std::remove(out.c_str());
  std::remove(err.c_str());
  return r;
}

}  // namespace morvante::replay
