# src/proto/NAME.proto becomes proto/NAME.pb.h; proto/all_messages.h includes them all.
set(proto_dir ${PROJECT_SOURCE_DIR}/src/proto)
set(staging_dir ${PROJECT_BINARY_DIR}/staging/proto)
file(MAKE_DIRECTORY ${staging_dir} ${GENERATED_DIR}/proto)
file(GLOB PROTO_FILES CONFIGURE_DEPENDS ${proto_dir}/*.proto)

set(PROTO_HEADERS)
set(PROTO_SOURCES)
foreach(file IN LISTS PROTO_FILES)
    cmake_path(GET file STEM name)
    # Written aside and copied only when different, since a touched header rebuilds the whole game.
    add_custom_command(
        OUTPUT ${GENERATED_DIR}/proto/${name}.pb.h ${GENERATED_DIR}/proto/${name}.pb.cc
        COMMAND ${PROTOC} -I ${proto_dir} --cpp_out=${staging_dir} ${file}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different
                ${staging_dir}/${name}.pb.h ${staging_dir}/${name}.pb.cc ${GENERATED_DIR}/proto
        DEPENDS ${PROTO_FILES}
        COMMENT "Generating proto/${name}.pb.h"
        VERBATIM)
    list(APPEND PROTO_HEADERS ${GENERATED_DIR}/proto/${name}.pb.h)
    list(APPEND PROTO_SOURCES ${GENERATED_DIR}/proto/${name}.pb.cc)
endforeach()

write_umbrella_header(proto/all_messages.h ${PROTO_HEADERS})
add_custom_target(proto_headers DEPENDS ${PROTO_HEADERS})

add_objects(proto_generated SOURCES ${PROTO_SOURCES})
add_dependencies(proto_generated proto_headers)
target_compile_options(proto_generated PRIVATE -w -g0 -fno-sanitize=address,undefined)

# `service PlayerService` becomes the class APlayerService in net/stubs/player_service_stub.h.
set(STUBS_SOURCE ${GENERATED_DIR}/net/stubs/stubs.cpp)
# Every call of the protocol by its name, for the fuzz targets.
set(RPC_CALLS_SOURCE ${GENERATED_DIR}/net/stubs/rpc_calls.cpp)
set(stub_files ${STUBS_SOURCE} ${RPC_CALLS_SOURCE})
foreach(file IN LISTS PROTO_FILES)
    file(STRINGS ${file} services REGEX "^service ")
    list(TRANSFORM services REPLACE "^service ([A-Za-z]+).*$" "\\1")
    list(TRANSFORM services REPLACE "([a-z])([A-Z])" "\\1_\\2")
    list(TRANSFORM services TOLOWER)
    list(TRANSFORM services REPLACE "^(.+)$" "${GENERATED_DIR}/net/stubs/\\1_stub.h")
    list(APPEND stub_files ${services})
endforeach()

set(stub_generator ${PROJECT_SOURCE_DIR}/cmake/generate_stubs.py)
add_custom_command(
    OUTPUT ${stub_files}
    COMMAND Python3::Interpreter ${stub_generator} ${GENERATED_DIR}/net/stubs ${PROTO_FILES}
    DEPENDS ${stub_generator} ${PROTO_FILES}
    COMMENT "Generating the service stubs"
    VERBATIM)
add_custom_target(service_stubs DEPENDS ${stub_files})
add_dependencies(proto_headers service_stubs)
