# dist builds what ships into dist/; demo then plays a sound through it.
add_custom_target(dist)
add_custom_target(demo)
add_dependencies(demo dist)
