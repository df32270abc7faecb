# Fails if an object of levels 1 to 4 offers the linker a function whose name does not carry its level: that copy
# could be chosen for the whole program, and would run on processors that lack its instructions.
foreach(level RANGE 1 4)
    execute_process(COMMAND "${NM}" --defined-only --extern-only --demangle ${OBJECTS_${level}}
                    OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX REPLACE "[][;]" "_" symbols "${symbols}")
    string(REGEX MATCHALL " [TW] [^\n]*" functions "${symbols}")
    list(FILTER functions EXCLUDE REGEX "prim(::|6)level${level}")
    if(functions)
        list(JOIN functions "\n" functions)
        message(SEND_ERROR "Level ${level} leaks these functions:\n${functions}")
    endif()
endforeach()
