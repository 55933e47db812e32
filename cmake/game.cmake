# One object library for each top folder of src/ and one for sandbox/, then the programs made of them.
find_sources(sources src/engine)
add_objects(engine PCH engine_pch SOURCES ${sources})
# The loops over pixels are optimized in every build, or a screenshot would take many seconds.
set(pixel_loops art/painter.cpp art/shape.cpp bitmap.cpp)
list(TRANSFORM pixel_loops PREPEND src/engine/render/)
set_source_files_properties(${pixel_loops} PROPERTIES COMPILE_OPTIONS -O2 SKIP_PRECOMPILE_HEADERS ON)

set(GAME_OBJECTS engine proto_generated)
foreach(folder IN ITEMS proto gamedata framework net sdk player units battle home pve store events social app)
    find_sources(sources src/${folder})
    add_objects(${folder} PCH game_pch SOURCES ${sources})
    list(APPEND GAME_OBJECTS ${folder})
endforeach()
target_sources(net PRIVATE ${STUBS_SOURCE})

find_sources(sources sandbox)
add_objects(sandbox PCH game_pch SOURCES ${sources})
list(APPEND GAME_OBJECTS sandbox)
# What the game is made of, with the sandbox that stands in for the native battle library, but not the tools.
set(GAME_LAYERS ${GAME_OBJECTS})

# The developers' preview tool starts from the game's own program.
find_sources(sources src/tools/preview)
add_objects(preview PCH game_pch SOURCES ${sources})
list(APPEND GAME_OBJECTS preview)

add_program(taviolo PCH game_pch SOURCES src/main.cpp OBJECTS ${GAME_OBJECTS})
add_dependencies(taviolo sample_gamedata)

find_sources(sources src/tools)
list(FILTER sources EXCLUDE REGEX "/main\\.cpp$|/src/tools/preview/")
add_objects(tools PCH game_pch SOURCES ${sources})

# src/tools/NAME/main.cpp is the program taviolo-NAME.
file(GLOB tool_mains CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/tools/*/main.cpp)
foreach(main IN LISTS tool_mains)
    cmake_path(GET main PARENT_PATH folder)
    cmake_path(GET folder FILENAME name)
    add_program(taviolo-${name} PCH game_pch SOURCES ${main} OBJECTS tools ${GAME_OBJECTS})
endforeach()
