// STUB
#include "screen/main_screen.hpp"
#include "engine/calculator.hpp"
namespace morvante {
const std::string_view kBannerLine = "";
void drawMainScreen(Calculator&) {}
void moveBar(Calculator&, BarDirection) {}
void drawAngleLabel(Calculator&) {}
}  // namespace morvante
