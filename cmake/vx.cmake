# The headers are included as <vxskin/form/velmora.h> by programs; in the
# build tree that name leads through this link to the source folders.
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/include)
if(NOT EXISTS ${PROJECT_BINARY_DIR}/include/vxskin)
  file(CREATE_LINK ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/include/vxskin SYMBOLIC)
endif()

# vx_library(<name> SOURCES ... DEPS ... [HEADERS ...] [PRIVATE_HEADERS ...]
# [NO_INSTALL]): a static library of one folder. Unless NO_INSTALL, it is
# registered for installation and export (cmake/vx_install.cmake): its public
# headers are HEADERS or else every .h of its folder but internal.h,
# *_internal.h and PRIVATE_HEADERS (which stay in the source tree), its
# exported name is vxskin::<name without "vx_">, and it joins vxskin::vxskin.
# Libraries register in layer order (the folder order of the top-level
# CMakeLists.txt), so each one comes after those it uses.
function(vx_library name)
  cmake_parse_arguments(A "NO_INSTALL" "" "SOURCES;DEPS;HEADERS;PRIVATE_HEADERS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  # <vxskin/...> resolves through the link in the build tree and to the
  # installed headers; the folders themselves ("form/velmora.h") stay usable
  # inside the project.
  target_include_directories(${name} PUBLIC
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
    $<BUILD_INTERFACE:${PROJECT_BINARY_DIR}/include>
    $<INSTALL_INTERFACE:include>)
  if(A_DEPS)
    target_link_libraries(${name} PUBLIC ${A_DEPS})
  endif()
  string(REGEX REPLACE "^vx_" "" short ${name})
  add_library(vxskin::${short} ALIAS ${name})
  if(A_NO_INSTALL)
    return()
  endif()
  set_target_properties(${name} PROPERTIES EXPORT_NAME ${short})
  # A sanitized build needs its runtime in every program linked against it.
  if(VX_SANITIZE)
    target_link_options(${name} INTERFACE $<INSTALL_INTERFACE:-fsanitize=address,undefined>)
  endif()
  if(A_HEADERS)
    list(TRANSFORM A_HEADERS PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  else()
    file(GLOB A_HEADERS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    list(FILTER A_HEADERS EXCLUDE REGEX "(/|_)internal\\.h$")
    foreach(h ${A_PRIVATE_HEADERS})
      list(REMOVE_ITEM A_HEADERS ${CMAKE_CURRENT_SOURCE_DIR}/${h})
    endforeach()
  endif()
  set_property(GLOBAL APPEND PROPERTY VX_INSTALLED_LIBRARIES ${name})
  set_property(GLOBAL APPEND PROPERTY VX_INSTALLED_HEADERS ${A_HEADERS})
endfunction()

# vx_test(<name> SOURCES ... DEPS ...): one GoogleTest binary, its cases listed
# in ctest at test time (not at build time, so building stays quick).
function(vx_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE VX_TEST_OUT_DIR="${PROJECT_BINARY_DIR}/test-output")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                       WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
endfunction()

# vx_bench(<name> SOURCES ... DEPS ...): a Google Benchmark binary.
function(vx_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# vx_fuzz(<name> SOURCES ... DEPS ...): a libFuzzer target (VX_FUZZ
# configuration, where everything else is already instrumented).
function(vx_fuzz name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()
