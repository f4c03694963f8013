include(GoogleTest)

set(ORU_ROOT ${CMAKE_SOURCE_DIR})

# Flags shared by every target of ours.
add_library(oru_flags INTERFACE)
target_compile_options(oru_flags INTERFACE
  -Wall -Wextra -Wpedantic -ffp-contract=off -fno-fast-math
  $<$<BOOL:${ORU_WERROR}>:-Werror>)
target_include_directories(oru_flags INTERFACE ${ORU_ROOT} ${CMAKE_BINARY_DIR}/gen)
if(ORU_DEV_TOOLS)
  target_compile_definitions(oru_flags INTERFACE ORU_DEV_TOOLS=1)
endif()
# The fuzz build: every target carries libFuzzer's coverage and the
# sanitizers. clang 14 cannot build a coroutine with the function check
# beside the coverage ("Cannot represent a difference across sections"), so
# that one check is left out.
if(ORU_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ORU_FUZZ needs clang (cmake --preset fuzz)")
  endif()
  target_compile_options(oru_flags INTERFACE -fsanitize=fuzzer-no-link,address,undefined
    -fno-sanitize=function -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(oru_flags INTERFACE -fsanitize=address,undefined)
endif()
# The undefined-behaviour sanitizer runs without its null, alignment and
# pointer-overflow checks: a null access still stops a test through the address
# sanitizer's report, unaligned data is read by copying its bytes (the targets,
# x86-64 and arm64, load unaligned words anyway), and a read or write past an
# object is the address sanitizer's to report, not the arithmetic that led there. Their data at
# every access was a third of the build's time and most of each test process's
# start: the loader relocates it into every page it writes, and the address
# sanitizer registers each record of it as a global of its own (3 million, 98%
# of all); pointer arithmetic alone still left 377,000 of them in the game's
# library.
if(ORU_SANITIZE)
  target_compile_options(oru_flags INTERFACE -fsanitize=address,undefined -fno-sanitize=null,alignment,pointer-overflow
    -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(oru_flags INTERFACE -fsanitize=address,undefined)
endif()

# oru_library(<target> DIRS <path>... [EXCLUDE <path>...] [LINKS <target>...])
# A library (static, or shared under BUILD_SHARED_LIBS) from every .cpp below the given folders, or the given .cpp
# files (paths relative to the current source folder), but those below or at
# an EXCLUDE path. Headers are included by their path from the root.
function(oru_library target)
  cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE;LINKS" ${ARGN})
  set(srcs)
  foreach(d ${ARG_DIRS})
    if(d MATCHES "\\.cpp$")
      list(APPEND srcs ${CMAKE_CURRENT_SOURCE_DIR}/${d})
    else()
      file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp)
      list(APPEND srcs ${found})
    endif()
  endforeach()
  foreach(x ${ARG_EXCLUDE})
    set(kept)
    foreach(src ${srcs})
      string(FIND "${src}/" "${CMAKE_CURRENT_SOURCE_DIR}/${x}/" at)
      if(NOT at EQUAL 0)
        list(APPEND kept ${src})
      endif()
    endforeach()
    set(srcs ${kept})
  endforeach()
  if(srcs)
    add_library(${target} ${srcs})
    target_link_libraries(${target} PUBLIC oru_flags ${ARG_LINKS})
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE oru_flags ${ARG_LINKS})
  endif()
endfunction()

# oru_test_dir(PREFIX <Area> LINKS <target>...)
# One test executable from every .cpp in the current folder (recursively);
# each test is discovered into ctest as "<Area>.<Suite>.<Case>" and runs in its
# own process.
function(oru_test_dir)
  cmake_parse_arguments(ARG "" "PREFIX;NAME" "LINKS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  # A subfolder with a CMakeLists.txt of its own is a test area of its own.
  file(GLOB_RECURSE nested LIST_DIRECTORIES false CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(list_file ${nested})
    get_filename_component(sub ${list_file} DIRECTORY)
    list(FILTER srcs EXCLUDE REGEX "^${sub}/")
  endforeach()
  if(NOT srcs)
    return()
  endif()
  if(ARG_NAME)
    set(exe ${ARG_NAME})
  else()
    file(RELATIVE_PATH rel ${ORU_ROOT}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    string(REPLACE "/" "_" exe "test_${rel}")
  endif()
  add_executable(${exe} ${srcs})
  target_link_libraries(${exe} PRIVATE oru_test_support ${ARG_LINKS})
  if(ORU_TEST_OPTIMIZE)
    target_compile_options(${exe} PRIVATE ${ORU_TEST_OPTIMIZE})
    set_property(TARGET ${exe} PROPERTY ORU_TEST_EXECUTABLE TRUE)
  endif()
  gtest_discover_tests(${exe}
    TEST_PREFIX "${ARG_PREFIX}."
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${ORU_ROOT}
    PROPERTIES ENVIRONMENT "ORU_ROOT=${ORU_ROOT};TZ=UTC" TIMEOUT 300)
endfunction()

# oru_bench(<name> <sources>... LINKS <target>...)
# Benchmarks count allocations with their own operator new, which the
# sanitizers' allocator would fight, so they are built only without them.
function(oru_bench name)
  if(NOT ORU_BENCH OR ORU_SANITIZE)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE oru_flags benchmark::benchmark bench_alloc_counter ${ARG_LINKS})
endfunction()

# oru_link_registrations(<target>)
# Links the targets that declare views, controllers and prefab components
# whole: they register themselves from files nothing else calls into. One pair
# of switches around all of them, since CMake drops repeated options. Shared
# libraries are kept even where nothing calls into them.
function(oru_link_registrations target)
  set(whole)
  foreach(t oru_ui oru_app app_battle_view app_runtime)
    if(TARGET ${t})
      target_link_libraries(${target} PRIVATE ${t})
      get_target_property(kind ${t} TYPE)
      if(kind STREQUAL "STATIC_LIBRARY")
        list(APPEND whole "$<TARGET_FILE:${t}>")
      endif()
    endif()
  endforeach()
  target_link_options(${target} PRIVATE "LINKER:--no-as-needed"
    "LINKER:--whole-archive" ${whole} "LINKER:--no-whole-archive")
endfunction()

# Precompiled headers: the ones that most translation units parse and that
# take most of their parsing time (the protocol's generated messages, the
# design data's records, json, the standard library). They are compiled once
# for position-independent objects and once for the others, and every target
# that builds against both the protocol and the design data reuses one of the
# two. Test executables built with their own optimisation (ORU_TEST_OPTIMIZE)
# have two of their own, with the test framework's headers: one with the
# above, one without for those built against neither. GCC refuses a header
# compiled with other code-generation options (-Winvalid-pch under -Werror),
# so each anchor carries exactly the flags of its kind.
set(ORU_PCH_STD_HEADERS
  <algorithm> <chrono> <cstdint> <functional> <map> <memory> <optional> <set>
  <string> <string_view> <unordered_map> <unordered_set> <utility> <variant> <vector>)
set(ORU_PCH_HEADERS
  ${ORU_PCH_STD_HEADERS}
  <nlohmann/json.hpp>
  <App/Protobuf/Client.pb.h> <App/Protobuf/Server.pb.h>
  <App/Config/Gen/TableClasses.h> <App/Config/Tables.h>)
# Test executables also share the test framework's headers; those that build
# against neither the protocol nor the design data get the standard library's
# and the framework's alone.
set(ORU_PCH_TEST_HEADERS <gtest/gtest.h> <gmock/gmock.h>)
set(ORU_PCH_LITE_HEADERS ${ORU_PCH_STD_HEADERS} ${ORU_PCH_TEST_HEADERS})

function(oru_links_all target out)
  set(seen ${${out}})
  get_target_property(links ${target} LINK_LIBRARIES)
  if(NOT links)
    return()
  endif()
  foreach(l ${links})
    if(TARGET ${l} AND NOT l IN_LIST seen)
      list(APPEND seen ${l})
      get_target_property(kind ${l} TYPE)
      if(NOT kind STREQUAL "INTERFACE_LIBRARY")
        oru_links_all(${l} seen)
      endif()
    endif()
  endforeach()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(oru_targets_below dir out)
  get_property(here DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(s ${subs})
    oru_targets_below(${s} more)
    list(APPEND here ${more})
  endforeach()
  set(${out} ${here} PARENT_SCOPE)
endfunction()

# Called once every target exists.
function(oru_precompile_headers)
  if(NOT ORU_PCH OR NOT TARGET app_protobuf OR NOT TARGET app_config)
    return()
  endif()
  set(anchor_src ${ORU_ROOT}/cmake/PrecompiledAnchor.cpp)
  foreach(kind pic nopic)
    add_library(oru_pch_${kind} OBJECT ${anchor_src})
    target_link_libraries(oru_pch_${kind} PRIVATE app_protobuf app_config)
    target_precompile_headers(oru_pch_${kind} PRIVATE ${ORU_PCH_HEADERS})
  endforeach()
  set_target_properties(oru_pch_pic PROPERTIES POSITION_INDEPENDENT_CODE ON)
  set_target_properties(oru_pch_nopic PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  set(tests OFF)
  if(ORU_TEST_OPTIMIZE AND TARGET oru_test_support)
    set(tests ON)
    add_library(oru_pch_test OBJECT ${anchor_src})
    target_link_libraries(oru_pch_test PRIVATE app_protobuf app_config oru_test_support)
    target_precompile_headers(oru_pch_test PRIVATE ${ORU_PCH_HEADERS} ${ORU_PCH_TEST_HEADERS})
    add_library(oru_pch_testlite OBJECT ${anchor_src})
    target_link_libraries(oru_pch_testlite PRIVATE oru_test_support)
    target_precompile_headers(oru_pch_testlite PRIVATE ${ORU_PCH_LITE_HEADERS})
    target_compile_options(oru_pch_test PRIVATE ${ORU_TEST_OPTIMIZE})
    target_compile_options(oru_pch_testlite PRIVATE ${ORU_TEST_OPTIMIZE})
  endif()
  oru_targets_below(${ORU_ROOT} all)
  foreach(t ${all})
    get_target_property(kind ${t} TYPE)
    if(NOT kind MATCHES "^(EXECUTABLE|SHARED_LIBRARY|STATIC_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$" OR t MATCHES "^oru_pch_")
      continue()
    endif()
    set(links)
    oru_links_all(${t} links)
    get_target_property(test ${t} ORU_TEST_EXECUTABLE)
    if(NOT tests)
      set(test OFF)
    endif()
    if(NOT app_protobuf IN_LIST links OR NOT app_config IN_LIST links)
      if(test)
        target_precompile_headers(${t} REUSE_FROM oru_pch_testlite)
      endif()
      continue()
    endif()
    get_target_property(pic ${t} POSITION_INDEPENDENT_CODE)
    if(test)
      target_precompile_headers(${t} REUSE_FROM oru_pch_test)
    elseif(kind MATCHES "^(SHARED|MODULE)_LIBRARY$" OR pic)
      target_precompile_headers(${t} REUSE_FROM oru_pch_pic)
    else()
      target_precompile_headers(${t} REUSE_FROM oru_pch_nopic)
    endif()
  endforeach()
endfunction()

# Without their own debug information (ORU_TEST_DEBUG_INFO off, the dev
# preset) each test or benchmark program is a tenth of the size: the
# libraries' line tables and address lists alone are over 100 MB a program.
# A macro, so that the options land on the calling folder.
macro(oru_programs_without_debug_info)
  if(NOT ORU_TEST_DEBUG_INFO)
    add_compile_options(-g0)
    add_link_options(LINKER:--strip-debug)
    # An index of debug information that is stripped would be all that is
    # left of it: 150 MB a program.
    get_property(oru_link_options DIRECTORY PROPERTY LINK_OPTIONS)
    list(REMOVE_ITEM oru_link_options LINKER:--gdb-index)
    set_property(DIRECTORY PROPERTY LINK_OPTIONS ${oru_link_options})
  endif()
endmacro()
