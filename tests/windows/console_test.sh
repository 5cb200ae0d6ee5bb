#!/usr/bin/env bash
# morvante.exe in Wine's console inside tmux, as a user of the Windows build
# runs it: each screen of a session (start-up, F-keys and cursor keys, Alt+digit,
# pastes taken and refused, the error box, the help page) against what the
# native replay tool shows for the same keys, colours included; the console's
# settings read in the same console before and after an Esc; a Ctrl+C; and a
# --keep run killed at once leaving a whole state.
# Wine's console on a terminal cannot be sent Ctrl+Break, closed as a window or
# crashed from outside; tests/windows/console_restore_test.cpp drives those.
# Run as: console_test.sh <folder of morvante.exe and morvante-console-modes.exe>
#   <native-morvante-replay>
# with WINEPREFIX and WINEDEBUG set.
set -euo pipefail
build=$(realpath "$1")
wine=${MORVANTE_WINE:-/usr/lib/wine/wine64}
here=$(dirname "$(realpath "$0")")
# The program as lib.sh starts it: through Wine, with this prefix.
wrapper=$(mktemp)
printf '#!/bin/sh\nexec env WINEPREFIX=%s WINEDEBUG=-all %s %s "$@"\n' "$WINEPREFIX" "$wine" "$build/morvante.exe" >"$wrapper"
chmod +x "$wrapper"
. "$here/../terminal/lib.sh" "$wrapper" "$2"
trap 'cleanup; rm -f "$wrapper"' EXIT
# Wine starts its console and the program in about a second with a warm
# wineserver; a loaded machine takes longer.
POLL_SECONDS=60

# The Windows build names itself in the closing notice where the replay tool
# names the installed program.
notice_line='To start it again, type:  '
as_windows() { sed "s|^\\($notice_line\\)morvante\$|\\1morvante.exe|"; }

# keys KEYNAME SCRIPT...: sends one key by its tmux name, then waits for the
# replay's screen of the script so far, so that no two keys arrive in one read
# (which the backend would take for a paste).
script=""
key() {
  tm send-keys -t m "$1"
  script+=$2
  expect_screen "$script" "after ${script}"
}

start_cmd 80 25 "cd '$build' && $(program_cmd xterm-256color)"
expect_screen "" "start-up"
expect_colours "" 400
key 2 2
key Enter "<Enter>"
key 3 3
key F5 "<F5>"
key Up "<Up>"
key Up "<Up>"
key F3 "<F3>"
# Alt+1 is F1; the bar is on row 5 (lstx).
key M-1 "<F1>"
key Down "<Down>"
expect_colours "$script" 400

# A paste arrives as one burst of key events: a number is entered, anything
# else refused whole with one bell.
paste_in() {
  tm set-buffer -b p "$1"
  tm paste-buffer -p -b p -t m
  script+="<paste>$1</paste>"
  expect_screen "$script" "after the paste '$1'"
}
paste_in 12.5
paste_in "2+2"
key Enter "<Enter>"
key 0 0
key / /
grep -q "OUCH" "$WORK/got" || fail "no error box after a division by zero"
expect_colours "$script" 400
key q q
key H H
expect_colours "$script" 400
key Escape "<Esc>"

# The end: the notice in the user's buffer, the program gone, the terminal as
# it was.
tm send-keys -t m Escape
replay_text "$script<Esc>" | as_windows >"$WORK/notice"
wait_for_screen "$WORK/notice" "the closing notice"
wait_until exited || fail "the program did not end on Escape"
[ "$(exit_status)" = 0 ] || fail "exit status $(exit_status) after Escape"
cmp -s "$WORK/stty.before" "$WORK/stty.after" || fail "the terminal's settings changed over the run"
echo "-- screens of the session, colours and the notice: as the replay tool shows them"

# A window one row short shows the 80x24 layout; a smaller one the size
# message, keys but Escape refused with the bell, and Escape still ends it.
start_cmd 80 24 "cd '$build' && $(program_cmd xterm-256color)"
REPLAY_ROWS=24
expect_screen "" "start-up in 80x24"
tm send-keys -t m H
expect_screen "H" "the help page in 80x24"
REPLAY_ROWS=25
tm send-keys -t m Escape
tm send-keys -t m Escape
wait_until exited || fail "the program did not end in 80x24"
# A larger window shows the screen in its middle, as the terminal does.
for size in "100 30 25 2 10" "120 24 24 0 20"; do
  set -- $size
  REPLAY_ROWS=$3
  start_cmd "$1" "$2" "cd '$build' && $(program_cmd xterm-256color)"
  expect_screen_at "" "$4" "$5" "$1x$2: start-up"
  tm send-keys -t m H
  expect_screen_at "H" "$4" "$5" "$1x$2: the help page"
  tm send-keys -t m Escape
  tm send-keys -t m Escape
  wait_until exited || fail "$1x$2: Escape did not end the program"
done
REPLAY_ROWS=25
start_cmd 70 20 "cd '$build' && $(program_cmd xterm-256color)"
printf '%s\n' "MORVANTE needs a window of at least 80x24; this one is 70x20. Make it" \
  "larger, or press Esc to quit." >"$WORK/size"
wait_for_screen "$WORK/size" "the size message in 70x20"
tm send-keys -t m 5
tm send-keys -t m Escape
wait_until exited || fail "Escape did not end the program under the size message"
echo "-- 80x24: the short layout; 100x30 and 120x24: the screen in the middle; 70x20: the size message"

# The console's own settings, read by another program in the same console
# before and after a run ended by Escape.
start_cmd 80 25 "cd '$build' && exec env LC_ALL=$PANE_LOCALE WINEPREFIX='$WINEPREFIX' WINEDEBUG=-all '$wine' cmd /c 'morvante-console-modes.exe & morvante.exe & morvante-console-modes.exe'"
replay_text "" >"$WORK/startup"
wait_for_screen "$WORK/startup" "start-up under cmd"
tm send-keys -t m Escape
wait_until exited || fail "cmd did not end after the program"
modes=$(pane_text | grep '^modes:' || true)
[ "$(wc -l <<<"$modes")" = 2 ] || fail "the console's settings were not read twice: $modes"
[ "$(head -1 <<<"$modes")" = "$(tail -1 <<<"$modes")" ] || fail "the console's settings changed: $modes"
echo "-- console before and after Escape: $(head -1 <<<"$modes" | sed 's/^modes: //')"

# Ctrl+C typed is a key, as on the terminal; the console's Ctrl+C event ends
# the program. Wine raises that event for an interrupt signal to the program's
# process, which is how it comes here: ours puts the console back before the
# system ends the program.
start_cmd 80 25 "cd '$build' && exec env LC_ALL=$PANE_LOCALE WINEPREFIX='$WINEPREFIX' WINEDEBUG=-all '$wine' morvante.exe"
wait_for_screen "$WORK/startup" "start-up before the Ctrl+C event"
tm send-keys -t m 5
expect_screen "5" "a key before the Ctrl+C event"
kill -INT "$(program_pid)"
wait_until exited || fail "the program did not end on the Ctrl+C event"
pane_text | grep -q 'Shortcuts' && fail "the calculator's screen stayed after the Ctrl+C event"
cmp -s "$WORK/stty.before" "$WORK/stty.after" || fail "the terminal's settings changed over a Ctrl+C event"
echo "-- the Ctrl+C event: the console put back, exit status $(exit_status)"

# --keep killed at once: every change is saved as it is made, whole.
state="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Local/morvante/state"
rm -f "$state"
start_cmd 80 25 "cd '$build' && exec env LC_ALL=$PANE_LOCALE WINEPREFIX='$WINEPREFIX' WINEDEBUG=-all '$wine' morvante.exe --keep"
wait_for_screen "$WORK/startup" "start-up with --keep"
script=""
key 4 4
key 2 2
key Enter "<Enter>"
key 7 7
# The pane's shell became Wine's loader, which runs the program in its own
# process: that process, by its id.
kill -KILL "$(program_pid)"
wait_until exited || fail "the killed run did not end"
[ -f "$state" ] || fail "no state after a killed --keep run"
printf '' | "$REPLAY" --keep="$state" >"$WORK/kept" 2>"$WORK/kept.err"
[ ! -s "$WORK/kept.err" ] || fail "the state a killed run left is not whole: $(cat "$WORK/kept.err")"
# The number being typed is kept as the number it stands for.
replay_text "42<Enter>7" >"$WORK/expected.kept"
head -n 25 "$WORK/kept" | normalise | cmp -s - "$WORK/expected.kept" ||
  { head -n 25 "$WORK/kept" | normalise | diff "$WORK/expected.kept" - >&2; fail "the state of the killed run is not the one typed"; }
# And the next --keep run starts from it.
start_cmd 80 25 "cd '$build' && exec env LC_ALL=$PANE_LOCALE WINEPREFIX='$WINEPREFIX' WINEDEBUG=-all '$wine' morvante.exe --keep"
wait_for_screen "$WORK/expected.kept" "a --keep run after the killed one"
tm send-keys -t m Escape
wait_until exited || fail "the --keep run did not end"
echo "-- --keep: a run killed after four keys left a whole state, and the next run started from it"
echo "console test passed"
