// transitions: two pages of controls on a skinned form; each click on the
// button swaps them with a transition. Options: the common ones (see
// platform/backend/app/app_main.h: on screen, --png FILE, --script FILE), and
//   --effect NAME    the transition ("[ FADE ] - SmoothDown"; a name without its
//                    group prefix works too, "SmoothDown")
//   --time MS        its time in milliseconds (150; 50 to 9000)
//   --list-effects   prints the effect names and exits
//   --skin NAME      a built-in skin (Office2010_Silver, Office2010_Blue, Office2010_Black)
//   --designer       opens the animation designer at start
#include <cstdio>
#include <cstdlib>
#include <string>

#include "effects/zt_effect.h"
#include "examples/transitions/transitions_form.h"
#include "platform/backend/app/app_main.h"
#include "platform/core/sysutils.h"
#include "platform/framework/extctrls.h"
#include "skins/builtin_skins.h"

using namespace vx;

int main(int argc, char** argv) {
  std::string effect = transitions::kDefaultEffect;
  int time = transitions::kDefaultTime;
  std::string skin;
  bool designer = false;
  TProgram program;
  program.Name = "transitions";
  program.Width = 640;
  program.Height = 480;
  program.CreateForms = [&] {
    auto* form = Application->CreateForm<transitions::TTransitionsForm>();
    form->SetEffect(effect, time);
    if (!skin.empty()) form->SetSkin(skin);
    if (designer) {
      // Once the message loop runs (the form is on screen).
      auto* open = new TTimer(form);
      open->SetInterval(1);
      open->SetOnTimer([form, open](TObject*) {
        open->SetEnabled(false);
        form->EditAnimation();
      });
    }
  };
  program.OptionsHelp =
      "  --effect NAME         the transition (\"[ FADE ] - SmoothDown\")\n"
      "  --time MS             its time in milliseconds (150; 50 to 9000)\n"
      "  --list-effects        prints the effect names and exits\n"
      "  --skin NAME           a built-in skin (Office2010_Silver, Office2010_Blue, Office2010_Black)\n"
      "  --designer            opens the animation designer at start\n";
  program.Option = [&](const std::vector<std::string>& a) -> int {
    if (a[0] == "--list-effects") {
      for (const std::string& name : EffectNames()) std::printf("%s\n", name.c_str());
      std::exit(0);
    }
    if (a[0] == "--designer") {
      designer = true;
      return 1;
    }
    if (a[0] != "--effect" && a[0] != "--time" && a[0] != "--skin") return 0;
    if (a.size() < 2) {
      std::fprintf(stderr, "transitions: %s needs a value\n", a[0].c_str());
      std::exit(2);
    }
    if (a[0] == "--skin") {
      if (!IsBuiltinSkin(a[1])) {
        std::fprintf(stderr, "transitions: unknown skin '%s'\n", a[1].c_str());
        std::exit(2);
      }
      skin = a[1];
    } else if (a[0] == "--effect") {
      if (a[1] != kRandomEffectName && a[1] != kBitmapEffectName && !FindEffectProc(a[1])) {
        std::fprintf(stderr, "transitions: unknown effect '%s' (see --list-effects)\n", a[1].c_str());
        std::exit(2);
      }
      const TztProcItem* item = FindEffectProc(a[1]);
      effect = item ? item->DisplayName : a[1];
    } else if (!TryStrToInt(a[1], time) || time <= 0) {
      std::fprintf(stderr, "transitions: --time needs a positive number of milliseconds, not '%s'\n", a[1].c_str());
      std::exit(2);
    }
    return 2;
  };
  return RunProgram(argc, argv, program);
}
