# What the Windows build needs beyond the Linux one: GoogleTest built from
# Debian's sources (package googletest), wine to run the tests, and the
# manifest that makes each program's narrow text UTF-8.

if(VX_TESTS)
  enable_testing()
  set(VX_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources to build the tests with")
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${VX_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  add_library(GTest::gtest ALIAS gtest)
  add_library(GTest::gtest_main ALIAS gtest_main)
endif()

# ctest and gtest_discover_tests start every .exe through wine, in a wine
# prefix of this build's own: build-windows/wine-run PROGRAM.exe ARGS...
if(NOT CMAKE_CROSSCOMPILING_EMULATOR AND CMAKE_CROSSCOMPILING)
  file(WRITE ${CMAKE_BINARY_DIR}/wine-run
       "#!/bin/sh\nexec '${CMAKE_SOURCE_DIR}/scripts/wine-run.sh' '${CMAKE_BINARY_DIR}/wine' \"$@\"\n")
  file(CHMOD ${CMAKE_BINARY_DIR}/wine-run PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
       GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
endif()
# The engine finds the Swiss Ephemeris data files beside its .exe, so the
# tests and the programs in the build folder get Debian's (swe-basic-data).
file(GLOB VX_EPHEMERIS_FILES /usr/share/libswe/ephe/*)
file(COPY ${VX_EPHEMERIS_FILES} DESTINATION ${CMAKE_BINARY_DIR})
# Discovery at test time: at build time it would start wine once per test
# program while the compiler still needs both cores.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)

# Windows 10 1903 and later then hand main() its arguments in UTF-8 and open
# UTF-8 file names with fopen(), which the Swiss Ephemeris relies on for the
# folder of its data files.
enable_language(RC)
# Called once all folders are added: every program gets the manifest, test
# programs included.
function(vx_add_utf8_manifest_to_programs dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/utf8.rc)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    vx_add_utf8_manifest_to_programs(${subdir})
  endforeach()
endfunction()

