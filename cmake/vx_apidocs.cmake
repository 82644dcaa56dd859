# The API reference: Doxygen over the public headers (those installed, see
# vx_library) with docs/controls.md as its front page, into
# <build>/apidocs/html. Target `apidocs` when Doxygen is found; with
# VX_INSTALL_APIDOCS it is part of the default build and installed into
# <docdir>/api. Expects VX_INSTALLED_HEADERS.
find_package(Doxygen QUIET)
if(NOT DOXYGEN_EXECUTABLE)
  if(VX_INSTALL_APIDOCS)
    message(FATAL_ERROR "VX_INSTALL_APIDOCS needs Doxygen (scripts/apidocs.sh installs it)")
  endif()
  return()
endif()

set(VX_APIDOCS_DIR ${PROJECT_BINARY_DIR}/apidocs)
list(JOIN VX_INSTALLED_HEADERS " " VX_APIDOCS_INPUT)
set(VX_APIDOCS_MAINPAGE ${PROJECT_SOURCE_DIR}/docs/controls.md)
set(VX_APIDOCS_FILTER ${PROJECT_SOURCE_DIR}/cmake/vx_doxygen_filter.sh)
configure_file(${PROJECT_SOURCE_DIR}/cmake/Doxyfile.in ${VX_APIDOCS_DIR}/Doxyfile @ONLY)
if(VX_INSTALL_APIDOCS)
  set(all ALL)
endif()
add_custom_command(OUTPUT ${VX_APIDOCS_DIR}/html/index.html
  COMMAND ${DOXYGEN_EXECUTABLE} ${VX_APIDOCS_DIR}/Doxyfile
  DEPENDS ${VX_INSTALLED_HEADERS} ${VX_APIDOCS_MAINPAGE} ${VX_APIDOCS_DIR}/Doxyfile ${VX_APIDOCS_FILTER}
  WORKING_DIRECTORY ${VX_APIDOCS_DIR}
  COMMENT "API reference (Doxygen) into ${VX_APIDOCS_DIR}/html"
  VERBATIM)
add_custom_target(apidocs ${all} DEPENDS ${VX_APIDOCS_DIR}/html/index.html)
if(VX_INSTALL AND VX_INSTALL_APIDOCS)
  include(GNUInstallDirs)
  install(DIRECTORY ${VX_APIDOCS_DIR}/html/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/api)
endif()
