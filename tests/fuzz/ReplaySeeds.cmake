# Configures and builds the fuzz targets in BUILD with clang, then runs each over its seeds once.
if(NOT CLANGXX OR NOT CLANG)
  message("clang is missing: fuzz targets not checked")
  cmake_language(EXIT 77)
endif()
set(launcher)
if(CCACHE)
  set(launcher -DCMAKE_CXX_COMPILER_LAUNCHER=${CCACHE} -DCMAKE_C_COMPILER_LAUNCHER=${CCACHE})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BUILD} -G Ninja -DCMAKE_C_COMPILER=${CLANG}
                        -DCMAKE_CXX_COMPILER=${CLANGXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRESTAURANT_FUZZ=ON
                        -DRESTAURANT_TESTS=OFF -DRESTAURANT_BENCH=OFF ${launcher}
                RESULT_VARIABLE failed OUTPUT_QUIET)
if(failed)
  message(FATAL_ERROR "configuring the fuzz targets failed")
endif()
set(targets script language save scene notifications command_line)
list(TRANSFORM targets PREPEND fuzz_ OUTPUT_VARIABLE names)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} -j 4 --target ${names} RESULT_VARIABLE failed
                OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(failed)
  message(FATAL_ERROR "building the fuzz targets failed:\n${log}")
endif()
foreach(target IN LISTS targets)
  # -runs=0: only the seeds, each once.
  execute_process(COMMAND ${BUILD}/fuzz/fuzz_${target} -runs=0 ${SOURCE}/fuzz/corpus/${target}
                  RESULT_VARIABLE failed OUTPUT_VARIABLE log ERROR_VARIABLE log)
  if(failed)
    message(FATAL_ERROR "fuzz_${target} failed on a seed:\n${log}")
  endif()
endforeach()
