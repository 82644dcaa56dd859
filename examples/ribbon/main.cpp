// ribbon: a window with a ribbon of three pages. Options: see
// platform/backend/app/app_main.h (on screen, --png FILE, --script FILE), and
//   --skin N   starts with built-in skin N (0 Silver, 1 Blue, 2 Black)
#include <cstdlib>
#include <string>
#include <vector>

#include <vxskin/platform/backend/app/app_main.h>
#include <vxskin/platform/backend/headless/headless.h>

#include "ribbon_form.h"

using namespace vx;

int main(int argc, char** argv) {
  int skin = 0;
  TProgram program;
  program.Name = "ribbon";
  program.Width = 1024;
  program.Height = 640;
  program.CreateForms = [&] {
    auto* form = Application->CreateForm<ribbon_example::TRibbonForm>();
    form->SelectSkin(skin);
  };
  program.OptionsHelp = "  --skin N              start with built-in skin N (0 Silver, 1 Blue, 2 Black)\n";
  program.Option = [&](const std::vector<std::string>& a) -> int {
    if (a[0] != "--skin" || a.size() < 2) return 0;
    skin = std::atoi(a[1].c_str());
    return 2;
  };
  return RunProgram(argc, argv, program);
}
