// mdi_show: an MDI main form with three skinned MDI children, to look at on
// a desktop (or headless with --png). Options: those of every program and
// --skin NAME, --maximize (the first child maximized), --minimize (the third
// child minimized into its slot), --tile (the children tiled).
#include "controls/skin_form_controls.h"
#include "form/skin_form.h"
#include "form/velmora.h"
#include "platform/backend/app/app_main.h"
#include "platform/framework/menus.h"
#include "skins/builtin_skins.h"

namespace {

// Set by program.Option while the command line is parsed; TChild and the main form's OnShow
// handler read them afterwards.
std::string skin = "Office2010_Blue";
bool maximize = false, minimize = false, tile = false;

class TChild : public vx::TForm {
 public:
  TChild(vx::TComponent* owner, const std::string& name, vx::TRect r) : TForm(owner) {
    SetName(name);
    SetFormStyle(vx::fsMDIChild);
    // substr(5) drops the five-letter "Child" prefix, so "Child2" gets the caption "Document 2"; a
    // name shorter than five characters would make substr throw.
    SetCaption("Document " + name.substr(5));
    SetBounds(r.Left, r.Top, r.Width(), r.Height());
    vx::SkinForm(*this, vx::BuiltinSkin(skin));
  }
};

class TMain : public vx::TForm {
 public:
  explicit TMain(vx::TComponent* owner) : TForm(owner) {
    SetCaption("MDI");
    SetFormStyle(vx::fsMDIForm);
    SetBounds(40, 40, 760, 540);
    auto* menu = new vx::TMainMenu(this);
    auto* window = new vx::TMenuItem(this);
    window->SetCaption("&Window");
    menu->Items()->Add(window);
    SetWindowMenu(window);
    vx::SkinForm(*this, vx::BuiltinSkin(skin));
    OnShow = [this](vx::TObject*) {
      // Rects are left, top, right, bottom: each child is 320x220, and each one sits 100 right and
      // 70 down from the one before.
      const vx::TRect places[3] = {{20, 20, 340, 240}, {120, 90, 440, 310}, {220, 160, 540, 380}};
      for (int i = 0; i < 3; ++i) {
        auto* c = new TChild(vx::Application, "Child" + std::to_string(i + 1), places[i]);
        c->Show();
      }
      // The states are set only after all three children are shown, so MDIChildren(0) and
      // MDIChildren(2) both exist.
      if (maximize) vx::FindVelmora(MDIChildren(0))->SetWindowState(vx::wsMaximized);
      if (minimize) vx::FindVelmora(MDIChildren(2))->SetWindowState(vx::wsMinimized);
      if (tile) Tile();
    };
  }
};

}  // namespace

int main(int argc, char** argv) {
  vx::RegisterSkinFormControls();
  vx::TProgram program;
  program.Name = "mdi_show";
  program.Width = 900;
  program.Height = 640;
  program.CreateForms = [] { vx::Application->CreateForm<TMain>(); };
  program.OptionsHelp = "  --skin NAME   a built-in skin\n  --maximize    the first child maximized\n"
                        "  --minimize    the third child minimized\n  --tile        the children tiled\n";
  // Returns how many arguments were consumed: 2 for --skin NAME, 1 for a flag, 0 for anything
  // unknown. A --skin with no name falls through the flag checks and returns 0.
  program.Option = [](const std::vector<std::string>& args) {
    if (args[0] == "--skin" && args.size() >= 2) {
      skin = args[1];
      return 2;
    }
    // The assignment yields true, so int(...) both sets the flag and returns 1.
    if (args[0] == "--maximize") return int(maximize = true);
    if (args[0] == "--minimize") return int(minimize = true);
    if (args[0] == "--tile") return int(tile = true);
    return 0;
  };
  return vx::RunProgram(argc, argv, program);
}
