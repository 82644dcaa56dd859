#include "demo/Unit1.h"

#include "controls/skin_label.h"
#include "controls/skin_statusbar.h"
#include "dialogs/vxDialogs.h"
#include "form/velmora.h"
#include "menus/popup_menu.h"
#include "menus/skin_hint.h"
#include "platform/core/streams.h"
#include "platform/framework/menus.h"
#include "skin/vxResStrData.h"
#include "skin/vxSkinData.h"
#include "skin/vxStoredSkin.h"
#include "skins/builtin_skins.h"

using namespace vx;

namespace demo {

namespace {

TMenuItem* NewItem(TComponent* owner, const std::string& name, const std::string& caption) {
  auto* item = new TMenuItem(owner);
  if (!name.empty()) item->SetName(name);
  item->SetCaption(caption);
  return item;
}

}  // namespace

TForm1::TForm1(TComponent* owner) : TForm(owner) {
  SetCaption("Velmora VCL - Office 2010 Ribbon UI - Demo");
  SetBounds(296, 208, Width(), Height());
  SetColor(clBtnFace);
  Font().SetName("MS Sans Serif");
  Font().SetHeight(-11);
  SetBorderIcons(0);

  // The skin list holds the three built-in packages inline, as the stored
  // window description does.
  vxCompressedSkinList1 = new TvxCompressedSkinList(this);
  vxCompressedSkinList1->SetName("vxCompressedSkinList1");
  for (const TvxBuiltinSkin& skin : BuiltinSkins()) {
    TvxSkinListItem* item = vxCompressedSkinList1->Skins()->Add();
    item->SetDescription(skin.Name);
    item->SetName("vxSkin" + std::to_string(item->Index()));
    TMemoryStream bytes(std::vector<uint8_t>(skin.Data, skin.Data + skin.Size));
    item->ReadSkin(bytes);
    item->SetCompressedFileName(std::string(skin.Name) + ".skn");
  }

  vxResourceStrData1 = new TvxResourceStrData(this);
  vxResourceStrData1->SetName("vxResourceStrData1");

  vxSkinData1 = new TvxSkinData(this);
  vxSkinData1->SetName("vxSkinData1");
  vxSkinData1->SetSkinnableForm(true);
  vxSkinData1->SetAnimationForAllWindows(true);
  vxSkinData1->SetEnableSkinEffects(true);
  vxSkinData1->SetShowButtonGlowFrames(true);
  vxSkinData1->SetShowCaptionButtonGlowFrames(true);
  vxSkinData1->SetShowLayeredBorders(true);
  vxSkinData1->SetAeroBlurEnabled(true);
  vxSkinData1->SetDlgTreeViewDrawSkin(true);
  vxSkinData1->SetDlgTreeViewItemSkinDataName("listbox");
  vxSkinData1->SetDlgListViewDrawSkin(true);
  vxSkinData1->SetDlgListViewItemSkinDataName("listbox");
  vxSkinData1->SetResourceStrData(vxResourceStrData1);
  vxSkinData1->SetSkinList(vxCompressedSkinList1);
  vxSkinData1->SetSkinIndex(0);

  vxSkinHint1 = new TvxSkinHint(this);
  vxSkinHint1->SetName("vxSkinHint1");
  vxSkinHint1->SetSkinData(vxSkinData1);
  vxSkinHint1->SetLineSeparator("@");
  vxSkinHint1->SetAlphaBlend(false);
  vxSkinHint1->SetUseSkinFont(true);
  vxSkinHint1->SetActive(true);

  // The options the system menu offers after the window commands.
  vxSkinPopupMenu2 = new TvxSkinPopupMenu(this);
  vxSkinPopupMenu2->SetName("vxSkinPopupMenu2");
  vxSkinPopupMenu2->SetSkinData(vxSkinData1);
  Options1 = NewItem(this, "Options1", "-Options-");
  Options1->SetEnabled(false);
  Showicon1 = NewItem(this, "Showicon1", "Show icon");
  Showicon1->OnClick = [this](TObject* s) { Showicon1Click(s); };
  Showlayeredborders1 = NewItem(this, "Showlayeredborders1", "Show layered borders");
  Showlayeredborders1->SetChecked(true);
  Showlayeredborders1->OnClick = [this](TObject* s) { Showlayeredborders1Click(s); };
  AeroBlureffects1 = NewItem(this, "AeroBlureffects1", "AeroBlur effect");
  AeroBlureffects1->SetChecked(true);
  AeroBlureffects1->OnClick = [this](TObject* s) { AeroBlureffects1Click(s); };
  N1 = NewItem(this, "N1", "-");
  Selectskin2 = NewItem(this, "Selectskin2", "Select skin...");
  N2 = NewItem(this, "N2", "-");
  for (TMenuItem* item : {Options1, Showicon1, Showlayeredborders1, AeroBlureffects1, N1, Selectskin2, N2})
    vxSkinPopupMenu2->Items()->Add(item);

  vxVelmora1 = new TvxVelmora(this);
  vxVelmora1->SetName("vxVelmora1");
  vxVelmora1->SetBorderIcons(biSystemMenu | biMinimize | biMaximize);
  vxVelmora1->SetShowObjectHint(false);
  vxVelmora1->SetPositionInMonitor(vxpDesktopCenter);
  vxVelmora1->SetShowIcon(false);
  vxVelmora1->SetMagnetic(false);
  vxVelmora1->SetMagneticSize(5);
  vxVelmora1->SetAlphaBlend(false);
  vxVelmora1->SetAlphaBlendValue(200);
  vxVelmora1->SetWindowState(wsNormal);
  for (TFont* f : {&vxVelmora1->DefCaptionFont(), &vxVelmora1->DefInActiveCaptionFont()}) {
    f->SetName("Arial");
    f->SetHeight(14);
    f->SetStyle({fsBold});
  }
  vxVelmora1->DefCaptionFont().SetColor(clBtnText);
  vxVelmora1->DefInActiveCaptionFont().SetColor(clBtnShadow);
  vxVelmora1->SetMenusAlphaBlend(false);
  vxVelmora1->SetMenusAlphaBlendValue(200);
  vxVelmora1->SetDefMenuItemHeight(20);
  vxVelmora1->DefMenuItemFont().SetName("Arial");
  vxVelmora1->DefMenuItemFont().SetHeight(14);
  vxVelmora1->SetUseSkinFontInMenu(true);
  vxVelmora1->SetUseSkinFontInCaption(true);
  vxVelmora1->SetUseSkinSizeInMenu(true);
  vxVelmora1->SetMaxMenuItemsInWindow(0);
  vxVelmora1->SetSkinHint(vxSkinHint1);
  vxVelmora1->SetSystemMenu(vxSkinPopupMenu2);
  vxVelmora1->SetUseDefaultSysMenu(true);
  vxVelmora1->SetMenusSkinData(vxSkinData1);
  vxVelmora1->SetSkinData(vxSkinData1);

  vxSkinMessage1 = new TvxSkinMessage(this);
  vxSkinMessage1->SetName("vxSkinMessage1");
  vxSkinMessage1->SetSkinData(vxSkinData1);
  vxSkinMessage1->SetAlphaBlend(true);
  vxSkinMessage1->SetAlphaBlendValue(200);
  vxSkinMessage1->SetButtonSkinDataName("button");
  vxSkinMessage1->SetMessageLabelSkinDataName("stdlabel");

  vxSkinOpenDialog1 = new TvxSkinOpenDialog(this);
  vxSkinOpenDialog1->SetName("vxSkinOpenDialog1");
  vxSkinOpenDialog1->SetSkinData(vxSkinData1);
  vxSkinOpenDialog1->SetTitle("Open file");
  vxSkinOpenDialog1->SetFilter("All files|*.*");

  // The status bar with its two panels, at the bottom of the client area.
  vxSkinStatusBar1 = new TvxSkinStatusBar(this);
  vxSkinStatusBar1->SetName("vxSkinStatusBar1");
  vxSkinStatusBar1->SetParent(this);
  vxSkinStatusBar1->SetAlign(alBottom);
  vxSkinStatusBar1->SetHeight(21);
  vxSkinStatusBar1->SetSkinDataName("statusbar");
  vxSkinStatusBar1->SetSizeGrip(true);
  vxSkinStatusPanel1 = new TvxSkinStatusPanel(this);
  vxSkinStatusPanel1->SetName("vxSkinStatusPanel1");
  vxSkinStatusPanel1->SetParent(vxSkinStatusBar1);
  vxSkinStatusPanel1->SetAlign(alLeft);
  vxSkinStatusPanel1->SetWidth(120);
  vxSkinStatusPanel1->SetSkinDataName("statuspanel");
  vxSkinStatusPanel1->SetBorderStyle(TvxSkinBorderStyle::bvFrame);
  vxSkinStatusPanel1->SetCaption("vxSkinStatusPanel1");
  vxSkinStatusPanel2 = new TvxSkinStatusPanel(this);
  vxSkinStatusPanel2->SetName("vxSkinStatusPanel2");
  vxSkinStatusPanel2->SetParent(vxSkinStatusBar1);
  vxSkinStatusPanel2->SetAlign(alClient);
  vxSkinStatusPanel2->SetSkinDataName("statuspanel");
  vxSkinStatusPanel2->SetBorderStyle(TvxSkinBorderStyle::bvFrame);
  vxSkinStatusPanel2->SetEllipsType(vxetEllips);
  vxSkinStatusPanel2->SetCaption("Please, download more skins from our site!");
  vxSkinStatusBar1->SetSkinData(vxSkinData1);
  vxVelmora1->SetStatusBar(vxSkinStatusBar1);

  // The client size is measured inside the frame, so it needs the window (as
  // reading a form's client size always does).
  HandleNeeded();
  SetClientWidth(617);
  SetClientHeight(443);
}

void TForm1::Showicon1Click(TObject*) {
  Showicon1->SetChecked(!Showicon1->Checked());
  vxVelmora1->SetShowIcon(Showicon1->Checked());
}

void TForm1::Showlayeredborders1Click(TObject*) {
  Showlayeredborders1->SetChecked(!Showlayeredborders1->Checked());
  vxSkinData1->SetShowLayeredBorders(Showlayeredborders1->Checked());
}

void TForm1::AeroBlureffects1Click(TObject*) {
  AeroBlureffects1->SetChecked(!AeroBlureffects1->Checked());
  vxSkinData1->SetAeroBlurEnabled(AeroBlureffects1->Checked());
}

}  // namespace demo
