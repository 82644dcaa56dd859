# The installable package: every library that vx_library registered (in layer
# order), vxskin::vxskin linking them all, the public headers under include/vxskin/
# (their folders kept, their includes of one another rewritten to <vxskin/...>),
# skintool, the built-in skins, a CMake package (find_package(vxskin)) and
# vxskin.pc for pkg-config. Included once, after every folder is added.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

get_property(VX_INSTALLED_LIBRARIES GLOBAL PROPERTY VX_INSTALLED_LIBRARIES)
get_property(VX_INSTALLED_HEADERS GLOBAL PROPERTY VX_INSTALLED_HEADERS)
list(REMOVE_DUPLICATES VX_INSTALLED_HEADERS)

# Users of a library come after it in registration order; a linker reading
# static libraries needs them the other way round.
set(VX_LINK_ORDER ${VX_INSTALLED_LIBRARIES})
list(REVERSE VX_LINK_ORDER)

add_library(vxskin INTERFACE)
target_link_libraries(vxskin INTERFACE ${VX_LINK_ORDER})
add_library(vxskin::vxskin ALIAS vxskin)

# The API reference of the public headers (cmake/vx_apidocs.cmake).
include(${PROJECT_SOURCE_DIR}/cmake/vx_apidocs.cmake)

if(NOT VX_INSTALL)
  return()
endif()

install(TARGETS ${VX_INSTALLED_LIBRARIES} vxskin EXPORT vxskinTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
if(TARGET skintool)
  install(TARGETS skintool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# Headers: copied with `#include "form/..."` made `#include "vxskin/form/..."`,
# so that only <prefix>/include is on a user's include path.
set(VX_HEADER_FOLDERS platform raster skin menus form controls ribbon office effects dialogs skins)
string(JOIN "|" VX_HEADER_FOLDER_PATTERN ${VX_HEADER_FOLDERS})
set(VX_HEADER_FILES)
foreach(header ${VX_INSTALLED_HEADERS})
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${header})
  list(APPEND VX_HEADER_FILES "${header}|${rel}")
endforeach()
install(CODE "set(VX_HEADER_FILES \"${VX_HEADER_FILES}\")
set(VX_HEADER_FOLDER_PATTERN \"${VX_HEADER_FOLDER_PATTERN}\")
set(VX_HEADER_DEST \"${CMAKE_INSTALL_INCLUDEDIR}/vxskin\")")
install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/vx_install_headers.cmake)

# The built-in skins as files, the format reference, the controls guide and the
# minimal example skin.
get_property(VX_BUILTIN_SKIN_FILES GLOBAL PROPERTY VX_BUILTIN_SKIN_FILES)
if(VX_BUILTIN_SKIN_FILES)
  install(FILES ${VX_BUILTIN_SKIN_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/vxskin/skins)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/docs/skin-format.md ${PROJECT_SOURCE_DIR}/docs/controls.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/skins/minimal DESTINATION ${CMAKE_INSTALL_DATADIR}/vxskin/examples)

# The CMake package.
set(VX_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/vxskin)
install(EXPORT vxskinTargets NAMESPACE vxskin:: DESTINATION ${VX_CMAKE_DIR})
if(TARGET vx_sdl)
  set(VX_PACKAGE_HAS_SDL ON)
else()
  set(VX_PACKAGE_HAS_SDL OFF)
endif()
if(TARGET vx_x11)
  set(VX_PACKAGE_HAS_X11 ON)
else()
  set(VX_PACKAGE_HAS_X11 OFF)
endif()
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/vxskinConfig.cmake.in
  ${PROJECT_BINARY_DIR}/vxskinConfig.cmake
  INSTALL_DESTINATION ${VX_CMAKE_DIR}
  PATH_VARS CMAKE_INSTALL_DATADIR)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/vxskinConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/vxskinConfig.cmake ${PROJECT_BINARY_DIR}/vxskinConfigVersion.cmake
        DESTINATION ${VX_CMAKE_DIR})

# vxskin.pc: the libraries in link order and the system libraries as modules.
set(VX_PC_REQUIRES "zlib libpng freetype2 fontconfig")
if(VX_PACKAGE_HAS_SDL)
  string(APPEND VX_PC_REQUIRES " sdl2")
endif()
if(VX_PACKAGE_HAS_X11)
  string(APPEND VX_PC_REQUIRES " xcb xcb-shape xcb-shm xcb-randr xcb-xkb xkbcommon xkbcommon-x11")
endif()
set(VX_PC_LIBS "")
foreach(lib ${VX_LINK_ORDER})
  string(APPEND VX_PC_LIBS " -l${lib}")
endforeach()
if(VX_SANITIZE)
  string(APPEND VX_PC_LIBS " -fsanitize=address,undefined")
endif()
# The prefix is found from where the file lies, so the package can move.
file(RELATIVE_PATH VX_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" VX_PC_TO_PREFIX "${VX_PC_TO_PREFIX}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/vxskin.pc.in ${PROJECT_BINARY_DIR}/vxskin.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/vxskin.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
