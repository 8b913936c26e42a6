# Compiles for the browser (WebAssembly) with Debian's emscripten package.
#
# WEB_DEPS_PREFIX, when given, is the prefix of the libraries built from Debian's source packages
# (tools/web/BuildDeps.sh); it is searched before emscripten's own system folder.
# The tests run under Debian's node, whatever node comes first on PATH.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/node)
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Later configurations of the same tree (try_compile among them) see the same prefix.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES WEB_DEPS_PREFIX)
if(WEB_DEPS_PREFIX)
    # Before emscripten's own folder, whose SDL2 package file would bring in its SDL2 port.
    list(PREPEND CMAKE_FIND_ROOT_PATH ${WEB_DEPS_PREFIX})
    list(PREPEND CMAKE_PREFIX_PATH ${WEB_DEPS_PREFIX})
    set(SDL2_DIR ${WEB_DEPS_PREFIX}/lib/cmake/SDL2 CACHE PATH "")
    # pkg-config looks only at the browser's libraries.
    set(ENV{PKG_CONFIG_LIBDIR} "${WEB_DEPS_PREFIX}/lib/pkgconfig")
    set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
endif()
