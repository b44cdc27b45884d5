# Language, warnings, and everything that keeps builds fast.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# Designated initialisers leave fields at their defaults on purpose. Fused multiply-adds would make
# the game's formulas differ between processors.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -ffp-contract=off -fdebug-compilation-dir=.)
add_compile_definitions(GLM_FORCE_CTOR_INIT GLM_FORCE_LEFT_HANDED GLM_ENABLE_EXPERIMENTAL)
add_link_options(-fuse-ld=mold)
# The optimised build folds functions whose code came out the same, such as the many alike template instances, so
# that the game keeps less code in memory. Only where no address is compared, and not in the checked builds, whose
# reports should name each function as written.
if(CMAKE_CXX_FLAGS MATCHES "-O2" AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  add_link_options(-Wl,--icf=safe)
endif()

find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_CURRENT_LIST_DIR}/cached-compile ${PROJECT_SOURCE_DIR})
endif()

set(COMMON_HEADERS
    <algorithm> <array> <cmath> <coroutine> <cstdint> <deque> <filesystem> <functional> <map> <memory> <numeric>
    <optional> <set> <span> <string> <string_view> <unordered_map> <unordered_set> <variant> <vector>
    <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)

# Precompiles the common library headers, and any further ones given, for `target`.
#
# A precompiled header has its checkout's path inside, which would keep ccache from sharing objects between
# checkouts. It holds library headers only, so a checksum file that lists them stands in for it.
function(precompile_headers target)
  set(headers ${COMMON_HEADERS} ${ARGN})
  target_precompile_headers(${target} PRIVATE ${headers})
  target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
  set(folder ${PROJECT_BINARY_DIR}/CMakeFiles/${target}.dir)
  file(CONFIGURE OUTPUT ${folder}/cmake_pch.hxx.pch.sum CONTENT "${headers}")
endfunction()

# Sets `variable` to every source file below the given folders. New files are noticed by the next build.
function(sources_in variable)
  list(TRANSFORM ARGN APPEND /*.cpp OUTPUT_VARIABLE patterns)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${patterns})
  set(${variable} ${files} PARENT_SCOPE)
endfunction()

# Lets `target` include from src/<layer>/ for the given layers only, so that an upward include does not compile.
function(expose_layers target)
  set(view ${PROJECT_BINARY_DIR}/layers/${target})
  file(MAKE_DIRECTORY ${view})
  foreach(layer ${ARGN})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${layer} ${view}/${layer} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PRIVATE ${view})
endfunction()

# Lets the sources of `target` include from every folder of src/ but `folder`, which only its own sources and the
# given ones may include from, so that a new include of it elsewhere does not compile.
function(fence_folder target folder)
  set(view ${PROJECT_BINARY_DIR}/layers/${target})
  set(fenced ${PROJECT_BINARY_DIR}/layers/${target}-${folder})
  file(MAKE_DIRECTORY ${view} ${fenced})
  file(GLOB layers CONFIGURE_DEPENDS LIST_DIRECTORIES true RELATIVE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/src/*)
  foreach(layer ${layers})
    if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/src/${layer} AND NOT layer STREQUAL folder)
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${layer} ${view}/${layer} SYMBOLIC)
    endif()
  endforeach()
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${fenced}/${folder} SYMBOLIC)
  target_include_directories(${target} PRIVATE ${view})
  sources_in(own src/${folder})
  list(TRANSFORM ARGN PREPEND ${PROJECT_SOURCE_DIR}/)
  set_source_files_properties(${own} ${ARGN} TARGET_DIRECTORY ${target} PROPERTIES INCLUDE_DIRECTORIES ${fenced})
endfunction()
