// Putting the terminal back when the program is killed or crashes, and waking the
// key wait when the window changes size. Everything a signal handler touches is
// prepared here beforehand, so the handlers stay async-signal-safe.
#pragma once

#include <string>

namespace morvante {

// Remembers the terminal modes of `fd` as they are now: the ones to restore.
void saveTerminalModes(int fd);
// The bytes that undo our screen setup (leave the alternate screen, show the
// cursor, reset attributes), written on the way out of a fatal signal.
void setTerminalResetString(const std::string& bytes);
// From now on SIGTERM, SIGHUP, SIGINT, SIGQUIT and the crash signals restore the
// terminal and then take their default action; SIGWINCH makes `wakeFd` readable.
void installTerminalSignals(int wakeFd);
// Back to the default actions (at a normal exit, once the terminal is restored).
void uninstallTerminalSignals();
// Restores the saved modes and writes the reset string. Async-signal-safe.
void restoreTerminalNow();

// terminfo strings may carry padding ("$<5>") that only the library interprets.
std::string withoutPadding(const std::string& terminfoString);

}  // namespace morvante
