# With TAVIOLO_FUZZ, a libFuzzer program fuzz_NAME for each target of tests/fuzz/targets. scripts/fuzz builds
# them with TAVIOLO_SANITIZERS=address,undefined,fuzzer-no-link, so that all code reports its coverage. The
# normal test build plays the kept inputs of each through tests/fuzz/corpus_replay_test.cpp.
option(TAVIOLO_FUZZ "Build the fuzz targets" OFF)
if(NOT TAVIOLO_FUZZ)
    return()
endif()

# add_fuzz_target(NAME FUNCTION SOURCE [SOURCES file...] [OBJECTS object-library...])
function(add_fuzz_target name function source)
    cmake_parse_arguments(ARG "" "" "SOURCES;OBJECTS" ${ARGN})
    list(TRANSFORM ARG_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/)
    add_program(fuzz_${name}
        SOURCES ${PROJECT_SOURCE_DIR}/fuzz/entry.cpp ${PROJECT_SOURCE_DIR}/tests/fuzz/targets/${source}
            ${ARG_SOURCES}
        OBJECTS ${ARG_OBJECTS})
    target_compile_definitions(fuzz_${name} PRIVATE TAVIOLO_FUZZ_TARGET=${function})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
endfunction()

add_fuzz_target(rich_text RichText text_targets.cpp OBJECTS engine)
add_fuzz_target(format_pattern FormatPattern text_targets.cpp OBJECTS engine)
file(GLOB sdk_json_sources RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/sdk/json/*.cpp)
add_fuzz_target(sdk_json SdkJson sdk_json_target.cpp SOURCES ${sdk_json_sources} OBJECTS engine)
add_fuzz_target(bundle Bundle bundle_targets.cpp OBJECTS engine)
add_fuzz_target(bundle_manifest BundleManifestJson bundle_targets.cpp OBJECTS engine)
add_fuzz_target(template BundleTemplate bundle_targets.cpp OBJECTS engine)
add_fuzz_target(gamedata GamedataFile gamedata_target.cpp SOURCES src/gamedata/gamedata_file.cpp src/gamedata/tables.cpp
    OBJECTS engine)
add_dependencies(fuzz_gamedata gamedata_headers)
# The parsers of the layers above the engine, each with only what it needs of those layers.
add_fuzz_target(deep_link DeepLink deep_link_target.cpp SOURCES src/app/services/deep_link_handler_parsing.cpp
    OBJECTS engine)
add_dependencies(fuzz_deep_link gamedata_headers proto_headers)
add_fuzz_target(battle_control BattleControlText battle_control_target.cpp
    SOURCES src/battle/services/remote_control_text.cpp OBJECTS engine)
add_fuzz_target(text_file TextFile localization_target.cpp OBJECTS engine proto_generated proto framework)
add_fuzz_target(reply_envelope ReplyEnvelope reply_target.cpp SOURCES src/net/game_service_manager.cpp
    OBJECTS engine proto_generated proto framework)
