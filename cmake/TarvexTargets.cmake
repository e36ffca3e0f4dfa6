# Flags every Tarvex target shares: warnings and, when asked for, sanitizers.
add_library(tarvex_flags INTERFACE)
target_compile_options(tarvex_flags INTERFACE -Wall -Wextra)

if(TARVEX_SANITIZE)
  list(JOIN TARVEX_SANITIZE "," _tarvex_sanitizers)
  target_compile_options(tarvex_flags INTERFACE -fsanitize=${_tarvex_sanitizers} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  target_link_options(tarvex_flags INTERFACE -fsanitize=${_tarvex_sanitizers})
endif()

# tarvex_add_test(NAME <name> SOURCES <files...> LIBS <targets...> [LABELS <labels...>])
# One GoogleTest executable, its cases registered with CTest one by one. Every
# test links the shared test support (tests/support).
function(tarvex_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} tarvex_test_support GTest::gtest GTest::gmock GTest::gtest_main tarvex_flags)
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  include(GoogleTest)
  set(_props "")
  if(T_LABELS)
    set(_props PROPERTIES LABELS "${T_LABELS}")
  endif()
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 ${_props})
endfunction()

# tarvex_add_plugin(<target> <kind> <sources...>): a plug-in module in the
# folder of its kind ("Interpreter", "Controller" or "Comm").
function(tarvex_add_plugin TARGET KIND)
  add_library(${TARGET} MODULE ${ARGN})
  target_link_libraries(${TARGET} PRIVATE Engine tarvex_flags)
  set_target_properties(${TARGET} PROPERTIES
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${TARVEX_PLUGIN_OUTPUT_DIRECTORY}/${KIND})
  install(TARGETS ${TARGET} LIBRARY DESTINATION ${KIND})
  # The tarvex_runtime target builds every plug-in with the host program.
  set_property(GLOBAL APPEND PROPERTY TARVEX_PLUGIN_TARGETS ${TARGET})
endfunction()
