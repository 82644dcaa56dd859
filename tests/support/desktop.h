// What every test on the headless desktop shares: the teardown that leaves
// the desktop empty for the next test.
#pragma once

namespace vx::test {

// Ends what a test left behind: the wait hook, every form (in screen order),
// the application's main form and its terminated flag; switches the fixed
// test font off again.
void ResetDesktop();

}  // namespace vx::test
