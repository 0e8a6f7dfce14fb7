# libxlsxwriter for the Windows build, compiled from the sources of the
# Debian package the Linux build links (libxlsxwriter-dev), which
# scripts/fetch-debian-source.sh unpacks into the build folder, with its
# own minizip and zlib for MinGW (libz-mingw-w64-dev). Nothing of it is
# kept in this repository.
set(VX_XLSXWRITER_SOURCE_DIR ${CMAKE_BINARY_DIR}/xlsxwriter-src CACHE PATH "libxlsxwriter sources")
if(NOT EXISTS ${VX_XLSXWRITER_SOURCE_DIR}/CMakeLists.txt)
  message(FATAL_ERROR "No libxlsxwriter sources in ${VX_XLSXWRITER_SOURCE_DIR}: run "
                      "scripts/fetch-debian-source.sh libxlsxwriter-dev ${VX_XLSXWRITER_SOURCE_DIR}")
endif()
enable_language(C)
set(BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(BUILD_EXAMPLES OFF CACHE BOOL "" FORCE)
set(USE_SYSTEM_MINIZIP OFF CACHE BOOL "" FORCE)
add_subdirectory(${VX_XLSXWRITER_SOURCE_DIR} ${CMAKE_BINARY_DIR}/xlsxwriter EXCLUDE_FROM_ALL)
# Third-party code: its warnings are not ours to fix.
target_compile_options(xlsxwriter PRIVATE -w)

# The tests read workbooks back with the unzip half of the same minizip.
find_package(ZLIB REQUIRED)
add_library(minizip_unzip STATIC EXCLUDE_FROM_ALL
  ${VX_XLSXWRITER_SOURCE_DIR}/third_party/minizip/unzip.c
  ${VX_XLSXWRITER_SOURCE_DIR}/third_party/minizip/ioapi.c
)
target_include_directories(minizip_unzip SYSTEM PUBLIC ${VX_XLSXWRITER_SOURCE_DIR}/third_party/minizip)
target_compile_definitions(minizip_unzip PRIVATE USE_FILE32API)
target_link_libraries(minizip_unzip PUBLIC ZLIB::ZLIB)
target_compile_options(minizip_unzip PRIVATE -w)
