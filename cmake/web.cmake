# The web build, configured with emcmake by scripts/web.sh: the calculator for
# the page (its script and wasm), and the suite's unit tests that need neither a
# terminal nor a child process, run under node.

# Faults are C++ exceptions caught in the one trap: without -fexceptions
# emscripten would end the program at the first one. The core is defined before
# this file is read, so it is given the flag itself.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
target_compile_options(morvante_core PUBLIC -fexceptions)
# Every number as on the other machines: no fused multiply-add, no reassociation
# (set for all builds above); emscripten's long double is binary128, which the
# calculator never uses.

# GMP and MPFR built for wasm, outside the system's folders (scripts/web.sh).
get_filename_component(WASM_LIB_DIR ${MPFR_LIBRARY} DIRECTORY)
target_include_directories(morvante_core SYSTEM PUBLIC ${MPFR_INCLUDE_DIR})
target_link_directories(morvante_core PUBLIC ${WASM_LIB_DIR})

# Two terminal files hold nothing of curses and are wanted here too: the start
# command's quoting uses the octal escape of the printable text, and the page
# paints the direct-colour terminal's palette.
target_sources(morvante_core PRIVATE terminal/terminal_printable.cpp terminal/terminal_colours.cpp)

set(WEB_DIR ${CMAKE_SOURCE_DIR}/web)
add_executable(morvante-web web/web_main.cpp web/browser_backend.cpp)
target_link_libraries(morvante-web PRIVATE morvante_core)
# The site's folder holds the page, its script and its wasm, and nothing else.
set(MORVANTE_WEB_OUTPUT ${CMAKE_BINARY_DIR}/site CACHE PATH "where the page, its script and its wasm go")
set_target_properties(morvante-web PROPERTIES OUTPUT_NAME morvante SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${MORVANTE_WEB_OUTPUT})
target_link_options(morvante-web PRIVATE
  # The key wait suspends the program (see web/browser_backend.hpp); its
  # saved stack needs room for the deepest wait, the error box's inside the trap.
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sENVIRONMENT=web -sINITIAL_MEMORY=16777216 -sALLOW_MEMORY_GROWTH=0
  -sEXPORTED_FUNCTIONS=_main,_morvante_type,_morvante_paste,_morvante_restart,_morvante_screen,_morvante_palette,_morvante_libraries,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString,stringToUTF8,lengthBytesUTF8
  -sINCOMING_MODULE_JS_API=print,printErr,onRuntimeInitialized
  --post-js ${WEB_DIR}/page.js)
set_property(TARGET morvante-web APPEND PROPERTY LINK_DEPENDS ${WEB_DIR}/page.js)
# The page beside its script and wasm, so the build folder is the site.
set(WEB_PAGE ${MORVANTE_WEB_OUTPUT}/index.html)
add_custom_command(OUTPUT ${WEB_PAGE} DEPENDS ${WEB_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${WEB_DIR}/index.html ${WEB_PAGE})
add_custom_target(morvante-web-page ALL DEPENDS ${WEB_PAGE})
add_dependencies(morvante-web morvante-web-page)

if(MORVANTE_TESTS)
  enable_testing()
  # Debian's googletest source, built with emcc like everything here.
  set(GTEST_SOURCE /usr/src/googletest/googletest CACHE PATH "googletest's source")
  add_subdirectory(${GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  file(GLOB_RECURSE WEB_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*_test.cpp)
  # Out: the terminal backend's and the Windows console's tests, the x87 witness, the resident-memory
  # soak, and every test that starts a child process (the replay tool, the
  # program, bash) or reads the source tree.
  list(FILTER WEB_TEST_SOURCES EXCLUDE REGEX "/tests/terminal/terminal_[^/]*$")
  list(FILTER WEB_TEST_SOURCES EXCLUDE REGEX "/tests/windows/")
  list(FILTER WEB_TEST_SOURCES EXCLUDE REGEX "/tests/(arith/working_witness|soak/soak)_test\\.cpp$")
  foreach(source ${WEB_TEST_SOURCES})
    file(STRINGS ${source} outside REGEX "MORVANTE_(REPLAY|PROGRAM|SOURCE_DIR)|replay_runner\\.hpp|popen|fork\\(")
    if(outside)
      list(REMOVE_ITEM WEB_TEST_SOURCES ${source})
    endif()
  endforeach()
  add_executable(morvante_web_tests ${WEB_TEST_SOURCES})
  target_link_libraries(morvante_web_tests PRIVATE morvante_core gtest gtest_main)
  target_include_directories(morvante_web_tests PRIVATE ${GTEST_SOURCE}/include)
  # Node's own fetch breaks the loader's wasm read there: the wasm goes inside.
  target_link_options(morvante_web_tests PRIVATE -sSINGLE_FILE=1 -sWASM_ASYNC_COMPILATION=0
    -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=8388608 -sEXIT_RUNTIME=1)
  # The cross-machine tools under node, which scripts/web_test.sh compares with
  # the native build's output byte for byte.
  foreach(tool vectors sessions)
    add_executable(morvante-${tool}-node tests/cross/${tool}_main.cpp)
    target_link_libraries(morvante-${tool}-node PRIVATE morvante_core)
    target_link_options(morvante-${tool}-node PRIVATE -sSINGLE_FILE=1 -sWASM_ASYNC_COMPILATION=0
      -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
  endforeach()
  find_program(NODE node REQUIRED)
  add_test(NAME web_unit COMMAND ${NODE} $<TARGET_FILE:morvante_web_tests>)
endif()
