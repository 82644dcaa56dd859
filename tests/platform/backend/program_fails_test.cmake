# cmake -P script: runs PROGRAM (with the arguments of VX_ARGS, a list) and
# expects it to exit 1 at once with a message matching VX_EXPECT on stderr.
# Without VX_DISPLAY / VX_WAYLAND_DISPLAY there is no display; with them, one
# that does not exist.
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
unset(ENV{SDL_VIDEODRIVER})
if(VX_DISPLAY)
  set(ENV{DISPLAY} ${VX_DISPLAY})
endif()
if(VX_WAYLAND_DISPLAY)
  set(ENV{WAYLAND_DISPLAY} ${VX_WAYLAND_DISPLAY})
endif()
# The display libraries' own allocations are left behind when they fail to connect.
set(ENV{ASAN_OPTIONS} "detect_leaks=0")
string(REPLACE "," ";" args "${VX_ARGS}")
execute_process(COMMAND ${PROGRAM} ${args} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "${PROGRAM} exited with '${rc}', not 1:\n${out}\n${err}")
endif()
if(NOT err MATCHES "${VX_EXPECT}")
  message(FATAL_ERROR "${PROGRAM} did not say '${VX_EXPECT}':\n${err}")
endif()
