# What both mingw-w64 toolchain files share: Debian's cross compilers of the
# POSIX thread model for VANTLE_MINGW_TRIPLE, and the search in its sysroot.
set(CMAKE_SYSTEM_NAME Windows)

# The unsuffixed compilers are the win32 thread model; name the posix ones.
set(CMAKE_C_COMPILER ${VANTLE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VANTLE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VANTLE_MINGW_TRIPLE}-windres)
set(CMAKE_OBJDUMP ${VANTLE_MINGW_TRIPLE}-objdump CACHE FILEPATH "objdump for PE files")

set(CMAKE_FIND_ROOT_PATH /usr/${VANTLE_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
