# Install rules and the Debian package.
#
#   cmake --install build --prefix P   P/bin/quirelle, P/bin/quirelle-reports,
#                                      P/bin/quirelle-dbcopy,
#                                      P/share/quirelle/ (the empty database, the user guide),
#                                      menu entries, icons, AppStream metainfo
#   cpack -G DEB (in build/)           quirelle_<version>_amd64.deb
#
# The library itself never lives in the install: each user's copy is made from the empty
# database in P/share/quirelle on the first start (see src/common/LibraryFolder.h).
include(GNUInstallDirs)

set(QUIRELLE_APP_ID example.tarvonix.Quirelle)
set(QUIRELLE_REPORTS_ID example.tarvonix.QuirelleReports)
set(QUIRELLE_PACKAGING ${CMAKE_SOURCE_DIR}/packaging/linux)
set(QUIRELLE_GENERATED ${CMAKE_BINARY_DIR}/packaging)

install(TARGETS quirelle quirelle-reports quirelle-dbcopy RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The SQLite extension the programs load goes where they look for it: beside them.
if(TARGET quirelle_casefold)
  install(TARGETS quirelle_casefold
          LIBRARY DESTINATION ${CMAKE_INSTALL_BINDIR}
          RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

install(FILES ${QUIRELLE_DATA_DIR}/Tarvo_LibrarydBase.mdb
        DESTINATION ${CMAKE_INSTALL_DATADIR}/quirelle
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(DIRECTORY ${QUIRELLE_DATA_DIR}/guide DESTINATION ${CMAKE_INSTALL_DATADIR}/quirelle)

# The menu entries name the programs and the guide by full path, so they are written when the
# prefix is known: at install time, not at configure time.
install(CODE "
  set(QUIRELLE_BINDIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  set(QUIRELLE_GUIDE \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/quirelle/guide/index.html\")
  foreach(entry ${QUIRELLE_APP_ID} ${QUIRELLE_REPORTS_ID})
    configure_file(\"${QUIRELLE_PACKAGING}/\${entry}.desktop.in\"
                   \"${QUIRELLE_GENERATED}/\${entry}.desktop\" @ONLY)
  endforeach()
")
install(FILES ${QUIRELLE_GENERATED}/${QUIRELLE_APP_ID}.desktop
              ${QUIRELLE_GENERATED}/${QUIRELLE_REPORTS_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QUIRELLE_PACKAGING}/${QUIRELLE_APP_ID}.svg
              ${QUIRELLE_PACKAGING}/${QUIRELLE_REPORTS_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
configure_file(${QUIRELLE_PACKAGING}/${QUIRELLE_APP_ID}.metainfo.xml
               ${QUIRELLE_GENERATED}/${QUIRELLE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${QUIRELLE_GENERATED}/${QUIRELLE_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The Debian package: cpack -G DEB in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quirelle)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tarvonix Software")
set(CPACK_PACKAGE_CONTACT "Tarvonix Software <support@tarvonix.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "library management for the small institutional library")
set(CPACK_PACKAGE_DESCRIPTION
    "Quirelle keeps a small library's catalogue of documents, its register of members with their\n"
    "photographs and specimen signatures, and the ledger of issues and returns in one SQLite\n"
    "database reached through unixODBC. The companion program Quirelle Reports writes letters\n"
    "to members about the documents issued to them and not yet returned.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://tarvonix.example/quirelle)
# The Qt 6 libraries, unixODBC's driver manager and installer, and the SQLite3 ODBC driver that
# the data source names ("SQLite3" in /etc/odbcinst.ini, registered by libsqliteodbc).
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libc6, libstdc++6, libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libqt6network6 (>= 6.4), libqt6sql6 (>= 6.4), libqt6svg6 (>= 6.4), libodbc2, libodbcinst2, unixodbc, libsqliteodbc")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
# The ODBC driver of a library kept on a PostgreSQL server (docs/guide/server.html).
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "odbc-postgresql")
include(CPack)
