# Cross-building for 64-bit Windows with Debian's mingw-w64 (the posix threads
# model of g++-mingw-w64-x86-64-posix), against GMP and MPFR built for it
# (scripts/windows.sh passes their prefix as CMAKE_FIND_ROOT_PATH), running what
# it builds under Wine. scripts/windows.sh uses it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Headers and libraries from the mingw tree and the given prefixes only, never
# the host's; programs (cmake, ninja) from the host.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Debian's 64-bit Wine; the caller sets WINEPREFIX and WINEDEBUG.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
