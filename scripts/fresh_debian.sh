#!/usr/bin/env bash
# Runs the test command where nothing but a minimal Debian 12 and git is
# installed: a root made by debootstrap from this machine's own Debian archive,
# a clone of this checkout's HEAD in it, and `CI=true bash scripts/test.sh` in a
# chroot. It shows what the stages fail to install or assume of the machine
# (HOME, locale, Node); the test command itself never runs it. Needs root.
#
#   sudo bash scripts/fresh_debian.sh [--cpus LIST] ROOT [STAGES]
#
# ROOT is made when missing and reused otherwise (a second run then starts from
# what the first installed: give a new ROOT for a fresh start). --cpus pins the
# run to those CPUs (taskset -c LIST), to time it on a small machine. STAGES
# goes to MORVANTE_STAGES. Only committed work is tested: the clone is of HEAD.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
suite=bookworm
cpus=
if [ "${1:-}" = --cpus ]; then
  cpus=$2
  shift 2
fi
[ $# -ge 1 ] || { echo "usage: sudo bash scripts/fresh_debian.sh [--cpus LIST] ROOT [STAGES]" >&2; exit 2; }
root=$(realpath -m "$1")
stages=${2:-}
[ "$(id -u)" -eq 0 ] || { echo "fresh_debian.sh: debootstrap and chroot need root" >&2; exit 1; }
morvante_need_packages debootstrap git

# The main archive this machine's apt uses for the suite, from one-line sources
# or deb822 ones; its address stays on the machine.
archive() {
  local file
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    sed -n "s/^deb \(\[[^]]*\] \)\?\([^ ]*\) $suite .*/\2/p" "$file"
  done
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    awk -v suite="$suite" 'BEGIN { RS = "" }
      $0 ~ "(^|\n)Types:[^\n]*deb( |\n|$)" && $0 ~ "Suites:([^\n]* )?" suite "( |\n|$)" {
        if (match($0, /URIs: *[^ \n]+/)) { uri = substr($0, RSTART, RLENGTH); sub(/URIs: */, "", uri); print uri }
      }' "$file"
  done
}
mirror=$(archive | head -1)
[ -n "$mirror" ] || { echo "fresh_debian.sh: no '$suite' archive in this machine's apt sources" >&2; exit 1; }

if [ ! -x "$root/usr/bin/git" ]; then
  echo "debootstrap: a minimal $suite with git into $root" >&2
  mkdir -p "$(dirname "$root")"
  morvante_quietly "$(dirname "$root")/$(basename "$root").debootstrap.log" \
    debootstrap --variant=minbase --include=git "$suite" "$root" "$mirror"
fi

mounted=()
unmount() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" || true; done
}
trap unmount EXIT
# bind SOURCE TARGET [MOUNT OPTIONS]: what tmux's ptys and the tests' /proc reads need.
bind() {
  mountpoint -q "$root/$2" && return 0
  mount "${@:3}" "$1" "$root/$2"
  mounted+=("$root/$2")
}
bind proc proc -t proc
bind sys sys -t sysfs
bind /dev dev --bind
bind /dev/pts dev/pts --bind
cp /etc/resolv.conf "$root/etc/resolv.conf"
# The network's trust as this machine has it: a network that inspects TLS signs
# with a local authority, without which npm's download fails in the root. Debian's
# ca-certificates takes these in when a stage installs it.
if compgen -G '/usr/local/share/ca-certificates/*.crt' >/dev/null; then
  mkdir -p "$root/usr/local/share/ca-certificates"
  cp /usr/local/share/ca-certificates/*.crt "$root/usr/local/share/ca-certificates/"
  [ ! -x "$root/usr/sbin/update-ca-certificates" ] || chroot "$root" update-ca-certificates >/dev/null
fi

commit=$(git rev-parse HEAD)
# The clone and its log sit at the top of the root, named relative to it; the
# chroot starts there.
tree=morvante
rm -rf "${root:?}/$tree"
git clone -q --no-checkout . "$root/$tree"
git -C "$root/$tree" checkout -q "$commit"
echo "testing $(git log --oneline -1 "$commit")${cpus:+ on CPUs $cpus}" >&2

pin=()
[ -z "$cpus" ] || pin=(taskset -c "$cpus")
log=$root/$tree.log
start=$(date +%s)
status=0
# HOME is root's home as the new root's own passwd names it, where the stages
# keep their cache.
env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin CI=true \
  ${stages:+MORVANTE_STAGES=$stages} "${pin[@]}" chroot "$root" \
  bash -c 'HOME=$(getent passwd root | cut -d: -f6) && export HOME && cd "$1" && bash scripts/test.sh' \
  fresh "$tree" >"$log" 2>&1 || status=$?
seconds=$(($(date +%s) - start))
tail -20 "$log"
echo "fresh $suite: status $status in $((seconds / 60)) min $((seconds % 60)) s; the whole output is in $log" >&2
exit "$status"
