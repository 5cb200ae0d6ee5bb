#!/usr/bin/env bash
# The program in tmux under each terminal type: the start-up screen and its
# colours as the replay tool shows them, a calculation, and Escape, which ends it
# with status 0, the closing notice left on the screen and the terminal as it was;
# under TERM=screen inside tmux, y reaches tmux's buffer with or without a STY.
. "$(dirname "$0")/lib.sh"

# expect_notice WHAT: the pane shows the closing notice, whose way to start the
# program again, typed in the pane's directory, starts this very binary.
expect_notice() {
  local cwd command
  wait_until eval 'pane_text | grep -q "^To start it again, type:  "' || fail "$1: no closing notice"
  command=$(pane_text | sed -n 's/^To start it again, type:  //p')
  cwd=$(tm display -p -t m '#{pane_current_path}')
  [ "$command" != morvante ] || fail "$1: the notice says 'morvante', but the binary is not on PATH"
  [ "$(cd "$cwd" && realpath "$command")" = "$MORVANTE" ] ||
    fail "$1: the notice says '$command', which in $cwd is not $MORVANTE"
  replay_text "12<Enter>3<F5><Esc>" |
    sed "s|^To start it again, type:  morvante\$|To start it again, type:  $command|" >"$WORK/expected"
  wait_for_screen "$WORK/expected" "$1: closing notice after the exit"
}

for term in xterm-256color tmux-256color linux screen; do
  start "$term"
  expect_screen "" "$term: start-up"
  expect_colours ""
  send_text "12"
  send 0d
  send_text "3"
  send $(hex $'\e[15~')
  expect_screen "12<Enter>3<F5>" "$term: 12 Enter 3 F5"
  expect_colours "12<Enter>3<F5>"
  send 1b
  wait_until exited || fail "$term: Escape did not end the program"
  [ "$(exit_status)" = 0 ] || fail "$term: exit status $(exit_status), expected 0"
  expect_notice "$term"
  cmp -s "$WORK/stty.before" "$WORK/stty.after" || fail "$term: the run changed the terminal settings"
  wait_until screen_restored || fail "$term: after the exit the pane is on the alternate screen or the cursor is hidden"
done

# --- TERM=screen inside tmux, which itself may run inside GNU screen ---
# tmux gives its panes TERM=screen and TMUX, and a GNU screen around tmux
# leaves its STY there: the screen draws as the replay does, and y reaches
# tmux's buffer. (Which bytes y sends in each case the copy test checks.)
tm set -s set-clipboard on
for sty in "" "1234.pts-0.host"; do
  tm delete-buffer 2>/dev/null || true
  start_cmd 80 25 "$(program_cmd screen ${sty:+STY=$sty})"
  expect_screen "" "TERM=screen, STY '$sty': start-up"
  send_text "12.5y"
  expect_screen "12.5y" "TERM=screen, STY '$sty': 12.5 y"
  wait_until eval '[ "$(tm show-buffer 2>/dev/null)" = 12.5 ]' ||
    fail "TERM=screen, STY '$sty': tmux's buffer holds '$(tm show-buffer 2>/dev/null)', not X"
  send 1b
  wait_until exited || fail "TERM=screen, STY '$sty': Escape did not end the program"
done
tm set -s set-clipboard off

# Found first on PATH, the program is started again by its name.
PANE_PATH="$(dirname "$MORVANTE"):$PATH"
start xterm-256color
expect_screen "" "start-up from PATH"
send 1b
wait_until exited || fail "Escape did not end the program started from PATH"
expect_screen "<Esc>" "the closing notice of the program on PATH"
PANE_PATH=$PATH

# Outside a UTF-8 locale the frame comes through the alternate character set
# (tmux shows its letters: x q l k m j t u) and ↑ ↓ → π √ as ^ v > p V.
narrow() {
  replay_text "$1" | LC_ALL=C.UTF-8 sed -e 's/[│║]/x/g' -e 's/[─═]/q/g' -e 's/[┌╔]/l/g' -e 's/[┐╗]/k/g' \
    -e 's/[└╚]/m/g' -e 's/[┘╝]/j/g' -e 's/├/t/g' -e 's/┤/u/g' \
    -e 's/↑/^/g' -e 's/↓/v/g' -e 's/→/>/g' -e 's/π/p/g' -e 's/√/V/g'
}
PANE_LOCALE=C
start xterm-256color
narrow "" >"$WORK/narrow"
wait_for_screen "$WORK/narrow" "start-up outside a UTF-8 locale"
send 1b
wait_until exited || fail "Escape did not end the program outside a UTF-8 locale"
[ "$(exit_status)" = 0 ] || fail "exit status $(exit_status) outside a UTF-8 locale"
# The same in an 80x24 window, the help page included.
REPLAY_ROWS=24
start xterm-256color 80 24
narrow "" >"$WORK/narrow"
wait_for_screen "$WORK/narrow" "80x24 outside a UTF-8 locale"
send_text "H"
narrow "H" >"$WORK/narrow"
wait_for_screen "$WORK/narrow" "the help page at 80x24 outside a UTF-8 locale"
send 1b
narrow "H<Esc>" >"$WORK/narrow"
wait_for_screen "$WORK/narrow" "the main screen after the help page at 80x24 outside a UTF-8 locale"
send 1b
wait_until exited || fail "Escape did not end the program at 80x24 outside a UTF-8 locale"
REPLAY_ROWS=25
echo "screen test passed"
