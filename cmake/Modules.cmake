# Helpers shared by every module's CMakeLists.

# Sources of a module: every .cpp under its folder except its tests/.
function(tavelnor_module_sources out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
  list(FILTER found EXCLUDE REGEX "/tests/")
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# One test binary per module from every .cpp under <dir>/tests, run with the shared test main.
function(tavelnor_module_tests name dir)
  if(NOT TAVELNOR_TESTS)
    return()
  endif()
  file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/tests/*.cpp")
  if(NOT found)
    return()
  endif()
  add_executable(${name} ${found})
  target_link_libraries(${name} PRIVATE ${ARGN} tavelnor-testing GTest::gmock)
  target_include_directories(${name} PRIVATE ${dir}/tests)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES TIMEOUT 60)
endfunction()
