# Collects every .cpp file below the given folders.
function(find_sources result)
    list(TRANSFORM ARGN PREPEND ${PROJECT_SOURCE_DIR}/)
    list(TRANSFORM ARGN APPEND /*.cpp)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARGN})
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# add_objects(NAME [PCH target] [SOURCES file...])
# An object library, so that types which register themselves are never dropped by the linker.
function(add_objects name)
    cmake_parse_arguments(ARG "" "PCH" "SOURCES" ${ARGN})
    if(NOT ARG_SOURCES)
        set(ARG_SOURCES ${GENERATED_DIR}/empty.cpp)
        file(CONFIGURE OUTPUT ${ARG_SOURCES} CONTENT "")
    endif()
    add_library(${name} OBJECT ${ARG_SOURCES})
    if(ARG_PCH)
        target_precompile_headers(${name} REUSE_FROM ${ARG_PCH})
    endif()
endfunction()

# add_program(NAME [PCH target] [SOURCES file...] [OBJECTS object-library...])
function(add_program name)
    cmake_parse_arguments(ARG "" "PCH" "SOURCES;OBJECTS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE
        ${ARG_OBJECTS} sanitizer_defaults ${LIBRARIES_LIBRARIES} Threads::Threads)
    if(ARG_PCH AND ARG_SOURCES)
        target_precompile_headers(${name} REUSE_FROM ${ARG_PCH})
    endif()
endfunction()

# Writes a header that includes all of the given generated headers.
function(write_umbrella_header path)
    list(TRANSFORM ARGN REPLACE "^${GENERATED_DIR}/(.*)$" "#include \"\\1\"\n")
    string(JOIN "" includes ${ARGN})
    file(CONFIGURE OUTPUT ${GENERATED_DIR}/${path} CONTENT "#pragma once\n${includes}")
endfunction()

add_objects(sanitizer_defaults SOURCES ${PROJECT_SOURCE_DIR}/cmake/sanitizer_defaults.cpp)
