// The console put back on every way out, against a fake console: Wine's console
// in a terminal cannot be sent Ctrl+Break, closed as a window or made to take
// an unhandled exception, so each of those is driven here through the very
// handlers the program installs, and the backend's own opening and closing
// through the same fake.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "console/screen_model.hpp"
#include "windows/console_backend.hpp"
#include "windows/console_restore.hpp"

namespace morvante {
namespace {

// One console: two buffers and an input, with every setting the restore puts
// back. Handles are small numbers; the user's buffer is 2.
class FakeConsole final : public ConsoleApi {
 public:
  HANDLE in = reinterpret_cast<HANDLE>(1);
  HANDLE user = reinterpret_cast<HANDLE>(2);
  HANDLE made = reinterpret_cast<HANDLE>(3);

  std::map<HANDLE, DWORD> modes{{in, 0x1f7}, {user, 3}};
  UINT inCp = 437, outCp = 437;
  std::map<HANDLE, CONSOLE_CURSOR_INFO> cursors{{user, {25, TRUE}}};
  std::map<HANDLE, WORD> attributes{{user, 0x07}};
  std::map<HANDLE, COORD> positions{{user, {0, 3}}};
  std::map<HANDLE, std::vector<CHAR_INFO>> shown;  // the cells of each buffer's window
  HANDLE active = user;
  std::vector<HANDLE> closed;
  std::wstring written;
  SHORT cols = 80, rows = 25;

  FakeConsole() {
    CHAR_INFO prompt{};
    prompt.Char.UnicodeChar = L'>';
    prompt.Attributes = 0x07;
    shown[user].assign(static_cast<std::size_t>(cols) * rows, prompt);
  }

  bool getMode(HANDLE h, DWORD& m) override {
    if (!modes.count(h)) return false;
    m = modes[h];
    return true;
  }
  bool setMode(HANDLE h, DWORD m) override { return modes[h] = m, true; }
  UINT inputCodePage() override { return inCp; }
  UINT outputCodePage() override { return outCp; }
  bool setInputCodePage(UINT p) override { return inCp = p, true; }
  bool setOutputCodePage(UINT p) override { return outCp = p, true; }
  bool getCursor(HANDLE h, CONSOLE_CURSOR_INFO& c) override { return c = cursors[h], true; }
  bool setCursor(HANDLE h, const CONSOLE_CURSOR_INFO& c) override { return cursors[h] = c, true; }
  bool getBufferInfo(HANDLE h, CONSOLE_SCREEN_BUFFER_INFO& info) override {
    info = {};
    info.dwSize = {cols, rows};
    info.srWindow = {0, 0, static_cast<SHORT>(cols - 1), static_cast<SHORT>(rows - 1)};
    info.wAttributes = attributes[h];
    info.dwCursorPosition = positions[h];
    return true;
  }
  bool setAttribute(HANDLE h, WORD a) override { return attributes[h] = a, true; }
  bool setCursorPosition(HANDLE h, COORD at) override { return positions[h] = at, true; }
  HANDLE createBuffer() override {
    modes[made] = 3;
    return made;
  }
  bool setActiveBuffer(HANDLE b) override { return active = b, true; }
  void closeBuffer(HANDLE b) override { closed.push_back(b); }
  bool writeCells(HANDLE h, const std::vector<CHAR_INFO>& cells, SHORT, SHORT) override {
    return shown[h] = cells, true;
  }
  bool readRegion(HANDLE h, std::vector<CHAR_INFO>& cells, SMALL_RECT) override { return cells = shown[h], true; }
  bool writeRegion(HANDLE h, const std::vector<CHAR_INFO>& cells, SMALL_RECT) override {
    return shown[h] = cells, true;
  }
  bool writeText(HANDLE h, const wchar_t* text, DWORD n) override {
    if (h == user) written.append(text, n);
    return true;
  }
  bool pendingInput(HANDLE, DWORD& n) override { return n = 0, true; }
  bool readInput(HANDLE, INPUT_RECORD*, DWORD, DWORD& n) override { return n = 0, false; }
  bool flushInput(HANDLE) override { return true; }

  // Whatever the program may have changed, changed.
  void disturb() {
    modes[in] = 0x88;
    modes[user] = 0;
    inCp = outCp = 65001;
    cursors[user] = {1, FALSE};
    attributes[user] = 0x4e;
    positions[user] = {5, 20};
    shown[user].assign(shown[user].size(), CHAR_INFO{});
    active = made;
  }
};

void expectAsFound(const FakeConsole& now, const FakeConsole& before, const char* way) {
  SCOPED_TRACE(way);
  EXPECT_EQ(now.modes.at(now.in), before.modes.at(before.in));
  EXPECT_EQ(now.modes.at(now.user), before.modes.at(before.user));
  EXPECT_EQ(now.inCp, before.inCp);
  EXPECT_EQ(now.outCp, before.outCp);
  EXPECT_EQ(now.cursors.at(now.user).bVisible, before.cursors.at(before.user).bVisible);
  EXPECT_EQ(now.cursors.at(now.user).dwSize, before.cursors.at(before.user).dwSize);
  EXPECT_EQ(now.attributes.at(now.user), before.attributes.at(before.user));
  EXPECT_EQ(now.positions.at(now.user).Y, before.positions.at(before.user).Y);
  EXPECT_EQ(now.active, now.user);
  ASSERT_EQ(now.shown.at(now.user).size(), before.shown.at(before.user).size());
  EXPECT_EQ(now.shown.at(now.user)[0].Char.UnicodeChar, L'>');
}

TEST(WindowsConsoleRestore, EveryWayOutPutsTheConsoleBackAsItWasFound) {
  struct Way {
    const char* name;
    void (*end)();
  };
  const Way ways[] = {
      {"Ctrl+C", [] { EXPECT_FALSE(onConsoleControl(CTRL_C_EVENT)); }},
      {"Ctrl+Break", [] { EXPECT_FALSE(onConsoleControl(CTRL_BREAK_EVENT)); }},
      {"the window closed", [] { EXPECT_FALSE(onConsoleControl(CTRL_CLOSE_EVENT)); }},
      {"logoff", [] { EXPECT_FALSE(onConsoleControl(CTRL_LOGOFF_EVENT)); }},
      {"shutdown", [] { EXPECT_FALSE(onConsoleControl(CTRL_SHUTDOWN_EVENT)); }},
      {"an unhandled exception", [] {
         EXCEPTION_RECORD record{};
         record.ExceptionCode = EXCEPTION_ACCESS_VIOLATION;
         EXCEPTION_POINTERS pointers{&record, nullptr};
         EXPECT_EQ(onUnhandledException(&pointers), EXCEPTION_CONTINUE_SEARCH);
       }},
  };
  for (const Way& way : ways) {
    FakeConsole console;
    const FakeConsole before = console;
    ConsoleSnapshot saved;
    ASSERT_TRUE(ConsoleRestorer::snapshot(console, console.in, console.user, saved));
    ConsoleRestorer restorer(console, saved);
    restorer.setProgramBuffer(console.made);
    installConsoleExitHandlers(restorer);
    console.disturb();
    way.end();
    uninstallConsoleExitHandlers();
    expectAsFound(console, before, way.name);
    EXPECT_EQ(console.closed, std::vector<HANDLE>{console.made}) << way.name;
  }
}

TEST(WindowsConsoleRestore, TheRestoreRunsOnceAndAnEventAfterTheExitTouchesNothing) {
  FakeConsole console;
  ConsoleSnapshot saved;
  ASSERT_TRUE(ConsoleRestorer::snapshot(console, console.in, console.user, saved));
  ConsoleRestorer restorer(console, saved);
  restorer.setProgramBuffer(console.made);
  installConsoleExitHandlers(restorer);
  restorer.restore();
  console.modes[console.in] = 0x1234;  // the user's next program set its own
  onConsoleControl(CTRL_BREAK_EVENT);
  restorer.restore();
  uninstallConsoleExitHandlers();
  EXPECT_EQ(console.modes[console.in], 0x1234u);
  EXPECT_EQ(console.closed.size(), 1u);
  // Uninstalled, the handlers have no console to restore.
  console.modes[console.in] = 0x99;
  onConsoleControl(CTRL_C_EVENT);
  EXPECT_EQ(console.modes[console.in], 0x99u);
}

TEST(WindowsConsoleRestore, NoConsoleIsNoSnapshot) {
  FakeConsole console;
  ConsoleSnapshot saved;
  EXPECT_FALSE(ConsoleRestorer::snapshot(console, reinterpret_cast<HANDLE>(9), console.user, saved));
}

// The backend itself: open sets its modes and hides the cursor in a buffer of
// its own, close puts everything back and leaves the notice in the user's
// buffer, below nothing of the calculator's.
TEST(WindowsConsoleRestore, TheBackendLeavesTheConsoleAsItFoundItWithTheNoticeWritten) {
  FakeConsole console;
  const FakeConsole before = console;
  // The backend asks for the process's standard handles; the fake answers to
  // whatever they are.
  console.in = GetStdHandle(STD_INPUT_HANDLE);
  console.user = GetStdHandle(STD_OUTPUT_HANDLE);
  console.modes = {{console.in, 0x1f7}, {console.user, 3}};
  console.cursors = {{console.user, {25, TRUE}}};
  console.attributes = {{console.user, 0x07}};
  console.positions = {{console.user, {0, 3}}};
  console.shown = {{console.user, before.shown.at(before.user)}};
  const FakeConsole found = console;
  {
    WindowsConsoleBackend backend(console);
    backend.open();
    EXPECT_EQ(console.active, console.made);
    EXPECT_FALSE(console.cursors[console.made].bVisible);
    EXPECT_EQ(console.modes[console.in] & (ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT), 0u);
    EXPECT_NE(console.modes[console.in] & ENABLE_WINDOW_INPUT, 0u);
    ScreenModel screen;
    screen.moveCursor(1, 1);
    screen.writeText("Goodbye.");
    backend.close(screen);
  }
  expectAsFound(console, found, "Escape");
  EXPECT_EQ(console.written, L"Goodbye.\r\n");
}

}  // namespace
}  // namespace morvante
