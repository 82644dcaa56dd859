// mdi: a small document program. An MDI main form in a built-in skin with a
// skinned main menu bar (File, Edit, Window, Skin, Help), a tabs bar over its
// documents and a status bar. File > New or the tabs bar's "+" opens a
// document, File > Open one of a few named ones; Window tiles, cascades and
// lists the documents; Skin switches the skin of every window at run time.
// A document brings its own "Document" menu, merged into the bar while it is
// the active one, and a maximized document hands its caption buttons to the
// bar. Options: those of every program (--png FILE, --script FILE, --help),
// --skin NAME (a built-in skin's name), --documents N (opened at start, 3).
#include <cstdlib>
#include <string>
#include <vector>

#include <vxskin/controls/skin_label.h>
#include <vxskin/controls/skin_mainmenubar.h>
#include <vxskin/controls/skin_mditabsbar.h>
#include <vxskin/controls/skin_statusbar.h>
#include <vxskin/form/skin_form.h>
#include <vxskin/form/velmora.h>
#include <vxskin/platform/backend/app/app_main.h>
#include <vxskin/platform/framework/menus.h>
#include <vxskin/skins/builtin_skins.h>

namespace {

std::string skin = "Office2010_Blue";
int startDocuments = 3;

vx::TMenuItem* AddItem(vx::TComponent* owner, vx::TMenuItem* parent, const std::string& caption,
                       vx::TNotifyEvent onClick = nullptr, const char* shortCut = nullptr) {
  auto* it = new vx::TMenuItem(owner);
  it->SetCaption(caption);
  it->OnClick = std::move(onClick);
  if (shortCut) it->SetShortCut(vx::TextToShortCut(shortCut));
  parent->Add(it);
  return it;
}

// A document: a skinned MDI child showing its text, with a "Document" menu
// merged into the main form's bar between Edit (group 1) and Window (5).
class TDocumentForm : public vx::TForm {
 public:
  TDocumentForm(vx::TComponent* owner, int n, const std::string& title, vx::TvxSkinData* skinData)
      : TForm(owner) {
    SetName("Document" + std::to_string(n));
    SetFormStyle(vx::fsMDIChild);
    SetCaption(title);
    SetBounds(24 * ((n - 1) % 6), 24 * ((n - 1) % 6), 340, 220);
    (new vx::TvxVelmora(this))->SetSkinData(skinData);
    text_ = new vx::TvxSkinLabel(this);
    text_->SetParent(this);
    text_->SetBounds(16, 16, 300, 21);
    text_->SetCaption(title + ": " + std::to_string(n * 37 % 90 + 10) + " lines");
    auto* menu = new vx::TMainMenu(this);
    vx::TMenuItem* doc = AddItem(this, menu->Items(), "&Document");
    doc->SetGroupIndex(2);
    AddItem(this, doc, "&Word count", [this](vx::TObject*) { text_->SetCaption(Caption() + ": counted"); });
    AddItem(this, doc, "-");
    AddItem(this, doc, "&Close", [this](vx::TObject*) { Close(); }, "Ctrl+F4");
    OnClose = [](vx::TObject*, vx::TCloseAction& a) { a = vx::caFree; };
  }

 private:
  vx::TvxSkinLabel* text_ = nullptr;
};

class TMainForm : public vx::TForm {
 public:
  explicit TMainForm(vx::TComponent* owner) : TForm(owner) {
    SetCaption("Documents");
    SetBounds(60, 40, 820, 560);
    SetFormStyle(vx::fsMDIForm);

    auto* menu = new vx::TMainMenu(this);
    vx::TMenuItem* file = AddItem(this, menu->Items(), "&File");
    AddItem(this, file, "&New", [this](vx::TObject*) { NewDocument(""); }, "Ctrl+N");
    vx::TMenuItem* open = AddItem(this, file, "&Open");
    for (const char* name : {"Report.txt", "Letter.txt", "Notes.txt"})
      AddItem(this, open, name, [this, name](vx::TObject*) { NewDocument(name); });
    AddItem(this, file, "-");
    AddItem(this, file, "E&xit", [this](vx::TObject*) { Close(); });
    vx::TMenuItem* edit = AddItem(this, menu->Items(), "&Edit");
    edit->SetGroupIndex(1);
    for (const char* c : {"Cu&t", "&Copy", "&Paste"})
      AddItem(this, edit, c, [this, c](vx::TObject*) { Say(vx::StripHotkey(c)); });
    vx::TMenuItem* window = AddItem(this, menu->Items(), "&Window");
    window->SetGroupIndex(5);
    AddItem(this, window, "&Tile", [this](vx::TObject*) { Tile(); });
    AddItem(this, window, "&Cascade", [this](vx::TObject*) { Cascade(); });
    AddItem(this, window, "&Arrange icons", [this](vx::TObject*) { ArrangeIcons(); });
    AddItem(this, window, "&Next", [this](vx::TObject*) { Next(); }, "Ctrl+F6");
    vx::TMenuItem* skins = AddItem(this, menu->Items(), "&Skin");
    skins->SetGroupIndex(6);
    for (const vx::TvxBuiltinSkin& s : vx::BuiltinSkins()) {
      const std::string name = s.Name;
      vx::TMenuItem* it = AddItem(this, skins, name.substr(name.find('_') + 1), [this, name](vx::TObject*) { SetSkin(name); });
      it->SetRadioItem(true);
      skinItems_.push_back(it);
    }
    vx::TMenuItem* help = AddItem(this, menu->Items(), "&Help");
    help->SetGroupIndex(9);
    AddItem(this, help, "&About", [this](vx::TObject*) { Say("A small document program"); });

    // The menu bar above the tabs.
    tabs_ = new vx::TvxSkinMDITabsBar(this);
    tabs_->SetParent(this);
    tabs_->SetAlign(vx::alTop);
    bar_ = new vx::TvxSkinMainMenuBar(this);
    bar_->SetParent(this);
    bar_->SetTop(0);
    tabs_->SetShowCloseButtons(true);
    tabs_->SetShowAddButton(true);
    tabs_->SetMinTabWidth(90);
    tabs_->OnAddButtonClick = [this](vx::TObject*) { NewDocument(""); };
    auto* statusBar = new vx::TvxSkinStatusBar(this);
    statusBar->SetParent(this);
    statusBar->SetAlign(vx::alBottom);
    statusBar->SetHeight(21);
    statusBar->SetSizeGrip(true);
    status_ = new vx::TvxSkinStatusPanel(this);
    status_->SetParent(statusBar);
    status_->SetAlign(vx::alClient);
    status_->SetSkinDataName("statuspanel");

    SetSkin(skin);
    bar_->SetVelmora(velmora_);
    bar_->SetMainMenu(menu);
    tabs_->SetVelmora(velmora_);
    velmora_->SetMDITabsBar(tabs_);
    SetWindowMenu(window);
    // The documents show once this is the main form (their tabs go to its bar).
    OnShow = [this](vx::TObject*) {
      if (count_ == 0)
        for (int i = 0; i < startDocuments; ++i) NewDocument("");
    };
  }

  void SetSkin(const std::string& name) {
    velmora_ = vx::SkinForm(*this, vx::BuiltinSkin(name));
    for (vx::TMenuItem* it : skinItems_) it->SetChecked(name.ends_with(vx::StripHotkey(it->Caption())));
    Say("Skin: " + name);
  }

 private:
  void NewDocument(const std::string& title) {
    ++count_;
    auto* doc = new TDocumentForm(vx::Application, count_, title.empty() ? "Untitled " + std::to_string(count_) : title,
                                  velmora_->SkinData());
    doc->Show();
    Say("Opened " + doc->Caption());
  }
  void Say(const std::string& what) { status_->SetCaption(what); }

  vx::TvxVelmora* velmora_ = nullptr;
  vx::TvxSkinMainMenuBar* bar_ = nullptr;
  vx::TvxSkinMDITabsBar* tabs_ = nullptr;
  vx::TvxSkinStatusPanel* status_ = nullptr;
  std::vector<vx::TMenuItem*> skinItems_;
  int count_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  vx::TProgram program;
  program.Name = "mdi";
  program.Width = 940;
  program.Height = 660;
  program.CreateForms = [] { vx::Application->CreateForm<TMainForm>(); };
  program.OptionsHelp =
      "  --skin NAME           a built-in skin (Office2010_Silver, Office2010_Blue, Office2010_Black)\n"
      "  --documents N         documents opened at start (default 3)\n";
  program.Option = [](const std::vector<std::string>& args) {
    if (args.size() < 2) return 0;
    if (args[0] == "--skin") skin = args[1];
    else if (args[0] == "--documents") startDocuments = std::atoi(args[1].c_str());
    else return 0;
    return 2;
  };
  return vx::RunProgram(argc, argv, program);
}
