# cmake -P script behind the install_consumer test; see CMakeLists.txt.

function(run_step what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what} failed (${result}):\n${output}")
  endif()
  set(step_output "${output}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${INSTALL_DIR}" "${CONSUMER_BUILD_DIR}")

run_step("Installing" ${CMAKE_COMMAND} --install "${TARVEX_BUILD_DIR}" --prefix "${INSTALL_DIR}")

foreach(expected include/tarvex/Engine.h include/tarvex/utilities/SThread.h include/tarvex/TarvexVersion.h)
  if(NOT EXISTS "${INSTALL_DIR}/${expected}")
    message(FATAL_ERROR "The install lacks ${expected}")
  endif()
endforeach()

run_step("Configuring the host" ${CMAKE_COMMAND}
  -S "${CONSUMER_SOURCE_DIR}" -B "${CONSUMER_BUILD_DIR}"
  -G "${GENERATOR}" "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}"
  "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}"
  "-DCMAKE_BUILD_TYPE=${BUILD_TYPE}"
  "-DCMAKE_PREFIX_PATH=${INSTALL_DIR}"
  "-DCMAKE_CXX_FLAGS=${SANITIZE_FLAGS}"
  "-DCMAKE_EXE_LINKER_FLAGS=${SANITIZE_FLAGS}")
run_step("Building the host" ${CMAKE_COMMAND} --build "${CONSUMER_BUILD_DIR}")
run_step("Running the host" "${CONSUMER_BUILD_DIR}/consumer")

# The host must have run with the installed engine, not the build tree's.
string(REGEX MATCH "engine library: ([^\n]*)" _ "${step_output}")
set(engine_path "${CMAKE_MATCH_1}")
file(REAL_PATH "${INSTALL_DIR}" install_real)
if(NOT engine_path MATCHES "^${install_real}/")
  message(FATAL_ERROR "The host loaded the engine from '${engine_path}', not from the install:\n${step_output}")
endif()
if(NOT step_output MATCHES "beside the engine: host File.h, host Message.h, host System.h\n")
  message(FATAL_ERROR "The host's own headers did not come through:\n${step_output}")
endif()
if(NOT step_output MATCHES "engine version: ${EXPECTED_VERSION}\n")
  message(FATAL_ERROR "The host reported another version:\n${step_output}")
endif()
message(STATUS "${step_output}")

# The installed program finds its controller and comm plug-ins beside its
# bin folder and drives each simulated example machine through every step.
foreach(machine mill-inch mill-metric-rotary lathe-inch)
  run_step("Running the self-test of the simulated ${machine}"
    ${CMAKE_COMMAND} -E env "TARVEX_DATA_DIR=${CONSUMER_BUILD_DIR}/data"
    "${INSTALL_DIR}/bin/tarvex" sim-selftest
    --setup "${INSTALL_DIR}/share/tarvex/examples/machines/${machine}.setup" --speed 20)
  if(step_output MATCHES "FAIL" OR NOT step_output MATCHES "PASS connect\n.*PASS spindle\n")
    message(FATAL_ERROR "The self-test of ${machine} did not pass every step:\n${step_output}")
  endif()
  message(STATUS "${machine}:\n${step_output}")
endforeach()
