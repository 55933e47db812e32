# The fuzz targets of tests/fuzz/targets, made of the game's own object libraries, so that a new source file
# reaches every target without a change here. Targets that link the same layers share one libFuzzer program,
# fuzz_LAYER, and each target fuzz_NAME is a link to it that picks its target by that name: a program of the
# whole game is some hundreds of megabytes.
#
# In the test build only the targets' own files report their coverage, which keeps it cheap: CI builds every
# target and runs each for a few seconds on its corpus, as the tests `fuzz.run.NAME`. scripts/fuzz builds a
# tree of its own with TAVIOLO_SANITIZERS=address,undefined,fuzzer-no-link, so that all code reports its
# coverage, and runs the targets at length. game_tests plays the kept inputs of every target again, through
# tests/fuzz/corpus_replay_test.cpp.
# Each target with its program's layer, a line each, for scripts/fuzz.
file(WRITE ${PROJECT_BINARY_DIR}/fuzz/targets.txt "")

set(FUZZ_SECONDS_IN_TESTS 5 CACHE STRING "How long the test fuzz.run.NAME runs fuzz_NAME")
# What -fsanitize=fuzzer-no-link adds, as code generation options that keep the precompiled header usable.
set(FUZZ_COVERAGE -fsanitize-coverage=inline-8bit-counters,indirect-calls,trace-cmp,pc-table)

# add_fuzz_target(NAME FUNCTION SOURCE LAYER): FUNCTION of tests/fuzz/targets/SOURCE, in the program of LAYER.
function(add_fuzz_target name function source layer)
    set_property(GLOBAL APPEND PROPERTY fuzz_${layer}_names ${name})
    set_property(GLOBAL APPEND PROPERTY fuzz_${layer}_functions ${function})
    set_property(GLOBAL APPEND PROPERTY fuzz_${layer}_sources ${PROJECT_SOURCE_DIR}/tests/fuzz/targets/${source})
endfunction()

# write_fuzz_table(PATH NAMES FUNCTIONS): a source that defines `Fuzz::TARGET_LIST`, the targets by name.
function(write_fuzz_table path names functions)
    set(table "")
    foreach(name function IN ZIP_LISTS names functions)
        string(APPEND table "    {\"${name}\", &${function}},\n")
    endforeach()
    file(CONFIGURE OUTPUT ${path} @ONLY CONTENT "#include \"fuzz/targets/fuzz_targets.h\"
namespace Taviolo::Fuzz {
namespace {
const NamedTarget TARGETS[] = {
@table@};
}  // namespace
const std::span<const NamedTarget> TARGET_LIST = TARGETS;
}  // namespace Taviolo::Fuzz
")
endfunction()

# add_fuzz_program(LAYER object-library...): the program of the targets of LAYER, which links those libraries.
function(add_fuzz_program layer)
    get_property(names GLOBAL PROPERTY fuzz_${layer}_names)
    get_property(functions GLOBAL PROPERTY fuzz_${layer}_functions)
    get_property(sources GLOBAL PROPERTY fuzz_${layer}_sources)
    list(REMOVE_DUPLICATES sources)
    set(table_source ${GENERATED_DIR}/fuzz/${layer}_targets.cpp)
    write_fuzz_table(${table_source} "${names}" "${functions}")
    set_property(GLOBAL APPEND PROPERTY fuzz_all_names ${names})
    set_property(GLOBAL APPEND PROPERTY fuzz_all_functions ${functions})
    list(TRANSFORM names APPEND " ${layer}\n" OUTPUT_VARIABLE lines)
    string(JOIN "" lines ${lines})
    file(APPEND ${PROJECT_BINARY_DIR}/fuzz/targets.txt "${lines}")

    set(program fuzz_${layer})
    file(GLOB fuzz_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/fuzz/*.cpp)
    add_program(${program} PCH game_pch SOURCES ${fuzz_sources} ${table_source} ${sources} OBJECTS ${ARGN})
    target_compile_options(${program} PRIVATE ${FUZZ_COVERAGE})
    # A target may keep state from one input to the next in a fuzzer, but never in the tests.
    target_compile_definitions(${program} PRIVATE TAVIOLO_FUZZING)
    target_link_options(${program} PRIVATE -fsanitize=fuzzer)
    foreach(name IN LISTS names)
        add_custom_command(TARGET ${program} POST_BUILD
            COMMAND ${CMAKE_COMMAND} -E create_symlink ${program} fuzz_${name}
            WORKING_DIRECTORY ${PROJECT_BINARY_DIR} VERBATIM)
        set(work ${PROJECT_BINARY_DIR}/fuzz/${name})
        add_test(NAME fuzz.run.${name}
            COMMAND ${PROJECT_BINARY_DIR}/fuzz_${name} -max_total_time=${FUZZ_SECONDS_IN_TESTS} -seed=1
                -timeout=10 -rss_limit_mb=2048 -create_missing_dirs=1 -artifact_prefix=${work}/
                ${work}/corpus ${PROJECT_SOURCE_DIR}/tests/fuzz/corpus/${name})
        # It runs as long as it is told to, and so costs that much.
        set_tests_properties(fuzz.run.${name} PROPERTIES LABELS fuzz COST ${FUZZ_SECONDS_IN_TESTS})
    endforeach()
endfunction()

add_fuzz_target(rich_text RichText text_targets.cpp engine)
add_fuzz_target(format_pattern FormatPattern text_targets.cpp engine)
add_fuzz_target(bundle Bundle bundle_targets.cpp engine)
add_fuzz_target(bundle_manifest BundleManifestJson bundle_targets.cpp engine)
add_fuzz_target(template BundleTemplate bundle_targets.cpp engine)
add_fuzz_target(stored_values StoredValues storage_target.cpp engine)
add_fuzz_target(pasted_text PastedText clipboard_target.cpp engine)
add_fuzz_target(date_text DateText date_target.cpp engine)
add_fuzz_target(outside_text_layout OutsideTextLayout text_layout_target.cpp engine)
add_fuzz_program(engine engine)

add_fuzz_target(text_file TextFile localization_target.cpp framework)
add_fuzz_target(typed_prefs TypedPreferences prefs_target.cpp framework)
add_fuzz_target(socket_transport SocketTransport socket_transport_target.cpp framework)
add_fuzz_target(http_transport HttpTransport http_transport_target.cpp framework)
add_fuzz_target(cached_digests CachedDigests cache_target.cpp framework)
add_fuzz_target(bundle_metadata BundleMetadata bundle_metadata_target.cpp framework)
add_fuzz_target(preview_asset_manifest PreviewAssetManifest preview_manifest_target.cpp framework)
add_fuzz_program(framework engine proto_generated proto framework)
# The web server and the web service of several targets.
target_sources(fuzz_framework PRIVATE ${PROJECT_SOURCE_DIR}/tests/fuzz/targets/loopback_http.cpp)
# The bundles that the build made, which a loopback content server serves.
add_dependencies(fuzz_framework content)

# The layers above the framework need one another, and the battle library that the sandbox stands in for.
add_fuzz_target(sdk_json SdkJson sdk_json_target.cpp game)
add_fuzz_target(gamedata GamedataFile gamedata_target.cpp game)
add_fuzz_target(deep_link DeepLink deep_link_target.cpp game)
add_fuzz_target(deep_link_navigation DeepLinkNavigation deep_link_navigation_target.cpp game)
add_fuzz_target(battle_control BattleControlText battle_control_target.cpp game)
add_fuzz_target(reply_envelope ReplyEnvelope reply_target.cpp game)
add_fuzz_target(dynamic_link DynamicLinkParameters app_targets.cpp game)
add_fuzz_target(maintenance_status MaintenanceStatus app_targets.cpp game)
add_fuzz_target(command_line GameCommandLine command_line_target.cpp game)
add_fuzz_target(bootstrap_config BootstrapConfiguration app_targets.cpp game)
add_fuzz_target(system_message SystemMessage app_targets.cpp game)
add_fuzz_target(saved_values SavedGameValues saved_values_target.cpp game)
add_fuzz_target(sandbox_json SandboxJson sandbox_json_target.cpp game)
add_fuzz_target(gamedata_index GamedataIndex gamedata_index_target.cpp game)
add_fuzz_target(bundle_assets BundleAssets bundle_assets_target.cpp game)
add_fuzz_target(rpc_replies RpcReplies rpc_replies_target.cpp game)
add_fuzz_target(battle_bootstrap BattleBootstrap battle_bootstrap_target.cpp game)
add_fuzz_target(recovery_cache RecoveryCache recovery_cache_target.cpp game)
add_fuzz_target(battle_frame BattleFrame battle_frame_target.cpp game)
add_fuzz_target(battle_stage BattleStage battle_stage_target.cpp game)
add_fuzz_program(game ${GAME_LAYERS})
# The running game of several targets, with the packaged content beside the program and the sample game data.
target_sources(fuzz_game PRIVATE ${RPC_CALLS_SOURCE} ${PROJECT_SOURCE_DIR}/tests/fuzz/targets/running_game.cpp)
add_dependencies(fuzz_game content sample_gamedata)
target_sources(game_tests PRIVATE ${RPC_CALLS_SOURCE})

get_property(names GLOBAL PROPERTY fuzz_all_names)
get_property(functions GLOBAL PROPERTY fuzz_all_functions)
write_fuzz_table(${GENERATED_DIR}/fuzz/all_targets.cpp "${names}" "${functions}")
target_sources(game_tests PRIVATE ${GENERATED_DIR}/fuzz/all_targets.cpp)
