// mdi_tabs: an MDI main form in a built-in skin with a tabs bar over its
// children. The "+" button opens a new child, the close buttons close them,
// tabs are dragged to reorder them, a right click shows a child's system
// menu. Options: those of every program and --skin NAME|FILE, --buttons
// (tabs drawn as buttons).
#include <string>

#include <vxskin/controls/skin_mditabsbar.h>
#include <vxskin/form/skin_form.h>
#include <vxskin/form/velmora.h>
#include <vxskin/platform/backend/app/app_main.h>
#include <vxskin/skins/builtin_skins.h>

std::string skin = "Office2010_Blue";
bool buttons = false;

class TMDITabsForm : public vx::TForm {
 public:
  explicit TMDITabsForm(vx::TComponent* owner) : TForm(owner) {
    SetCaption("MDI tabs");
    SetBounds(40, 40, 640, 420);
    SetFormStyle(vx::fsMDIForm);
    bar_ = new vx::TvxSkinMDITabsBar(this);
    bar_->SetParent(this);
    bar_->SetAlign(vx::alTop);
    bar_->SetTabKind(buttons ? vx::vxtkButton : vx::vxtkTab);
    bar_->SetShowCloseButtons(true);
    bar_->SetShowAddButton(true);
    bar_->SetMinTabWidth(90);
    bar_->OnAddButtonClick = [this](vx::TObject*) { NewChild(); };
    velmora_ = vx::SkinForm(*this, vx::IsBuiltinSkin(skin) ? vx::BuiltinSkin(skin) : vx::SkinFile(skin));
    velmora_->SetMDITabsBar(bar_);
    bar_->SetVelmora(velmora_);
    // The children show once this is the main form (their tabs go to its bar).
    OnShow = [this](vx::TObject*) {
      if (count_ == 0)
        for (int i = 0; i < 4; ++i) NewChild();
    };
  }

 private:
  void NewChild() {
    ++count_;
    auto* child = new vx::TForm(vx::Application);
    child->SetFormStyle(vx::fsMDIChild);
    child->SetName("Document" + std::to_string(count_));
    child->SetCaption("Document " + std::to_string(count_));
    child->SetBounds(20 * count_, 40 + 20 * count_, 260, 160);
    auto* v = new vx::TvxVelmora(child);
    v->SetSkinData(velmora_->SkinData());
    child->OnClose = [](vx::TObject*, vx::TCloseAction& a) { a = vx::caFree; };
    child->Show();
  }

  vx::TvxSkinMDITabsBar* bar_ = nullptr;
  vx::TvxVelmora* velmora_ = nullptr;
  int count_ = 0;
};

int main(int argc, char** argv) {
  vx::TProgram program;
  program.Name = "mdi_tabs";
  program.Width = 760;
  program.Height = 520;
  program.CreateForms = [] { vx::Application->CreateForm<TMDITabsForm>(); };
  program.OptionsHelp =
      "  --skin NAME|FILE      a built-in skin's name, a skin folder's .ini or a .skn package\n"
      "  --buttons             tabs drawn as buttons\n";
  program.Option = [](const std::vector<std::string>& args) {
    if (args[0] == "--buttons") {
      buttons = true;
      return 1;
    }
    if (args[0] != "--skin" || args.size() < 2) return 0;
    skin = args[1];
    return 2;
  };
  return vx::RunProgram(argc, argv, program);
}
