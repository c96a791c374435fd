# The Debian packages (VANTLE_SYSTEM_DEBIAN_PACKAGES): `cpack -G DEB` in a
# build configured with CMAKE_INSTALL_PREFIX=/usr makes one package of each
# install component:
#
#   runtime         libvantle-system<SOVERSION>: libvantle_system.so.<SOVERSION>
#   windows_status  libvantle-windows-status<SOVERSION>: the companion module
#   development     libvantle-system-dev: the headers, the link names, the
#                   CMake package and the .pc files
#   errinfo         vantle-errinfo: the tool and its man page
#
# A library's package is named after its SONAME, as Debian's policy asks:
# lib<name>.so.<version> goes into lib<name><version> ("-" before a version
# that follows a digit), underscores written as hyphens, which package names
# do not allow. The companion module has a package of its own so that each
# package holds the library its name says (lintian checks that), and so that
# the tool and the programs that need only vantle_system install nothing
# more. Each package holds the licence as share/doc/<package>/copyright.

if(CMAKE_VERSION VERSION_LESS 3.20)
  message(FATAL_ERROR
    "VANTLE_SYSTEM_DEBIAN_PACKAGES needs CMake 3.20 or later (this is ${CMAKE_VERSION})")
endif()
if(WIN32 OR NOT VANTLE_SYSTEM_TOP_LEVEL OR NOT _vantle_shared
   OR NOT VANTLE_SYSTEM_INSTALL OR NOT VANTLE_SYSTEM_BUILD_TOOLS)
  message(FATAL_ERROR
    "VANTLE_SYSTEM_DEBIAN_PACKAGES packages the shared libraries and the tool "
    "on Linux: it needs a shared top-level build with VANTLE_SYSTEM_INSTALL "
    "and VANTLE_SYSTEM_BUILD_TOOLS on")
endif()
if(NOT CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  message(FATAL_ERROR
    "VANTLE_SYSTEM_DEBIAN_PACKAGES: Debian's packages install into /usr; "
    "configure with -DCMAKE_INSTALL_PREFIX=/usr (this is \"${CMAKE_INSTALL_PREFIX}\")")
endif()

set(VANTLE_SYSTEM_DEBIAN_MAINTAINER "the vantle-system authors" CACHE STRING
  "The Maintainer field of the Debian packages (\"name <address>\")")

# vantle_system_debian_library_package(result name): the package of the
# shared library lib<name>.so.<VANTLE_SYSTEM_SOVERSION>.
function(vantle_system_debian_library_package result name)
  string(REPLACE "_" "-" package "lib${name}")
  if(package MATCHES "[0-9]$")
    string(APPEND package "-")
  endif()
  set(${result} "${package}${VANTLE_SYSTEM_SOVERSION}" PARENT_SCOPE)
endfunction()
vantle_system_debian_library_package(_vantle_runtime_package vantle_system)
vantle_system_debian_library_package(_vantle_status_package vantle_windows_status)
set(_vantle_development_package libvantle-system-dev)
set(_vantle_errinfo_package vantle-errinfo)

# The licence in Debian's machine-readable copyright format: the copyright
# line and the permission text of LICENSE, whose terms Debian calls Expat.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE _vantle_license)
if(NOT _vantle_license MATCHES "Copyright \\(c\\) ([^\n]+)\n\n(.+)$")
  message(FATAL_ERROR "LICENSE holds no \"Copyright (c) ...\" line followed by the licence's terms")
endif()
set(_vantle_copyright "${CMAKE_MATCH_1}")
string(STRIP "${CMAKE_MATCH_2}" _vantle_terms)
string(REPLACE "\n\n" "\n.\n" _vantle_terms "${_vantle_terms}")
string(REPLACE "\n" "\n " _vantle_terms "${_vantle_terms}")
file(WRITE ${PROJECT_BINARY_DIR}/debian/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: vantle-system

Files: *
Copyright: ${_vantle_copyright}
License: Expat
 ${_vantle_terms}
")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantle-system)
set(CPACK_PACKAGE_VENDOR "the vantle-system authors")
# Each package's description starts with a summary of its own: CPack puts
# the package's summary before it unless that is CPack's default.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_PROJECT_NAME} built using CMake")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime windows_status development errinfo)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VANTLE_SYSTEM_DEBIAN_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_STRIP_FILES ON)
# The system libraries each package needs, by dpkg-shlibdeps; the
# libraries of this build, found in the build tree, are named below instead.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR})
# A shlibs file, so that packages built against these libraries depend on
# this version or a later one of the same SONAME.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")

set(_vantle_version ${PROJECT_VERSION})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${_vantle_runtime_package})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION
"error codes and the categories that give them meaning (library)
vantle-system pairs an integer value with the category that gives it
meaning: the generic category of portable errno-style conditions and the
system category of Windows error codes, which maps them onto those
conditions.
This package holds the shared library.")

set(CPACK_DEBIAN_WINDOWS_STATUS_PACKAGE_NAME ${_vantle_status_package})
set(CPACK_DEBIAN_WINDOWS_STATUS_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_WINDOWS_STATUS_PACKAGE_DEPENDS
  "${_vantle_runtime_package} (>= ${_vantle_version})")
set(CPACK_DEBIAN_WINDOWS_STATUS_DESCRIPTION
"HRESULT and NTSTATUS categories for vantle-system (library)
The companion module of vantle-system: categories for HRESULTs and NTSTATUS
values that compare with the library's portable conditions.
This package holds the shared library.")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME ${_vantle_development_package})
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SHLIBDEPS OFF)
# The headers, the CMake package and the .pc files are those of this very
# version of both libraries.
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS
  "${_vantle_runtime_package} (= ${_vantle_version}), ${_vantle_status_package} (= ${_vantle_version})")
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION
"error codes and the categories that give them meaning (development files)
The C++17 headers of vantle-system and of its companion module, the link
names of both libraries, the CMake package (find_package(vantle_system))
and the pkg-config files vantle_system.pc and vantle_windows_status.pc.")

set(CPACK_DEBIAN_ERRINFO_PACKAGE_NAME ${_vantle_errinfo_package})
set(CPACK_DEBIAN_ERRINFO_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_ERRINFO_PACKAGE_DEPENDS
  "${_vantle_runtime_package} (>= ${_vantle_version})")
set(CPACK_DEBIAN_ERRINFO_DESCRIPTION
"say what a Windows error code, HRESULT or NTSTATUS means
vantle-errinfo reads codes, names and lines pasted from a log, and prints
every reading of each number (Win32 or Winsock code, HRESULT, NTSTATUS,
network-management or remote access code, bug check) with its names, their
families (Windows Update, .NET, WMI, BITS, VSS, DirectX, ...), text and
portable condition; it also searches names and texts, lists the tables and
scans whole logs.")

foreach(_vantle_component runtime windows_status development errinfo)
  string(TOUPPER ${_vantle_component} _vantle_variable)
  install(FILES ${PROJECT_BINARY_DIR}/debian/copyright
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_DEBIAN_${_vantle_variable}_PACKAGE_NAME}
    COMPONENT ${_vantle_component})
endforeach()

include(CPack)
