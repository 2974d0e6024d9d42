# Builds the library from accepted_names/names.schema with each compiler given, and runs its hosts: every name
# the generator accepts must give a library and hosts that compile and behave. Run with -DQELGEN=<generator>
# -DMACROS=<the library's macro list> -DHOST_MACROS=<the GNU dialect's> -DHEADERS=<the header list>
# -DPROJECT_ROOT=<the source tree> -DQELBASE_LIBRARY=<the built runtime> -DCOMPILERS=<c++ compilers>
# -DGENERATOR=<CMake generator> -DWORK=<scratch directory>.
file(REMOVE_RECURSE "${WORK}")
set(here "${PROJECT_ROOT}/tests/generator/accepted_names")
execute_process(COMMAND "${QELGEN}" --schema "${here}/names.schema" --out "${WORK}/generated"
                        --reserved-macros "${MACROS}" --reserved-macros "${HOST_MACROS}" --reserved-headers "${HEADERS}"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "qelgen rejected names.schema:\n${err}")
endif()
foreach(compiler IN LISTS COMPILERS)
  get_filename_component(name "${compiler}" NAME)
  set(build "${WORK}/${name}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -S "${here}" -B "${build}" -G "${GENERATOR}" "-DCMAKE_CXX_COMPILER=${compiler}"
                          "-DGENERATED=${WORK}/generated" "-DPROJECT_ROOT=${PROJECT_ROOT}" "-DQELBASE_LIBRARY=${QELBASE_LIBRARY}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(rc EQUAL 0)
    execute_process(COMMAND "${CMAKE_COMMAND}" --build "${build}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  endif()
  if(NOT rc EQUAL 0)
    message(SEND_ERROR "${name}: the library from names.schema or its hosts did not build:\n${out}${err}")
    continue()
  endif()
  foreach(host host_std host_gnu)
    execute_process(COMMAND "${build}/${host}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
      message(SEND_ERROR "${name} ${host}: exit status ${rc}\n${out}${err}")
    endif()
  endforeach()
endforeach()
