# The Windows build, configured by scripts/windows.sh with
# cmake/mingw-w64-x86_64.cmake: the console program, the replay tool, the
# cross-machine tools and the unit tests, all run under Wine on this machine.

# The zip unpacked anywhere must run with nothing else installed: the C++ and
# GCC runtimes and the threads library go inside each program.
add_link_options(-static -static-libgcc -static-libstdc++)
# GMP and MPFR built for mingw, outside the system's folders (scripts/windows.sh).
get_filename_component(MINGW_LIB_DIR ${MPFR_LIBRARY} DIRECTORY)
target_include_directories(morvante_core SYSTEM PUBLIC ${MPFR_INCLUDE_DIR})
target_link_directories(morvante_core PUBLIC ${MINGW_LIB_DIR})
target_sources(morvante_core PRIVATE windows/wide_text.cpp)

# The console program: the Windows console backend and its entry point.
add_library(morvante_windows STATIC windows/console_api.cpp windows/console_backend.cpp windows/console_keys.cpp
  windows/console_restore.cpp windows/clipboard.cpp)
target_link_libraries(morvante_windows PUBLIC morvante_core)
add_executable(morvante windows/main.cpp terminal/terminal_printable.cpp windows/locale.cpp)
target_link_libraries(morvante PRIVATE morvante_windows)

# It escapes outside text in its messages as the calculator does.
add_executable(morvante-replay programs/replay_main.cpp terminal/terminal_printable.cpp windows/locale.cpp
  windows/binary_streams.cpp)
target_link_libraries(morvante-replay PRIVATE morvante_core)

foreach(tool vectors sessions)
  add_executable(morvante-${tool} tests/cross/${tool}_main.cpp windows/binary_streams.cpp)
  target_link_libraries(morvante-${tool} PRIVATE morvante_core)
endforeach()

if(MORVANTE_TESTS)
  enable_testing()
  # Debian's googletest source, built with mingw like everything here.
  set(GTEST_SOURCE /usr/src/googletest/googletest CACHE PATH "googletest's source")
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  add_subdirectory(${GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  file(GLOB_RECURSE WINDOWS_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*_test.cpp)
  # Out: the terminal backend's tests, the resident-memory soak, and every test
  # that starts a child process the POSIX way or needs the POSIX plumbing.
  list(FILTER WINDOWS_TEST_SOURCES EXCLUDE REGEX "/tests/terminal/terminal_[^/]*$")
  list(FILTER WINDOWS_TEST_SOURCES EXCLUDE REGEX "/tests/soak/soak_test\\.cpp$")
  foreach(source ${WINDOWS_TEST_SOURCES})
    file(STRINGS ${source} outside REGEX "MORVANTE_PROGRAM|popen|fork\\(|forkpty|unistd\\.h")
    if(outside)
      list(REMOVE_ITEM WINDOWS_TEST_SOURCES ${source})
    endif()
  endforeach()
  add_executable(morvante_tests ${WINDOWS_TEST_SOURCES})
  target_link_libraries(morvante_tests PRIVATE morvante_windows gtest gtest_main)
  target_include_directories(morvante_tests PRIVATE ${GTEST_SOURCE}/include)
  # The replay tool is started by name from the build folder, where the tests
  # run: a Windows path for it would be the emulator's business.
  target_compile_definitions(morvante_tests PRIVATE MORVANTE_REPLAY="morvante-replay.exe"
    MORVANTE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  add_dependencies(morvante_tests morvante-replay)
  add_test(NAME windows_unit COMMAND morvante_tests WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
endif()

# What the console test reads before and after each run of the program.
if(MORVANTE_TESTS)
  add_executable(morvante-console-modes tests/windows/console_modes_main.cpp)
endif()
