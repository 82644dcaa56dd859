// A form skinned with SkinForm skins what is on it: skinned controls without
// a skin data of their own follow the form's, also when they join it later
// (directly, inside a plain container, inside a skinned one); an own skin
// data is kept; losing the form's skin leaves them plain. SkinForm links the
// form's status bar and a skinned hint, so that the caption buttons' hints
// show.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "controls/skin_bevel.h"
#include "controls/skin_button.h"
#include "controls/skin_checkradio.h"
#include "controls/skin_combobox.h"
#include "controls/skin_label.h"
#include "controls/skin_listbox.h"
#include "controls/skin_panel.h"
#include "controls/skin_scrollbar.h"
#include "controls/skin_speedbutton.h"
#include "controls/skin_splitter.h"
#include "controls/skin_statusbar.h"
#include "controls/skin_textlabel.h"
#include "controls/skin_toolbar.h"
#include "form/caption_objects.h"
#include "form/skin_form.h"
#include "menus/skin_hint.h"
#include "platform/framework/extctrls.h"
#include "skins/builtin_skins.h"
#include "tests/controls/controls_fixture.h"

namespace vx::test {
namespace {

// DefIndex of any skinned control, -2 for another kind of control.
int DefIndexOf(TControl* c) {
  if (auto* w = dynamic_cast<TvxSkinControl*>(c)) return w->DefIndex();
  if (auto* g = dynamic_cast<TvxGraphicSkinControl*>(c)) return g->DefIndex();
  if (auto* b = dynamic_cast<TvxSkinBevel*>(c)) return b->DefIndex();
  if (auto* s = dynamic_cast<TvxSkinSplitter*>(c)) return s->DefIndex();
  if (auto* l = dynamic_cast<TvxSkinTextLabel*>(c)) return l->DefIndex();
  return -2;
}

TvxSkinData* SkinOf(TControl* c) {
  auto* a = dynamic_cast<IvxSkinAware*>(c);
  return a ? a->SkinData() : nullptr;
}

class SkinFormTest : public ControlsTest {
 protected:
  SkinFormTest() : ControlsTest(1000, 700) {}

  // A control of class T named `name` on parent (which may be off the form).
  template <class T>
  T* Add(const std::string& name, TWinControl* parent, int x, int y, int w, int h) {
    auto* c = new T(form);
    if (parent) c->SetParent(parent);
    c->SetBounds(x, y, w, h);
    controls.emplace_back(name, c);
    return c;
  }
  // One of each skinned control, without a skin data of its own: on the
  // form, in a plain panel and in a skinned group box.
  void AddEveryControl() {
    auto* plain = new TPanel(form);
    plain->SetParent(form);
    plain->SetBounds(500, 10, 300, 300);
    Add<TvxSkinButton>("button", form, 10, 10, 90, 25)->SetCaption("Button");
    Add<TvxSkinCheckRadioBox>("check box", form, 10, 40, 150, 22)->SetCaption("Check");
    Add<TvxSkinLabel>("label", form, 10, 70, 120, 21)->SetCaption("Label");
    Add<TvxSkinStdLabel>("std label", form, 10, 100, 120, 17)->SetCaption("Std");
    Add<TvxSkinLinkLabel>("link label", plain, 10, 10, 120, 17)->SetCaption("Link");
    Add<TvxSkinBevel>("bevel", form, 10, 125, 200, 30);
    Add<TvxSkinScrollBar>("scroll bar", form, 10, 160, 200, 17);
    auto* list = Add<TvxSkinListBox>("list box", form, 10, 190, 150, 120);
    for (int i = 0; i < 30; ++i) list->Items().Add("Item " + std::to_string(i));
    auto* combo = Add<TvxSkinComboBox>("combo box", plain, 10, 40, 150, 20);
    combo->Items().Add("one");
    combo->SetItemIndex(0);
    auto* group = Add<TvxSkinGroupBox>("group box", plain, 10, 80, 200, 120);
    group->SetCaption("Group");
    Add<TvxSkinCheckRadioBox>("radio in group", group, 10, 30, 150, 22)->SetRadio(true);
    Add<TvxSkinSplitter>("splitter", plain, 250, 0, 6, 100)->SetAlign(alRight);
    auto* bar = Add<TvxSkinToolBar>("tool bar", form, 200, 10, 200, 30);
    Add<TvxSkinSpeedButton>("speed button", bar, 0, 0, 25, 25);
    auto* status = Add<TvxSkinStatusBar>("status bar", form, 0, 0, 100, 22);
    status->SetAlign(alBottom);
    Add<TvxSkinStatusPanel>("status panel", status, 0, 0, 120, 20)->SetAlign(alLeft);
  }
  std::vector<uint32_t> Image(TControl* c) {
    screen.Pump();
    const TSurfacePtr& shot = screen.Screenshot();
    std::vector<uint32_t> px;
    const TPoint o = c->ClientToScreen({0, 0});
    for (int y = 0; y < c->Height(); ++y)
      for (int x = 0; x < c->Width(); ++x) px.push_back(shot->GetPixel(o.X + x, o.Y + y));
    return px;
  }
  std::map<std::string, std::vector<uint32_t>> Images() {
    std::map<std::string, std::vector<uint32_t>> all;
    for (auto& [name, c] : controls) all[name] = Image(c);
    return all;
  }
  // Every control draws from sd, from a definition of its skin.
  void ExpectSkinnedBy(TvxSkinData* sd) {
    for (auto& [name, c] : controls) {
      EXPECT_EQ(SkinOf(c), sd) << name;
      EXPECT_GE(DefIndexOf(c), 0) << name << " has no definition";
    }
  }
  std::vector<std::pair<std::string, TControl*>> controls;
};

TEST_F(SkinFormTest, ControlsMadeBeforeTheSkinFollowItThroughSkinChanges) {
  MakeForm(900, 500);
  AddEveryControl();
  ShowForm();
  const auto plain = Images();
  TvxVelmora* v = SkinForm(*form, BuiltinSkin("Office2010_Blue"));
  ExpectSkinnedBy(v->SkinData());
  const auto blue = Images();
  WriteScreen("skinform_blue");
  for (auto& [name, c] : controls) EXPECT_NE(blue.at(name), plain.at(name)) << name << " is still plain";
  EXPECT_EQ(v->StatusBar(), controls.back().second->Parent());

  SkinForm(*form, BuiltinSkin("Office2010_Black"));
  ExpectSkinnedBy(v->SkinData());
  const auto black = Images();
  for (const char* name : {"button", "label", "group box", "status bar", "tool bar"})
    EXPECT_NE(black.at(name), blue.at(name)) << name << " kept the old skin";
}

TEST_F(SkinFormTest, ControlsThatJoinTheFormLaterFollowIt) {
  MakeForm(900, 500);
  auto* onForm = new TPanel(form);
  onForm->SetParent(form);
  onForm->SetBounds(400, 10, 300, 300);
  ShowForm();
  TvxVelmora* v = SkinForm(*form, BuiltinSkin("Office2010_Silver"));
  // Directly on the form.
  Add<TvxSkinButton>("button", form, 10, 10, 90, 25);
  // Built off the form in a plain panel, which then joins the form.
  auto* plainBox = new TPanel(form);
  plainBox->SetBounds(10, 50, 200, 100);
  Add<TvxSkinCheckRadioBox>("check in plain panel", plainBox, 5, 5, 150, 22);
  Add<TvxSkinStdLabel>("std label in plain panel", plainBox, 5, 40, 100, 17);
  plainBox->SetParent(form);
  // Built off the form in a skinned panel, which joins a plain panel on the form.
  auto* group = Add<TvxSkinGroupBox>("group box", nullptr, 10, 10, 200, 120);
  Add<TvxSkinLabel>("label in group box", group, 10, 30, 100, 21);
  Add<TvxSkinBevel>("bevel in group box", group, 10, 60, 100, 20);
  group->SetParent(onForm);
  // A status bar placed later is linked.
  auto* status = Add<TvxSkinStatusBar>("status bar", form, 0, 0, 100, 22);
  status->SetAlign(alBottom);
  EXPECT_EQ(v->StatusBar(), status);
  ExpectSkinnedBy(v->SkinData());
  const auto silver = Images();
  WriteScreen("skinform_later");
  // They follow later skin changes too.
  SkinForm(*form, BuiltinSkin("Office2010_Black"));
  ExpectSkinnedBy(v->SkinData());
  EXPECT_NE(Images().at("group box"), silver.at("group box"));
}

TEST_F(SkinFormTest, AnOwnSkinDataIsKeptAndNullFollowsTheFormAgain) {
  MakeForm(600, 400);
  auto* own = new TvxSkinData(form);
  LoadFixtureSkin(*own);
  auto* button = Add<TvxSkinButton>("button", form, 10, 10, 90, 25);
  button->SetSkinData(own);
  auto* bevel = Add<TvxSkinBevel>("bevel", form, 10, 50, 100, 20);
  bevel->SetSkinData(own);
  ShowForm();
  TvxVelmora* v = SkinForm(*form, BuiltinSkin("Office2010_Blue"));
  SkinForm(*form, BuiltinSkin("Office2010_Black"));
  EXPECT_EQ(button->SkinData(), own);
  EXPECT_EQ(bevel->SkinData(), own);
  EXPECT_FALSE(button->FollowsFormSkin());
  button->SetSkinData(nullptr);
  bevel->SetSkinData(nullptr);
  ExpectSkinnedBy(v->SkinData());
  // An own skin data that goes: the control follows the form again.
  button->SetSkinData(own);
  delete own;
  EXPECT_TRUE(button->FollowsFormSkin());
  button->Invalidate();
  screen.Pump();
  EXPECT_EQ(button->SkinData(), v->SkinData());
}

TEST_F(SkinFormTest, FollowersGoPlainWithoutTheFormsSkin) {
  MakeForm(600, 400);
  auto* button = Add<TvxSkinButton>("button", form, 10, 10, 90, 25);
  auto* splitter = Add<TvxSkinSplitter>("splitter", form, 200, 0, 6, 100);
  auto* list = Add<TvxSkinListBox>("list box", form, 10, 50, 150, 100);
  for (int i = 0; i < 30; ++i) list->Items().Add("Item " + std::to_string(i));
  ShowForm();
  const auto plain = Image(button);
  TvxVelmora* v = SkinForm(*form, BuiltinSkin("Office2010_Blue"));
  TvxSkinData* sd = v->SkinData();
  ASSERT_NE(list->VScrollBar(), nullptr);
  EXPECT_GE(list->VScrollBar()->DefIndex(), 0);
  v->SetSkinData(nullptr);
  EXPECT_EQ(button->SkinData(), nullptr);
  EXPECT_EQ(button->DefIndex(), -1);
  EXPECT_EQ(splitter->SkinData(), nullptr);
  EXPECT_EQ(Image(button), plain);
  // The parts a control gives its skin on go plain with it.
  screen.Pump();
  ASSERT_NE(list->VScrollBar(), nullptr);
  EXPECT_EQ(list->VScrollBar()->SkinData(), nullptr);
  EXPECT_EQ(list->VScrollBar()->DefIndex(), -1);
  v->SetSkinData(sd);
  ExpectSkinnedBy(sd);
  // The skin data freed: nothing points into it any more.
  delete sd;
  EXPECT_EQ(button->SkinData(), nullptr);
  EXPECT_EQ(splitter->SkinData(), nullptr);
  button->Invalidate();
  splitter->Invalidate();
  EXPECT_EQ(Image(button), plain);
  // Moved to an unskinned form: plain there.
  SkinForm(*form, BuiltinSkin("Office2010_Blue"));
  ASSERT_GE(button->DefIndex(), 0);
  auto* other = new TForm(Application);
  other->SetBounds(300, 300, 200, 100);
  other->Show();
  button->SetParent(other);
  EXPECT_EQ(button->SkinData(), nullptr);
  EXPECT_EQ(button->DefIndex(), -1);
}

TEST_F(SkinFormTest, AFormInsideAnotherWithASkinOfItsOwnSkinsItsControls) {
  MakeForm(600, 400);
  auto* outerButton = Add<TvxSkinButton>("outer button", form, 10, 10, 90, 25);
  auto* inner = new TForm(form);
  inner->SetParent(form);
  inner->SetBounds(150, 10, 300, 200);
  auto* innerButton = Add<TvxSkinButton>("inner button", inner, 10, 10, 90, 25);
  auto* innerCheck = Add<TvxSkinCheckRadioBox>("inner check box", inner, 10, 50, 150, 22);
  inner->Show();
  ShowForm();
  TvxVelmora* outer = SkinForm(*form, BuiltinSkin("Office2010_Blue"));
  // Without a component of its own the inner form's controls take the outer skin.
  EXPECT_EQ(innerButton->SkinData(), outer->SkinData());
  TvxVelmora* own = SkinForm(*inner, BuiltinSkin("Office2010_Black"));
  ASSERT_NE(own->SkinData(), outer->SkinData());
  EXPECT_EQ(outerButton->SkinData(), outer->SkinData());
  EXPECT_EQ(innerButton->SkinData(), own->SkinData());
  EXPECT_EQ(innerCheck->SkinData(), own->SkinData());
  EXPECT_GE(innerCheck->DefIndex(), 0);
}

class SkinFormHintTest : public SkinFormTest {
 protected:
  void SetUp() override {
    SkinFormTest::SetUp();
    // A hint window of this desktop (the application outlives it).
    Application->SetShowHint(false);
    Application->SetShowHint(true);
  }
  // Rests the pointer on the close button; the hint the caption objects show.
  std::string CloseButtonHint(TvxVelmora& v) {
    screen.Pump();
    TvxActiveSkinObject* close = v.Objects().FindObject("closebutton");
    if (!close) return "<no close button>";
    const TRect r = v.FrameRectToScreen(close->ObjectRect);
    screen.MoveTo({r.Left + r.Width() / 2, r.Top + r.Height() / 2});
    screen.RunFor(1200);
    return v.Objects().ShownHint();
  }
};

TEST_F(SkinFormHintTest, SkinFormLinksASkinnedHintAndTheCaptionButtonsShowTheirs) {
  MakeForm(400, 300);
  Application->SetMainForm(form);
  ShowForm();
  TvxVelmora* v = SkinForm(*form, BuiltinSkin("Office2010_Blue"));
  TvxSkinHint* hint = v->SkinHint();
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->Owner(), form);
  EXPECT_EQ(hint->SkinData(), v->SkinData());
  EXPECT_EQ(CloseButtonHint(*v), "Close");
  ASSERT_NE(hint->HintWindow(), nullptr);
  EXPECT_TRUE(hint->HintWindow()->Showing());
  EXPECT_NE(hint->HintWindow()->Def(), nullptr) << "the hint is not drawn from the skin";
  // A second call keeps the one hint component.
  SkinForm(*form, BuiltinSkin("Office2010_Black"));
  EXPECT_EQ(v->SkinHint(), hint);
}

TEST_F(SkinFormHintTest, WithoutTheOptionsNoHintIsMadeOrShown) {
  MakeForm(400, 300);
  Application->SetMainForm(form);
  ShowForm();
  TvxSkinFormOptions options;
  options.SkinHint = false;
  options.ShowObjectHint = false;
  TvxVelmora* v = SkinForm(*form, BuiltinSkin("Office2010_Blue"), options);
  EXPECT_EQ(v->SkinHint(), nullptr);
  EXPECT_FALSE(v->ShowObjectHint());
  EXPECT_EQ(CloseButtonHint(*v), "");
}

TEST_F(SkinFormHintTest, AnActiveHintComponentServesAFormComponentWithoutLink) {
  MakeForm(400, 300, true);
  Application->SetMainForm(form);
  auto* sd = new TvxSkinData(form);
  LoadBuiltinSkin(*sd, 1);
  velmora->SetSkinData(sd);
  auto* hint = new TvxSkinHint(form);  // active, never linked
  hint->SetSkinData(sd);
  ShowForm();
  EXPECT_EQ(velmora->SkinHint(), hint);
  EXPECT_EQ(CloseButtonHint(*velmora), "Close");
  hint->SetActive(false);
  EXPECT_EQ(velmora->SkinHint(), nullptr);
}

}  // namespace
}  // namespace vx::test
