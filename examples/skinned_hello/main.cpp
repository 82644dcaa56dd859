// skinned_hello: a window in a built-in skin (or, with --skin, in any skin
// folder or package) with a few skinned controls, in a few lines. Options:
// those of every program (--png FILE, --script FILE, --help),
// --skin NAME|FILE and --tray (an icon in the notification area, and a
// caption button that minimizes the window there).
#include <vxskin/controls/skin_button.h>
#include <vxskin/controls/skin_checkradio.h>
#include <vxskin/controls/skin_label.h>
#include <vxskin/controls/skin_statusbar.h>
#include <vxskin/form/skin_form.h>
#include <vxskin/form/tray_icon.h>
#include <vxskin/form/velmora.h>
#include <vxskin/platform/backend/app/app_main.h>
#include <vxskin/skins/builtin_skins.h>

std::string skin = "Office2010_Blue";
bool tray = false;

class THelloForm : public vx::TForm {
 public:
  explicit THelloForm(vx::TComponent* owner) : TForm(owner) {
    SetCaption("Hello, skinned window");
    SetBounds(80, 60, 420, 260);
    auto* label = new vx::TvxSkinLabel(this);
    label->SetParent(this);
    label->SetBounds(24, 24, 360, 21);
    label->SetCaption("This window is drawn in the skin " + skin + ".");
    auto* check = new vx::TvxSkinCheckRadioBox(this);
    check->SetParent(this);
    check->SetBounds(24, 60, 200, 22);
    check->SetCaption("Skinned check box");
    check->SetChecked(true);
    auto* button = new vx::TvxSkinButton(this);
    button->SetParent(this);
    button->SetBounds(24, 100, 90, 25);
    button->SetCaption("Close");
    button->SetHint("Closes the window");
    button->SetShowHint(true);
    button->OnClick = [this](vx::TObject*) { Close(); };
    auto* status = new vx::TvxSkinStatusBar(this);   // at the bottom, with a size grip
    status->SetParent(this);
    status->SetSizeGrip(true);
    auto* panel = new vx::TvxSkinStatusPanel(this);
    panel->SetParent(status);
    panel->SetAlign(vx::alClient);
    panel->SetCaption("Ready");
    // The frame, every control above, the status bar and the hints in one call.
    vx::TvxVelmora* v = vx::SkinForm(*this, vx::IsBuiltinSkin(skin) ? vx::BuiltinSkin(skin) : vx::SkinFile(skin));
    if (tray && v) {
      // The icon shows while the window is in the tray; a double click or
      // its menu's "Restore" brings the window back.
      auto* icon = new vx::TvxTrayIcon(this);
      icon->SetHint("Hello, skinned window");
      v->SetTrayIcon(icon);
      v->SetBorderIcons(v->BorderIcons() | vx::biMinimizeToTray);
    }
  }
};

int main(int argc, char** argv) {
  vx::TProgram program;
  program.Name = "skinned_hello";
  program.Width = 560;
  program.Height = 380;
  program.CreateForms = [] { vx::Application->CreateForm<THelloForm>(); };
  program.OptionsHelp =
      "  --skin NAME|FILE      a built-in skin's name, a skin folder's .ini or a .skn package\n"
      "  --tray                an icon in the notification area and minimizing to it\n";
  program.Option = [](const std::vector<std::string>& args) {
    if (args[0] == "--tray") {
      tray = true;
      return 1;
    }
    if (args[0] != "--skin" || args.size() < 2) return 0;
    skin = args[1];
    return 2;
  };
  return vx::RunProgram(argc, argv, program);
}
