# What the web page's build and tests need: Debian's emscripten (which brings
# node and Debian's node modules), python3 for the page's assembly, and
# chromium for the tests and the measurement. Source it after packages.sh.

# need_web_packages [PACKAGE...]: the build's packages, and those given.
need_web_packages() {
  need_packages --for "the web page (emscripten; chromium for its tests)" \
    cmake make python3 emscripten node-acorn "$@"
}

# Debian's emscripten runs its JavaScript tools with the node on PATH, and
# they need Debian's node modules (acorn, from node-acorn) in
# /usr/share/nodejs. Debian's own node looks there; another one (from
# NodeSource, say) does not until NODE_PATH names that folder.
use_debian_node_modules() {
  local folder=/usr/share/nodejs
  if ! node -e 'require.resolve("acorn")' >/dev/null 2>&1; then
    export NODE_PATH="${NODE_PATH:+$NODE_PATH:}$folder"
  fi
}
