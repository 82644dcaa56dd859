// menubar: a window with a skinned main menu bar. Click an item or press F10
// (or Alt) and use the arrows; the items that do not fit a narrow window go
// behind the chevron at the right end. With --mdi the window is an MDI main
// form: its children bring their own "Document" menu, merged into the bar,
// and a maximized child's caption buttons appear on the bar. Options: those
// of every program (--png FILE, --script FILE, --help), --skin NAME|FILE,
// --plain (no skin), --mdi, --toolbar (items drawn as tool buttons).
#include <vxskin/controls/skin_label.h>
#include <vxskin/controls/skin_mainmenubar.h>
#include <vxskin/form/skin_form.h>
#include <vxskin/form/velmora.h>
#include <vxskin/platform/backend/app/app_main.h>
#include <vxskin/platform/framework/menus.h>
#include <vxskin/skins/builtin_skins.h>

namespace {

std::string skin = "Office2010_Blue";
bool plain = false, mdi = false, toolBar = false;

vx::TMenuItem* AddItem(vx::TComponent* owner, vx::TMenuItem* parent, const std::string& caption,
                       vx::TNotifyEvent onClick = nullptr) {
  auto* it = new vx::TMenuItem(owner);
  it->SetCaption(caption);
  it->OnClick = std::move(onClick);
  parent->Add(it);
  return it;
}

class TChildForm : public vx::TForm {
 public:
  TChildForm(vx::TComponent* owner, int n, vx::TvxSkinData* skinData) : TForm(owner) {
    SetFormStyle(vx::fsMDIChild);
    SetCaption("Document " + std::to_string(n));
    SetBounds(20 * n, 20 * n, 300, 180);
    (new vx::TvxVelmora(this))->SetSkinData(skinData);
    // Merged into the main form's bar between "Edit" (0) and "Window" (5).
    auto* menu = new vx::TMainMenu(this);
    vx::TMenuItem* doc = AddItem(this, menu->Items(), "&Document");
    doc->SetGroupIndex(2);
    AddItem(this, doc, "&Properties...");
    AddItem(this, doc, "&Close", [this](vx::TObject*) { Close(); });
  }
};

class TMenuBarForm : public vx::TForm {
 public:
  explicit TMenuBarForm(vx::TComponent* owner) : TForm(owner) {
    SetCaption(mdi ? "Main menu bar (MDI)" : "Main menu bar");
    SetBounds(80, 60, 520, 320);
    if (mdi) SetFormStyle(vx::fsMDIForm);
    auto* menu = new vx::TMainMenu(this);
    vx::TMenuItem* file = AddItem(this, menu->Items(), "&File");
    AddItem(this, file, "&New", [this](vx::TObject*) { NewChild(); });
    AddItem(this, file, "&Open...", [this](vx::TObject*) { Say("Open..."); });
    AddItem(this, file, "-");
    AddItem(this, file, "E&xit", [this](vx::TObject*) { Close(); });
    vx::TMenuItem* edit = AddItem(this, menu->Items(), "&Edit");
    for (const char* c : {"Cu&t", "&Copy", "&Paste"}) AddItem(this, edit, c, [this, c](vx::TObject*) { Say(c); });
    vx::TMenuItem* view = AddItem(this, menu->Items(), "&View");
    vx::TMenuItem* zoom = AddItem(this, view, "&Zoom");
    for (const char* c : {"50%", "100%", "200%"}) AddItem(this, zoom, c, [this, c](vx::TObject*) { Say(c); });
    AddItem(this, view, "&Status bar", [this](vx::TObject*) { Say("Status bar"); });
    vx::TMenuItem* window = AddItem(this, menu->Items(), "&Window");
    window->SetGroupIndex(5);
    AddItem(this, window, "&Cascade", [this](vx::TObject*) { Say("Cascade"); });
    vx::TMenuItem* tools = AddItem(this, menu->Items(), "&Tools");
    tools->SetGroupIndex(6);
    AddItem(this, tools, "&Options...", [this](vx::TObject*) { Say("Options..."); });
    vx::TMenuItem* help = AddItem(this, menu->Items(), "&Help");
    help->SetGroupIndex(9);
    AddItem(this, help, "&About", [this](vx::TObject*) { Say("About"); });

    bar_ = new vx::TvxSkinMainMenuBar(this);
    bar_->SetParent(this);
    bar_->SetToolBarMode(toolBar);
    label_ = new vx::TvxSkinLabel(this);
    label_->SetParent(this);
    label_->SetBounds(24, 60, 300, 21);
    label_->SetCaption("Choose a command");
    vx::TvxVelmora* v = plain ? new vx::TvxVelmora(this)
                              : vx::SkinForm(*this, vx::IsBuiltinSkin(skin) ? vx::BuiltinSkin(skin) : vx::SkinFile(skin));
    bar_->SetVelmora(v);
    bar_->SetMainMenu(menu);
  }
  void NewChild() {
    if (!mdi) {
      Say("New");
      return;
    }
    auto* child = new TChildForm(vx::Application, ++children_, bar_->Velmora()->SkinData());
    child->Show();
    bar_->RefreshItems();
  }

 private:
  void Say(const std::string& what) { label_->SetCaption("Chosen: " + vx::StripHotkey(what)); }
  vx::TvxSkinMainMenuBar* bar_ = nullptr;
  vx::TvxSkinLabel* label_ = nullptr;
  int children_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  vx::TProgram program;
  program.Name = "menubar";
  program.Width = 680;
  program.Height = 460;
  program.CreateForms = [] { vx::Application->CreateForm<TMenuBarForm>(); };
  program.OptionsHelp =
      "  --skin NAME|FILE      a built-in skin's name, a skin folder's .ini or a .skn package\n"
      "  --plain               no skin\n"
      "  --mdi                 an MDI main form (File > New makes a child)\n"
      "  --toolbar             the items drawn as tool buttons\n";
  program.Option = [](const std::vector<std::string>& args) {
    if (args[0] == "--skin" && args.size() >= 2) {
      skin = args[1];
      return 2;
    }
    if (args[0] == "--plain") plain = true;
    else if (args[0] == "--mdi") mdi = true;
    else if (args[0] == "--toolbar") toolBar = true;
    else return 0;
    return 1;
  };
  return vx::RunProgram(argc, argv, program);
}
