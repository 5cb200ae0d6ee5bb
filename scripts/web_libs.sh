# Sourced by the web and Windows scripts: GMP and MPFR built for another target
# (wasm for the page, mingw-w64 for Windows), made from the Debian source
# packages of the versions this machine links natively, and kept in a cache
# outside the clone keyed by target and versions, so a second build (and a fresh
# clone on the same machine) does not rebuild them; and the npm packages that
# drive the browser.

# The deb-src twin of the machine's own apt sources of its release, in a private
# apt tree: the machine's apt configuration is left as it is, and the archive's
# address is read from the machine, never written into the repository. apt
# downloads as the user running this, who owns the tree (apt's own download
# user could not reach a private home folder).
morvante_private_apt() {
  local root=$1 codename file
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  mkdir -p "$root/parts" "$root/lists/partial" "$root/cache/archives/partial"
  : >"$root/parts/src.list"
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    sed -n "s/^deb \(.* $codename[^ ]* .*\)$/deb-src \1/p" "$file" >>"$root/parts/src.list"
  done
  : >"$root/parts/src.sources"
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    # One deb822 stanza per paragraph; only those of this release, as deb-src.
    awk -v rel="$codename" 'BEGIN { RS = ""; ORS = "\n\n" }
      $0 ~ "Suites:[^\n]*" rel { sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$file" \
      >>"$root/parts/src.sources"
  done
  printf '%s\n' \
    "Dir::Etc::SourceList \"/dev/null\";" \
    "Dir::Etc::SourceParts \"$root/parts\";" \
    "Dir::State::Lists \"$root/lists\";" \
    "Dir::Cache \"$root/cache\";" \
    "APT::Sandbox::User \"$(id -un)\";" >"$root/apt.conf"
}

# morvante_apt_source ROOT PACKAGE=VERSION DEST: unpacks a Debian source package.
morvante_apt_source() {
  local root=$1 wanted=$2 dest=$3
  mkdir -p "$dest"
  APT_CONFIG="$root/apt.conf" apt-get update -qq >/dev/null
  (cd "$dest" && APT_CONFIG="$root/apt.conf" apt-get source -qq --only-source "$wanted" >/dev/null)
}

# morvante_wasm_libs PREFIX GMP_VERSION MPFR_VERSION: GMP and MPFR built for
# wasm and installed in PREFIX, unless a finished build is there already. The
# versions are those of the machine's libgmp-dev and libmpfr-dev, so the page
# computes with the very library versions the native programs link.
morvante_wasm_libs() { morvante_target_libs wasm "$@"; }

# morvante_target_libs TARGET PREFIX GMP_VERSION MPFR_VERSION: the same for
# TARGET, wasm or mingw (x86-64 Windows).
morvante_target_libs() {
  local target=$1 prefix=$2 lock
  [ -f "$prefix/.complete" ] && return 0
  # One build per prefix at a time: a second build on the same empty cache
  # waits and takes the first one's result, rather than wiping the folders the
  # first is building in. The prefix names the target and the versions, so
  # others build side by side. The kernel drops the lock when its holder ends,
  # however it ends, and whoever takes it next starts afresh from an unfinished
  # build.
  mkdir -p "$(dirname "$prefix")"
  exec {lock}>"$prefix.lock"
  if ! flock -n "$lock"; then
    echo "$(basename "$0"): waiting for another build of GMP and MPFR into $prefix" >&2
    flock "$lock"
  fi
  [ -f "$prefix/.complete" ] || morvante_target_libs_build "$@"
  exec {lock}>&-
}

# morvante_target_libs_build TARGET PREFIX GMP_VERSION MPFR_VERSION: the build
# itself, run under morvante_target_libs's lock.
morvante_target_libs_build() {
  local target=$1 prefix=$2 gmp_version=$3 mpfr_version=$4
  local work=$prefix.work jobs
  jobs=$(nproc)
  # How each target's configure and make are run: emscripten wraps them; mingw
  # is an ordinary cross build (GMP's x86-64 assembly knows the Windows ABI).
  local wrap make_wrap gmp_flags mpfr_flags
  case "$target" in
    wasm)
      wrap=(emconfigure) make_wrap=(emmake)
      gmp_flags=(--host=none --disable-assembly)
      mpfr_flags=(--host=none)
      ;;
    mingw)
      wrap=() make_wrap=()
      gmp_flags=(--host=x86_64-w64-mingw32)
      mpfr_flags=(--host=x86_64-w64-mingw32)
      ;;
    *) echo "morvante_target_libs: no target '$target'" >&2; exit 2 ;;
  esac
  rm -rf "$work" "$prefix" && mkdir -p "$work"
  morvante_private_apt "$work/apt"
  morvante_apt_source "$work/apt" "gmp=$gmp_version" "$work/src"
  morvante_apt_source "$work/apt" "mpfr4=$mpfr_version" "$work/src"
  local gmp_dir mpfr_dir
  gmp_dir=$(find "$work/src" -maxdepth 1 -type d -name 'gmp-*' | head -1)
  mpfr_dir=$(find "$work/src" -maxdepth 1 -type d -name 'mpfr4-*' | head -1)
  # Debian's repacked GMP leaves out the manual (it is not free), but configure
  # still asks for its Makefile.
  sed -i 's| doc/Makefile||' "$gmp_dir/configure"
  sed -i 's/^\(SUBDIRS = .*\) doc\b/\1/' "$gmp_dir/Makefile.in"
  # CC_FOR_BUILD: GMP runs small generator programs of its own on this machine.
  (cd "$gmp_dir" &&
    morvante_quietly "$work/gmp-configure.log" "${wrap[@]}" ./configure "${gmp_flags[@]}" --prefix="$prefix" \
      --disable-shared --enable-static CC_FOR_BUILD=gcc CFLAGS=-O2 &&
    morvante_quietly "$work/gmp-make.log" "${make_wrap[@]}" make -j "$jobs" &&
    morvante_quietly "$work/gmp-install.log" "${make_wrap[@]}" make install)
  (cd "$mpfr_dir" &&
    morvante_quietly "$work/mpfr-configure.log" "${wrap[@]}" ./configure "${mpfr_flags[@]}" --prefix="$prefix" \
      --disable-shared --enable-static --with-gmp="$prefix" --disable-thread-safe \
      --disable-float128 --disable-decimal-float CFLAGS=-O2 &&
    morvante_quietly "$work/mpfr-make.log" "${make_wrap[@]}" make -j "$jobs" &&
    morvante_quietly "$work/mpfr-install.log" "${make_wrap[@]}" make install)
  # The sources stay beside the build: they are what a user relinking the
  # program against a changed GMP or MPFR starts from, and the Windows zip takes
  # its licence texts from them.
  mkdir -p "$prefix/src"
  cp "$work/src"/*.dsc "$work/src"/*.tar.* "$prefix/src/"
  rm -rf "$work"
  touch "$prefix/.complete"
}

# morvante_debian_node: sets morvante_node to Debian's own Node, whatever Node
# comes first on PATH. The lock file pins the newest playwright-core that still
# runs on Debian 12's Node 18; a newer Node found first would hide a break that a
# plain Debian machine meets. Stops with a message when there is none to use.
morvante_debian_node() {
  morvante_need_packages nodejs
  morvante_node=/usr/bin/node
  local version major
  if ! version=$("$morvante_node" --version 2>/dev/null); then
    echo "$(basename "$0"): the web build runs on Debian's Node ($morvante_node, package nodejs), and there is none" >&2
    exit 1
  fi
  major=${version#v}
  major=${major%%.*}
  if ! [ "$major" -ge 18 ] 2>/dev/null; then
    echo "$(basename "$0"): the web build needs Node 18 or later; $morvante_node is $version" >&2
    exit 1
  fi
}

# The npm packages of the page's tests and benchmarks, pinned by the lock file,
# installed in build/web-node (never among the tracked files); prints the folder
# for NODE_PATH. Debian's npm under Debian's Node, so that the lock file's
# engines are checked against the Node that runs the tests.
morvante_web_packages() {
  local modules=build/web-node
  morvante_debian_node
  morvante_need_packages npm
  mkdir -p "$modules"
  cp tests/web/package.json tests/web/package-lock.json "$modules/"
  morvante_quietly "$modules/npm.log" "$morvante_node" /usr/bin/npm ci --prefix "$modules" --ignore-scripts \
    --no-audit --no-fund --engine-strict
  echo "$PWD/$modules/node_modules"
}
