// The help page: one framed page over the main screen until a key is pressed.
#pragma once

namespace morvante {

struct CalcSession;
struct ScreenTables;

void showHelp(CalcSession& calc, const ScreenTables& tables);

}  // namespace morvante
