# The unit tests' sources, folder by folder as the tree has them, in two lists:
# the web build runs the first under node as well, so a test goes there when it
# needs nothing but the calculator's own folders (console, arith, numtext,
# engine, screen, control, replay) and memory: no terminal, no child process (the
# replay tool, the program, a shell), no file of the source tree, no x87.

set(MORVANTE_NODE_TESTS
  tests/arith/faults_test.cpp
  tests/arith/functions_test.cpp
  tests/arith/mpfr_bridge_test.cpp
  tests/console/key_test.cpp
  tests/console/screen_model_test.cpp
  tests/control/bar_row_test.cpp
  tests/control/kept_state_test.cpp
  tests/control/undo_history_test.cpp
  tests/engine/hard_arguments_test.cpp
  tests/engine/math_rows_reference_test.cpp
  tests/engine/math_rows_test.cpp
  tests/engine/number_entry_test.cpp
  tests/engine/operations_test.cpp
  tests/engine/stack_display_test.cpp
  tests/numtext/number_to_text_test.cpp
  tests/numtext/power_of_ten_test.cpp
  tests/numtext/text_to_number_test.cpp
  tests/replay/key_script_test.cpp
)

# Native only: the terminal folder's tests, tests that start the replay tool or
# the program or read the source tree, the x87 witness and the resident-memory
# soak.
set(MORVANTE_NATIVE_TESTS
  tests/arith/working_witness_test.cpp
  tests/control/copy_x_test.cpp
  tests/control/dispatch_test.cpp
  tests/control/error_trap_test.cpp
  tests/control/function_rows_replay_test.cpp
  tests/control/keep_replay_test.cpp
  tests/control/paste_test.cpp
  tests/control/undo_replay_test.cpp
  tests/include_layers_test.cpp
  tests/programs/replay_tool_test.cpp
  tests/programs/start_command_test.cpp
  tests/programs/state_store_test.cpp
  tests/screen/golden_screens_test.cpp
  tests/screen/main_screen_test.cpp
  tests/screen/short_window_test.cpp
  tests/soak/soak_test.cpp
  tests/terminal/escape_delay_test.cpp
  tests/terminal/key_decoder_test.cpp
  tests/terminal/terminal_look_test.cpp
  tests/terminal/terminal_paint_test.cpp
  tests/terminal/terminal_printable_test.cpp
  tests/terminal/terminal_restore_test.cpp
)

# The Windows build (cmake/windows.cmake) runs the node list, these of the
# native list under Wine, and the Windows console's own tests.
set(MORVANTE_WINDOWS_NATIVE_TESTS
  tests/arith/working_witness_test.cpp
  tests/control/dispatch_test.cpp
  tests/control/error_trap_test.cpp
  tests/control/function_rows_replay_test.cpp
  tests/control/paste_test.cpp
  tests/control/undo_replay_test.cpp
  tests/screen/golden_screens_test.cpp
  tests/screen/main_screen_test.cpp
  tests/screen/short_window_test.cpp
)
set(MORVANTE_WINDOWS_TESTS
  tests/windows/clipboard_test.cpp
  tests/windows/console_keys_test.cpp
  tests/windows/console_restore_test.cpp
  tests/windows/start_command_test.cpp
  tests/windows/state_store_test.cpp
)

# The program in tmux, as a user runs it (tests/terminal/lib.sh is their helper).
set(MORVANTE_TERMINAL_SCRIPTS
  tests/terminal/calculation_test.sh
  tests/terminal/faults_test.sh
  tests/terminal/input_safety_test.sh
  tests/terminal/keep_test.sh
  tests/terminal/keys_test.sh
  tests/terminal/screen_test.sh
  tests/terminal/short_window_test.sh
  tests/terminal/signals_test.sh
  tests/terminal/terminal_kinds_test.sh
  tests/terminal/window_size_test.sh
)

# A test source in none of the lists would never be built or run: stop there.
file(GLOB_RECURSE unlisted RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/tests/*_test.cpp ${CMAKE_SOURCE_DIR}/tests/terminal/*_test.sh)
list(REMOVE_ITEM unlisted ${MORVANTE_NODE_TESTS} ${MORVANTE_NATIVE_TESTS} ${MORVANTE_WINDOWS_TESTS}
     ${MORVANTE_TERMINAL_SCRIPTS})
if(unlisted)
  list(JOIN unlisted ", " unlisted)
  message(FATAL_ERROR "tests in no list of cmake/test_sources.cmake: ${unlisted}")
endif()
