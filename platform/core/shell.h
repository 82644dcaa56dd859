// Handing a URL, a mailto: link or a file to the desktop's opener.
#pragma once

#include <functional>
#include <string>

namespace vx {

using TShellOpenHook = std::function<bool(const std::string& target)>;

// Opens `target` with the desktop's handler for it by starting `xdg-open
// <target>` (found on PATH as the shell would find it) as a detached process:
// the text reaches it as one argument that no shell reads, the caller does not
// wait for the opener, and no child is left behind to be reaped. A target that
// begins with '-' is passed as "./<target>" so that it cannot read as an
// option. Returns true once the opener has started; false for an empty target
// or when it cannot be started (not on PATH, not executable, no process to be
// had). Whether the opener then finds a handler is not known here.
// With a hook installed, the hook receives every call instead (the target as
// given) and its result is returned; tests and headless runs record with one.
bool ShellOpen(const std::string& target);

// Installs the hook (an empty one restores the real opener) and returns the
// previous one. Not synchronised: install it from the thread that opens.
TShellOpenHook SetShellOpenHook(TShellOpenHook hook);

}  // namespace vx
