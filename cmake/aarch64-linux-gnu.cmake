# Cross-building for 64-bit ARM Linux with Debian's cross compiler and the arm64
# multiarch libraries (libncurses-dev:arm64, libgtest-dev:arm64, libmpfr-dev:arm64),
# running what it builds under qemu-user. scripts/aarch64.sh uses it.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Multiarch: the arm64 libraries sit beside the host's, in lib/aarch64-linux-gnu
# under the usual prefixes; this makes the find commands look there and not in
# the host's lib/x86_64-linux-gnu.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# The cross compiler's own runtime (the dynamic loader, libstdc++) lives in its
# sysroot, which qemu needs to start a dynamically linked program.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu)

# pkg-config (which FindCurses asks) must describe the arm64 libraries too.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
