#!/usr/bin/env bash
# Kinds of terminal: one that cannot place the cursor, or that terminfo does not
# know, is refused with a message;
# direct-colour terminals show the PC palette by RGB; NO_COLOR gives the look of
# a terminal without colours; a TERM holding escape codes reaches the terminal
# only escaped.
. "$(dirname "$0")/lib.sh"

# --- no cursor addressing ---
for term in dumb glasstty; do
  start "$term"
  wait_until exited || fail "TERM=$term: the program did not end"
  [ "$(exit_status)" = 1 ] || fail "TERM=$term: status $(exit_status), expected 1"
  pane_line | grep -q "morvante: the terminal type '$term' cannot place the cursor" ||
    { pane_text >&2; fail "TERM=$term: no message"; }
  cmp -s "$WORK/stty.before" "$WORK/stty.after" || fail "TERM=$term: terminal settings changed"
done

# --- a terminal type terminfo does not know ---
# The message says where more types come from.
start no-such-terminal-type
wait_until exited || fail "an unknown TERM: the program did not end"
[ "$(exit_status)" = 1 ] || fail "an unknown TERM: status $(exit_status), expected 1"
pane_line | grep -q "morvante: the terminal type 'no-such-terminal-type' is not known here .*the package ncurses-term" ||
  { pane_text >&2; fail "an unknown TERM: the message does not name ncurses-term"; }

# --- direct colour: the main screen and an error box ---
for term in xterm-direct kitty-direct; do
  start "$term"
  expect_screen "" "$term: start-up"
  expect_rgb_colours ""
  send_text "1"
  send 0d
  send_text "0/"
  expect_screen "1<Enter>0/" "$term: the error box"
  expect_rgb_colours "1<Enter>0/"
  send 1b  # dismisses the box
  sleep 0.2
  send 1b
  wait_until exited || fail "$term: Escape did not end the program"
done

# --- NO_COLOR ---
start_cmd 80 25 "$(program_cmd xterm-256color NO_COLOR=1)"
expect_screen "" "NO_COLOR=1: start-up"
! pane_has_colour || fail "NO_COLOR=1: the pane shows colours"
expect_attributes ""
send_text "1"
send 0d
send_text "0/"
expect_screen "1<Enter>0/" "NO_COLOR=1: the error box"
expect_attributes "1<Enter>0/"
# Set but empty, it asks for nothing.
start_cmd 80 25 "$(program_cmd xterm-256color NO_COLOR=)"
expect_screen "" "NO_COLOR empty: start-up"
expect_colours ""

# --- a TERM holding escape codes ---
evil=$(printf '\033]2;OWNED\a\033[2J')
start_cmd 80 25 "echo marker-before-the-program; exec env TERM=\"\$(printf '\\033]2;OWNED\\a\\033[2J')\" '$MORVANTE'"
wait_until exited || fail "an unusable TERM: the program did not end"
[ "$(exit_status)" = 1 ] || fail "an unusable TERM: status $(exit_status), expected 1"
[ "$(tm display -p -t m '#{pane_title}')" != OWNED ] || fail "TERM's escape codes set the window title"
pane_text | grep -q '^marker-before-the-program$' || fail "TERM's escape codes cleared the screen"
pane_line | grep -qF "'\\033]2;OWNED\\007\\033[2J'" || { pane_text >&2; fail "TERM is not shown escaped"; }
# The same bytes as an argument.
start_cmd 80 25 "echo marker-before-the-program; exec '$MORVANTE' \"$evil\""
wait_until exited || fail "an argument with escape codes: the program did not end"
[ "$(exit_status)" = 2 ] || fail "an argument with escape codes: status $(exit_status), expected 2"
[ "$(tm display -p -t m '#{pane_title}')" != OWNED ] || fail "an argument's escape codes set the window title"
pane_text | grep -q '^marker-before-the-program$' || fail "an argument's escape codes cleared the screen"
pane_line | grep -qF "'\\033]2;OWNED\\007\\033[2J'" || { pane_text >&2; fail "the argument is not shown escaped"; }
echo "terminal kinds test passed"
