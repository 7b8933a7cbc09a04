# How a folder becomes a target.

find_package(PkgConfig REQUIRED)
find_package(fmt REQUIRED)

file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/Precompiled.cpp CONTENT "")
add_library(precompiled OBJECT ${CMAKE_BINARY_DIR}/Precompiled.cpp)
target_link_libraries(precompiled PRIVATE fmt::fmt)
set(DROVIK_PRECOMPILED
    <algorithm> <array> <atomic> <chrono> <coroutine> <deque> <filesystem> <functional> <map> <memory> <mutex>
    <optional> <span> <string> <thread> <unordered_map> <unordered_set> <variant> <vector>
    <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp> <nlohmann/json.hpp>)
target_precompile_headers(precompiled PRIVATE ${DROVIK_PRECOMPILED})

# Lets `target` and those that link it include the current folder by its path from the project's root.
# The root itself is on no include path, so an include against the layering fails to compile.
function(drovik_export_headers target)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    set(link ${CMAKE_BINARY_DIR}/include/${target}/${folder})
    cmake_path(GET link PARENT_PATH parent)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${link} SYMBOLIC)
    target_include_directories(${target} PUBLIC ${CMAKE_BINARY_DIR}/include/${target})
endfunction()

# Links Debian libraries by their pkg-config names, for the target's own sources only.
function(drovik_use_packages target)
    pkg_check_modules(${target}_packages REQUIRED QUIET IMPORTED_TARGET GLOBAL ${ARGN})
    target_link_libraries(${target} PRIVATE PkgConfig::${target}_packages)
endfunction()

# A static library of every source under the current folder but Main.cpp.
#   USES      our own targets that it builds on
#   PACKAGES  pkg-config names of the libraries that it hides
function(drovik_library target)
    cmake_parse_arguments(arg "" "" "USES;PACKAGES" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    list(FILTER sources EXCLUDE REGEX "/Main\\.cpp$")
    add_library(${target} STATIC ${sources})
    drovik_export_headers(${target})
    target_link_libraries(${target} PUBLIC fmt::fmt ${arg_USES})
    target_precompile_headers(${target} REUSE_FROM precompiled)
    if(arg_PACKAGES)
        drovik_use_packages(${target} ${arg_PACKAGES})
    endif()
endfunction()

# A program of the given sources, with the precompiled headers.
function(drovik_program target)
    cmake_parse_arguments(arg "" "" "SOURCES;USES" ${ARGN})
    add_executable(${target} ${arg_SOURCES})
    target_link_libraries(${target} PRIVATE ${arg_USES})
    target_precompile_headers(${target} REUSE_FROM precompiled)
endfunction()

# Adds every sub-folder that has a CMakeLists.txt, and names them in `result`.
function(drovik_add_subfolders result)
    file(GLOB lists CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} */CMakeLists.txt)
    list(TRANSFORM lists REPLACE "/CMakeLists.txt" "")
    foreach(folder ${lists})
        add_subdirectory(${folder})
    endforeach()
    set(${result} ${lists} PARENT_SCOPE)
endfunction()
