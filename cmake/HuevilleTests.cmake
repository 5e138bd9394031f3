# One test executable per area (a folder of tests/ two levels deep, such as tests/engine/core),
# built from every *_test.cpp in it and registered with CTest.
function(hueville_add_test_area area_dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${area_dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${area_dir})
  string(REPLACE "/" "_" name "${rel}")
  set(target "${name}_tests")
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE hueville_app hueville_test_support GTest::gtest GTest::gmock)
  target_compile_definitions(${target} PRIVATE
    HUEVILLE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    HUEVILLE_BINARY_DIR="${CMAKE_BINARY_DIR}")
  hueville_warnings(${target})
  add_test(NAME ${name} COMMAND ${target} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES TIMEOUT 900 ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()
