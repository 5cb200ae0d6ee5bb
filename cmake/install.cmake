# What `cmake --install` puts where. Everything goes below CMAKE_INSTALL_PREFIX
# (and DESTDIR, when set); the Debian package is built from the same rules by
# debian/rules.
include(GNUInstallDirs)

# Directories the install creates are rwxr-xr-x whatever the umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS morvante morvante-replay RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/man/morvante.1 ${CMAKE_SOURCE_DIR}/man/morvante-replay.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The README of the installed program, not the source tree's: how to start it,
# the keys, where the manual is.
install(FILES ${CMAKE_SOURCE_DIR}/doc/installed-readme.md DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME README.md)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
