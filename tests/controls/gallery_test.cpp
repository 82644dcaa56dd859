// The controls gallery rendered headless in each built-in skin, and used the
// way a user would: switching the skin, holding a repeat button, dragging the
// splitter, clicking boxes.
#include <string>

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
#include "examples/controls/gallery_form.h"
#include "examples/controls/office_form.h"
#include "office/office_combobox.h"
#include "office/office_gallery.h"
#include "office/office_gridview.h"
#include "office/office_listbox.h"
#include "platform/win/modal.h"
#include "platform/framework/describe.h"
#include "platform/framework/extctrls.h"
#include "platform/gfx/font.h"
#include "tests/controls/controls_fixture.h"

namespace vx::test {
namespace {

class GalleryTest : public ControlsTest {
 protected:
  GalleryTest() : ControlsTest(1024, 720) {}
  gallery::TGalleryForm* Open(int skin) {
    auto* g = new gallery::TGalleryForm(Application);
    g->SelectSkin(skin);
    g->Show();
    screen.Pump();
    return g;
  }
  void ClickOn(TControl* c, int x, int y) {
    screen.Click(c->ClientToScreen({x, y}));
    screen.Pump();
  }
};

TEST_F(GalleryTest, EveryControlIsSkinnedInEachBuiltInSkin) {
  // The screens are for people to look at: real fonts (nothing below
  // compares text pixels).
  SetTestFontForAll(false);
  const char* names[3] = {"Silver", "Blue", "Black"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[i]);
    auto* g = Open(i);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(g->SkinButtons[k]->Down(), k == i);
    for (TvxSkinButton* b : {g->OkButton, g->CancelButton, g->DisabledButton, g->ToggleButton, g->RepeatButton})
      EXPECT_NE(b->DefIndex(), -1) << b->Caption();
    for (TvxSkinCheckRadioBox* b : {g->Unchecked, g->Checked, g->Grayed, g->DisabledCheck, g->SkinnedCheck, g->RadioA})
      EXPECT_NE(b->DefIndex(), -1) << b->Caption();
    for (TvxSkinScrollBar* b : {g->HBar, g->VBar, g->PairH, g->PairV}) EXPECT_NE(b->DefIndex(), -1);
    EXPECT_EQ(g->PairH->SkinDataName(), "bothhscrollbar");
    EXPECT_EQ(g->VBar->SkinDataName(), "vscrollbar");
    EXPECT_NE(g->Label->DefIndex(), -1);
    EXPECT_NE(g->Status->DefIndex(), -1);
    EXPECT_NE(g->StdLabel->DefIndex(), -1);
    EXPECT_NE(g->Link->DefIndex(), -1);
    EXPECT_NE(g->Splitter->DefIndex(), -1);
    EXPECT_NE(g->Bevel->DefIndex(), -1);
    EXPECT_EQ(g->Glow->GlowColor(), g->SkinData->SkinColors.chighlight);
    // The skinned splitter has its picture's thickness.
    EXPECT_EQ(g->Splitter->Width(), 6);
    for (TvxSkinPanel* p : std::initializer_list<TvxSkinPanel*>{g->ToolBar, g->CheckPanel, g->RollPanel, g->GroupBox,
                                                                g->PaintPanel, g->StatusBar})
      EXPECT_NE(p->DefIndex(), -1) << p->ClassName();
    for (TvxGraphicSkinControl* b : std::initializer_list<TvxGraphicSkinControl*>{g->BoldButton, g->MenuSpeedButton})
      EXPECT_NE(b->DefIndex(), -1);
    for (TvxSkinControl* c : std::initializer_list<TvxSkinControl*>{g->List, g->TabList, g->FixedCombo, g->EditCombo,
                                                                    g->ToolCombo, g->StatusPanel1, g->StatusPanel2})
      EXPECT_NE(c->DefIndex(), -1) << c->ClassName();
    EXPECT_TRUE(g->ToolBar->ScrollButtonsVisible());
    // The caption list box: its caption and three buttons in the strip above
    // the list, inside the control, each showing its hot picture under the pointer.
    {
      TvxSkinListBox* cl = g->CaptionList;
      EXPECT_EQ(cl->SkinDataName(), "captionlistbox");
      ASSERT_NE(cl->DefIndex(), -1);
      const TRect list = cl->ListRect();
      EXPECT_LE(cl->CaptionRect().Bottom, list.Top);
      for (int b = 0; b < 3; ++b) {
        SCOPED_TRACE(b);
        const TRect r = cl->CaptionButton(b).R;
        ASSERT_FALSE(r.IsEmpty());
        EXPECT_TRUE(TRect({0, 0, cl->Width(), cl->Height()}).Contains(r));
        EXPECT_LE(r.Bottom, list.Top);
        EXPECT_GE(r.Left, cl->CaptionRect().Right);
        const TPoint centre{r.Left + r.Width() / 2, r.Top + 1};
        screen.MoveTo(cl->ClientToScreen({r.Left - 20, r.Top + 2}));
        screen.Pump();
        const TColor rest = At(cl, centre.X, centre.Y);
        screen.MoveTo(cl->ClientToScreen(centre));
        screen.Pump();
        EXPECT_NE(At(cl, centre.X, centre.Y), rest);
      }
    }
    EXPECT_NE(g->List->VScrollBar(), nullptr);
    EXPECT_EQ(g->TabList->VScrollBar(), nullptr);  // RowCount shows all four rows
    EXPECT_EQ(g->RollPanel->Height(), g->RollPanel->RealHeight() == -1 ? 80 : g->RollPanel->Height());
    EXPECT_TRUE(g->RollPanel->RollUpState());
    screen.MoveTo(g->OkButton->ClientToScreen({10, 10}));
    screen.RunFor(300);
    screen.WriteScreenPng(OutPng(std::string("gallery_") + names[i]));
    delete g;
  }
}

TEST_F(GalleryTest, UsedLikeAUserWould) {
  auto* g = Open(0);
  // Another skin from its button.
  ClickOn(g->SkinButtons[2], 20, 12);
  EXPECT_EQ(g->SkinIndex(), 2);
  EXPECT_EQ(g->SkinData->SkinName, "Office2010_Black");
  EXPECT_TRUE(g->SkinButtons[2]->Down());
  EXPECT_FALSE(g->SkinButtons[0]->Down());
  EXPECT_NE(At(g->Status, 60, 10), At(g->Label, 60, 10));  // the Black status panel is dark
  // The repeat button counts while held.
  screen.MoveTo(g->RepeatButton->ClientToScreen({20, 12}));
  screen.Down();
  screen.RunFor(760);
  screen.Up();
  screen.Pump();
  EXPECT_EQ(g->RepeatCount->Caption(), "3");  // at 600 and 700 ms, then the release
  // Boxes.
  ClickOn(g->RadioB, 8, 11);
  EXPECT_TRUE(g->RadioB->Checked());
  EXPECT_FALSE(g->RadioA->Checked());
  ClickOn(g->Grayed, 8, 11);
  EXPECT_EQ(g->Grayed->State(), cbChecked);
  // The splitter between the panels.
  const int before = g->LeftPane->Width();
  const TPoint from = g->Splitter->ClientToScreen({3, 50});
  screen.Drag(from, {from.X + 40, from.Y}, 4);
  screen.Pump();
  EXPECT_EQ(g->LeftPane->Width(), before + 40);
  screen.Drag(g->Splitter->ClientToScreen({3, 50}), {from.X - 400, from.Y}, 4);
  screen.Pump();
  EXPECT_EQ(g->LeftPane->Width(), g->Splitter->MinSize());
  // The caption list's down button steps its list.
  const TRect next = g->CaptionList->CaptionButton(TvxSkinCustomListBox::kDownButton).R;
  ClickOn(g->CaptionList, next.Left + 5, next.Top + 5);
  EXPECT_EQ(g->CaptionList->ItemIndex(), 1);
  // The scroll bar's arrow.
  g->HBar->LayoutParts();
  const TRect up = g->HBar->Part(TvxSkinScrollBar::kUpButton).R;
  ClickOn(g->HBar, up.Left + 5, 8);
  EXPECT_EQ(g->HBar->Position(), 31);
  // The tool bar scrolls from its right button; a grouped speed button.
  TRect wr;
  GetWindowRect(g->ToolBar->Handle(), &wr);
  screen.Click({wr.Right - 5, wr.Top + 10});
  screen.Pump();
  EXPECT_GT(g->ToolBar->ScrollPos(), 0);
  screen.Click({wr.Left + 3, wr.Top + 10});
  screen.Pump();
  EXPECT_EQ(g->ToolBar->ScrollPos(), 0);
  ClickOn(g->ItalicButton, 12, 12);
  EXPECT_TRUE(g->ItalicButton->Down());
  EXPECT_FALSE(g->BoldButton->Down());
  // The check panel's caption switches its child; the rolled-up panel rolls down.
  ClickOn(g->CheckPanel, 60, 5);
  EXPECT_FALSE(g->CheckPanel->Checked());
  EXPECT_FALSE(g->PanelCheck->Enabled());
  ClickOn(g->RollPanel, 60, 5);
  EXPECT_FALSE(g->RollPanel->RollUpState());
  EXPECT_EQ(g->RollPanel->Height(), 80);
  // A combo box opened by a click; an item picked from its list.
  ClickOn(g->FixedCombo, 150, 10);
  ASSERT_TRUE(g->FixedCombo->DroppedDown());
  screen.MoveTo(g->FixedCombo->InnerList()->ClientToScreen({20, g->FixedCombo->InnerList()->ItemRect(3).Top + 5}));
  screen.Pump();
  screen.WriteScreenPng(OutPng("gallery_dropdown"));
  screen.Click(g->FixedCombo->InnerList()->ClientToScreen({20, g->FixedCombo->InnerList()->ItemRect(3).Top + 5}));
  screen.Pump();
  EXPECT_FALSE(g->FixedCombo->DroppedDown());
  EXPECT_EQ(g->FixedCombo->Text(), "cherry");
  // The edit combo completes what is typed.
  g->EditCombo->EditField()->SetText("");
  ClickOn(g->EditCombo, 20, 10);
  screen.Type("g");
  screen.Pump();
  EXPECT_EQ(g->EditCombo->Text(), "grape");
  // What a script's dump shows.
  const TControlDescription cd = DescribeControl(g->FixedCombo);
  bool index = false;
  for (const auto& [k, v] : cd.Keys) index |= k == "index" && v == "3";
  EXPECT_TRUE(index);
  const TControlDescription d = DescribeControl(g->HBar);
  bool position = false, skin = false;
  for (const auto& [k, v] : d.Keys) {
    position |= k == "position" && v == "31";
    skin |= k == "skin" && v == "hscrollbar";
  }
  EXPECT_TRUE(position);
  EXPECT_TRUE(skin);
  delete g;
}

TEST_F(GalleryTest, TheOfficeControlsWindowIsUsedInEachSkin) {
  SetTestFontForAll(false);
  auto* g = Open(0);
  const char* names[3] = {"Silver", "Blue", "Black"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[i]);
    g->SkinButtons[i]->Click();
    screen.Pump();
    ClickOn(g->OfficeButton, 10, 10);
    auto* o = static_cast<gallery::TOfficeForm*>(g->OfficeForm);
    ASSERT_NE(o, nullptr);
    ASSERT_TRUE(o->Visible());
    EXPECT_EQ(o->SkinIndex(), i);
    for (TControl* c : std::initializer_list<TControl*>{o->Gallery, o->Grid, o->List, o->Combo})
      EXPECT_NE(static_cast<TvxSkinCustomControl*>(c)->DefIndex(), -1) << c->ClassName();
    WriteScreen(std::string("office-controls-") + names[i]);
    // A grid cell, a list entry and a paper from the combo's drop-down.
    o->Grid->LayoutItems();
    const TRect cell = o->Grid->Items()[2].ItemRect();
    ClickOn(o->Grid, cell.Left + 10, cell.Top + 10);
    EXPECT_EQ(o->Status->Caption(), "Chosen: template Letter");
    o->List->LayoutItems();
    const TRect entry = o->List->Items()[2].ItemRect();
    ClickOn(o->List, entry.Left + 60, entry.Top + 20);
    EXPECT_EQ(o->Status->Caption(), "Chosen: add-in Templates");
    ClickOn(o->Combo, o->Combo->Width() - 6, 10);
    ASSERT_TRUE(o->Combo->DroppedDown());
    TvxPopupOfficeListBox* l = o->Combo->ListBox();
    EXPECT_EQ(l->ScrollPos(), 0);
    const TRect paper = l->Items()[4].ItemRect();
    ClickOn(l, paper.Left + 30, paper.Top + 20);
    EXPECT_FALSE(o->Combo->DroppedDown());
    EXPECT_EQ(o->Status->Caption(), "Chosen: paper B5");
    o->Combo->SetItemIndex(2);
    o->Hide();
    screen.Pump();
  }
}

}  // namespace
}  // namespace vx::test
