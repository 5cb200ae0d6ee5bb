# What `cmake --install` puts where, and the Debian package CPack makes of it.
# Everything goes below CMAKE_INSTALL_PREFIX (and DESTDIR, when set).
include(GNUInstallDirs)

# Directories the install creates are rwxr-xr-x whatever the umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS morvante morvante-replay RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(MORVANTE_MAN_PAGES ${CMAKE_SOURCE_DIR}/man/morvante.1 ${CMAKE_SOURCE_DIR}/man/morvante-replay.1)

if(NOT MORVANTE_DEB)
  install(FILES ${MORVANTE_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
  return()
endif()

# Debian's layout: man pages and the changelog compressed with gzip -9n (no name
# or time stamp in the header, so the package is reproducible), the licence in
# the machine-readable copyright file.
find_program(GZIP gzip REQUIRED)
set(debian_gzipped)
foreach(source ${MORVANTE_MAN_PAGES} ${CMAKE_SOURCE_DIR}/debian/changelog)
  get_filename_component(name ${source} NAME)
  set(gzipped ${CMAKE_BINARY_DIR}/debian/${name}.gz)
  add_custom_command(OUTPUT ${gzipped}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/debian
    COMMAND ${GZIP} -9n -c ${source} > ${gzipped}
    DEPENDS ${source} VERBATIM)
  list(APPEND debian_gzipped ${gzipped})
endforeach()
add_custom_target(debian_files ALL DEPENDS ${debian_gzipped})
list(POP_BACK debian_gzipped changelog_gz)
install(FILES ${debian_gzipped} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${changelog_gz} ${CMAKE_SOURCE_DIR}/debian/copyright ${CMAKE_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvante)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "MORVANTE developers <developers@morvante.example.org>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # morvante_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "keyboard-driven RPN scientific calculator for the text terminal")
# The summary becomes the first line, the synopsis; this is the extended part.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "MORVANTE is a full-screen Reverse Polish Notation calculator for an 80x25\n"
    "colour text terminal, driven by the keyboard alone: a four-level stack, a\n"
    "last-X and a storage register, FIX rounding from 0 to 16 decimals, degrees or\n"
    "radians, and the usual scientific functions on a function bar.\n"
    "morvante-replay runs the calculator on a key script and prints the screen.")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
include(CPack)
