# The web build, configured with emcmake by scripts/web.sh: the calculator for
# the page (its script and wasm), and the suite's unit tests that need neither a
# terminal nor a child process, run under node.

# Every number as on the other machines: no fused multiply-add, no reassociation
# (set for all builds in CMakeLists.txt, with -fexceptions); emscripten's long
# double is binary128, which the calculator never uses.

# GMP and MPFR built for wasm, outside the system's folders (scripts/web.sh).
get_filename_component(WASM_LIB_DIR ${MPFR_LIBRARY} DIRECTORY)
target_include_directories(morvante_arith SYSTEM PUBLIC ${MPFR_INCLUDE_DIR})
target_link_directories(morvante_arith PUBLIC ${WASM_LIB_DIR})

set(WEB_DIR ${CMAKE_SOURCE_DIR}/web)
# The web folder: the browser backend, and the page's entry point as the program.
add_library(morvante_web STATIC web/browser_backend.cpp)
target_link_libraries(morvante_web PUBLIC morvante_console)
add_executable(morvante-web web/web_main.cpp)
target_link_libraries(morvante-web PRIVATE morvante_web morvante_control morvante_replay)
# The site's folder holds the page, its script and its wasm, and nothing else.
set(MORVANTE_WEB_OUTPUT ${CMAKE_BINARY_DIR}/site CACHE PATH "where the page, its script and its wasm go")
set_target_properties(morvante-web PROPERTIES OUTPUT_NAME morvante SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${MORVANTE_WEB_OUTPUT})
target_link_options(morvante-web PRIVATE
  # The key wait suspends the program (see web/browser_backend.hpp); its
  # saved stack needs room for the deepest wait, the error box's inside the trap.
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sENVIRONMENT=web -sINITIAL_MEMORY=16777216 -sALLOW_MEMORY_GROWTH=0
  -sEXPORTED_FUNCTIONS=_main,_morvante_type,_morvante_paste,_morvante_max_paste,_morvante_restart,_morvante_screen,_morvante_palette,_morvante_libraries,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString,stringToUTF8,lengthBytesUTF8
  -sINCOMING_MODULE_JS_API=print,printErr,onRuntimeInitialized
  --post-js ${WEB_DIR}/page.js)
set_property(TARGET morvante-web APPEND PROPERTY LINK_DEPENDS ${WEB_DIR}/page.js)
# The page, its manifest and its icons beside its script and wasm, so the build
# folder is the site.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(WEB_PAGE ${MORVANTE_WEB_OUTPUT}/index.html)
set(WEB_MANIFEST ${MORVANTE_WEB_OUTPUT}/manifest.webmanifest)
set(WEB_ICONS ${MORVANTE_WEB_OUTPUT}/icon.svg ${MORVANTE_WEB_OUTPUT}/icon-192.png ${MORVANTE_WEB_OUTPUT}/icon-512.png)
add_custom_command(OUTPUT ${WEB_PAGE} DEPENDS ${WEB_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${WEB_DIR}/index.html ${WEB_PAGE})
add_custom_command(OUTPUT ${WEB_MANIFEST} DEPENDS ${WEB_DIR}/manifest.webmanifest
  COMMAND ${CMAKE_COMMAND} -E copy ${WEB_DIR}/manifest.webmanifest ${WEB_MANIFEST})
add_custom_command(OUTPUT ${WEB_ICONS} DEPENDS ${WEB_DIR}/icons.py
  COMMAND ${Python3_EXECUTABLE} ${WEB_DIR}/icons.py ${MORVANTE_WEB_OUTPUT})
add_custom_target(morvante-web-page ALL DEPENDS ${WEB_PAGE} ${WEB_MANIFEST} ${WEB_ICONS})
add_dependencies(morvante-web morvante-web-page)
# The service worker names its cache by a hash of every file it caches: it is
# written after each link, and the link is redone when any of them changes.
set_property(TARGET morvante-web APPEND PROPERTY LINK_DEPENDS
  ${WEB_DIR}/index.html ${WEB_DIR}/manifest.webmanifest ${WEB_DIR}/icons.py ${WEB_DIR}/sw.js ${WEB_DIR}/service_worker.cmake)
add_custom_command(TARGET morvante-web POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DSITE=${MORVANTE_WEB_OUTPUT} -DTEMPLATE=${WEB_DIR}/sw.js -P ${WEB_DIR}/service_worker.cmake)

if(MORVANTE_TESTS)
  enable_testing()
  # Debian's googletest source, built with emcc like everything here.
  set(GTEST_SOURCE /usr/src/googletest/googletest CACHE PATH "googletest's source")
  add_subdirectory(${GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # The tests cmake/test_sources.cmake lists for node.
  add_executable(morvante_web_tests ${MORVANTE_NODE_TESTS})
  target_link_libraries(morvante_web_tests PRIVATE morvante_control morvante_replay gtest gtest_main)
  target_include_directories(morvante_web_tests PRIVATE ${GTEST_SOURCE}/include)
  # Node's own fetch breaks the loader's wasm read there: the wasm goes inside.
  target_link_options(morvante_web_tests PRIVATE -sSINGLE_FILE=1 -sWASM_ASYNC_COMPILATION=0
    -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=8388608 -sEXIT_RUNTIME=1)
  # The cross-machine tools under node, which scripts/web_test.sh compares with
  # the native build's output byte for byte.
  foreach(tool vectors sessions)
    add_executable(morvante-${tool}-node tests/cross/${tool}_main.cpp)
    target_link_libraries(morvante-${tool}-node PRIVATE morvante_control morvante_replay)
    target_link_options(morvante-${tool}-node PRIVATE -sSINGLE_FILE=1 -sWASM_ASYNC_COMPILATION=0
      -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
  endforeach()
  find_program(NODE node REQUIRED)
  add_test(NAME web_unit COMMAND ${NODE} $<TARGET_FILE:morvante_web_tests>)
endif()
