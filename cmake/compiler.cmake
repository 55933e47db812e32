# One set of flags for every target, which is what lets them share precompiled headers.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_SCAN_FOR_MODULES OFF)
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

set(TAVIOLO_SANITIZERS "" CACHE STRING "What to pass to -fsanitize=, if anything")
set(GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)

add_compile_options(
    -Wall -Wextra -Werror
    -Wno-overloaded-virtual  # Action handlers overload by design.
    -Wno-deprecated-declarations  # std::stable_sort uses a deprecated buffer in this standard library.
    -Wno-unused-parameter
    -Wno-unused-private-field
    -Wno-missing-field-initializers
    -Wno-missing-designated-field-initializers
    -Wno-sign-compare
    # A number cut narrower unsaid is an error: a server's 64-bit count, level or id cut to 32 bits reads as a
    # small or negative one, and an engine id cut to a byte names another unit. A cut that cannot lose says so
    # with a cast; one that can keeps the whole value or stands at the end of the narrower range.
    -Wshorten-64-to-32
    -Wimplicit-int-conversion
    # A real number made an integer unsaid is an error too: past the integer's range the cast is undefined, and
    # a rate or a share from the game data or the server can be any float. Make it whole with a rule that says
    # how it rounds and where it stops (Saturating::Truncate).
    -Wfloat-conversion
    -ffp-contract=off  # Rules computed in float must round alike on every machine.
    -gline-tables-only
    "SHELL:-Xclang -fno-pch-timestamp")
add_link_options(-fuse-ld=mold)

add_compile_definitions(
    TAVIOLO_VERSION="${PROJECT_VERSION}"
    TAVIOLO_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    TAVIOLO_BUILD_DIR="${PROJECT_BINARY_DIR}")
include_directories(${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
include_directories(SYSTEM ${GENERATED_DIR})

# The test preset's "undefined" takes in float-cast-overflow: a real made an integer past the integer's range
# stops the test that did it.
if(TAVIOLO_SANITIZERS)
    add_compile_options(-fsanitize=${TAVIOLO_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${TAVIOLO_SANITIZERS})
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # Depend mode spares a cache miss from preprocessing the precompiled headers again.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_DEPEND=1 CCACHE_INODECACHE=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()
