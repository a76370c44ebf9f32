# Run by cpack (CPACK_PROJECT_CONFIG_FILE): the package's Depends from the libraries the built
# programs link (dpkg-shlibdeps) plus those they load on first use. CPack's own shlibdeps step
# cannot take the main program's Chinese file name, so the list is made here.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
    return()
endif()
set(work "${CPACK_TOVI_BINARY_DIR}/packaging/shlibdeps")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}/debian")
file(WRITE "${work}/debian/control" "Source: tovi\n\nPackage: tovi\nArchitecture: any\n")
execute_process(COMMAND dpkg-shlibdeps -O ${CPACK_TOVI_PROGRAMS}
                WORKING_DIRECTORY "${work}" OUTPUT_VARIABLE out RESULT_VARIABLE rc
                ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "shlibs:Depends=([^\n]*)")
    message(FATAL_ERROR "dpkg-shlibdeps failed: ${err}")
endif()
set(depends "${CMAKE_MATCH_1}")
string(REPLACE ", " ";" loaded "${CPACK_TOVI_LOADED_DEPENDS}")
foreach(package IN LISTS loaded)
    if(NOT depends MATCHES "(^|, )${package}( |,|$)")
        string(APPEND depends ", ${package}")
    endif()
endforeach()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${depends}")
