#!/usr/bin/env bash
# An 80x24 window shows the whole calculator: the same screens as 80x25, one row
# left out, under several terminal types; a window resized between the two sizes
# follows; the help page and the error box are whole at 80x24.
. "$(dirname "$0")/lib.sh"

# Each step: the bytes an xterm sends, and what they add to the key script.
STEPS=(
  "$(hex 12)|12"
  "0d|<Enter>"
  "$(hex 3)|3"
  "$(hex $'\e[15~')|<F5>"
  "$(hex $'\e[A\e[A')|<Up><Up>"
  "$(hex $'\eOR')|<F3>"
  "$(hex 0)|0"
  "$(hex /)|/"
  "$(hex x)|x"
  "$(hex H)|H"
  "$(hex q)|q"
)

# The pane's text in full, trailing blanks dropped but every row kept.
pane_rows() { tm capture-pane -p -t m | sed 's/ *$//'; }

for term in xterm-256color tmux-256color linux; do
  REPLAY_ROWS=24
  start "$term" 80 24
  expect_screen "" "$term 80x24: start-up"
  script=""
  for step in "${STEPS[@]}"; do
    script+=${step#*|}
    send ${step%%|*}
    expect_screen "$script" "$term 80x24: $script"
  done
  send 1b
  wait_until exited || fail "$term 80x24: Escape did not end the program"
  pane_text | grep -q '^Thank you for using MORVANTE\.$' || fail "$term 80x24: no closing notice"
done
REPLAY_ROWS=25

# The same keys at both sizes give the same rows, but for the one left out: a
# blank row of the main screen, the shortcuts line under the help page.
# Each size is read once it shows what the replay does for the keys, so that a
# slow pane is not taken for a wrong one.
compare_sizes() {
  local bytes=$1 script=$2 left_out=$3 what=$4
  start xterm-256color 80 25
  expect_screen "" "80x25 before $what"
  send $bytes
  expect_screen "$script" "80x25: $what"
  pane_rows | sed "${left_out}d" >"$WORK/rows25"
  start xterm-256color 80 24
  REPLAY_ROWS=24 expect_screen "" "80x24 before $what"
  send $bytes
  REPLAY_ROWS=24 expect_screen "$script" "80x24: $what"
  pane_rows >"$WORK/rows24"
  diff "$WORK/rows25" "$WORK/rows24" >&2 || fail "$what: 80x24 is not 80x25 without row $left_out"
}
compare_sizes "$(hex 2) 0d $(hex 3) $(hex $'\e[15~')" "2<Enter>3<F5>" 24 "a calculation"
compare_sizes "$(hex 1) 0d $(hex 0/)" "1<Enter>0/" 24 "the error box"
compare_sizes "$(hex H)" "H" 25 "the help page"

# A resize between 80x25 and 80x24 takes the screen along, state and all.
start xterm-256color 80 25
send $(hex 4) 0d $(hex 5)
expect_screen "4<Enter>5" "80x25 before the resize"
tm resize-window -t m -x 80 -y 24
REPLAY_ROWS=24 expect_screen "4<Enter>5" "resized to 80x24"
send $(hex H)
REPLAY_ROWS=24 expect_screen "4<Enter>5H" "the help page after the resize to 80x24"
tm resize-window -t m -x 80 -y 25
expect_screen "4<Enter>5H" "the help page back at 80x25"
send $(hex x) $(hex $'\e[15~')
expect_screen "4<Enter>5Hx<F5>" "after the help page at 80x25"
send 1b
wait_until exited || fail "Escape did not end the program after the resizes"
echo "short window test passed"
