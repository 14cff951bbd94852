# What `cmake --install` puts under the prefix, and the Debian package made
# from it. The layout is fixed: the program finds its demo database at
# PREFIX/share/tessavar/demo from its own place in PREFIX/bin.
install(TARGETS tessavar tessavar-db RUNTIME DESTINATION bin)
# The changelog and the manual pages are installed compressed, as Debian
# ships them (man reads them so); gzip -n keeps the files reproducible.
set(TESSAVAR_CHANGELOG_GZ ${CMAKE_BINARY_DIR}/changelog.gz)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog ${CMAKE_BINARY_DIR}/changelog COPYONLY)
execute_process(COMMAND gzip -9nc ${CMAKE_BINARY_DIR}/changelog
                OUTPUT_FILE ${TESSAVAR_CHANGELOG_GZ} COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${TESSAVAR_CHANGELOG_GZ} ${CMAKE_CURRENT_LIST_DIR}/debian/copyright
        DESTINATION share/doc/tessavar)
install(FILES ${TESSAVAR_DEMO_FILES} DESTINATION share/tessavar/demo)
install(FILES ${TESSAVAR_MAN_PAGES} DESTINATION share/man/man1)
install(FILES ${PROJECT_SOURCE_DIR}/shell/completion/tessavar.bash
        DESTINATION share/bash-completion/completions RENAME tessavar)
install(FILES ${PROJECT_SOURCE_DIR}/shell/completion/_tessavar
        DESTINATION share/zsh/vendor-completions)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION share/doc/tessavar)
install(FILES ${PROJECT_SOURCE_DIR}/data/README.md DESTINATION share/doc/tessavar
        RENAME database-sources.md)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION share/doc/tessavar/docs
        FILES_MATCHING PATTERN "*.png" PATTERN "*.svg")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessavar)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "keyboard-driven selection guide for operational amplifiers")
# One text: a list of texts would be joined with ";".
set(CPACK_PACKAGE_DESCRIPTION
    "Narrows a catalogue of operational amplifiers by up to sixteen criteria,
browses the devices found over data book pages and data sheets, and explains
every value, full screen in the terminal; or answers on the command line as a
table, CSV or JSON. Comes with a demo database and the tool that builds one.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Stripped, as Debian ships programs; gzip packs a debug build quickly too.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
set(TESSAVAR_PACKAGE_MAINTAINER "Tessavar developers <tessavar-developers@users.noreply.github.com>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TESSAVAR_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
# The shared libraries the two programs link decide the dependencies: the
# ncursesw runtime and the C and C++ runtimes under it. librsvg (with cairo)
# is loaded when a PNG is drawn, not linked, so it is named here: 2.52 has
# every function the drawing uses.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "librsvg2-2 (>= 2.52)")
include(CPack)

if(TESSAVAR_TESTS)
  add_test(NAME program_configures_without_test_packages
    COMMAND sh ${PROJECT_SOURCE_DIR}/cmake/check_program_alone.sh ${PROJECT_SOURCE_DIR})
endif()
