# The third-party libraries, under the same target names in both builds:
# ZLIB::ZLIB, PNG::PNG, Freetype::Freetype, FLAC::FLAC, MPG123::MPG123 and GTest::gmock.
if(WIN32)
    execute_process(COMMAND "${PROJECT_SOURCE_DIR}/tools/setup/build-windows-libraries"
                    OUTPUT_VARIABLE prefix OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    list(PREPEND CMAKE_FIND_ROOT_PATH "${prefix}")
    list(PREPEND CMAKE_PREFIX_PATH "${prefix}")
    set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
endif()

function(quillfern_import_library target library header)
    cmake_parse_arguments(PARSE_ARGV 3 arg "" "" "DEPENDS")
    find_library(${library}_LIBRARY ${library} REQUIRED)
    find_path(${library}_INCLUDE_DIR ${header} PATH_SUFFIXES freetype2 REQUIRED)
    add_library(${target} UNKNOWN IMPORTED)
    set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${${library}_LIBRARY}")
    target_include_directories(${target} INTERFACE "${${library}_INCLUDE_DIR}")
    target_link_libraries(${target} INTERFACE ${arg_DEPENDS})
endfunction()

quillfern_import_library(ZLIB::ZLIB z zlib.h)
quillfern_import_library(PNG::PNG png16 png.h DEPENDS ZLIB::ZLIB)
quillfern_import_library(Freetype::Freetype freetype ft2build.h DEPENDS ZLIB::ZLIB)
quillfern_import_library(FLAC::FLAC FLAC FLAC/stream_decoder.h)
quillfern_import_library(MPG123::MPG123 mpg123 mpg123.h DEPENDS $<$<BOOL:${WIN32}>:shlwapi>)
quillfern_import_library(GTest::gtest gtest gtest/gtest.h)
quillfern_import_library(GTest::gmock gmock gmock/gmock.h DEPENDS GTest::gtest)

if(WIN32)
    target_compile_definitions(FLAC::FLAC INTERFACE FLAC__NO_DLL)
endif()
