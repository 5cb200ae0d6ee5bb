// morvante-console-modes: prints the console settings a program must leave as
// it found them, on one line, so that a test can read them before and after a
// run of morvante.exe in the same console.
#include <windows.h>

#include <cstdio>

int main() {
  const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD inMode = 0, outMode = 0;
  CONSOLE_CURSOR_INFO cursor{};
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleMode(in, &inMode) || !GetConsoleMode(out, &outMode) || !GetConsoleCursorInfo(out, &cursor) ||
      !GetConsoleScreenBufferInfo(out, &info)) {
    std::puts("modes: no console");
    return 1;
  }
  std::printf("modes: in 0x%lx out 0x%lx cp %u/%u cursor %lu%s attr 0x%x buffer %dx%d\n",
              inMode, outMode, GetConsoleCP(), GetConsoleOutputCP(), cursor.dwSize, cursor.bVisible ? " shown" : " hidden",
              info.wAttributes, info.dwSize.X, info.dwSize.Y);
  return 0;
}
