# The Windows build (cross-compiled with cmake/mingw-w64.cmake): what differs from Linux.

# windows.h without its rarely used parts and without its min and max macros; Windows 10 APIs.
# The C runtime's gmtime_r and localtime_r.
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00 WINVER=0x0A00
                        _POSIX_THREAD_SAFE_FUNCTIONS)
# The POSIX calls the C runtime lacks (src/platform/posix_win.h), before every C++ source.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-include${CMAKE_SOURCE_DIR}/src/platform/posix_win.h>)

# Every program declares UTF-8 as its code page (narrow file names and texts are UTF-8, as on
# Linux) and opens files in binary mode, as on Linux. Both are linked into each executable.
find_program(TOVI_WINDRES NAMES ${CMAKE_RC_COMPILER} x86_64-w64-mingw32-windres REQUIRED)
set(TOVI_MANIFEST_OBJECT ${CMAKE_BINARY_DIR}/windows/utf8-manifest.o)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/windows)
execute_process(
    COMMAND ${TOVI_WINDRES} -I/usr/x86_64-w64-mingw32/include
            ${CMAKE_SOURCE_DIR}/cmake/windows/utf8.rc -O coff -o ${TOVI_MANIFEST_OBJECT}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}/cmake/windows
    RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot compile the programs' manifest")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_SOURCE_DIR}/cmake/windows/utf8.rc ${CMAKE_SOURCE_DIR}/cmake/windows/utf8.manifest)
find_file(TOVI_BINMODE_OBJECT binmode.o PATHS /usr/x86_64-w64-mingw32/lib NO_DEFAULT_PATH REQUIRED)
add_link_options("$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:${TOVI_MANIFEST_OBJECT};${TOVI_BINMODE_OBJECT}>")
# The system libraries that the platform layer calls.
set(TOVI_PLATFORM_LIBRARIES advapi32 psapi shell32 shlwapi ole32 user32)

# The DLL that an import library stands for, which the programs load by name.
find_program(TOVI_DLLTOOL NAMES x86_64-w64-mingw32-dlltool REQUIRED)
function(tovi_dll_name out file)
    execute_process(COMMAND ${TOVI_DLLTOOL} -I ${file} OUTPUT_VARIABLE name RESULT_VARIABLE rc
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT rc EQUAL 0 OR name STREQUAL "")
        message(FATAL_ERROR "cannot read the DLL name of ${file}")
    endif()
    set(${out} ${name} PARENT_SCOPE)
endfunction()

# The toolkit's SVG module is not built for Windows: the icons are drawn to PNG files here, at
# configure time, and compiled in under the same names with .png (src/ui/svg_icon_win.cpp).
function(tovi_png_icons out)
    find_program(TOVI_RSVG_CONVERT rsvg-convert REQUIRED)
    file(GLOB svgs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/icons/*.svg)
    set(folder ${CMAKE_BINARY_DIR}/icons-png)
    file(MAKE_DIRECTORY ${folder})
    set(qrc "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/icons\">\n")
    foreach(svg ${svgs})
        get_filename_component(name ${svg} NAME_WE)
        execute_process(COMMAND ${TOVI_RSVG_CONVERT} -w 128 -h 128 -o ${folder}/${name}.png ${svg}
                        RESULT_VARIABLE rc)
        if(NOT rc EQUAL 0)
            message(FATAL_ERROR "cannot draw ${svg}")
        endif()
        string(APPEND qrc "    <file>${name}.png</file>\n")
    endforeach()
    string(APPEND qrc "</qresource>\n</RCC>\n")
    file(WRITE ${folder}/icons.qrc ${qrc})
    set(${out} ${folder}/icons.qrc PARENT_SCOPE)
endfunction()

# The converter's dictionaries beside the programs and the test programs, where they look.
foreach(folder ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/tests)
    file(COPY ${TOVI_WINDOWS_PREFIX}/share/opencc DESTINATION ${folder})
endforeach()

# libcurl's own package file names an imported target; the library file is what is needed here.
set(CURL_NO_CURL_CMAKE ON)
