// Copying X: the text is taken from the screen, not from the register, because
// the two differ while the screen still shows what a cleared X showed.
#include "control/copy_x.hpp"

#include "control/calculator.hpp"
#include "engine/panel_layout.hpp"

namespace morvante {

std::string shownX(const Calculator& calc) {
  std::string text;
  for (int col = kRegisterColumn; col < kRegisterColumn + kRegisterWidth; ++col)
    text += static_cast<char>(calc.con.screen().cell(kXRow, col).ch);
  text.erase(text.find_last_not_of(' ') + 1);
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

void copyX(Calculator& calc) {
  const std::string text = shownX(calc);
  // An empty sequence would clear the clipboard rather than fill it.
  if (text.empty()) {
    calc.con.beep();
    return;
  }
  calc.con.copyToClipboard(text);
}

}  // namespace morvante
