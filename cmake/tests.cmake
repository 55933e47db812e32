# Four test programs, so that work on a lower layer never waits for the layers above it.
enable_testing()

# list_cases(NAME LISTER [ARGUMENT...]): CTest lists the cases of program NAME when it starts, by
# `cmake/LISTER PROGRAM ARGUMENT... COSTS OUTPUT`, again only after the program has been relinked.
function(list_cases name lister)
    set(lister_file ${lister})
    set(lister "\"${PROJECT_SOURCE_DIR}/cmake/${lister}\" \"${PROJECT_BINARY_DIR}/${name}\"")
    foreach(argument IN LISTS ARGN)
        string(APPEND lister " \"${argument}\"")
    endforeach()
    set(discovery ${PROJECT_BINARY_DIR}/${name}_discovery.cmake)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/test_discovery.cmake.in ${discovery} @ONLY)
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${discovery})
endfunction()

# add_test_program(NAME PCH target SOURCES file... OBJECTS object-library...)
# Its cases are listed when CTest starts, which keeps running the program out of the build.
function(add_test_program name)
    add_program(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE ${TEST_LIBRARIES_LIBRARIES})
    # A position-independent program has each of the sanitizers' millions of pointers to its own code and data
    # moved into place by the loader whenever it starts, which CTest does once a case: a fixed one costs
    # nothing at the start.
    target_link_options(${name} PRIVATE -no-pie)
    list_cases(${name} list_tests.py "${PROJECT_SOURCE_DIR}/tests")
    add_test(NAME startup.${name}
        COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/check_startup.py $<TARGET_FILE:${name}>
            ${TEST_STARTUP_SECONDS})
endfunction()

# The processor time that a test program may take to start with no case to run, which each case pays again.
# They take a third of a second with the sanitizers.
set(TEST_STARTUP_SECONDS 1.5)

find_sources(sources tests/support/engine)
add_objects(engine_support PCH engine_test_pch SOURCES ${sources})

find_sources(sources tests/support/framework)
add_objects(framework_support PCH game_test_pch SOURCES ${sources})

find_sources(sources tests/support)
list(FILTER sources EXCLUDE REGEX "/tests/support/(engine|framework)/")
add_objects(game_support PCH game_test_pch SOURCES ${sources})

find_sources(sources tests/engine)
add_test_program(engine_tests PCH engine_test_pch SOURCES ${sources} OBJECTS engine engine_support)

find_sources(sources tests/proto)
add_test_program(schema_tests PCH game_test_pch SOURCES ${sources} OBJECTS engine proto_generated proto)

find_sources(sources tests/framework)
add_test_program(framework_tests PCH game_test_pch SOURCES ${sources}
    OBJECTS engine proto_generated proto framework engine_support framework_support)

find_sources(sources tests)
list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/tests/(engine|proto|framework|support)/")
add_test_program(game_tests PCH game_test_pch SOURCES ${sources}
    OBJECTS ${GAME_OBJECTS} tools engine_support framework_support game_support)
add_dependencies(game_tests sample_gamedata)

# A leak that only a suppression hides costs each test process the symbols of its whole binary when it ends,
# seconds of every case: a journey that draws its screen ends with none to suppress.
add_test(NAME sanitizers.AJourneyThatDrawsLeavesNoLeakToSuppress
    COMMAND game_tests --gtest_filter=Layout.TheChosenTabShowsItsOwnColourAndNotADisabledButtons --gtest_brief=1)
set_tests_properties(sanitizers.AJourneyThatDrawsLeavesNoLeakToSuppress PROPERTIES
    ENVIRONMENT LSAN_OPTIONS=print_suppressions=1 FAIL_REGULAR_EXPRESSION "Suppressions used")
