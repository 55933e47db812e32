# Every file in benchmarks/ goes into one program. Its figures mean something in the release preset only.
find_sources(sources benchmarks)
add_program(benchmarks PCH game_pch SOURCES ${sources} OBJECTS ${GAME_OBJECTS} engine_support framework_support game_support)
add_dependencies(benchmarks sample_gamedata)
target_link_libraries(benchmarks PRIVATE benchmark_main ${BENCHMARK_LIBRARIES_LIBRARIES} ${TEST_LIBRARIES_LIBRARIES})

# Every benchmark runs once, briefly, with the tests: a figure means nothing there, but a crash fails.
add_test(NAME benchmarks.EveryOneRuns COMMAND benchmarks --benchmark_min_time=0.01)
# Those that play a fixed number of frames, the drawn ones above all, play them all: several minutes with the
# sanitizers, so it starts among the first cases, beside which it runs out.
set_tests_properties(benchmarks.EveryOneRuns PROPERTIES COST 600)
