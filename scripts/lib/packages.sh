# Installs the Debian packages given that are not installed yet: apt-get
# update once per run, then a quiet, non-interactive install.
#
# With VANTLE_SYSTEM_NO_INSTALL=1 in the environment nothing is installed and
# dpkg's architectures are left alone: for a machine that has the tools
# already (from Debian's packages or otherwise). Missing Debian packages are
# then only named, with the step that needs them, and the steps use what the
# machine has. When it cannot install (no root and no sudo, no apt-get, or
# apt-get fails), it names the step and what it needs, and fails.

_vantle_apt_updated=0

_vantle_no_install() {
  case "${VANTLE_SYSTEM_NO_INSTALL:-}" in
    "" | 0 | no | NO | false | FALSE | off | OFF) return 1 ;;
    *) return 0 ;;
  esac
}

# _vantle_cannot_install STEP WHAT REASON COMMAND: COMMAND is what root
# would run to provide WHAT.
_vantle_cannot_install() {
  {
    echo "error: $1 needs $2, which is missing and cannot be installed here: $3."
    echo "  Provide it yourself, as root:  $4"
    echo "  or run this again as root or with sudo; or set VANTLE_SYSTEM_NO_INSTALL=1"
    echo "  to use the tools this machine has without installing anything."
  } >&2
  return 1
}

_vantle_as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  else
    sudo "$@"
  fi
}

# Why installing is not possible here, or nothing when it is.
_vantle_install_obstacle() {
  if ! command -v apt-get >/dev/null 2>&1 || ! command -v dpkg-query >/dev/null 2>&1; then
    echo "this is no Debian system (no apt-get)"
  elif [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null 2>&1; then
    echo "installing needs root, and sudo is not installed"
  fi
}

# need_packages [--for STEP] PACKAGE... ("name:arch" allowed). STEP names
# what needs the packages, in the messages ("the Windows suite").
need_packages() {
  local step="scripts/${0##*/}" missing=() package obstacle
  if [ "${1:-}" = --for ]; then
    step=$2
    shift 2
  fi
  if ! command -v dpkg-query >/dev/null 2>&1; then
    if _vantle_no_install; then return 0; fi
    _vantle_cannot_install "$step" "$*" "this is no Debian system (no dpkg)" \
      "apt-get install $*"
    return
  fi
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
      missing+=("$package")
    fi
  done
  [ "${#missing[@]}" -eq 0 ] && return 0
  if _vantle_no_install; then
    echo "== not installing (VANTLE_SYSTEM_NO_INSTALL): $step expects ${missing[*]}" >&2
    return 0
  fi
  obstacle=$(_vantle_install_obstacle)
  if [ -n "$obstacle" ]; then
    _vantle_cannot_install "$step" "${missing[*]}" "$obstacle" \
      "apt-get install ${missing[*]}"
    return
  fi
  echo "== installing for $step: ${missing[*]}"
  if [ "$_vantle_apt_updated" -eq 0 ]; then
    if ! _vantle_as_root apt-get -o DPkg::Lock::Timeout=600 update -qq; then
      _vantle_cannot_install "$step" "${missing[*]}" "apt-get update failed" \
      "apt-get install ${missing[*]}"
      return
    fi
    _vantle_apt_updated=1
  fi
  if ! _vantle_as_root env DEBIAN_FRONTEND=noninteractive \
    apt-get -o DPkg::Lock::Timeout=600 install -y -qq "${missing[@]}" >/dev/null; then
    _vantle_cannot_install "$step" "${missing[*]}" "apt-get install failed" \
      "apt-get install ${missing[*]}"
    return
  fi
}

# need_architecture [--for STEP] ARCH: lets dpkg install packages of ARCH
# (e.g. i386).
need_architecture() {
  local step="scripts/${0##*/}" obstacle
  if [ "${1:-}" = --for ]; then
    step=$2
    shift 2
  fi
  if ! command -v dpkg >/dev/null 2>&1; then
    if _vantle_no_install; then return 0; fi
    _vantle_cannot_install "$step" "dpkg's architecture $1" \
      "this is no Debian system (no dpkg)" "dpkg --add-architecture $1"
    return
  fi
  dpkg --print-foreign-architectures | grep -qx "$1" && return 0
  if _vantle_no_install; then
    echo "== not adding (VANTLE_SYSTEM_NO_INSTALL): $step expects dpkg's architecture $1" >&2
    return 0
  fi
  obstacle=$(_vantle_install_obstacle)
  if [ -n "$obstacle" ]; then
    _vantle_cannot_install "$step" "dpkg's architecture $1" "$obstacle" \
      "dpkg --add-architecture $1"
    return
  fi
  echo "== adding dpkg architecture $1 for $step"
  _vantle_as_root dpkg --add-architecture "$1"
  _vantle_apt_updated=0
}
