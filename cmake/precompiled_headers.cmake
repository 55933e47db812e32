# The precompiled headers hold standard, library and generated headers and none of ours, so that editing our
# code never rebuilds them. The engine has its own, and so does not wait for generated code.
function(add_precompiled_header name)
    list(TRANSFORM ARGN PREPEND ${PROJECT_SOURCE_DIR}/cmake/pch/)
    add_objects(${name})
    target_precompile_headers(${name} PRIVATE ${ARGN})
endfunction()

add_precompiled_header(engine_pch libraries.h)
add_precompiled_header(engine_test_pch libraries.h testing.h)
add_precompiled_header(game_pch libraries.h schemas.h)
add_precompiled_header(game_test_pch libraries.h schemas.h testing.h)
add_dependencies(game_pch proto_headers gamedata_headers)
add_dependencies(game_test_pch proto_headers gamedata_headers)
