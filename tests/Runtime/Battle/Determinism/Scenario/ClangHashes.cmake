# Builds the hash printer with clang in a build tree of its own (the printer
# and what it links, nothing more), runs it and fails unless it prints the
# same tick hashes as the printer GCC built: the battle must not depend on
# the compiler.
#   -DSOURCE=<repository> -DBUILD=<clang build tree> -DCLANGXX=<clang++>
#   -DCLANGC=<clang> -DGCC_PRINTER=<GCC's printer> -DJOBS=<n> [-DLAUNCHER=<ccache>]
if(NOT CLANGXX OR NOT EXISTS "${CLANGXX}" OR NOT CLANGC OR NOT EXISTS "${CLANGC}")
  message(FATAL_ERROR "clang 14 is not installed (scripts/install-deps installs clang-14)")
endif()
if(NOT EXISTS ${BUILD}/CMakeCache.txt)
  set(launch)
  if(LAUNCHER)
    set(launch -DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER} -DCMAKE_C_COMPILER_LAUNCHER=${LAUNCHER})
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BUILD} -G Ninja -DCMAKE_BUILD_TYPE=Release
                          -DCMAKE_CXX_COMPILER=${CLANGXX} -DCMAKE_C_COMPILER=${CLANGC} -DORU_PCH=OFF ${launch}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    # A half-made tree would be taken as ready next time.
    file(REMOVE ${BUILD}/CMakeCache.txt)
    message(FATAL_ERROR "configuring the clang build failed:\n${out}")
  endif()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target battle_hash_print_opt -j ${JOBS}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "building the hash printer with clang failed:\n${out}")
endif()
foreach(build GCC CLANG)
  if(build STREQUAL "GCC")
    set(printer ${GCC_PRINTER})
  else()
    set(printer ${BUILD}/tests/Runtime/Battle/Determinism/battle_hash_print_opt)
  endif()
  execute_process(COMMAND ${printer} RESULT_VARIABLE rc OUTPUT_VARIABLE out_${build} ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${printer} failed (${rc}):\n${err}")
  endif()
  if(out_${build} STREQUAL "")
    message(FATAL_ERROR "${printer} printed no hashes")
  endif()
  file(WRITE ${BUILD}/hashes_${build}.txt "${out_${build}}")
endforeach()
if(NOT out_GCC STREQUAL out_CLANG)
  message(FATAL_ERROR "the clang build's tick hashes differ from GCC's; "
                      "compare ${BUILD}/hashes_GCC.txt and ${BUILD}/hashes_CLANG.txt")
endif()
string(REGEX MATCHALL "\n" lines "${out_GCC}")
list(LENGTH lines n)
message(STATUS "${n} lines agree")
