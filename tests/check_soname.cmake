# Fails unless the shared library's SONAME makes the promise of the CMake
# package: while the major version in the version header is 0, one SONAME
# per minor version (lib<name>.so.0.<minor>), from 1 on one per major version
# (lib<name>.so.<major>); the SONAME names the link beside the library; and
# the package version file (VERSION_FILE) finds an older version compatible
# exactly when its SONAME would be the same.
# Settings: READELF, LIBRARY (the library file), VERSION_HEADER, VERSION_FILE.
file(STRINGS "${VERSION_HEADER}" lines
     REGEX "#define VANTLE_SYSTEM_VERSION_(MAJOR|MINOR|PATCH) ")
foreach(line IN LISTS lines)
  if(line MATCHES "VERSION_(MAJOR|MINOR|PATCH) ([0-9]+)")
    set(version_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
  endif()
endforeach()
foreach(part MAJOR MINOR PATCH)
  if(NOT DEFINED version_${part})
    message(FATAL_ERROR "no VANTLE_SYSTEM_VERSION_${part} in ${VERSION_HEADER}")
  endif()
endforeach()

# The SONAME's version for a library version.
function(soversion_of result major minor)
  if(major EQUAL 0)
    set(${result} "${major}.${minor}" PARENT_SCOPE)
  else()
    set(${result} "${major}" PARENT_SCOPE)
  endif()
endfunction()

get_filename_component(file_name "${LIBRARY}" NAME)
get_filename_component(directory "${LIBRARY}" DIRECTORY)
if(NOT file_name MATCHES "^(lib.+\\.so)(\\.[0-9.]+)?$")
  message(FATAL_ERROR "${LIBRARY} is not named lib<name>.so[.<version>]")
endif()
set(link_name "${CMAKE_MATCH_1}")
soversion_of(soversion ${version_MAJOR} ${version_MINOR})
set(expected "${link_name}.${soversion}")

execute_process(COMMAND ${READELF} -d "${LIBRARY}"
  OUTPUT_VARIABLE dynamic RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${READELF} -d failed on ${LIBRARY}")
endif()
if(NOT dynamic MATCHES "\\(SONAME\\)[^\n]*\\[([^]\n]+)\\]")
  message(FATAL_ERROR "${LIBRARY} has no SONAME:\n${dynamic}")
endif()
set(soname "${CMAKE_MATCH_1}")
set(version "${version_MAJOR}.${version_MINOR}.${version_PATCH}")
if(NOT soname STREQUAL expected)
  message(FATAL_ERROR
    "the SONAME of ${LIBRARY} is ${soname}; version ${version} needs ${expected}")
endif()
if(NOT EXISTS "${directory}/${soname}")
  message(FATAL_ERROR "no ${soname} beside ${LIBRARY}")
endif()

# Versions up to this one, of this SONAME and of the ones before it.
set(candidates "${version}" "${version_MAJOR}.${version_MINOR}.0")
if(version_MINOR GREATER 0)
  math(EXPR previous_minor "${version_MINOR} - 1")
  list(APPEND candidates "${version_MAJOR}.${previous_minor}.0")
endif()
if(version_MAJOR GREATER 0)
  math(EXPR previous_major "${version_MAJOR} - 1")
  list(APPEND candidates "${previous_major}.0.0" "${previous_major}.9.0")
endif()
list(REMOVE_DUPLICATES candidates)
foreach(candidate IN LISTS candidates)
  string(REPLACE "." ";" parts "${candidate}")
  list(GET parts 0 PACKAGE_FIND_VERSION_MAJOR)
  list(GET parts 1 PACKAGE_FIND_VERSION_MINOR)
  list(GET parts 2 PACKAGE_FIND_VERSION_PATCH)
  set(PACKAGE_FIND_VERSION "${candidate}")
  set(PACKAGE_FIND_VERSION_TWEAK 0)
  set(PACKAGE_FIND_VERSION_COUNT 3)
  unset(PACKAGE_VERSION_COMPATIBLE)
  unset(PACKAGE_VERSION_UNSUITABLE)
  include("${VERSION_FILE}")
  if(PACKAGE_VERSION_UNSUITABLE)
    message(FATAL_ERROR "${VERSION_FILE} finds ${version} unsuitable")
  endif()
  soversion_of(candidate_soversion
    ${PACKAGE_FIND_VERSION_MAJOR} ${PACKAGE_FIND_VERSION_MINOR})
  if(candidate_soversion STREQUAL soversion)
    set(same_soname TRUE)
  else()
    set(same_soname FALSE)
  endif()
  if(NOT PACKAGE_VERSION_COMPATIBLE STREQUAL same_soname)
    message(FATAL_ERROR
      "${VERSION_FILE}, asked for ${candidate}, says compatible: "
      "${PACKAGE_VERSION_COMPATIBLE}; the SONAME of ${candidate} is "
      "${link_name}.${candidate_soversion}, this one's ${soname}")
  endif()
endforeach()
message(STATUS "SONAME ${soname} for version ${version}; the package agrees for ${candidates}")
