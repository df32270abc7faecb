# Resource blobs and resource files. tools/resources/pack describes the index from which they are made.

# quillfern_pack_resources(<output> INDEX <xml> [COMPRESS_INDEX] [SEARCH <folder>...] [DEPENDS <file or target>...])
# Packs a resource file, such as a style, whenever the index or a file that it names changes. Files are looked for
# beside the index and then in the SEARCH folders; name those that the build itself makes after DEPENDS.
function(quillfern_pack_resources output)
    cmake_parse_arguments(PARSE_ARGV 1 arg "COMPRESS_INDEX" "INDEX;FUNCTION" "SEARCH;DEPENDS")
    cmake_path(ABSOLUTE_PATH arg_INDEX)
    cmake_path(ABSOLUTE_PATH output BASE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")

    list(TRANSFORM arg_SEARCH PREPEND "--search=" OUTPUT_VARIABLE options)
    if(arg_COMPRESS_INDEX)
        list(APPEND options --compress-index)
    endif()
    if(arg_FUNCTION)
        list(APPEND options --function=${arg_FUNCTION})
    endif()

    set(packer "${PROJECT_SOURCE_DIR}/tools/resources/pack")
    add_custom_command(OUTPUT "${output}"
                       COMMAND "${packer}" "${arg_INDEX}" "${output}" "--depfile=${output}.d" ${options}
                       DEPENDS "${packer}" "${arg_INDEX}" ${arg_DEPENDS}
                       DEPFILE "${output}.d"
                       WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}"
                       VERBATIM)
endfunction()

# quillfern_embed_resources(<target> <function> INDEX <xml> ...)
# Packs the same way, into the target of the current folder. Its code declares and calls
#     std::span<const uint8_t> <function>();
function(quillfern_embed_resources target name)
    set(source "${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp")
    quillfern_pack_resources("${source}" FUNCTION ${name} ${ARGN})
    target_sources(${target} PRIVATE "${source}")
endfunction()

# quillfern_render_sheets(<stamps> <folder> [MASKS] <sheet>...)
# Cuts SVG sheets into pictures, as tools/images/render-sheet describes. Sets <stamps> to the files to depend on.
function(quillfern_render_sheets result folder)
    cmake_parse_arguments(PARSE_ARGV 2 arg "MASKS" "" "")
    if(arg_MASKS)
        set(options --masks)
    endif()

    set(tools "${PROJECT_SOURCE_DIR}/tools/images")
    foreach(sheet IN LISTS arg_UNPARSED_ARGUMENTS)
        cmake_path(ABSOLUTE_PATH sheet)
        cmake_path(GET sheet STEM name)
        add_custom_command(OUTPUT "${folder}/${name}.stamp"
                           COMMAND "${tools}/render-sheet" "${sheet}" "${folder}" ${options}
                           COMMAND "${CMAKE_COMMAND}" -E touch "${folder}/${name}.stamp"
                           DEPENDS "${sheet}" "${tools}/render-sheet" "${tools}/write-alpha-mask"
                           VERBATIM)
        list(APPEND stamps "${folder}/${name}.stamp")
    endforeach()
    set(${result} ${stamps} PARENT_SCOPE)
endfunction()
