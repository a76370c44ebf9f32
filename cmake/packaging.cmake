# Installation for every user and its Debian package (scripts/package):
#   /usr/lib/tovi        the programs, skin, user guide, licence, notices and the settings every
#                        user's installation starts from
#   /usr/bin             tovi and tovi-cli, links to the programs
#   /usr/share/...       desktop entry, icons, AppStream metadata, manual pages, package docs
# The per-user settings and record store are made by the main program on its first start.
include(GNUInstallDirs)
set(TOVI_INSTALL_DIR lib/tovi)

set(TOVI_UPDATE_SERVER "" CACHE STRING "Update server every user's installation starts with")
set(TOVI_HOME_PAGE "" CACHE STRING "Maker's home page every user's installation starts with")
set(TOVI_PUBLISHER_KEY "" CACHE STRING "Publisher's public key (base64) of the update packages")
configure_file(${CMAKE_SOURCE_DIR}/packaging/installation-defaults.ini.in
               ${CMAKE_BINARY_DIR}/packaging/installation-defaults.ini @ONLY)

set(TOVI_APP_ID com.tovisoft.Tovi)
set(TOVI_ICON_SIZES 16 24 32 48 64 128 256)
find_package(Qt6 REQUIRED COMPONENTS Svg Gui)
add_executable(tovi_render_icons tools/icons/render_icons.cpp)
target_link_libraries(tovi_render_icons PRIVATE Qt6::Svg Qt6::Gui)
set(TOVI_ICON_STAMP ${CMAKE_BINARY_DIR}/packaging/icons.stamp)
add_custom_command(
    OUTPUT ${TOVI_ICON_STAMP}
    COMMAND tovi_render_icons ${CMAKE_SOURCE_DIR}/data/icons/app.svg
            ${CMAKE_BINARY_DIR}/packaging/icons ${TOVI_APP_ID} ${TOVI_ICON_SIZES}
    COMMAND ${CMAKE_COMMAND} -E touch ${TOVI_ICON_STAMP}
    DEPENDS tovi_render_icons ${CMAKE_SOURCE_DIR}/data/icons/app.svg
    COMMENT "Rendering the program icon's sizes"
    VERBATIM)

# Manual pages and the package's changelog, compressed as Debian expects (no time stamp).
find_program(TOVI_GZIP gzip REQUIRED)
set(TOVI_PACKAGE_DOCS)
foreach(doc tovi.1 tovi-cli.1 changelog)
    set(out ${CMAKE_BINARY_DIR}/packaging/${doc}.gz)
    add_custom_command(
        OUTPUT ${out}
        COMMAND ${TOVI_GZIP} -9nc ${CMAKE_SOURCE_DIR}/packaging/${doc} > ${out}
        DEPENDS ${CMAKE_SOURCE_DIR}/packaging/${doc}
        VERBATIM)
    list(APPEND TOVI_PACKAGE_DOCS ${out})
endforeach()
add_custom_target(package_files ALL DEPENDS ${TOVI_ICON_STAMP} ${TOVI_PACKAGE_DOCS})

# Launchers: relative links within /usr, so an unpacked copy of the package works as well.
foreach(link tovi tovi-cli)
    set(target "Tovi宝宝取名系统")
    if(link STREQUAL "tovi-cli")
        set(target "tovi-cli")
    endif()
    file(CREATE_LINK ../${TOVI_INSTALL_DIR}/${target} ${CMAKE_BINARY_DIR}/packaging/${link}
         SYMBOLIC)
    install(FILES ${CMAKE_BINARY_DIR}/packaging/${link} DESTINATION ${CMAKE_INSTALL_BINDIR})
endforeach()

install(TARGETS tovi_app ruvex tovi-cli RUNTIME DESTINATION ${TOVI_INSTALL_DIR})
install(FILES ${CMAKE_SOURCE_DIR}/data/skin/china.she ${CMAKE_SOURCE_DIR}/LICENSE
              ${CMAKE_SOURCE_DIR}/THIRD_PARTY_NOTICES
              ${CMAKE_BINARY_DIR}/packaging/installation-defaults.ini
        DESTINATION ${TOVI_INSTALL_DIR})
if(TARGET guide)
    install(FILES ${CMAKE_BINARY_DIR}/使用说明.chm DESTINATION ${TOVI_INSTALL_DIR})
endif()
install(DIRECTORY ${CMAKE_BINARY_DIR}/help/guide ${CMAKE_BINARY_DIR}/help/screenshots
        DESTINATION ${TOVI_INSTALL_DIR}/help)

install(FILES packaging/${TOVI_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/${TOVI_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES data/icons/app.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${TOVI_APP_ID}.svg)
foreach(size ${TOVI_ICON_SIZES})
    install(FILES ${CMAKE_BINARY_DIR}/packaging/icons/${size}x${size}/apps/${TOVI_APP_ID}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/packaging/tovi.1.gz ${CMAKE_BINARY_DIR}/packaging/tovi-cli.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tovi)

# The Debian package of the libraries loaded on first use (dpkg-shlibdeps sees only linked ones).
set(TOVI_LOADED_PACKAGES)
foreach(file ${SQLCIPHER_LINK_LIBRARIES} ${SQLITE3_LINK_LIBRARIES} ${SODIUM_LINK_LIBRARIES} ${LIBZIP_LINK_LIBRARIES}
             ${OPENCC_LINK_LIBRARIES} ${ICU_I18N_LIBRARY} ${ICU_UC_LIBRARY} ${CURL_LIBRARIES})
    file(REAL_PATH ${file} real)
    execute_process(COMMAND dpkg-query -S ${real} OUTPUT_VARIABLE owner RESULT_VARIABLE rc
                    ERROR_QUIET)
    if(rc EQUAL 0 AND owner MATCHES "^([^:]+)")
        list(APPEND TOVI_LOADED_PACKAGES ${CMAKE_MATCH_1})
    endif()
endforeach()
list(REMOVE_DUPLICATES TOVI_LOADED_PACKAGES)
list(JOIN TOVI_LOADED_PACKAGES ", " TOVI_LOADED_DEPENDS)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tovi)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tovi软件工作室")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Chinese baby naming by birth chart and five grids")
set(CPACK_PACKAGE_DESCRIPTION
    "A desktop program for parents choosing a Chinese name for their baby:
name proposals for a surname, sex and length, optionally suited to the
baby's birth chart; the birth chart of a date and hour; a score of a name
by its five grids, elements, sound and meaning; the element and pinyin of
characters; and articles on naming. Includes the command-line tool
tovi-cli.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tovi Software Studio <packages@tovi.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_TOVI_BINARY_DIR ${CMAKE_BINARY_DIR})
set(CPACK_TOVI_PROGRAMS ${CMAKE_BINARY_DIR}/Tovi宝宝取名系统 ${CMAKE_BINARY_DIR}/ruvex
    ${CMAKE_BINARY_DIR}/tovi-cli)
set(CPACK_TOVI_LOADED_DEPENDS "${TOVI_LOADED_DEPENDS}")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/cmake/package_depends.cmake)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-noto-cjk, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)
include(CPack)
