# The Windows build, configured by scripts/windows.sh with
# cmake/mingw-w64-x86_64.cmake: the console program, the replay tool, the
# cross-machine tools and the unit tests, all run under Wine on this machine.

# The zip unpacked anywhere must run with nothing else installed: the C++ and
# GCC runtimes and the threads library go inside each program.
add_link_options(-static -static-libgcc -static-libstdc++)
# GMP and MPFR built for mingw, outside the system's folders (scripts/windows.sh).
get_filename_component(MINGW_LIB_DIR ${MPFR_LIBRARY} DIRECTORY)
target_include_directories(morvante_arith SYSTEM PUBLIC ${MPFR_INCLUDE_DIR})
target_link_directories(morvante_arith PUBLIC ${MINGW_LIB_DIR})

# The Windows console backend: the whole folder.
morvante_folder_library(windows console)

# What only the programs use, with Windows' own state store, start command and
# console character set in place of the POSIX ones; the printable text of
# messages is the terminal folder's, which needs no curses.
add_library(morvante_programs STATIC programs/standard_output.cpp programs/version_text.cpp
            programs/state_store_common.cpp programs/program_run.cpp programs/windows_state_store.cpp
            programs/windows_file_calls.cpp programs/windows_start_command.cpp programs/windows_locale.cpp
            terminal/terminal_printable.cpp)
target_link_libraries(morvante_programs PUBLIC morvante_control morvante_windows)
target_compile_definitions(morvante_programs PRIVATE MORVANTE_VERSION="${PROJECT_VERSION}")

add_executable(morvante programs/windows_main.cpp)
target_link_libraries(morvante PRIVATE morvante_programs)
# Standard input and output as bytes, for the programs that read or write
# them as the Linux ones do.
add_executable(morvante-replay programs/replay_main.cpp programs/windows_binary_streams.cpp)
target_link_libraries(morvante-replay PRIVATE morvante_programs morvante_replay)
add_executable(morvante-vectors tests/cross/vectors_main.cpp programs/windows_binary_streams.cpp)
target_link_libraries(morvante-vectors PRIVATE morvante_numtext)
add_executable(morvante-sessions tests/cross/sessions_main.cpp programs/windows_binary_streams.cpp)
target_link_libraries(morvante-sessions PRIVATE morvante_control morvante_replay)

if(MORVANTE_TESTS)
  enable_testing()
  # Debian's googletest source, built with mingw like everything here.
  set(GTEST_SOURCE /usr/src/googletest/googletest CACHE PATH "googletest's source")
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  add_subdirectory(${GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # The lists of cmake/test_sources.cmake the Windows build runs.
  add_executable(morvante_tests ${MORVANTE_NODE_TESTS} ${MORVANTE_WINDOWS_NATIVE_TESTS} ${MORVANTE_WINDOWS_TESTS})
  target_link_libraries(morvante_tests PRIVATE morvante_programs morvante_replay gtest gtest_main)
  target_include_directories(morvante_tests PRIVATE ${GTEST_SOURCE}/include)
  # The replay tool is started by name from the build folder, where the tests
  # run: a Windows path for it would be the emulator's business.
  target_compile_definitions(morvante_tests PRIVATE MORVANTE_REPLAY="morvante-replay.exe"
    MORVANTE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  add_dependencies(morvante_tests morvante-replay)
  add_test(NAME windows_unit COMMAND morvante_tests WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  # What the console test reads before and after each run of the program.
  add_executable(morvante-console-modes tests/windows/console_modes_main.cpp)
endif()
