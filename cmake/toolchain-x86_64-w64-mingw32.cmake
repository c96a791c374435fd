# 64-bit Windows with Debian's mingw-w64 cross compilers, POSIX thread model.
# Cross-built programs run under 64-bit Wine through cmake/wine64-run.sh.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(VANTLE_MINGW_TRIPLE x86_64-w64-mingw32)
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

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine64-run.sh)
