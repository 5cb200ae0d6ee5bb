// The help page: one framed page over the main screen until a key is pressed.
#pragma once

namespace morvante {

struct CalcContext;
struct ScreenTables;

void showHelp(CalcContext& calc, const ScreenTables& tables);

}  // namespace morvante
