# Sourced by the browser build's scripts: runs Debian's emscripten as Debian runs it, whatever
# node and python come first on PATH. A node that is not Debian's finds the JavaScript modules
# emscripten needs (acorn) only in Debian's folder; emscripten's Python parts need Debian's Python.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export EMSDK_PYTHON=/usr/bin/python3
