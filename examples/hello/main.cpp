// hello: a plain form with a few controls. Options: see
// platform/backend/app/app_main.h (on screen, --png FILE, --script FILE), and
//   --sdl-shot FILE [MS]   on screen; after MS (default 1500) writes what the
//                          host window shows and closes
#include <cstdio>
#include <cstdlib>
#include <string>

#include "examples/hello/hello_form.h"
#include "platform/backend/app/app_main.h"
#include "platform/backend/headless/headless.h"
#include "platform/framework/extctrls.h"

using namespace vx;

int main(int argc, char** argv) {
  std::string shot;
  UINT shotDelay = 1500;
  TProgram program;
  program.Name = "hello";
  program.Width = 480;
  program.Height = 340;
  program.CreateForms = [] { Application->CreateForm<hello::THelloForm>(); };
  // --png shows the form with a name typed and a colour chosen.
  program.PngScene = [](THeadlessScreen& screen) {
    auto* form = static_cast<hello::THelloForm*>(Application->MainForm());
    form->NameEdit->SelectAll();
    screen.Type("Framework");
    screen.Click(form->Colours->ClientToScreen({30, form->Colours->ItemRect(4).Top + 4}));
  };
  program.OptionsHelp = "  --sdl-shot FILE [MS]  on screen: after MS (1500) write the host window and close\n";
  program.Option = [&](const std::vector<std::string>& a) -> int {
    if (a[0] != "--sdl-shot" || a.size() < 2) return 0;
    shot = a[1];
    if (a.size() >= 3 && !a[2].empty() && a[2][0] != '-') {
      shotDelay = UINT(std::atoi(a[2].c_str()));
      return 3;
    }
    return 2;
  };
  program.OnScreenStarted = [&] {
    if (shot.empty()) return;
    TCustomForm* form = Application->MainForm();
    auto* t = new TTimer(form);
    t->SetInterval(shotDelay);
    t->SetOnTimer([&, t, form](TObject*) {
      t->SetEnabled(false);
      // The host window shows the virtual screen; written by the backend.
      std::printf("%s %s\n", WriteHostWindowPng(shot) ? "wrote" : "could not write", shot.c_str());
      form->Close();
    });
  };
  return RunProgram(argc, argv, program);
}
