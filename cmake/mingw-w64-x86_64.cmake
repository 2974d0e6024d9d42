# Cross-build for 64-bit Windows with Debian's MinGW-w64 (posix thread model), tests run under Wine.
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_qel_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER   ${_qel_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_qel_mingw}-g++-posix)
set(CMAKE_RC_COMPILER  ${_qel_mingw}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${_qel_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Link libgcc, libstdc++ and winpthread into every exe and DLL, so that nothing but system DLLs and
# our own has to sit next to the binaries. Exceptions and dynamic_cast still work across DLLs: x64
# unwinding is SEH (done by the OS, not by a shared libgcc), and MinGW's libstdc++ compares
# type_info by name.
set(CMAKE_EXE_LINKER_FLAGS_INIT    "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

# Debian's wine64 keeps its loader off PATH; calling it directly skips the wrapper script.
# A single program, not a command with arguments: gtest_discover_tests in CMake 3.25 cannot run a list.
# The Wine environment the tests need (WINEDLLOVERRIDES without winedbg, WINEPREFIX) is set by .ci/run.
if(EXISTS /usr/lib/wine/wine64)
  set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
else()
  find_program(QEL_WINE NAMES wine64 wine NO_CMAKE_FIND_ROOT_PATH)
  if(QEL_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${QEL_WINE})
  endif()
endif()
