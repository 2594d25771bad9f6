# Helpers shared by every CMakeLists of the project.

# Adds every direct sub-folder of DIR that holds a CMakeLists.txt, in name order.
function(zyd_add_subdirectories dir)
  file(GLOB children RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}/${dir}" "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*")
  list(SORT children)
  foreach(child IN LISTS children)
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${child}/CMakeLists.txt")
      add_subdirectory("${dir}/${child}")
    endif()
  endforeach()
endfunction()

# A stand-in for one of the maker's closed libraries: a shared library with default
# visibility, its folder on the include path of whoever links it.
function(zyd_host_library name)
  add_library(${name} SHARED ${ARGN})
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET default VISIBILITY_INLINES_HIDDEN OFF)
  target_include_directories(${name} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")
  # Installed beside the core library, whose folder the common data directory is found from.
  install(TARGETS ${name} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
endfunction()

# The module tag a target's copies of the header-defined classes and message units carry.
function(zyd_module_tag target tag)
  target_compile_definitions(${target} PRIVATE ZYD_MODULE_TAG="${tag}")
endfunction()

# A GoogleTest suite registered with CTest.
function(zyd_test name)
  zyd_test_with_main(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE GTest::gtest_main)
endfunction()

# A GoogleTest suite that brings its own main (to set its process up before the tests run).
function(zyd_test_with_main name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE GTest::gtest)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               ENVIRONMENT_MODIFICATION "${ZYD_TEST_LSAN_OPTIONS}")
endfunction()

# Every test runs with the project's LeakSanitizer suppressions: leaks of the libraries it uses.
set(ZYD_TEST_LSAN_OPTIONS "LSAN_OPTIONS=set:suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp")
