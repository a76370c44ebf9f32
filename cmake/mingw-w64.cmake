# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (POSIX threads, for std::thread).
# TOVI_WINDOWS_PREFIX names the folder where scripts/windows-deps installed the libraries.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TOVI_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TOVI_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TOVI_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TOVI_MINGW}-windres)
set(CMAKE_AR ${TOVI_MINGW}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${TOVI_MINGW}-gcc-ranlib-posix CACHE FILEPATH "")

if(NOT TOVI_WINDOWS_PREFIX AND DEFINED ENV{TOVI_WINDOWS_PREFIX})
    set(TOVI_WINDOWS_PREFIX $ENV{TOVI_WINDOWS_PREFIX})
endif()
# Passed on to the test builds that try_compile makes.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TOVI_WINDOWS_PREFIX)
set(CMAKE_FIND_ROOT_PATH /usr/${TOVI_MINGW} ${TOVI_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Programs built for Windows run under Wine where the build needs them (generators, tests).
find_program(TOVI_WINE64 NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(TOVI_WINE64)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${TOVI_WINE64})
endif()

# pkg-config reads only the prefix's own files.
set(ENV{PKG_CONFIG_LIBDIR} ${TOVI_WINDOWS_PREFIX}/lib/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
