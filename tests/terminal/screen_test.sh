#!/usr/bin/env bash
# The program in tmux under each terminal type: the start-up screen and its
# colours as the replay tool shows them, a calculation, and Escape, which ends it
# with status 0, the closing notice left on the screen and the terminal as it was.
. "$(dirname "$0")/lib.sh"

for term in xterm-256color tmux-256color linux; do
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
  expect_screen "12<Enter>3<F5><Esc>" "$term: closing notice after the exit"
  cmp -s "$WORK/stty.before" "$WORK/stty.after" || fail "$term: the run changed the terminal settings"
  [ "$(tm display -p -t m '#{alternate_on}#{cursor_flag}')" = 01 ] ||
    fail "$term: after the exit the pane is on the alternate screen or the cursor is hidden"
done

# Outside a UTF-8 locale the frame comes through the alternate character set
# (tmux shows its letters: x q l k m j t u) and ↑ ↓ → π √ as ^ v > p V.
PANE_LOCALE=C
start xterm-256color
replay_text "" | LC_ALL=C.UTF-8 sed -e 's/[│║]/x/g' -e 's/[─═]/q/g' -e 's/[┌╔]/l/g' -e 's/[┐╗]/k/g' \
  -e 's/[└╚]/m/g' -e 's/[┘╝]/j/g' -e 's/├/t/g' -e 's/┤/u/g' \
  -e 's/↑/^/g' -e 's/↓/v/g' -e 's/→/>/g' -e 's/π/p/g' -e 's/√/V/g' >"$WORK/narrow"
wait_for_screen "$WORK/narrow" "start-up outside a UTF-8 locale"
send 1b
wait_until exited || fail "Escape did not end the program outside a UTF-8 locale"
[ "$(exit_status)" = 0 ] || fail "exit status $(exit_status) outside a UTF-8 locale"
echo "screen test passed"
