# cmake --install puts tarvane-calc with the main program: both in the program folder with the
# contour module and the language files, each with its link in the binaries' folder; the installed
# console program, started from its link, runs a sample project to its results.
#   cmake -DBUILD=<build folder> -DWORK=<scratch folder> -DSAMPLE=<project.tvx> -P InstallTest.cmake
file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix} --component tarvane
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${installed})")
endif()
foreach(program Tarvane tarvane-calc)
  if(NOT IS_SYMLINK ${prefix}/bin/${program} OR NOT EXISTS ${prefix}/bin/${program})
    message(FATAL_ERROR "${prefix}/bin/${program} is not a link to the installed program")
  endif()
endforeach()
foreach(file libexec/tarvane/tarvane-calc libexec/tarvane/tarvane-contour-vtk.so libexec/tarvane/Lang/FR.lng)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "${file} is not installed")
  endif()
endforeach()

file(MAKE_DIRECTORY ${WORK}/run ${WORK}/home)
file(COPY ${SAMPLE} DESTINATION ${WORK}/run)
get_filename_component(name ${SAMPLE} NAME_WE)
execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${WORK}/home XDG_CONFIG_HOME=${WORK}/home
                        ${prefix}/bin/tarvane-calc ${WORK}/run/${name}.tvx
                RESULT_VARIABLE ran OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT ran EQUAL 0 OR NOT EXISTS ${WORK}/run/${name}.res OR NOT EXISTS ${WORK}/run/${name}.csv)
  message(FATAL_ERROR "the installed tarvane-calc did not run the sample (${ran}): ${out}${err}")
endif()
file(READ ${WORK}/run/${name}.csv csv LIMIT 64)
if(csv STREQUAL "")
  message(FATAL_ERROR "the installed tarvane-calc wrote an empty CSV")
endif()
file(REMOVE_RECURSE ${WORK})
