# Checks content/ and packs it into packaged/ and content/assets/ (see docs/content.md). The tool knows what
# has changed, so it runs at every build. The stamp is written only once, so that the programs wait for the
# content without being linked again for it.
set(stamp ${PROJECT_BINARY_DIR}/content.stamp)
set(always ${PROJECT_BINARY_DIR}/content.always)
add_custom_command(OUTPUT ${always} COMMAND true COMMENT "")
set_source_files_properties(${always} PROPERTIES SYMBOLIC TRUE)
add_custom_command(
    OUTPUT ${stamp}
    COMMAND taviolo-content --source ${PROJECT_SOURCE_DIR}/content --out ${PROJECT_BINARY_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_CURRENT_LIST_FILE} ${stamp}
    DEPENDS taviolo-content ${always}
    COMMENT "Building the content"
    VERBATIM)
add_custom_target(content ALL DEPENDS ${stamp})
set_property(TARGET taviolo game_tests benchmarks APPEND PROPERTY LINK_DEPENDS ${stamp})
