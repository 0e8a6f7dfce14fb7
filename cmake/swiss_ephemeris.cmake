# The Swiss Ephemeris for the Windows build, compiled from the sources of
# the Debian package that the Linux build links (libswe-dev), which
# scripts/fetch-debian-source.sh unpacks into the build folder. Nothing of it
# is kept in this repository.
set(VX_SWE_SOURCE_DIR ${CMAKE_BINARY_DIR}/swe-src CACHE PATH "Swiss Ephemeris sources")
if(NOT EXISTS ${VX_SWE_SOURCE_DIR}/swephexp.h)
  message(FATAL_ERROR "No Swiss Ephemeris sources in ${VX_SWE_SOURCE_DIR}: "
                      "run scripts/fetch-debian-source.sh libswe-dev ${VX_SWE_SOURCE_DIR}")
endif()
enable_language(C)
# The objects of the library's own makefile (SWEOBJ).
add_library(swiss_ephemeris STATIC
  ${VX_SWE_SOURCE_DIR}/swecl.c
  ${VX_SWE_SOURCE_DIR}/swedate.c
  ${VX_SWE_SOURCE_DIR}/swehel.c
  ${VX_SWE_SOURCE_DIR}/swehouse.c
  ${VX_SWE_SOURCE_DIR}/swejpl.c
  ${VX_SWE_SOURCE_DIR}/swemmoon.c
  ${VX_SWE_SOURCE_DIR}/swemplan.c
  ${VX_SWE_SOURCE_DIR}/sweph.c
  ${VX_SWE_SOURCE_DIR}/swephlib.c
)
target_include_directories(swiss_ephemeris SYSTEM PUBLIC ${VX_SWE_SOURCE_DIR})
# Third-party code: its warnings are not ours to fix.
target_compile_options(swiss_ephemeris PRIVATE -w)
# The library keeps its state per thread only where it sees no WIN32; the
# `builtin` runner computes several days at once on threads, as on Linux,
# where Debian builds it so. Without WIN32 its DOS branch would name the far
# allocators, which are the plain ones here.
target_compile_options(swiss_ephemeris PRIVATE -UWIN32)
target_compile_definitions(swiss_ephemeris PRIVATE _fmalloc=malloc _fcalloc=calloc _ffree=free)
