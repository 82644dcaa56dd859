// skinned_hello: a window in a built-in skin (or, with --skin, in any skin
// folder or package), in a few lines. Options: those of every program
// (--png FILE, --script FILE, --help) and --skin NAME|FILE.
#include <vxskin/form/skin_form.h>
#include <vxskin/platform/backend/app/app_main.h>
#include <vxskin/platform/framework/stdctrls.h>
#include <vxskin/skins/builtin_skins.h>

std::string skin = "Office2010_Blue";

class THelloForm : public vx::TForm {
 public:
  explicit THelloForm(vx::TComponent* owner) : TForm(owner) {
    SetCaption("Hello, skinned window");
    SetBounds(80, 60, 420, 260);
    auto* label = new vx::TLabel(this);
    label->SetParent(this);
    label->SetBounds(24, 24, 360, 20);
    label->SetCaption("This window is drawn in the skin " + skin + ".");
    vx::SkinForm(*this, vx::IsBuiltinSkin(skin) ? vx::BuiltinSkin(skin) : vx::SkinFile(skin));
  }
};

int main(int argc, char** argv) {
  vx::TProgram program;
  program.Name = "skinned_hello";
  program.Width = 560;
  program.Height = 380;
  program.CreateForms = [] { vx::Application->CreateForm<THelloForm>(); };
  program.OptionsHelp = "  --skin NAME|FILE      a built-in skin's name, a skin folder's .ini or a .skn package\n";
  program.Option = [](const std::vector<std::string>& args) {
    if (args[0] != "--skin" || args.size() < 2) return 0;
    skin = args[1];
    return 2;
  };
  return vx::RunProgram(argc, argv, program);
}
