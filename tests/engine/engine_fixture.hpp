// A calculator on an in-memory console, driven by calling the engine's handlers
// the way the key dispatch does, with helpers to set the stack and read the
// screen.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/console.hpp"
#include "console/memory_backend.hpp"
#include "control/calculator.hpp"
#include "engine/number_entry.hpp"
#include "engine/operations.hpp"
#include "screen/screen_tables.hpp"

namespace morvante {

// Function rows as the bar selects them.
enum Row : int { kRowPowers = 0, kRowLogs, kRowTrig, kRowInverse, kRowPolar, kRowLastX, kRowRegisters, kRowStack };

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() { calc.tables = buildScreenTables(); }

  void setStack(std::string x, std::string y = "0", std::string z = "0", std::string t = "0") {
    st.X = std::move(x);
    st.Y = std::move(y);
    st.Z = std::move(z);
    st.T = std::move(t);
  }

  // F1..F4 with the bar on the given row.
  void functionKey(int row, int key) {
    st.barRow = row;
    applyFunctionKey(calc, key);
  }

  // Keys as the main loop hands them on: "E"/"e" to the exponent key, "\r" and
  // "\b" to the editing step, "+-*/" to the arithmetic, "~" for chs and "#" for
  // clx (both on row 7), anything else to the typing step.
  void keys(std::string_view script) {
    for (char c : script) {
      switch (c) {
        case 'E': case 'e': onExponentKey(calc); break;
        case '\r': onControlChar(calc, 13); break;
        case '\b': onControlChar(calc, 8); break;
        case '+': applyArithmetic(calc, ArithOp::Add); break;
        case '-': applyArithmetic(calc, ArithOp::Subtract); break;
        case '*': applyArithmetic(calc, ArithOp::Multiply); break;
        case '/': applyArithmetic(calc, ArithOp::Divide); break;
        case '~': functionKey(kRowStack, 4); break;
        case '#': functionKey(kRowStack, 3); break;
        default: onTypedChar(calc, c); break;
      }
    }
  }

  // The characters of a screen row from col, len of them.
  std::string screenText(int row, int col, int len) const {
    std::string text;
    for (int c = col; c < col + len; ++c) text += static_cast<char>(con.screen().cell(row, c).ch);
    return text;
  }

  // A register row of the stack box as drawn: 24 columns from column 39.
  std::string registerRow(int row) const { return screenText(row, 39, 24); }

  static std::string padded(std::string text) {
    text.resize(24, ' ');
    return text;
  }

  MemoryBackend backend;
  Console con{backend};
  Calculator calc{con};
  CalcState& st = calc.st;
};

}  // namespace morvante
