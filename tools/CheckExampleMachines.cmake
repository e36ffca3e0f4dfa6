# Runs write_example_machines into a scratch folder and fails when any file
# differs from the committed examples/machines.
#   cmake -DPROGRAM=<write_example_machines> -DSCRATCH=<folder> -DEXPECTED=<examples/machines> -P CheckExampleMachines.cmake
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
execute_process(COMMAND "${PROGRAM}" "${SCRATCH}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "write_example_machines failed: ${result}")
endif()
file(GLOB written RELATIVE "${SCRATCH}" "${SCRATCH}/*")
file(GLOB committed RELATIVE "${EXPECTED}" "${EXPECTED}/*")
list(SORT written)
list(SORT committed)
if(NOT written STREQUAL committed)
  message(FATAL_ERROR "example files differ: written ${written}, committed ${committed}")
endif()
foreach(name IN LISTS written)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${SCRATCH}/${name}" "${EXPECTED}/${name}"
                  RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "examples/machines/${name} is out of date: run write_example_machines examples/machines")
  endif()
endforeach()
