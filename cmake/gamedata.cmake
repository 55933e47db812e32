# src/gamedata/schema/NAME.fbs becomes gamedata/NAME_generated.h; gamedata/all_tables.h includes them all.
set(schema_dir ${PROJECT_SOURCE_DIR}/src/gamedata/schema)
set(staging_dir ${PROJECT_BINARY_DIR}/staging/gamedata)
file(MAKE_DIRECTORY ${staging_dir} ${GENERATED_DIR}/gamedata)
file(GLOB GAMEDATA_SCHEMAS CONFIGURE_DEPENDS ${schema_dir}/*.fbs)

set(GAMEDATA_HEADERS)
foreach(file IN LISTS GAMEDATA_SCHEMAS)
    cmake_path(GET file STEM name)
    # Written aside and copied only when different, since a touched header rebuilds the whole game.
    add_custom_command(
        OUTPUT ${GENERATED_DIR}/gamedata/${name}_generated.h
        COMMAND ${FLATC} --cpp --scoped-enums -I ${schema_dir} -o ${staging_dir} ${file}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different
                ${staging_dir}/${name}_generated.h ${GENERATED_DIR}/gamedata
        DEPENDS ${GAMEDATA_SCHEMAS}
        COMMENT "Generating gamedata/${name}_generated.h"
        VERBATIM)
    list(APPEND GAMEDATA_HEADERS ${GENERATED_DIR}/gamedata/${name}_generated.h)
endforeach()

write_umbrella_header(gamedata/all_tables.h ${GAMEDATA_HEADERS})
add_custom_target(gamedata_headers DEPENDS ${GAMEDATA_HEADERS})
