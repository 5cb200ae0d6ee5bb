#!/usr/bin/env bash
# Keys sent to the program as the raw bytes terminals send: the function keys in
# each family's forms, the cursor keys, Alt+X, Alt+1..Alt+8 for F1..F8, both
# Backspaces, control keys, and sequences no key of ours sends, which must change nothing and lose nothing.
. "$(dirname "$0")/lib.sh"

# Each step: the bytes sent, and what they add to the equivalent key script.
STEPS=(
  "$(hex 7)|7"
  "$(hex $'\e[A')|<Up>"
  "$(hex $'\eOB')|<Down>"
  "$(hex $'\eOA')|<Up>"
  "$(hex $'\e[B')|<Down>"
  "$(hex 2)|2"
  "$(hex $'\eOP')|<F1>"
  "$(hex 3)|3"
  "$(hex $'\e[12~')|<F2>"
  "$(hex 4)|4"
  "$(hex $'\e[[C')|<F3>"
  "$(hex 5)|5"
  "$(hex $'\eOS')|<F4>"
  "$(hex 6)|6"
  "0d|<Enter>"
  "$(hex 8)|8"
  "$(hex $'\e[[E')|<F5>"
  "$(hex 9)|9"
  "$(hex $'\e[17~')|<F6>"
  "$(hex 3)|3"
  "$(hex $'\e[18~')|<F7>"
  "$(hex 2)|2"
  "$(hex $'\e[19~')|<F8>"
  "$(hex 456)|456"
  "7f|<BS>"
  "$(hex 1)|1"
  "08|<BS>"
  "$(hex $'\ex')|<Alt-x>"
  "$(hex $'\e[1;5A')|"
  "$(hex $'\e[25~')|"
  "$(hex $'\e[<0;12;5M')|"
  "$(hex $'\e[I')|"
  "$(hex $'\e[M !!')|"
  "$(hex $'\e[201~')|"
  "$(hex $'\e[200~1\e[A\e[201~')|<paste>1[A</paste>"
  "$(hex $'\e\e[A')|"
  "$(hex $'\e[1;2P7')|7"
  "03 1a 1c 13 11|<Ctrl-c><Ctrl-z><code 28><Ctrl-s><Ctrl-q>"
  "$(hex $'\e[H\e[F\e[5~\e[6~\e[2~\e[3~\e[D\e[C\e[20~\e[21~\e[23~\e[24~')|<Home><End><PgUp><PgDn><Ins><Del><Left><Right><F9><F10><F11><F12>"
  "$(hex $'\eOk')|+"
  # Alt+1..Alt+8 stand for F1..F8 where the terminal keeps the F-keys.
  "$(hex 3)|3"
  "$(hex $'\e5')|<F5>"
  "$(hex 2)|2"
  "$(hex $'\e6')|<F6>"
  "$(hex 4)|4"
  "$(hex $'\e7')|<F7>"
  "$(hex 8)|8"
  "$(hex $'\e8')|<F8>"
  "$(hex $'\e1')|<F1>"
  "$(hex $'\e2')|<F2>"
  "$(hex $'\e4')|<F4>"
  "$(hex $'\e[A\e[A\e[A\e[A\e[A\e[A\e[A')|<Up><Up><Up><Up><Up><Up><Up>"
  "$(hex $'\e1\e3\e2')|<F1><F3><F2>"
  "$(hex $'\e4')|<F4>"
)

for term in xterm-256color linux; do
  start "$term"
  expect_screen "" "$term: start-up"
  script=""
  for step in "${STEPS[@]}"; do
    bytes=${step%%|*}
    script+=${step#*|}
    send $bytes
    expect_screen "$script" "$term: bytes $bytes (key script $script)"
    exited && fail "$term: bytes $bytes ended the program"
  done
  expect_colours "$script"
  send 1b
  wait_until exited || fail "$term: Escape did not end the program"
  [ "$(exit_status)" = 0 ] || fail "$term: exit status $(exit_status)"
done
# Alt+1..Alt+8 under the other families' terminal types: the same screens as
# F1..F8, whatever key strings the terminal's entry names.
for term in tmux-256color screen rxvt-unicode-256color; do
  start "$term"
  expect_screen "" "$term: start-up"
  send $(hex 6) $(hex $'\e5') $(hex 3) $(hex $'\e7') $(hex 2) $(hex $'\e8') $(hex 9) $(hex $'\e6')
  expect_screen "6<F5>3<F7>2<F8>9<F6>" "$term: Alt+5..Alt+8"
  send $(hex $'\e1') $(hex $'\e2') $(hex $'\e[A') $(hex $'\e3') $(hex $'\e4') $(hex $'\e[A\e[A\e[A') $(hex $'\e1')
  expect_screen "6<F5>3<F7>2<F8>9<F6><F1><F2><Up><F3><F4><Up><Up><Up><F1>" "$term: Alt+1..Alt+4"
  send 1b
  wait_until exited || fail "$term: Escape did not end the program"
done
echo "keys test passed"
