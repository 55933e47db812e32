# The third-party libraries, all from the packages in scripts/packages.txt.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(PROTOC protoc REQUIRED)
find_program(FLATC flatc REQUIRED)

pkg_check_modules(LIBRARIES REQUIRED
    egl flatbuffers fmt fontconfig freetype2 glesv2 harfbuzz icu-i18n icu-uc libcurl libzip openssl protobuf
    pugixml sdl2 stb zlib)
pkg_check_modules(TEST_LIBRARIES REQUIRED gmock_main)
pkg_check_modules(BENCHMARK_LIBRARIES REQUIRED benchmark)

include_directories(SYSTEM ${LIBRARIES_INCLUDE_DIRS})
add_compile_definitions(GLM_ENABLE_EXPERIMENTAL GLM_FORCE_CTOR_INIT)
