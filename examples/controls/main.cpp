// controls: the gallery of skinned controls. Options: see
// platform/backend/app/app_main.h (on screen, --png FILE, --script FILE), and
//   --skin N   starts with built-in skin N (0 Silver, 1 Blue, 2 Black)
//   --office   opens the window of the office controls too
//   --views    opens the window of the tree and list views too
#include <cstdlib>
#include <string>

#include <vxskin/controls/skin_button.h>
#include <vxskin/platform/backend/app/app_main.h>
#include <vxskin/platform/backend/headless/headless.h>

#include "gallery_form.h"

using namespace vx;

int main(int argc, char** argv) {
  int skin = 0;
  bool office = false;
  bool views = false;
  TProgram program;
  program.Name = "controls";
  program.Width = 1024;
  program.Height = 720;
  program.CreateForms = [&] {
    auto* form = Application->CreateForm<gallery::TGalleryForm>();
    form->SelectSkin(skin);
    if (office) form->ShowOfficeControls();
    if (views) form->ShowViews();
  };
  // --png shows the gallery with the pointer over the OK button.
  program.PngScene = [](THeadlessScreen& screen) {
    auto* form = static_cast<gallery::TGalleryForm*>(Application->MainForm());
    screen.MoveTo(form->OkButton->ClientToScreen({10, 10}));
    screen.RunFor(300);
  };
  program.OptionsHelp =
      "  --skin N              start with built-in skin N (0 Silver, 1 Blue, 2 Black)\n"
      "  --office              open the window of the office controls too\n"
      "  --views               open the window of the tree and list views too\n";
  program.Option = [&](const std::vector<std::string>& a) -> int {
    if (a[0] == "--office") {
      office = true;
      return 1;
    }
    if (a[0] == "--views") {
      views = true;
      return 1;
    }
    if (a[0] != "--skin" || a.size() < 2) return 0;
    skin = std::atoi(a[1].c_str());
    return 2;
  };
  return RunProgram(argc, argv, program);
}
