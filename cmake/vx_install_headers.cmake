# Run by `cmake --install` (see vx_install.cmake): copies each header to
# <prefix>/include/vxskin/<its folder>/, with `#include "form/velmora.h"` and
# the like rewritten to `#include "vxskin/form/velmora.h"`. Expects
# VX_HEADER_FILES ("source|relative path" entries), VX_HEADER_FOLDER_PATTERN
# (the top-level folders joined by |) and VX_HEADER_DEST.
set(dir "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${VX_HEADER_DEST}")
foreach(entry IN LISTS VX_HEADER_FILES)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 source)
  list(GET parts 1 rel)
  file(READ "${source}" text)
  string(REGEX REPLACE "#include \"(${VX_HEADER_FOLDER_PATTERN})/" "#include \"vxskin/\\1/" text "${text}")
  set(target "${dir}/${rel}")
  set(old "")
  if(EXISTS "${target}")
    file(READ "${target}" old)
  endif()
  if(old STREQUAL text)
    message(STATUS "Up-to-date: ${target}")
  else()
    message(STATUS "Installing: ${target}")
    file(WRITE "${target}" "${text}")
  endif()
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${target}")
endforeach()
