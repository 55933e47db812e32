# The schema in src/gamedata/schema becomes one header, which gamedata/all_tables.h includes.
set(GAMEDATA_SCHEMA_DIR ${PROJECT_SOURCE_DIR}/src/gamedata/schema)
file(GLOB_RECURSE GAMEDATA_SCHEMAS CONFIGURE_DEPENDS ${GAMEDATA_SCHEMA_DIR}/*.fbs)
set(GAMEDATA_HEADERS ${GENERATED_DIR}/gamedata/gamedata_generated.h)
# The schema itself, as bytes, for the one check of a file that needs to know where its tables lie.
set(GAMEDATA_SCHEMA_HEADER ${GENERATED_DIR}/gamedata/gamedata_bfbs_generated.h)
set(staging_dir ${PROJECT_BINARY_DIR}/staging/gamedata)
file(MAKE_DIRECTORY ${staging_dir} ${GENERATED_DIR}/gamedata)

# Written aside and copied only when different, since a touched header rebuilds the whole game.
# The warnings are about a few field names in camel case, which published data relies on.
add_custom_command(
    OUTPUT ${GAMEDATA_HEADERS} ${GAMEDATA_SCHEMA_HEADER}
    COMMAND ${FLATC} --cpp --cpp-std c++17 --scoped-enums --cpp-field-case-style upper --gen-all --no-warnings
            --bfbs-gen-embed -I ${GAMEDATA_SCHEMA_DIR} -o ${staging_dir} ${GAMEDATA_SCHEMA_DIR}/gamedata.fbs
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${staging_dir}/gamedata_generated.h ${GAMEDATA_HEADERS}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${staging_dir}/gamedata_bfbs_generated.h
            ${GAMEDATA_SCHEMA_HEADER}
    DEPENDS ${GAMEDATA_SCHEMAS}
    COMMENT "Generating the game data tables"
    VERBATIM)

write_umbrella_header(gamedata/all_tables.h ${GAMEDATA_HEADERS})
add_custom_target(gamedata_headers DEPENDS ${GAMEDATA_HEADERS} ${GAMEDATA_SCHEMA_HEADER})

# The sample game data: content/gamedata/*.json merged into one document, and that compiled.
file(GLOB sample_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/gamedata/*.json)
set(sample_dir ${PROJECT_BINARY_DIR}/gamedata)
set(merge_script ${PROJECT_SOURCE_DIR}/cmake/merge_gamedata.py)
file(MAKE_DIRECTORY ${sample_dir})
add_custom_command(
    OUTPUT ${sample_dir}/gamedata-static.bin ${sample_dir}/gamedata-static.json
    COMMAND Python3::Interpreter ${merge_script} ${sample_dir}/gamedata-static.json ${sample_files}
    COMMAND ${FLATC} --binary --no-warnings -I ${GAMEDATA_SCHEMA_DIR} -o ${sample_dir}
            ${GAMEDATA_SCHEMA_DIR}/gamedata.fbs ${sample_dir}/gamedata-static.json
    DEPENDS ${merge_script} ${sample_files} ${GAMEDATA_SCHEMAS}
    COMMENT "Compiling the sample game data"
    VERBATIM)
add_custom_target(sample_gamedata ALL DEPENDS ${sample_dir}/gamedata-static.bin)
