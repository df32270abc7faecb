# quillfern_add_product(<folder> <Name> [PREFIX <class prefix>] [DEPENDS <target>...])
# Makes src/products/<folder> the library products_<folder>. The folder holds <Name>Traits.h, which defines
# k<Name>Traits. PREFIX is for a product whose effect class and interface export do not start with its name.
function(quillfern_add_product folder name)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "PREFIX" "DEPENDS")
    quillfern_find_sources(sources "${CMAKE_CURRENT_SOURCE_DIR}/${folder}")
    add_library(products_${folder} STATIC ${sources})
    target_link_libraries(products_${folder} PUBLIC plugin_core ${arg_DEPENDS})
    quillfern_use_precompiled_header(products_${folder} standard_headers)
    target_link_libraries(all_products INTERFACE products_${folder})
endfunction()
