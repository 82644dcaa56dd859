// dialogs: a window with a button that opens the skin chooser. Options: see
// platform/backend/app/app_main.h (on screen, --png FILE, --script FILE), and
//   --skin N        starts with built-in skin N (0 Silver, 1 Blue, 2 Black)
//   --folder DIR    the chooser lists DIR (by default the program's folder,
//                   where the build puts the built-in packages)
#include <cstdlib>
#include <string>
#include <vector>

#include <vxskin/platform/backend/app/app_main.h>

#include "dialogs_form.h"

using namespace vx;

int main(int argc, char** argv) {
  int skin = 1;
  std::string folder;
  TProgram program;
  program.Name = "dialogs";
  program.Width = 800;
  program.Height = 560;
  program.CreateForms = [&] {
    auto* form = Application->CreateForm<dialogs_example::TDialogsForm>();
    form->SetSkinFolder(folder);
    form->SelectSkin(skin);
  };
  program.OptionsHelp =
      "  --skin N              start with built-in skin N (0 Silver, 1 Blue, 2 Black)\n"
      "  --folder DIR          the folder the skin chooser lists (default: the program's)\n";
  program.Option = [&](const std::vector<std::string>& a) -> int {
    if (a.size() < 2) return 0;
    if (a[0] == "--skin") skin = std::atoi(a[1].c_str());
    else if (a[0] == "--folder") folder = a[1];
    else return 0;
    return 2;
  };
  return RunProgram(argc, argv, program);
}
