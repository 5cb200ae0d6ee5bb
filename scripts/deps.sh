# Sourced by the scripts: makes sure the Debian packages the build needs are
# there, installing them when we may, naming them when we may not; and runs build
# steps quietly.

# morvante_quietly LOG COMMAND...: runs COMMAND with its output in LOG. When it
# fails, the output is shown and the script exits with COMMAND's status.
morvante_quietly() {
  local log=$1 status=0
  shift
  "$@" >"$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    cat "$log" >&2
    echo "$(basename "$0"): '$1' failed (status $status); its output is above and in $log" >&2
    exit "$status"
  fi
}

# morvante_build LOG WHAT COMMAND...: morvante_quietly for a ninja build that
# takes a while. It says WHAT (unless empty) on its own line once the build
# starts compiling (nothing when all is up to date), and on a terminal shows ninja's progress
# ("[12/80] Building ...") on one line that each step overwrites and that goes
# when the build ends. The compiler's own output shows only when the build fails.
morvante_build() {
  local log=$1 what=$2 status=0 width=0
  shift 2
  if [ -t 2 ]; then
    width=$(stty size <&2 2>/dev/null | cut -d' ' -f2)
    [ "${width:-0}" -gt 0 ] || width=80
  fi
  : >"$log"
  # The command's own status, with or without the caller's pipefail and errexit.
  { "$@" 2>&1 | morvante_progress_line "$log" "$what" "$width"; status=${PIPESTATUS[0]}; } || true
  [ "$width" -eq 0 ] || printf '\r\033[K' >&2
  if [ "$status" -ne 0 ]; then
    cat "$log" >&2
    echo "$(basename "$0"): '$1' failed (status $status); its output is above and in $log" >&2
    exit "$status"
  fi
}

# morvante_progress_line LOG WHAT WIDTH: copies its input into LOG, says WHAT
# before the first compile or link step, and with a WIDTH (a terminal's) shows
# each of ninja's status lines in place of the one before, cut to that width.
morvante_progress_line() {
  local log=$1 what=$2 width=$3 line said=
  [ -n "$what" ] || said=1
  while IFS= read -r line; do
    printf '%s\n' "$line" >>"$log"
    [[ $line =~ ^\[[0-9]+/[0-9]+\]\  ]] || continue
    if [ -z "$said" ] && [[ $line =~ ^[^]]*\]\ (Building|Linking) ]]; then
      [ "$width" -eq 0 ] || printf '\r\033[K' >&2
      echo "$what" >&2
      said=1
    fi
    [ "$width" -eq 0 ] || printf '\r\033[K%s' "${line:0:width-1}" >&2
  done
  return 0
}

morvante_need_packages() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
    echo "Installing: ${missing[*]}" >&2
    apt-get update -qq >/dev/null
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
  elif command -v sudo >/dev/null; then
    echo "Installing (sudo): ${missing[*]}" >&2
    sudo apt-get update -qq >/dev/null
    sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
  else
    echo "Missing Debian packages: ${missing[*]}" >&2
    echo "Install them with: apt-get install ${missing[*]}" >&2
    exit 1
  fi
}

# The arm64 packages of the aarch64 stage come from Debian's multiarch archive,
# which apt only offers once the architecture is enabled.
morvante_need_arm64_packages() {
  if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    if [ "$(id -u)" -eq 0 ]; then
      echo "Enabling the arm64 architecture" >&2
      dpkg --add-architecture arm64
    elif command -v sudo >/dev/null; then
      echo "Enabling the arm64 architecture (sudo)" >&2
      sudo dpkg --add-architecture arm64
    else
      echo "The aarch64 build needs the arm64 architecture: dpkg --add-architecture arm64" >&2
      echo "then: apt-get update && apt-get install $*" >&2
      exit 1
    fi
  fi
  morvante_need_packages "$@"
}
