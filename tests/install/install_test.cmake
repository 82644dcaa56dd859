# cmake -P script of the install test (see CMakeLists.txt in this folder).
function(run what)
  cmake_parse_arguments(A "" "WORKING_DIRECTORY" "COMMAND" ${ARGN})
  if(NOT A_WORKING_DIRECTORY)
    set(A_WORKING_DIRECTORY ${VX_WORK_DIR})
  endif()
  execute_process(COMMAND ${A_COMMAND} WORKING_DIRECTORY ${A_WORKING_DIRECTORY}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}):\n${A_COMMAND}\n${out}\n${err}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${VX_WORK_DIR})
file(MAKE_DIRECTORY ${VX_WORK_DIR})
set(prefix ${VX_WORK_DIR}/prefix)

# 1. Install the tree that is already built.
run("cmake --install" COMMAND ${CMAKE_COMMAND} --install ${VX_BUILD_DIR} --prefix ${prefix})
foreach(file include/vxskin/form/skin_form.h include/vxskin/skins/builtin_skins.h
             include/vxskin/platform/core/classes.h ${VX_LIBDIR}/libvx_core.a ${VX_LIBDIR}/libvx_form.a
             bin/skintool share/vxskin/skins/Office2010_Blue.skn ${VX_LIBDIR}/cmake/vxskin/vxskinConfig.cmake
             ${VX_LIBDIR}/pkgconfig/vxskin.pc share/vxskin/examples/minimal/skin.ini)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "the package lacks ${file}")
  endif()
endforeach()
# Installed headers name one another under vxskin/ only.
file(GLOB_RECURSE headers ${prefix}/include/vxskin/*.h)
foreach(h ${headers})
  file(STRINGS ${h} bad REGEX "#include \"(platform|raster|skin|menus|form|controls|ribbon|office|effects|dialogs|skins)/")
  if(bad)
    message(FATAL_ERROR "${h} still includes a header outside vxskin/: ${bad}")
  endif()
endforeach()
run("the installed skintool" COMMAND ${prefix}/bin/skintool validate ${prefix}/share/vxskin/examples/minimal)

set(example ${VX_SOURCE_DIR}/examples/skinned_hello/main.cpp)

# 2. find_package.
run("configuring the find_package project"
    COMMAND ${CMAKE_COMMAND} -S ${VX_SOURCE_DIR}/tests/install/consumer -B ${VX_WORK_DIR}/cmake-build
            -G ${VX_GENERATOR} -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${VX_CXX}
            -DCMAKE_BUILD_TYPE=${VX_BUILD_TYPE} -DVX_EXAMPLE=${example})
run("building the find_package project" COMMAND ${CMAKE_COMMAND} --build ${VX_WORK_DIR}/cmake-build)
run("running the find_package build"
    COMMAND ${VX_WORK_DIR}/cmake-build/skinned_hello --png ${VX_WORK_DIR}/cmake.png)
if(NOT EXISTS ${VX_WORK_DIR}/cmake.png)
  message(FATAL_ERROR "the find_package build wrote no PNG")
endif()

# 3. pkg-config.
find_program(PKG_CONFIG pkg-config REQUIRED)
set(ENV{PKG_CONFIG_PATH} ${prefix}/${VX_LIBDIR}/pkgconfig)
run("pkg-config" COMMAND ${PKG_CONFIG} --cflags --libs vxskin)
string(STRIP "${run_output}" flags)
separate_arguments(flags UNIX_COMMAND "${flags}")
run("building with pkg-config" COMMAND ${VX_CXX} -std=c++20 ${example} ${flags} -o ${VX_WORK_DIR}/pc_hello)
run("running the pkg-config build" COMMAND ${VX_WORK_DIR}/pc_hello --png ${VX_WORK_DIR}/pkgconfig.png)
if(NOT EXISTS ${VX_WORK_DIR}/pkgconfig.png)
  message(FATAL_ERROR "the pkg-config build wrote no PNG")
endif()

# 4. add_subdirectory: configures with the tests, benchmarks, programs and install rules off.
run("configuring the add_subdirectory project"
    COMMAND ${CMAKE_COMMAND} -S ${VX_SOURCE_DIR}/tests/install/subdir -B ${VX_WORK_DIR}/subdir-build
            -G ${VX_GENERATOR} -DCMAKE_CXX_COMPILER=${VX_CXX} -DVX_SOURCE_DIR=${VX_SOURCE_DIR})
file(STRINGS ${VX_WORK_DIR}/subdir-build/CMakeCache.txt cache REGEX "^VX_(TESTS|BENCH|INSTALL|PROGRAMS):BOOL=")
if(NOT cache STREQUAL "VX_BENCH:BOOL=OFF;VX_INSTALL:BOOL=OFF;VX_PROGRAMS:BOOL=OFF;VX_TESTS:BOOL=OFF")
  message(FATAL_ERROR "as a subdirectory: ${cache}")
endif()
message(STATUS "installed into ${prefix}; both outside builds ran")
