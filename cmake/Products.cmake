# quillfern_add_product(<folder> <Name> [PREFIX <class prefix>] [DEPENDS <target>...])
# Makes src/products/<folder> the library products_<folder>. The folder holds <Name>Traits.h, which defines
# k<Name>Traits. PREFIX is for a product whose effect class and interface export do not start with its name.
# The Windows build also makes <Name>.dll and ships it.
function(quillfern_add_product folder name)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "PREFIX" "DEPENDS")
    quillfern_find_sources(sources "${CMAKE_CURRENT_SOURCE_DIR}/${folder}")
    add_library(products_${folder} STATIC ${sources})
    target_link_libraries(products_${folder} PUBLIC plugin_core ${arg_DEPENDS})
    quillfern_use_precompiled_header(products_${folder} standard_headers)
    target_link_libraries(all_products INTERFACE products_${folder})

    if(WIN32)
        quillfern_add_plugin_library(${name} PREFIX "${arg_PREFIX}" TRAITS products/${folder}/${name}Traits.h
                                     CREATOR plugin/shell/CreateProductPlugin.h DEPENDS products_${folder} plugin_shell)
        quillfern_distribute(${name})
    endif()
endfunction()

# quillfern_add_plugin_library(<Name> [PREFIX <prefix>] TRAITS <header> CREATOR <header> DEPENDS <target>...)
# Makes the target <Name>, the stripped <Name>.dll with its seven exports and the resources of resources/library.
# TRAITS defines k<Name>Traits and CREATOR declares CreateProductPlugin().
function(quillfern_add_plugin_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "PREFIX;TRAITS;CREATOR" "DEPENDS")
    set(prefix ${name})
    if(arg_PREFIX)
        set(prefix ${arg_PREFIX})
    endif()
    foreach(extension cpp def)
        configure_file("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/LibraryExports.${extension}.in" ${name}Exports.${extension} @ONLY)
    endforeach()

    add_library(${name} MODULE ${name}Exports.cpp ${name}Exports.def)
    set_target_properties(${name} PROPERTIES PREFIX "" DEFINE_SYMBOL ""
                          LIBRARY_OUTPUT_DIRECTORY "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
    target_link_libraries(${name} PRIVATE ${arg_DEPENDS} plugin_hosts library_resources)
    target_link_options(${name} PRIVATE -s LINKER:--gc-sections,--no-insert-timestamp)

    # See src/plugin/core/module/win32/RuntimeThreadLocals.h.
    foreach(function key_create key_delete getspecific setspecific once)
        target_link_options(${name} PRIVATE LINKER:--wrap=pthread_${function})
    endforeach()
    quillfern_use_precompiled_header(${name} standard_headers)
endfunction()
