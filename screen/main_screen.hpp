// The main screen: banner, panel with the function rows and stack box, the
// selection bar and the angle-mode label.
#pragma once

#include <string_view>

namespace morvante {

struct CalcContext;
struct ScreenTables;

enum class BarDirection { Up, Down };

// The four colour pairs of the main screen (foreground, background as asked).
struct ColourPair { int fg; int bg; };
inline constexpr ColourPair kScreenColours{15, 1};
inline constexpr ColourPair kPanelColours{0, 15};
inline constexpr ColourPair kHighlightColours{14, 4};
inline constexpr ColourPair kShadowColours{15, 0};

// Exactly 80 characters.
extern const std::string_view kBannerLine;

void drawMainScreen(CalcContext& calc, const ScreenTables& tables);
void moveBar(CalcContext& calc, const ScreenTables& tables, BarDirection direction);
// Row 5 of the tables follows the angle mode.
void drawAngleLabel(CalcContext& calc, ScreenTables& tables);

}  // namespace morvante
