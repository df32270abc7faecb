# dist builds what ships into dist/; demo then plays a sound through it.
add_custom_target(dist)
add_custom_target(demo)
add_dependencies(demo dist)

set(QUILLFERN_DEMO_PRODUCT Brindoss)

# Ships a plug-in library for both interfaces: as it is, and in the bundle that VST 3 hosts look for.
# The global property QUILLFERN_DISTRIBUTED lists the names.
function(quillfern_distribute name)
    set(vst2 dist/vst2/${name}.dll)
    set(vst3 dist/vst3/${name}.vst3/Contents/x86_64-win/${name}.vst3)
    set(copies "${PROJECT_SOURCE_DIR}/${vst2}" "${PROJECT_SOURCE_DIR}/${vst3}")
    foreach(copy IN LISTS copies)
        add_custom_command(OUTPUT "${copy}" COMMAND "${CMAKE_COMMAND}" -E copy $<TARGET_FILE:${name}> "${copy}"
                           DEPENDS ${name} VERBATIM)
    endforeach()
    add_custom_target(dist_${name} DEPENDS ${copies})
    add_dependencies(dist dist_${name})
    set_property(GLOBAL APPEND PROPERTY QUILLFERN_DISTRIBUTED ${name})

    if(name STREQUAL QUILLFERN_DEMO_PRODUCT)
        add_custom_target(demo_${name}
                          COMMAND tools/wine/run $<TARGET_FILE:host> render ${vst3} --seconds 3 --output dist/demo.wav
                          WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}" VERBATIM)
        add_dependencies(demo_${name} dist_${name})
        add_dependencies(demo demo_${name})
    endif()
endfunction()
