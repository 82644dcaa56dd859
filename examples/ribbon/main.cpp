// ribbon: a window with a ribbon of three pages. Options: see
// platform/backend/app/app_main.h (on screen, --png FILE, --script FILE), and
//   --skin N|FILE   starts with built-in skin N (0 Silver, 1 Blue, 2 Black) or
//                   the skin of a folder's .ini or a .skn package
#include <cstdlib>
#include <string>
#include <vector>

#include <vxskin/platform/backend/app/app_main.h>
#include <vxskin/platform/backend/headless/headless.h>

#include "ribbon_form.h"

using namespace vx;

int main(int argc, char** argv) {
  std::string skin = "0";
  TProgram program;
  program.Name = "ribbon";
  program.Width = 1024;
  program.Height = 640;
  program.CreateForms = [&] {
    auto* form = Application->CreateForm<ribbon_example::TRibbonForm>();
    const bool number = !skin.empty() && skin.find_first_not_of("0123456789") == std::string::npos;
    if (number)
      form->SelectSkin(std::atoi(skin.c_str()));
    else
      form->SelectSkinFile(skin);
  };
  program.OptionsHelp =
      "  --skin N|FILE         start with built-in skin N (0 Silver, 1 Blue, 2 Black) or a skin folder's .ini\n"
      "                        or a .skn package\n";
  program.Option = [&](const std::vector<std::string>& a) -> int {
    if (a[0] != "--skin" || a.size() < 2) return 0;
    skin = a[1];
    return 2;
  };
  return RunProgram(argc, argv, program);
}
