# 32-bit Windows with Debian's mingw-w64 cross compilers, POSIX thread model.
# Cross-built programs run under Wine through cmake/wine-run.sh.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(VANTLE_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
