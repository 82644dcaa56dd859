#!/bin/sh
# Doxygen input filter: the headers document with plain // comments; each
# comment line becomes a /// line, so that the comment above a declaration is
# its documentation.
exec sed -e 's|^\([[:space:]]*\)//\([^/]\)|\1///\2|' -e 's|^\([[:space:]]*\)//$|\1///|' "$1"
