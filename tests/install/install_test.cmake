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
# Only public headers: the internal ones stay in the source tree, and every
# header an installed one includes is installed.
foreach(h ${headers})
  get_filename_component(name ${h} NAME)
  if(name MATCHES "(^|_)internal\\.h$" OR name MATCHES "^(frame_coords|velmora_sysmenu|describe_controls|pixel_kernels|zt_effect_mask)\\.h$")
    message(FATAL_ERROR "an internal header is installed: ${h}")
  endif()
  file(STRINGS ${h} includes REGEX "#include \"vxskin/")
  foreach(line ${includes})
    string(REGEX REPLACE ".*#include \"(vxskin/[^\"]+)\".*" "\\1" inc "${line}")
    if(NOT EXISTS ${prefix}/include/${inc})
      message(FATAL_ERROR "${h} includes ${inc}, which is not installed")
    endif()
  endforeach()
endforeach()
if(NOT EXISTS ${prefix}/share/doc/vxskin/controls.md)
  message(FATAL_ERROR "the package lacks the controls guide")
endif()
run("the installed skintool" COMMAND ${prefix}/bin/skintool validate ${prefix}/share/vxskin/examples/minimal)

set(example ${VX_SOURCE_DIR}/examples/skinned_hello/main.cpp)

# 2. find_package.
run("configuring the find_package project"
    COMMAND ${CMAKE_COMMAND} -S ${VX_SOURCE_DIR}/tests/install/consumer -B ${VX_WORK_DIR}/cmake-build
            -G ${VX_GENERATOR} -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${VX_CXX}
            -DCMAKE_BUILD_TYPE=${VX_BUILD_TYPE} -DVX_EXAMPLE=${example}
            -DVX_NEW_USER=${VX_SOURCE_DIR}/tests/install/new_user/main.cpp)
run("building the find_package project" COMMAND ${CMAKE_COMMAND} --build ${VX_WORK_DIR}/cmake-build)
run("running the find_package build"
    COMMAND ${VX_WORK_DIR}/cmake-build/skinned_hello --png ${VX_WORK_DIR}/cmake.png)
if(NOT EXISTS ${VX_WORK_DIR}/cmake.png)
  message(FATAL_ERROR "the find_package build wrote no PNG")
endif()

# A new user's program (tests/install/new_user, written from the README and
# docs/controls.md) is skinned completely by SkinForm: every skinned control
# draws from a section of the skin, also the list filled and the button added
# after the skin, and the skinned hint shows a control's hint.
set(new_user ${VX_WORK_DIR}/cmake-build/new_user)
file(WRITE ${VX_WORK_DIR}/first.txt "dump ${VX_WORK_DIR}/first-dump.txt\n")
run("running the new user's program" COMMAND ${new_user} --script ${VX_WORK_DIR}/first.txt)
file(READ ${VX_WORK_DIR}/first-dump.txt dump)
# Every skinned control of the toolkit on the form (the framework's inner
# list of the list box aside) names its section; the program makes 17 and the
# list box one scroll bar. The layered border's windows (TvxFormLayerWindow) are no controls.
string(REPLACE "\n" ";" lines "${dump}")
set(skinned 0)
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^ *Tvx" OR line MATCHES "^ *TvxListBox " OR line MATCHES "^TvxFormLayerWindow ")
    continue()
  endif()
  if(NOT line MATCHES " skin=[a-z]+" OR line MATCHES " skin=plain")
    message(FATAL_ERROR "the new user's program has a control SkinForm did not skin: ${line}\n${dump}")
  endif()
  math(EXPR skinned "${skinned} + 1")
endforeach()
if(skinned LESS 18)
  message(FATAL_ERROR "the new user's program shows ${skinned} skinned controls, not 18:\n${dump}")
endif()
foreach(expected "TvxSkinListBox[^\n]*skin=listbox[^\n]*count=40" "TvxSkinButton[^\n]*text=\"OK\"[^\n]*skin=button"
                 "TvxSkinStatusBar[^\n]*skin=statusbar" "TvxSkinSpeedButton[^\n]*skin=toolbutton")
  if(NOT dump MATCHES "${expected}")
    message(FATAL_ERROR "the new user's program: no line matches ${expected}:\n${dump}")
  endif()
endforeach()
string(REGEX MATCH "TvxSkinButton \"[^\"]*\" (-?[0-9]+),(-?[0-9]+),(-?[0-9]+),(-?[0-9]+) text=\"OK\"" ok "${dump}")
math(EXPR x "(${CMAKE_MATCH_1} + ${CMAKE_MATCH_3}) / 2")
math(EXPR y "(${CMAKE_MATCH_2} + ${CMAKE_MATCH_4}) / 2")
file(WRITE ${VX_WORK_DIR}/hint.txt "move ${x} ${y}\nwait 2000\ndump ${VX_WORK_DIR}/hint-dump.txt\n")
run("the new user's program with a hint" COMMAND ${new_user} --script ${VX_WORK_DIR}/hint.txt)
file(READ ${VX_WORK_DIR}/hint-dump.txt dump)
if(NOT dump MATCHES "TvxSkinHintWindow[^\n]*Saves the settings")
  message(FATAL_ERROR "the new user's program shows no skinned hint over its OK button:\n${dump}")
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
