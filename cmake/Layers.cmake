# Layers, their tests and their benchmarks. layers.txt lists the layers from the bottom up, one rank to a line.
file(READ "${CMAKE_CURRENT_LIST_DIR}/layers.txt" QUILLFERN_LAYERS)
string(REGEX MATCHALL "[^ \n]+" QUILLFERN_LAYERS "${QUILLFERN_LAYERS}")

# Enters the folder of every layer below the current one (src, tests or bench).
function(quillfern_add_layer_folders)
    foreach(layer IN LISTS QUILLFERN_LAYERS)
        file(GLOB list_file CONFIGURE_DEPENDS "${layer}/CMakeLists.txt")
        if(list_file)
            add_subdirectory(${layer})
        endif()
    endforeach()
endfunction()

# Sets `layer` ("dsp/delay") and `target` ("dsp_delay") from the current folder, which lies under <root>.
macro(quillfern_name_layer root)
    file(RELATIVE_PATH layer "${PROJECT_SOURCE_DIR}/${root}" "${CMAKE_CURRENT_SOURCE_DIR}")
    string(REPLACE "/" "_" target "${layer}")
endmacro()

# The sources below a folder that belong to this build: win32/ is for Windows only, native/ for the native build only.
function(quillfern_find_sources result folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE "${folder}" "${folder}/*.cpp")
    # A folder refused/ holds code that must not build: its tests build each file alone.
    list(FILTER sources EXCLUDE REGEX "(^|/)refused/")
    if(WIN32)
        list(FILTER sources EXCLUDE REGEX "(^|/)native/")
    else()
        list(FILTER sources EXCLUDE REGEX "(^|/)win32/")
    endif()
    list(TRANSFORM sources PREPEND "${folder}/")
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# quillfern_add_layer([NO_PCH] [DEPENDS <target>...] [WINDOWS_DEPENDS <library>...] [EXCLUDE <regex>])
# Makes the current folder a static library. The native build takes tests/support/standins/<layer> in place of win32/.
# NO_PCH is for a layer whose files have compiler options of their own; EXCLUDE leaves sources to the caller.
function(quillfern_add_layer)
    cmake_parse_arguments(PARSE_ARGV 0 arg "NO_PCH" "EXCLUDE" "DEPENDS;WINDOWS_DEPENDS")
    quillfern_name_layer(src)
    quillfern_find_sources(sources "${CMAKE_CURRENT_SOURCE_DIR}")
    if(arg_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "${arg_EXCLUDE}")
    endif()

    add_library(${target} STATIC ${sources} "${PROJECT_BINARY_DIR}/standard_headers.cpp")
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${target} PUBLIC ${arg_DEPENDS})
    if(WIN32)
        target_link_libraries(${target} PUBLIC ${arg_WINDOWS_DEPENDS})
    else()
        quillfern_find_sources(stand_ins "${PROJECT_SOURCE_DIR}/tests/support/standins/${layer}")
        target_sources(${target} PRIVATE ${stand_ins})
        target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
    endif()
    if(NOT arg_NO_PCH)
        quillfern_use_precompiled_header(${target} standard_headers)
    endif()
endfunction()

# quillfern_add_tests([SHOWS_WINDOWS] [USES_CLIPBOARD] [SHARDS <count>] [WINDOWLESS <filter> <shards>]
#                     [DEPENDS <target>...] [SUPPORT <layer>...])
# Makes the current folder the test program of its layer. It gets the shared test code of its own layer
# (tests/support/<layer>) and of the layers named after SUPPORT. SHOWS_WINDOWS is for tests that put real windows on
# the screen in the Windows build, and USES_CLIPBOARD for tests that use the system's clipboard. SHARDS splits a long
# program into that many tests, each running its share of the program's tests, so that none comes near CTest's time
# limit on a busy machine. WINDOWLESS names, by a GoogleTest filter, long tests of such a program that neither show a
# window nor use the clipboard: they run as tests of their own, <layer>_windowless/<shard>, in that many shares, side
# by side with the rest rather than waiting for a Wine prefix of their own.
function(quillfern_add_tests)
    cmake_parse_arguments(PARSE_ARGV 0 arg "SHOWS_WINDOWS;USES_CLIPBOARD" "SHARDS" "DEPENDS;SUPPORT;WINDOWLESS")
    quillfern_name_layer(tests)
    quillfern_find_sources(sources "${CMAKE_CURRENT_SOURCE_DIR}")

    add_executable(${target}_tests ${sources} "${PROJECT_BINARY_DIR}/test_headers.cpp")
    target_link_libraries(${target}_tests PRIVATE test_main ${arg_DEPENDS} $<TARGET_NAME_IF_EXISTS:${target}>)
    foreach(supported IN LISTS layer arg_SUPPORT)
        string(REPLACE "/" "_" supported "${supported}")
        target_link_libraries(${target}_tests PRIVATE $<TARGET_NAME_IF_EXISTS:${supported}_support>)
    endforeach()
    quillfern_use_precompiled_header(${target}_tests test_headers)
    if(NOT arg_SHARDS)
        set(arg_SHARDS 1)
    endif()
    quillfern_register_test(${target} ${target}_tests ${arg_SHARDS} tests)
    if(arg_WINDOWLESS)
        list(GET arg_WINDOWLESS 0 windowless_filter)
        list(GET arg_WINDOWLESS 1 windowless_shards)
        set_property(TEST ${tests} APPEND PROPERTY ENVIRONMENT "GTEST_FILTER=-${windowless_filter}")
        quillfern_register_test(${target}_windowless ${target}_tests ${windowless_shards} windowless)
        set_property(TEST ${windowless} APPEND PROPERTY ENVIRONMENT "GTEST_FILTER=${windowless_filter}")
    endif()
    # Under Wine each program has a display and a desktop of its own, but the programs of one Wine prefix share its
    # server, and with it the clipboard, where another program's copy would replace what a test has just copied. A test
    # that shows windows or uses the clipboard therefore has a prefix to itself while it runs: one of the few that the
    # test preset hands out (tools/wine/prefixes.json), which tools/wine/run takes from CTest's allocation.
    if(WIN32 AND (arg_SHOWS_WINDOWS OR arg_USES_CLIPBOARD))
        set_property(TEST ${tests} APPEND PROPERTY RESOURCE_GROUPS wine_prefixes:1)
    endif()
endfunction()

# Sets `result` to the command that runs a test program: through tools/test/run, which fails it unless it ran its tests
# to the end, and under Wine in the Windows build.
function(quillfern_test_command result program)
    set(command "${PROJECT_SOURCE_DIR}/tools/test/run")
    if(WIN32)
        list(APPEND command "${PROJECT_SOURCE_DIR}/tools/wine/run")
    endif()
    set(${result} ${command} $<TARGET_FILE:${program}> PARENT_SCOPE)
endfunction()

# Has CTest run a program from the root of the checkout, as `shards` tests side by side, times QUILLFERN_TEST_SHARDS in
# the slow sanitized builds: <name>/<shard>, each taking its share of the program's tests, or <name> alone for one.
# Sets `result` to the names of the tests.
function(quillfern_register_test name program shards result)
    quillfern_test_command(command ${program})
    list(APPEND command --gtest_brief=1)
    if(QUILLFERN_TEST_SHARDS GREATER 1)
        math(EXPR shards "${shards} * ${QUILLFERN_TEST_SHARDS}")
    endif()
    if(NOT shards GREATER 1)
        add_test(NAME ${name} COMMAND ${command} WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}")
        set(${result} ${name} PARENT_SCOPE)
        return()
    endif()
    set(names)
    math(EXPR last "${shards} - 1")
    foreach(shard RANGE ${last})
        add_test(NAME ${name}/${shard} COMMAND ${command} WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}")
        set_tests_properties(${name}/${shard} PROPERTIES ENVIRONMENT
                             "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${shard}")
        list(APPEND names ${name}/${shard})
    endforeach()
    set(${result} ${names} PARENT_SCOPE)
endfunction()

# quillfern_add_benchmarks([DEPENDS <target or peer library>...])
# Makes the current folder the benchmark program of its layer.
function(quillfern_add_benchmarks)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "DEPENDS")
    quillfern_name_layer(bench)
    quillfern_find_sources(sources "${CMAKE_CURRENT_SOURCE_DIR}")

    add_executable(${target}_bench ${sources})
    target_include_directories(${target}_bench PRIVATE "${PROJECT_SOURCE_DIR}/bench" "${PROJECT_SOURCE_DIR}/tests")
    target_link_libraries(${target}_bench PRIVATE ${target} benchmark::benchmark_main ${arg_DEPENDS})
    add_dependencies(benchmarks ${target}_bench)
endfunction()
