# Language level, warnings, sanitizers and the tools that keep builds quick.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ccache)

add_compile_options(
    -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wimplicit-fallthrough -Wfloat-conversion -Werror
    -Wno-missing-field-initializers # leaving fields at their defaults is the point of designated initialisers
    -ffp-contract=off -fno-math-errno -pthread -gline-tables-only "SHELL:-Xclang -fno-pch-timestamp")
# libstdc++ 12 trips over its own deprecations in std::stable_sort under clang 19.
add_compile_options(-Wno-deprecated-declarations)
add_compile_definitions(GLM_FORCE_CTOR_INIT)
add_link_options(-fuse-ld=mold -pthread -Wl,--as-needed)

set(DROVIK_SANITIZER "" CACHE STRING "address (with UBSan and fuzzer coverage), thread, or empty")
if(DROVIK_SANITIZER STREQUAL "address")
    set(sanitizers -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
    # The fuzz targets link the same libraries as the tests, which saves a whole build.
    add_compile_options(-fsanitize-coverage=inline-8bit-counters,pc-table)
elseif(DROVIK_SANITIZER STREQUAL "thread")
    set(sanitizers -fsanitize=thread)
endif()
if(sanitizers)
    add_compile_options(${sanitizers} -O1 -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS)
    add_link_options(${sanitizers})
endif()
