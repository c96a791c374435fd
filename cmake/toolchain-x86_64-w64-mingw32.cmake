# 64-bit Windows with Debian's mingw-w64 cross compilers, POSIX thread model.
# Cross-built programs run under 64-bit Wine through cmake/wine64-run.sh.
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(VANTLE_MINGW_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine64-run.sh)
