/*
 * Builds the whole form in the constructor: a skin loaded from the first built-in package into
 * SkinData and handed to Velmora, a bottom bar with two buttons and an effect label, and a Pages
 * panel holding two overlapping pages of which only Page1 starts visible. NextPage wraps the page
 * swap between Animation's BeginAnimation and Execute, and EndAnimation runs when the method
 * leaves. SetEffect keeps the label in step with the animation's effect and time, and
 * EditAnimation rereads both after the designer closes.
 */
#include "examples/transitions/transitions_form.h"

#include <vector>

#include "effects/designer/zt_designer.h"
#include "form/velmora.h"
#include "platform/core/streams.h"
#include "skin/vxSkinData.h"
#include "skin/vxStoredSkin.h"
#include "skins/builtin_skins.h"

namespace vx::transitions {

namespace {

// Bounds, caption and transparency are set before SetParent. The form owns every label, while the
// parent can be a panel.
TLabel* AddLabel(TWinControl* parent, TComponent* owner, TRect bounds, const std::string& caption) {
  auto* l = new TLabel(owner);
  l->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
  l->SetCaption(caption);
  l->SetTransparent(true);
  l->SetParent(parent);
  return l;
}

// Both pages fill the same parent with alClient, so they cover each other exactly and visibility
// alone decides which one shows.
TPanel* AddPage(TWinControl* parent, TComponent* owner, TColor colour) {
  auto* p = new TPanel(owner);
  p->SetParent(parent);
  p->SetAlign(alClient);
  p->SetBevelOuter(bvNone);
  p->SetColor(colour);
  return p;
}

}  // namespace

TTransitionsForm::TTransitionsForm(TComponent* owner) : TForm(owner) {
  SetCaption("Transitions");
  SetBounds(40, 30, 520, 380);
  SetPosition(poDesigned);
  Font().SetName("Tahoma");
  Font().SetHeight(-12);

  // The first built-in skin, loaded straight from its package.
  SkinData = new TvxSkinData(this);
  // The package's bytes are copied into a memory stream and decompressed into a stored skin that
  // lives only in this constructor. SkinData loads from it before it goes out of scope.
  const TvxBuiltinSkin& skin = BuiltinSkins().front();
  TMemoryStream bytes(std::vector<uint8_t>(skin.Data, skin.Data + skin.Size));
  TvxCompressedStoredSkin stored(nullptr);
  stored.LoadFromCompressedStream(bytes);
  SkinData->LoadCompressedStoredSkin(&stored);
  Velmora = new TvxVelmora(this);
  Velmora->SetShowIcon(false);
  // Velmora gets SkinData, the same object that SetSkin reloads and the designer receives.
  Velmora->SetSkinData(SkinData);

  Animation = new TztAnimation(this);

  Bar = new TPanel(this);
  Bar->SetParent(this);
  Bar->SetAlign(alBottom);
  Bar->SetHeight(40);
  Bar->SetBevelOuter(bvNone);
  NextButton = new TButton(this);
  NextButton->SetParent(Bar);
  NextButton->SetBounds(12, 8, 110, 25);
  NextButton->SetCaption("&Next page");
  NextButton->SetDefault(true);
  NextButton->OnClick = [this](TObject*) { NextPage(); };
  DesignButton = new TButton(this);
  DesignButton->SetParent(Bar);
  DesignButton->SetBounds(128, 8, 110, 25);
  DesignButton->SetCaption("&Animation...");
  DesignButton->OnClick = [this](TObject*) { EditAnimation(); };
  // The caption starts empty; SetEffect at the end of the constructor fills it.
  EffectLabel = AddLabel(Bar, this, TRect(252, 13, 510, 29), "");

  Pages = new TPanel(this);
  Pages->SetParent(this);
  Pages->SetAlign(alClient);
  Pages->SetBevelOuter(bvNone);

  Page1 = AddPage(Pages, this, RGB(236, 242, 250));
  AddLabel(Page1, this, TRect(16, 14, 300, 34), "Page 1 of 2: your details");
  AddLabel(Page1, this, TRect(16, 48, 90, 66), "&Name:");
  NameEdit = new TEdit(this);
  NameEdit->SetParent(Page1);
  NameEdit->SetBounds(100, 44, 220, 22);
  NameEdit->SetText("Ada Lovelace");
  AddLabel(Page1, this, TRect(16, 80, 90, 98), "Colour:");
  Colours = new TListBox(this);
  Colours->SetParent(Page1);
  Colours->SetBounds(100, 78, 220, 150);
  for (const char* c : {"Red", "Green", "Blue", "Cyan", "Magenta", "Yellow", "Orange", "Purple"})
    Colours->Items().Add(c);
  // Index 2 selects Blue.
  Colours->SetItemIndex(2);

  Page2 = AddPage(Pages, this, RGB(255, 244, 214));
  SummaryText = AddLabel(Page2, this, TRect(16, 14, 480, 34), "Page 2 of 2: summary");
  auto* note = AddLabel(Page2, this, TRect(16, 44, 480, 100),
                        "Each click on the button below swaps the two pages; the change is played "
                        "as a transition from the old page to the new one.");
  // AutoSize is turned off before the bounds are set again, so the 464 by 52 box is used for word
  // wrapping.
  note->SetAutoSize(false);
  note->SetWordWrap(true);
  note->SetBounds(16, 44, 464, 52);
  Summary = new TListBox(this);
  Summary->SetParent(Page2);
  Summary->SetBounds(16, 104, 300, 120);
  for (const char* s : {"Transition effects: 59", "Frame interval: 20 ms", "Slots: 201"}) Summary->Items().Add(s);
  // PageIndex reads Page2's visibility, so hiding it here makes the form start at index 0.
  Page2->Hide();
  // This call comes last, after EffectLabel exists, so the label shows the default effect and
  // time.
  SetEffect(kDefaultEffect, kDefaultTime);
}

void TTransitionsForm::SetEffect(const std::string& name, int timeMs) {
  Animation->SetEffect(name);
  Animation->SetTime(timeMs);
  // The label shows the time read back from Animation rather than timeMs, so it reflects the value
  // SetTime kept. The null check lets this run before the label exists.
  if (EffectLabel) EffectLabel->SetCaption(name + ", " + std::to_string(Animation->Time()) + " ms");
}

void TTransitionsForm::SetSkin(const std::string& name) { LoadBuiltinSkin(*SkinData, name); }

// After the designer returns, SetEffect refreshes the label from the animation's effect and time,
// which may have changed there.
void TTransitionsForm::EditAnimation() {
  Animation->ShowDesigner(SkinData);
  SetEffect(Animation->Effect(), Animation->Time());
}

void TTransitionsForm::NextPage() {
  // The lock goes on every path, also when a handler of the change throws.
  struct End {
    TztAnimation* a;
    ~End() { a->EndAnimation(); }
  } end{Animation};
  // The rectangle is in Pages' own coordinates and covers the whole animated area. It is passed
  // before the visibility change, so the animation starts from the page that was showing.
  Animation->BeginAnimation(Pages, TRect(0, 0, Pages->Width(), Pages->Height()));
  // Example: with Page1 showing, second is true, so Page1 is hidden and Page2 shown; the next call
  // reverses this.
  const bool second = Page1->Visible();
  Page1->SetVisible(!second);
  Page2->SetVisible(second);
  Animation->Execute();
}

}  // namespace vx::transitions
