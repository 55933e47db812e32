# Every file in benchmarks/ goes into one program. Its figures mean something in the release preset only.
find_sources(sources benchmarks)
add_program(benchmarks PCH game_pch SOURCES ${sources} OBJECTS ${GAME_OBJECTS} engine_support framework_support game_support)
add_dependencies(benchmarks sample_gamedata)
target_link_libraries(benchmarks PRIVATE benchmark_main ${BENCHMARK_LIBRARIES_LIBRARIES} ${TEST_LIBRARIES_LIBRARIES})

# Every benchmark runs once, briefly, with the tests, each in a case of its own: a figure means nothing there,
# but a crash fails.
list_cases(benchmarks list_benchmarks.py)
