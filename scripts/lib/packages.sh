# Installs the Debian packages given that are not installed yet: apt-get
# update once per run, then a quiet, non-interactive install.

_vantle_apt_updated=0

_vantle_as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    echo "error: installing packages needs root: run this as root, or install sudo" >&2
    return 1
  fi
}

# need_packages PACKAGE... ("name:arch" allowed)
need_packages() {
  local missing=() package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
      missing+=("$package")
    fi
  done
  [ "${#missing[@]}" -eq 0 ] && return 0
  echo "== installing: ${missing[*]}"
  if [ "$_vantle_apt_updated" -eq 0 ]; then
    _vantle_as_root apt-get -o DPkg::Lock::Timeout=600 update -qq
    _vantle_apt_updated=1
  fi
  _vantle_as_root env DEBIAN_FRONTEND=noninteractive \
    apt-get -o DPkg::Lock::Timeout=600 install -y -qq "${missing[@]}" >/dev/null
}

# need_architecture ARCH: lets dpkg install packages of ARCH (e.g. i386).
need_architecture() {
  if ! dpkg --print-foreign-architectures | grep -qx "$1"; then
    echo "== adding dpkg architecture $1"
    _vantle_as_root dpkg --add-architecture "$1"
    _vantle_apt_updated=0
  fi
}
