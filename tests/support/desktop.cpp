/*
 * Tears down what a test left on the headless desktop, so that the next test starts with no forms.
 */
#include "tests/support/desktop.h"

#include "platform/framework/forms.h"
#include "platform/gfx/font.h"
#include "platform/win/window.h"

namespace vx::test {

void ResetDesktop() {
  SetWaitHook([] { return false; });
  while (Screen->FormCount() > 0) delete Screen->Forms(0);
  Application->SetMainForm(nullptr);
  if (Application->IsMinimized()) Application->Restore();
  Application->SetShowMainForm(true);
  Application->ClearTerminated();
  SetTestFontForAll(false);
}

}  // namespace vx::test
