#!/usr/bin/env bash
# Input that must neither end the program nor type keys: a burst of cursor keys
# read in pieces while output is stalled, Escape and a sequence split in time, a
# paste holding Escapes and a shell command, terminal replies; and Ctrl+L, which
# repaints a screen that something else wrote over.
. "$(dirname "$0")/lib.sh"

server_pid() { tm display -p '#{pid}'; }

# --- 1,333 cursor-down keys in one write while the terminal reads no output ---
# The burst waits whole in the terminal while the program is stopped; then the
# terminal (the tmux server) stops reading output and the program goes on. It
# reads the burst a piece at a time, and its drawing blocks on the full output
# for half a second: an Escape left at a piece's end must still find its rest.
start xterm-256color
expect_screen "" "burst: start-up"
downs=""
script=""
for _ in $(seq 1333); do
  downs+="1b 5b 42 "
  script+="<Down>"
done
server=$(server_pid)
kill -STOP "$(program_pid)"
send 00 00 $downs
# All of it in the terminal before the server stops: a part still in tmux would
# come half a second later, and its Escape then starts a key of its own.
wait_until eval '[ "$(pane_input_queued)" -ge $((2 + 3 * 1333)) ]' || fail "burst: the keys did not reach the terminal"
kill -STOP "$server"
kill -CONT "$(program_pid)"
sleep 0.5
kill -CONT "$server"
expect_screen "$script" "burst: the bar after 1,333 moves"
exited && fail "burst: the program ended"

# --- a sequence split in time, within the ESCDELAY wait ---
start_cmd 80 25 "$(program_cmd xterm-256color ESCDELAY=1000)"
expect_screen "" "split: start-up"
send 1b
sleep 0.2
send 5b 42
expect_screen "<Down>" "split: Escape, a pause within ESCDELAY, then [B"
send 1b
wait_until exited || fail "split: Escape did not end the program"
[ "$(exit_status)" = 0 ] || fail "split: exit status $(exit_status)"

# --- a paste holding Escape Escape, then a shell command: not numbers, refused ---
# The program runs from a shell that reads a line once it has ended: nothing of
# the paste may be left for it, and a paste after the exit comes to it without
# the paste marks, which the program turned off.
start_cmd 80 25 "env TERM=xterm-256color LC_ALL=$PANE_LOCALE '$MORVANTE'; touch '$WORK/program.done'; \
  bash -c 'IFS= read -r -t 5 line; printf %s \"\$line\" >\"\$0\"' '$WORK/shell.read'"
expect_screen "" "paste: start-up"
printf '%s' $'1\e\e\recho INJECTED-$((6*7))\r' >"$WORK/paste"
tm load-buffer -b attack "$WORK/paste"
tm paste-buffer -p -b attack -t m
expect_screen "" "paste: refused, nothing typed"
printf '%s' $'-1.5D-16\n\xe2\x88\x925\n' >"$WORK/paste"
tm load-buffer -b numbers "$WORK/paste"
tm paste-buffer -p -b numbers -t m
expect_screen "1.5<F4>e<F4>16<Enter>5<F4><Enter>" "paste: the display form and a Unicode minus entered"
# Pasted text holding the paste's own end mark: the rest is no keys (C would clear).
printf '%s' $'7\e[201~C\rS' >"$WORK/paste"
tm load-buffer -b marks "$WORK/paste"
tm paste-buffer -p -b marks -t m
sleep 0.3
expect_screen "1.5<F4>e<F4>16<Enter>5<F4><Enter>" "paste: a false end mark, refused whole"
exited && fail "paste: the Escapes in the paste ended the program"
send 1b
wait_until test -e "$WORK/program.done" || fail "paste: Escape did not end the program"
printf 'AFTER\n' >"$WORK/paste"
tm load-buffer -b after "$WORK/paste"
tm paste-buffer -p -b after -t m
wait_until exited || fail "paste: the shell after the program did not end"
[ "$(cat "$WORK/shell.read")" = AFTER ] ||
  fail "paste: the shell read '$(od -c "$WORK/shell.read" | head -3)', not the paste after the exit"
pane_text | grep -q INJECTED-42 && fail "paste: the command ran in the shell"
cmp -s "$WORK/stty.before" "$WORK/stty.after" || fail "paste: terminal settings not restored"

# --- terminal replies and reports leave the stack alone ---
start xterm-256color
setup="1<Enter>2<Enter>3"
send_text "1"
send 0d
send_text "2"
send 0d
send_text "3"
expect_screen "$setup" "replies: the stack before"
tty=$(pane_tty)
# Replies the terminal itself sends: device attributes, a colour query.
printf '\e[c\e[>c\e]11;?\a\e]10;?\e\\' >"$tty"
# And the forms other terminals use, each terminator, a CSI of 200 bytes.
for reply in $'\e]11;rgb:ffff/ffff/dddd\e\\' $'\e]4;1;rgb:aaaa/0000/0000\a' $'\eP1$r0;1m\e\\' \
  $'\eP>|xterm(390)\a' $'\e_Gi=31;OK\e\\' $'\e^5+5\a' $'\eX9*9\e\\' $'\e[?2004;1$y' \
  $'\e['"$(printf '1;%.0s' $(seq 100))"'m'; do
  send_text "$reply"
done
sleep 0.3
expect_screen "$setup" "replies: the stack after"
exited && fail "replies: a reply ended the program"

# --- replies cut up on the way: a pause longer than the Escape wait at every byte ---
# After ESC P and ESC X the first pause is no pause: there it is Alt+P or Alt+X.
stalled() {
  local first=$1 rest=$2
  send $(hex "$first")
  for byte in $(hex "$rest"); do
    sleep 0.08
    send "$byte"
  done
}
stalled $'\e]' '52;c;aGVsbG8gd29ybGQ='$'\a'
stalled $'\e]' '11;rgb:ffff/ffff/dddd'$'\e\\'
stalled $'\eP1' '$r0;1m'$'\e\\'
stalled $'\e_' 'Gi=31;OK'$'\e\\'
stalled $'\e[' '12;40R'
stalled $'\e[' '?2004;1$y'
stalled $'\x9b' '1;2R'
stalled $'\x90' '1$r0m'$'\x9c'
sleep 0.3
expect_screen "$setup" "stalled replies: the stack after"
exited && fail "stalled replies: a reply ended the program"

# --- Ctrl+L after another process wrote over the screen ---
printf '\e[2J\e[5;5HJUNK FROM ANOTHER PROCESS\e[1;31m' >"$tty"
wait_until eval 'pane_text | grep -q JUNK' || fail "Ctrl+L: the junk did not show"
send 0c
expect_screen "$setup<Ctrl-l>" "Ctrl+L: the whole screen repainted"
expect_colours "$setup<Ctrl-l>"
send_text "4"
expect_screen "$setup<Ctrl-l>4" "Ctrl+L: the program got the key and goes on"
send 1b
wait_until exited || fail "Ctrl+L: Escape did not end the program"
[ "$(exit_status)" = 0 ] || fail "exit status $(exit_status)"
cmp -s "$WORK/stty.before" "$WORK/stty.after" || fail "terminal settings not restored"

# --- Escape and a paste within the wait, on the help page ---
# Escape closes the page; the paste's start mark is no Alt+[ and its text no keys.
start xterm-256color
expect_screen "" "Escape and paste: start-up"
send_text "h"
expect_screen "h" "Escape and paste: the help page"
send 1b $(hex $'\e[200~-12\e[201~')
expect_screen "h<Esc><paste>-12</paste>" "Escape and paste: the page closed, then the paste"
exited && fail "Escape and paste: the program ended"
send 1b
wait_until exited || fail "Escape and paste: Escape did not end the program"
# --- a paste of the most the program takes, and of one byte more ---
# Blanks around a number do not matter, so both are one number long; the longer
# is refused whole, and the key after it still types.
start xterm-256color
expect_screen "" "paste limit: start-up"
{ printf '%65535s' ''; printf 5; } >"$WORK/paste"
[ "$(wc -c <"$WORK/paste")" = 65536 ] || fail "paste limit: the fixture is not 65,536 bytes"
tm load-buffer -b limit "$WORK/paste"
tm paste-buffer -p -b limit -t m
expect_screen "<paste>5</paste>" "paste limit: 65,536 bytes taken"
{ printf '%65536s' ''; printf 7; } >"$WORK/paste"
tm load-buffer -b over "$WORK/paste"
tm paste-buffer -p -b over -t m
send_text "9"
expect_screen "<paste>5</paste>9" "paste limit: 65,537 bytes refused, the key after it typed"
send 1b
wait_until exited || fail "paste limit: Escape did not end the program"

# --- keys at once after a paste, at a short and a long Escape wait ---
# In the paste's own write, a moment later, or from tmux's paste-buffer followed
# by send-keys: the paste is entered, then the keys run, as if typed after it.
# The pauses make the gaps between the writes; the checks wait for the screen.
for delay in 25 300; do
  start_cmd 80 25 "$(program_cmd xterm-256color ESCDELAY=$delay)"
  expect_screen "" "ESCDELAY=$delay paste then keys: start-up"
  send_text "5"
  send 0d
  script="5<Enter>"
  send $(hex $'\e[200~7\e[201~+')
  script+="<paste>7</paste>+"
  expect_screen "$script" "ESCDELAY=$delay: a paste and + in one write"
  for gap in 0.01 0.03 0.06 0.15; do
    send $(hex $'\e[200~3\e[201~')
    sleep "$gap"
    send_text "*"
    script+="<paste>3</paste>*"
    expect_screen "$script" "ESCDELAY=$delay: a paste, then * after ${gap}s"
  done
  printf '%s' 8 >"$WORK/paste"
  tm load-buffer -b eight "$WORK/paste"
  tm paste-buffer -p -b eight -t m \; send-keys -t m Enter \; send-keys -t m -H 2d
  script+="<paste>8</paste><Enter>-"
  expect_screen "$script" "ESCDELAY=$delay: paste-buffer, then Enter and - by send-keys"
  send 1b
  wait_until exited || fail "ESCDELAY=$delay paste then keys: Escape did not end the program"
done
echo "input safety test passed"
