// The calls of the Windows console API the backend and its restore logic make,
// behind an interface, so that the restore logic can be tested against a fake
// console where a real one cannot be made to end every way (Ctrl+Break, a
// closed window, a crash).
#pragma once

#include <windows.h>

#include <vector>

namespace morvante {

class ConsoleApi {
 public:
  virtual ~ConsoleApi() = default;
  virtual bool getMode(HANDLE handle, DWORD& mode) = 0;
  virtual bool setMode(HANDLE handle, DWORD mode) = 0;
  virtual UINT inputCodePage() = 0;
  virtual UINT outputCodePage() = 0;
  virtual bool setInputCodePage(UINT page) = 0;
  virtual bool setOutputCodePage(UINT page) = 0;
  virtual bool getCursor(HANDLE output, CONSOLE_CURSOR_INFO& info) = 0;
  virtual bool setCursor(HANDLE output, const CONSOLE_CURSOR_INFO& info) = 0;
  virtual bool getBufferInfo(HANDLE output, CONSOLE_SCREEN_BUFFER_INFO& info) = 0;
  virtual bool setAttribute(HANDLE output, WORD attribute) = 0;
  virtual bool setCursorPosition(HANDLE output, COORD at) = 0;
  // A new screen buffer for the program to draw in, and which buffer shows.
  virtual HANDLE createBuffer() = 0;
  virtual bool setActiveBuffer(HANDLE buffer) = 0;
  virtual void closeBuffer(HANDLE buffer) = 0;
  // cells: width x height, written at the buffer's top left.
  virtual bool writeCells(HANDLE output, const std::vector<CHAR_INFO>& cells, SHORT width, SHORT height) = 0;
  // The cells of a region and back, as the region's width x height.
  virtual bool readRegion(HANDLE output, std::vector<CHAR_INFO>& cells, SMALL_RECT region) = 0;
  virtual bool writeRegion(HANDLE output, const std::vector<CHAR_INFO>& cells, SMALL_RECT region) = 0;
  virtual bool writeText(HANDLE output, const wchar_t* text, DWORD length) = 0;
  virtual bool pendingInput(HANDLE input, DWORD& count) = 0;
  virtual bool readInput(HANDLE input, INPUT_RECORD* records, DWORD capacity, DWORD& read) = 0;
  virtual bool flushInput(HANDLE input) = 0;
};

// The real console of this process.
ConsoleApi& systemConsoleApi();

}  // namespace morvante
