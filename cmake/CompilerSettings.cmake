# Language level, warnings and code generation for everything in the tree.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")

add_compile_options(-Wall -Wextra -Wshadow=local -Wno-missing-field-initializers -ffp-contract=off)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 raises these four inside the standard library for correct code; the sanitizers cover what they look for.
    add_compile_options(-Werror -Wno-restrict -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
else()
    # An answer that must not be ignored, such as that of a window whose owner may have gone, is an error here too.
    add_compile_options(-Wno-unknown-warning-option -Werror=unused-result)
endif()

if(WIN32)
    add_compile_definitions(UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0601)
    add_link_options(-static)
else()
    find_program(QUILLFERN_MOLD mold)
    if(QUILLFERN_MOLD)
        add_link_options(-fuse-ld=mold)
    endif()
endif()

if(QUILLFERN_SANITIZERS)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_compile_options(-fsanitize=${QUILLFERN_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer
                        -Wno-maybe-uninitialized)
    add_link_options(-fsanitize=${QUILLFERN_SANITIZERS})
endif()
if(QUILLFERN_FUZZING)
    # The vector kernels are straight arithmetic: tracing their every comparison only slows the search.
    add_compile_options(-fsanitize-coverage-ignorelist=${PROJECT_SOURCE_DIR}/tests/fuzz/UntracedCode.txt)
endif()

find_program(QUILLFERN_CCACHE ccache)
if(QUILLFERN_CCACHE)
    # Relative paths let every checkout share one cache. The sloppiness is only what precompiled headers need: a
    # header that changes while a compile reads it must keep its object out of the cache, since the cache would file
    # the object under the header's new contents and a clean build would take it for fresh.
    set(CMAKE_CXX_COMPILER_LAUNCHER env "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}" CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_SLOPPINESS=pch_defines,time_macros "${QUILLFERN_CCACHE}")
endif()

# quillfern_add_precompiled_header(<name> <header>...)
# Compiles outside headers once, for any number of targets to share through quillfern_use_precompiled_header().
function(quillfern_add_precompiled_header name)
    file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/${name}.cpp" CONTENT "")
    add_library(${name} OBJECT EXCLUDE_FROM_ALL "${PROJECT_BINARY_DIR}/${name}.cpp")
    target_precompile_headers(${name} PRIVATE ${ARGN})
endfunction()

function(quillfern_use_precompiled_header target name)
    # The Clang build goes without, which also finds the includes that a precompiled header hides.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_precompile_headers(${target} REUSE_FROM ${name})
    endif()
endfunction()

set(QUILLFERN_STANDARD_HEADERS <algorithm> <array> <atomic> <cmath> <cstdint> <cstring> <functional> <memory> <mutex>
    <optional> <span> <string> <string_view> <utility> <vector>)
quillfern_add_precompiled_header(standard_headers ${QUILLFERN_STANDARD_HEADERS})
