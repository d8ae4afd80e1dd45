# Cross-building the Windows console host with MinGW-w64 on Debian: a
# 64-bit program linked statically (no runtime DLLs to ship), its tests run
# under Wine through tools/wine-run. The POSIX thread flavour of the
# compiler: GoogleTest needs its std::mutex (linked in too).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# The Wine prefix in the build folder.
set(CMAKE_CROSSCOMPILING_EMULATOR env WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix
    ${CMAKE_CURRENT_LIST_DIR}/../tools/wine-run)
# Every program linked statically: the game ships alone, and the build's
# own tools (the story compiler) and the tests run under a Wine that has no
# MinGW-w64 runtime DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
