#!/usr/bin/env bash
# Checks the artifacts of scripts/release as their users get them, in
# build/release-check (made anew):
#   - SHA256SUMS holds every artifact, and each matches;
#   - each Windows zip, unpacked into an empty folder, holds the DLLs,
#     import libraries, CMake package, .pc files, headers, vantle-errinfo.exe,
#     the runtime DLLs that these import (and no others) with their
#     licences, the README, licence and changelog; its vantle-errinfo.exe
#     runs under Wine with no DLL search path (WINEPATH empty), and the client
#     project tests/consumer, cross-built against it with find_package
#     (CMAKE_PREFIX_PATH), runs with the zip's bin/ as its only search path;
#   - the Linux tarball, unpacked likewise: its vantle-errinfo runs without
#     LD_LIBRARY_PATH, and the client builds against it with find_package;
#   - the Debian packages: names after the SONAMEs, version, architecture,
#     dependencies (also as apt resolves them, simulated), contents, the
#     licence as copyright, no run path; unpacked into a scratch root
#     (dpkg -x, which changes nothing on the machine), vantle-errinfo runs
#     from there, and the client builds against the development package
#     through pkg-config and through find_package;
#   - the web page is one HTML file.
# usage: tests/release/check_release.sh [DIST]   (DIST: dist/ by default)
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
if [ "$#" -gt 1 ] || [ ! -f "${1:-dist}/SHA256SUMS" ]; then
  echo "usage: tests/release/check_release.sh [DIST]   (DIST, dist/ by default, holds the artifacts of scripts/release)" >&2
  exit 2
fi
dist=$(cd "${1:-dist}" && pwd)
work=$root/build/release-check
rm -rf "$work"
mkdir -p "$work"

fail() {
  echo "release check failed: $*" >&2
  exit 1
}
note() { echo "  $*"; }
# has GREP-ARGUMENT...: grep -q that reads all of its input, so that the
# command before it in a pipeline ends well (no SIGPIPE under pipefail).
has() { grep "$@" >/dev/null; }

version=$(sed -n 's/^#define VANTLE_SYSTEM_VERSION_STRING "\(.*\)"$/\1/p' include/vantle/system/version.hpp)
[ -n "$version" ] || fail "no VANTLE_SYSTEM_VERSION_STRING in include/vantle/system/version.hpp"
arch=$(dpkg --print-architecture)
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)

# expect_file FOLDER PATH...: each PATH exists under FOLDER.
expect_file() {
  local folder=$1 path
  shift
  for path in "$@"; do
    [ -e "$folder/$path" ] || [ -L "$folder/$path" ] || fail "${folder#"$work"/}: no $path"
  done
}

# unpack ARCHIVE NAME: ARCHIVE unpacked into the empty folder
# build/release-check/NAME; prints the one folder it holds.
unpack() {
  local archive=$1 folder=$work/$2 top
  mkdir "$folder"
  case $archive in
    *.zip) unzip -q "$archive" -d "$folder" ;;
    *.tar.gz) tar -xzf "$archive" -C "$folder" ;;
  esac
  top=("$folder"/*)
  [ "${#top[@]}" -eq 1 ] && [ -d "${top[0]}" ] ||
    fail "${archive##*/} holds more than one folder at its top: ${top[*]##*/}"
  echo "${top[0]}"
}

# consumer STEP PREFIX NAME [-DSETTING...]: tests/consumer configured,
# built and (natively) run by tests/consumer/run.cmake against PREFIX.
consumer() {
  local step=$1 prefix=$2 name=$3
  shift 3
  cmake -DSTEP="$step" -DCONSUMER_SOURCE_DIR="$root/tests/consumer" \
    -DBINARY_DIR="$work/$name" -DPREFIX="$prefix" -DCONFIG=Release \
    -DEXPECTED_VERSION="$version" -DGENERATOR="Unix Makefiles" -DLINKAGE=shared \
    "$@" -P "$root/tests/consumer/run.cmake" >"$work/$name.log" 2>&1 ||
    { cat "$work/$name.log" >&2; fail "the $name client ($step against ${prefix#"$work"/})"; }
  note "the client built with $step against ${prefix#"$work"/} runs"
}

echo "== the artifacts of vantle-system $version in $dist"
expected=(
  "vantle-system-$version-win32.zip"
  "vantle-system-$version-win64.zip"
  "vantle-system-$version-linux-x86_64.tar.gz"
  index.html
)
for file in "${expected[@]}"; do
  [ -f "$dist/$file" ] || fail "no $file in $dist"
done
debs=("$dist"/*.deb)
[ "${#debs[@]}" -eq 4 ] && [ -f "${debs[0]}" ] || fail "not four Debian packages in $dist: ${debs[*]##*/}"
listed=$(awk '{print $2}' "$dist/SHA256SUMS" | sort)
present=$(cd "$dist" && ls -1 | grep -vx SHA256SUMS | sort)
[ "$listed" = "$present" ] || fail "SHA256SUMS lists \"$listed\", the folder holds \"$present\""
(cd "$dist" && sha256sum --check --strict --quiet SHA256SUMS) || fail "a checksum does not match"
note "SHA256SUMS holds all $(wc -l <"$dist/SHA256SUMS") artifacts, and they match"

head -c 15 "$dist/index.html" | has -i '^<!doctype html>' || fail "index.html is no HTML page"

# The Windows zips.
source scripts/lib/wine.sh
# windows_path PATH: PATH as Wine's drive Z: sees it.
windows_path() { local path=${1//\//\\}; echo "Z:$path"; }
for bits in 32 64; do
  if [ "$bits" = 32 ]; then
    triple=i686-w64-mingw32 format=pei-i386 runner=$root/cmake/wine-run.sh
    start_wine
  else
    triple=x86_64-w64-mingw32 format=pei-x86-64 runner=$root/cmake/wine64-run.sh
    start_wine64
  fi
  zip=vantle-system-$version-win$bits.zip
  echo "== $zip"
  top=$(unpack "$dist/$zip" "win$bits")
  [ "${top##*/}" = "${zip%.zip}" ] || fail "$zip holds ${top##*/}, not ${zip%.zip}"
  expect_file "$top" README.md LICENSE CHANGELOG.md bin/vantle_system.dll \
    bin/vantle_windows_status.dll bin/vantle-errinfo.exe \
    lib/libvantle_system.dll.a lib/libvantle_windows_status.dll.a \
    lib/cmake/vantle_system/vantle_system-config.cmake \
    lib/cmake/vantle_system/vantle_system-config-version.cmake \
    lib/pkgconfig/vantle_system.pc lib/pkgconfig/vantle_windows_status.pc \
    include/vantle/system/error_code.hpp include/vantle/system/windows_status.hpp
  cmp -s "$top/LICENSE" LICENSE || fail "$zip: LICENSE is not the project's"
  # Every module in bin/ is of this architecture; each DLL a module imports
  # is in bin/ or is the system's; each runtime DLL in bin/ is imported by
  # one.
  imported=""
  for module in "$top"/bin/*; do
    "$triple-objdump" -f "$module" | has "file format $format" ||
      fail "$zip: ${module##*/} is no $format module"
    imported+=$("$triple-objdump" -p "$module" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z')$'\n'
  done
  for dll in $(echo "$imported" | sort -u); do
    [ -e "$top/bin/$dll" ] && continue
    case $dll in
      kernel32.dll | msvcrt.dll | ntdll.dll | shell32.dll | user32.dll | advapi32.dll | api-ms-win-*) ;;
      *) fail "$zip: a module imports $dll, which bin/ lacks" ;;
    esac
  done
  runtime_dlls=()
  for module in "$top"/bin/*.dll; do
    dll=${module##*/}
    case $dll in vantle_*) continue ;; esac
    echo "$imported" | has -ixF "$dll" || fail "$zip: nothing in bin/ imports $dll"
    runtime_dlls+=("$dll")
    expect_file "$top" "licenses/$dll.txt"
  done
  note "bin/: $(cd "$top/bin" && echo *); the runtime DLLs' licences in licenses/"

  # vantle-errinfo.exe from an empty folder, with no search path: it finds
  # every DLL it needs beside it.
  mkdir "$work/win$bits-cwd"
  output=$(cd "$work/win$bits-cwd" && WINEPATH="" "$runner" "$top/bin/vantle-errinfo.exe" 5) ||
    fail "$zip: vantle-errinfo.exe 5 failed: $output"
  echo "$output" | has ERROR_ACCESS_DENIED || fail "$zip: vantle-errinfo.exe 5 does not name ERROR_ACCESS_DENIED: $output"
  output=$(cd "$work/win$bits-cwd" && WINEPATH="" "$runner" "$top/bin/vantle-errinfo.exe" --version | tr -d '\r')
  [ "$output" = "vantle-errinfo $version" ] || fail "$zip: vantle-errinfo.exe --version says \"$output\""
  note "bin/vantle-errinfo.exe runs with WINEPATH empty"

  # A client cross-built against the zip, its CMake package found through
  # CMAKE_PREFIX_PATH, run with the zip's bin/ as its only search path.
  build=$work/win$bits-consumer
  if ! { cmake -S tests/consumer -B "$build" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release \
           -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$triple.cmake" \
           -DCONSUMER_MODE=find_package -DCONSUMER_LINKAGE=shared \
           -DEXPECTED_VERSION="$version" -DCONSUMER_PREFIX="$top" \
           -DCMAKE_PREFIX_PATH="$top" &&
         cmake --build "$build" --parallel 8; } >"$build.log" 2>&1; then
    cat "$build.log" >&2
    fail "the client of $zip does not build"
  fi
  for dll in vantle_system.dll vantle_windows_status.dll "${runtime_dlls[@]}"; do
    [ ! -e "$build/bin/$dll" ] || fail "the client's build holds a $dll of its own"
  done
  output=$(cd "$work/win$bits-cwd" && WINEPATH="$(windows_path "$top/bin")" "$runner" "$build/bin/consumer.exe" 2>&1) ||
    fail "the client of $zip failed under Wine: $output"
  echo "$output" | has "vantle_system $version" || fail "the client of $zip printed: $output"
  # And without it, it finds no DLL of the zip's: nothing else provides them.
  if output=$(cd "$work/win$bits-cwd" && WINEPATH="" "$runner" "$build/bin/consumer.exe" 2>&1); then
    fail "the client of $zip runs without the zip's bin/ on its search path: $output"
  fi
  note "the client cross-built with find_package runs with WINEPATH=bin/ alone, and not without it"
done

# The Linux tarball.
tarball=vantle-system-$version-linux-x86_64.tar.gz
echo "== $tarball"
top=$(unpack "$dist/$tarball" linux)
[ "${top##*/}" = "${tarball%.tar.gz}" ] || fail "$tarball holds ${top##*/}"
expect_file "$top" README.md LICENSE CHANGELOG.md bin/vantle-errinfo \
  lib/libvantle_system.so lib/libvantle_system.so.0.1 \
  lib/libvantle_windows_status.so lib/libvantle_windows_status.so.0.1 \
  lib/cmake/vantle_system/vantle_system-config.cmake \
  lib/pkgconfig/vantle_system.pc lib/pkgconfig/vantle_windows_status.pc \
  include/vantle/system/error_code.hpp share/man/man1/vantle-errinfo.1
output=$(env -u LD_LIBRARY_PATH "$top/bin/vantle-errinfo" 5) || fail "$tarball: vantle-errinfo 5 failed"
echo "$output" | has ERROR_ACCESS_DENIED || fail "$tarball: vantle-errinfo 5 printed: $output"
ldd "$top/bin/vantle-errinfo" | has "libvantle_system.so.0.1 => $top/bin/../lib/" ||
  fail "$tarball: vantle-errinfo does not find the tarball's library: $(ldd "$top/bin/vantle-errinfo")"
note "bin/vantle-errinfo runs without LD_LIBRARY_PATH, with the tarball's library"
consumer find_package "$top" linux-consumer

# The Debian packages.
echo "== the Debian packages"
field() { dpkg-deb --field "$1" "$2"; }
declare -A package_file
for deb in "${debs[@]}"; do
  package=$(field "$deb" Package)
  package_file[$package]=$deb
  [ "${deb##*/}" = "${package}_${version}_$arch.deb" ] || fail "${deb##*/} is not named ${package}_${version}_$arch.deb"
  [ "$(field "$deb" Version)" = "$version" ] || fail "$package: version $(field "$deb" Version)"
  [ "$(field "$deb" Architecture)" = "$arch" ] || fail "$package: architecture $(field "$deb" Architecture)"
  contents=$(dpkg-deb --fsys-tarfile "$deb" | tar -t)
  echo "$contents" | has -x "./usr/share/doc/$package/copyright" || fail "$package has no usr/share/doc/$package/copyright"
done
# Debian's name for the package of the library lib<name>.so.<version>.
library_package() {
  local name=${1%%.so.*} soversion=${1#*.so.}
  name=${name//_/-}
  case $name in *[0-9]) name+=- ;; esac
  echo "$name$soversion"
}
scratch=$work/debian-root
mkdir "$scratch"
for deb in "${debs[@]}"; do dpkg-deb -x "$deb" "$scratch"; done
libdir=$scratch/usr/lib/$multiarch
for library in vantle_system vantle_windows_status; do
  soname=$(objdump -p "$libdir/lib$library.so.$version" | awk '$1 == "SONAME" {print $2}')
  [ -n "$soname" ] || fail "lib$library.so.$version has no SONAME"
  expected_package=$(library_package "$soname")
  [ -n "${package_file[$expected_package]:-}" ] ||
    fail "no package $expected_package for $soname (packages: ${!package_file[*]})"
  dpkg-deb --fsys-tarfile "${package_file[$expected_package]}" | tar -t |
    has -x "./usr/lib/$multiarch/$soname" || fail "$expected_package does not hold $soname"
  dpkg-deb --ctrl-tarfile "${package_file[$expected_package]}" | tar -xO ./shlibs |
    has -x "lib$library ${soname#*.so.} $expected_package (>= $version)" ||
    fail "$expected_package: its shlibs file does not name it for $soname"
  note "$soname is in $expected_package, with its shlibs"
  if [ "$library" = vantle_system ]; then runtime=$expected_package; else status=$expected_package; fi
done
development=libvantle-system-dev tool=vantle-errinfo
[ "${#package_file[@]}" -eq 4 ] && [ -n "${package_file[$development]:-}" ] && [ -n "${package_file[$tool]:-}" ] ||
  fail "the packages are ${!package_file[*]}, not $runtime $status $development $tool"
# depends PACKAGE: its dependencies, one a line.
depends() { field "${package_file[$1]}" Depends | tr ',' '\n' | sed 's/^ *//'; }
depends "$status" | has -x "$runtime (>= $version)" || fail "$status does not depend on $runtime (>= $version)"
[ "$(depends "$development" | sort)" = "$(printf '%s (= %s)\n' "$runtime" "$version" "$status" "$version" | sort)" ] ||
  fail "$development depends on \"$(depends "$development")\", not on both libraries of its version alone"
depends "$tool" | has -x "$runtime (>= $version)" || fail "$tool does not depend on $runtime (>= $version)"
! depends "$tool" | has "$status" || fail "$tool depends on $status, which it does not use"
for package in "$runtime" "$status" "$tool"; do
  depends "$package" | has '^libc6 ' || fail "$package names no dependency on libc6"
done
note "dependencies: $status and $tool on $runtime (>= $version), $development on both (= $version)"
# Files of one package only.
duplicates=$(for deb in "${debs[@]}"; do dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$'; done | sort | uniq -d)
[ -z "$duplicates" ] || fail "files in two packages: $duplicates"
# What apt makes of the dependencies (simulated: nothing is installed).
resolves() { (cd "$dist" && apt-get install --simulate -o Debug::NoLocking=1 "${@/#/./}") >"$work/apt.log" 2>&1; }
resolves "${debs[@]##*/}" || { cat "$work/apt.log" >&2; fail "apt does not resolve the four packages together"; }
resolves "${package_file[$tool]##*/}" "${package_file[$runtime]##*/}" ||
  { cat "$work/apt.log" >&2; fail "apt does not resolve $tool with $runtime alone"; }
! resolves "${package_file[$development]##*/}" || fail "apt installs $development without the libraries"
! resolves "${package_file[$status]##*/}" || fail "apt installs $status without $runtime"
note "apt resolves them together, $tool with $runtime alone, and not $development or $status alone"

# Their contents, unpacked in the scratch root.
terms=$(sed -n '/^Permission is hereby granted/,$p' LICENSE | tr -s ' \n' ' ')
for package in "${!package_file[@]}"; do
  copyright=$(sed 's/^ \.$//; s/^ //' "$scratch/usr/share/doc/$package/copyright" | tr -s ' \n' ' ')
  [[ $copyright == *"$terms"* ]] || fail "$package's copyright does not hold the licence's terms"
  [[ $copyright == *"Copyright: $(sed -n 's/^Copyright (c) //p' LICENSE)"* ]] ||
    fail "$package's copyright does not name the licence's copyright holder"
done
expect_file "$scratch" usr/bin/vantle-errinfo usr/share/man/man1/vantle-errinfo.1.gz \
  "usr/lib/$multiarch/libvantle_system.so" "usr/lib/$multiarch/libvantle_windows_status.so" \
  "usr/lib/$multiarch/cmake/vantle_system/vantle_system-config.cmake" \
  "usr/lib/$multiarch/pkgconfig/vantle_system.pc" usr/include/vantle/system/error_code.hpp
! readelf -d "$scratch/usr/bin/vantle-errinfo" | has -E 'RPATH|RUNPATH' || fail "$tool's program has a run path"
for binary in "$scratch/usr/bin/vantle-errinfo" "$libdir"/libvantle_*.so.*.*.*; do
  file -L "$binary" | has ', stripped' || fail "${binary#"$scratch"/} is not stripped"
done
warnings=$(gzip -dc "$scratch/usr/share/man/man1/vantle-errinfo.1.gz" | groff -man -ww -z 2>&1) && [ -z "$warnings" ] ||
  fail "the man page does not format cleanly: $warnings"
output=$(env LD_LIBRARY_PATH="$libdir" "$scratch/usr/bin/vantle-errinfo" 5) || fail "vantle-errinfo 5 from the packages failed"
echo "$output" | has ERROR_ACCESS_DENIED || fail "vantle-errinfo 5 from the packages printed: $output"
env LD_LIBRARY_PATH="$libdir" ldd "$scratch/usr/bin/vantle-errinfo" | has "libvantle_system.so.0.1 => $libdir/" ||
  fail "vantle-errinfo from the packages does not use their library"
note "usr/bin/vantle-errinfo runs with the packages' library; its man page formats cleanly"
consumer pkg-config "$scratch/usr" debian-pkg-config-consumer
consumer find_package "$scratch/usr" debian-find-package-consumer
echo "== the release artifacts are fine"
