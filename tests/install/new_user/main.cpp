// A new user's program, written from README.md ("Skin your window") and
// docs/controls.md alone: a form with skinned controls, none given a skin data
// of its own, skinned by one SkinForm call; a list filled at run time and a
// button added after the skin. The install test builds it against the
// installed package and reads what a script's `dump` shows of it.
#include <string>

#include <vxskin/controls/skin_bevel.h>
#include <vxskin/controls/skin_button.h>
#include <vxskin/controls/skin_checkradio.h>
#include <vxskin/controls/skin_combobox.h>
#include <vxskin/controls/skin_label.h>
#include <vxskin/controls/skin_listbox.h>
#include <vxskin/controls/skin_panel.h>
#include <vxskin/controls/skin_scrollbar.h>
#include <vxskin/controls/skin_speedbutton.h>
#include <vxskin/controls/skin_statusbar.h>
#include <vxskin/controls/skin_textlabel.h>
#include <vxskin/controls/skin_toolbar.h>
#include <vxskin/form/skin_form.h>
#include <vxskin/platform/backend/app/app_main.h>
#include <vxskin/skins/builtin_skins.h>

class TMainForm : public vx::TForm {
 public:
  explicit TMainForm(vx::TComponent* owner) : TForm(owner) {
    SetCaption("New user");
    SetBounds(40, 40, 640, 420);

    auto* bar = new vx::TvxSkinToolBar(this);
    bar->SetParent(this);
    bar->SetBounds(0, 0, 300, 30);
    bar->SetAlign(vx::alTop);
    bar->SetFlat(true);
    for (int i = 0; i < 3; ++i) {
      auto* b = new vx::TvxSkinSpeedButton(this);
      b->SetParent(bar);
      b->SetBounds(i * 60, 0, 60, 25);
      b->SetCaption("Tool " + std::to_string(i + 1));
    }

    auto* title = new vx::TvxSkinLabel(this);
    title->SetParent(this);
    title->SetBounds(12, 40, 200, 21);
    title->SetCaption("Settings");
    auto* link = new vx::TvxSkinLinkLabel(this);
    link->SetParent(this);
    link->SetBounds(230, 42, 150, 17);
    link->SetCaption("Project page");
    link->SetURL("https://example.org/");
    auto* line = new vx::TvxSkinBevel(this);
    line->SetParent(this);
    line->SetBounds(12, 66, 600, 2);
    line->SetShape(vx::bsTopLine);

    auto* mail = new vx::TvxSkinCheckRadioBox(this);
    mail->SetParent(this);
    mail->SetBounds(12, 76, 180, 22);
    mail->SetCaption("Send me mail");
    auto* group = new vx::TvxSkinGroupBox(this);
    group->SetParent(this);
    group->SetBounds(12, 106, 200, 90);
    group->SetCaption("Size");
    const char* sizes[2] = {"Small", "Large"};
    for (int i = 0; i < 2; ++i) {
      auto* r = new vx::TvxSkinCheckRadioBox(this);
      r->SetParent(group);
      r->SetBounds(12, 28 + 26 * i, 150, 22);
      r->SetRadio(true);
      r->SetGroupIndex(1);
      r->SetCaption(sizes[i]);
    }
    auto* zoom = new vx::TvxSkinScrollBar(this);
    zoom->SetParent(this);
    zoom->SetBounds(12, 206, 200, 17);
    zoom->SetRange(10, 400, 0, 100);

    list_ = new vx::TvxSkinListBox(this);
    list_->SetParent(this);
    list_->SetBounds(230, 76, 170, 150);
    auto* combo = new vx::TvxSkinComboBox(this);
    combo->SetParent(this);
    combo->SetBounds(420, 76, 150, 20);
    for (const char* s : {"Small", "Medium", "Large"}) combo->Items().Add(s);
    combo->SetItemIndex(1);

    auto* status = new vx::TvxSkinStatusBar(this);
    status->SetParent(this);
    status->SetSizeGrip(true);
    auto* ready = new vx::TvxSkinStatusPanel(this);
    ready->SetParent(status);
    ready->SetAlign(vx::alClient);
    ready->SetCaption("Ready");

    vx::SkinForm(*this, vx::BuiltinSkin("Office2010_Blue"));

    // After the skin: the list's items arrive and one more button joins.
    for (int i = 0; i < 40; ++i) list_->Items().Add("Entry " + std::to_string(i + 1));
    list_->SetItemIndex(0);
    auto* ok = new vx::TvxSkinButton(this);
    ok->SetParent(this);
    ok->SetBounds(420, 200, 90, 25);
    ok->SetCaption("OK");
    ok->SetHint("Saves the settings");
    ok->SetShowHint(true);
    ok->SetDefault(true);
  }

 private:
  vx::TvxSkinListBox* list_ = nullptr;
};

int main(int argc, char** argv) {
  vx::TProgram program;
  program.Name = "new_user";
  program.CreateForms = [] { vx::Application->CreateForm<TMainForm>(); };
  return vx::RunProgram(argc, argv, program);
}
