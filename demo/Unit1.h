// The demonstration program's main window: a skinned form whose components are
// created with their stored values, in the first built-in skin: the ribbon
// with its three pages, the application menu with its four pages, the status
// bar, the skin commands and the transition animations of the menu and of the
// page change.
#pragma once

#include "platform/framework/forms.h"

namespace vx {
class TMenuItem;
class TvxSkinData;
class TvxCompressedSkinList;
class TvxResourceStrData;
class TvxVelmora;
class TvxSkinMessage;
class TvxSkinOpenDialog;
class TvxSkinHint;
class TvxSkinPopupMenu;
class TvxSkinStatusBar;
class TvxSkinStatusPanel;
class TvxPngImageList;
class TvxSkinImagesMenu;
class TvxSelectSkinsFromFoldersDialog;
class TvxRibbon;
class TvxRibbonPage;
class TvxRibbonGroup;
class TvxRibbonDivider;
class TvxSkinButton;
class TvxSkinLabel;
class TvxSkinStdLabel;
class TvxSkinLinkLabel;
class TvxSkinVistaGlowLabel;
class TvxSkinPanel;
class TvxSkinOfficeGallery;
class TvxSkinOfficeComboBox;
class TvxSkinComboBox;
class TvxSkinToolBar;
class TvxSkinSpeedButton;
class TvxSkinMenuSpeedButton;
class TvxAppMenu;
class TvxAppMenuPage;
class TvxAppMenuPageListBox;
class TvxSkinOfficeGridView;
class TztAnimationList;
class TztAnimation;
}  // namespace vx

namespace demo {

class TForm1 : public vx::TForm {
 public:
  explicit TForm1(vx::TComponent* owner);

  vx::TvxSkinData* vxSkinData1 = nullptr;
  vx::TvxCompressedSkinList* vxCompressedSkinList1 = nullptr;
  vx::TvxResourceStrData* vxResourceStrData1 = nullptr;
  vx::TvxVelmora* vxVelmora1 = nullptr;
  vx::TvxSkinHint* vxSkinHint1 = nullptr;
  vx::TvxSkinPopupMenu* vxSkinPopupMenu2 = nullptr;  // the options of the system menu
  vx::TvxSkinMessage* vxSkinMessage1 = nullptr;
  vx::TvxSkinOpenDialog* vxSkinOpenDialog1 = nullptr;
  vx::TvxSkinStatusBar* vxSkinStatusBar1 = nullptr;
  vx::TvxSkinStatusPanel* vxSkinStatusPanel1 = nullptr;
  vx::TvxSkinStatusPanel* vxSkinStatusPanel2 = nullptr;

  // ---- the workspace ----
  vx::TvxPngImageList* vxPngImageList1 = nullptr;  // 24 x 24: the File button
  vx::TvxPngImageList* vxPngImageList2 = nullptr;  // 64 x 64: menu pages, images menu
  vx::TvxPngImageList* vxPngImageList3 = nullptr;  // 64 x 64: gallery, "New", tool bar
  vx::TvxPngImageList* vxPngImageList4 = nullptr;  // 16 x 16: commands
  vx::TvxPngImageList* vxPngImageList5 = nullptr;  // 48 x 48: the skins
  vx::TvxSkinPopupMenu* vxSkinPopupMenu1 = nullptr;
  vx::TvxSkinImagesMenu* vxSkinImagesMenu1 = nullptr;
  vx::TvxSelectSkinsFromFoldersDialog* vxSelectSkinsFromFoldersDialog1 = nullptr;

  vx::TvxRibbon* vxRibbon1 = nullptr;
  vx::TvxRibbonPage* vxRibbonPage1 = nullptr;  // "Style"
  vx::TvxRibbonPage* vxRibbonPage2 = nullptr;  // "Controls"
  vx::TvxRibbonPage* vxRibbonPage3 = nullptr;  // "ToolBar in page"
  vx::TvxRibbonGroup* vxRibbonGroup1 = nullptr;
  vx::TvxRibbonGroup* vxRibbonGroup2 = nullptr;
  vx::TvxRibbonGroup* vxRibbonGroup3 = nullptr;
  vx::TvxRibbonGroup* vxRibbonGroup4 = nullptr;
  vx::TvxSkinButton* vxSkinButton1 = nullptr;  // "Edit show menu animation..."
  vx::TvxSkinButton* vxSkinButton2 = nullptr;  // "Edit hide menu animation..."
  vx::TvxSkinButton* vxSkinButton3 = nullptr;  // the three skin buttons
  vx::TvxSkinButton* vxSkinButton4 = nullptr;
  vx::TvxSkinButton* vxSkinButton5 = nullptr;
  vx::TvxSkinOfficeGallery* vxSkinOfficeGallery1 = nullptr;
  vx::TvxSkinOfficeComboBox* vxSkinOfficeComboBox1 = nullptr;
  vx::TvxSkinComboBox* vxSkinComboBox1 = nullptr;
  vx::TvxRibbonDivider* vxRibbonDivider2 = nullptr;  // on the tool bar
  vx::TvxRibbonDivider* vxRibbonDivider3 = nullptr;  // in "vxRibbonGroup4"
  vx::TvxSkinLabel* vxSkinLabel1 = nullptr;
  vx::TvxSkinToolBar* vxSkinToolBar1 = nullptr;
  vx::TvxSkinSpeedButton* vxSkinSpeedButton1 = nullptr;
  vx::TvxSkinMenuSpeedButton* vxSkinMenuSpeedButton1 = nullptr;
  vx::TvxSkinSpeedButton* vxSkinSpeedButton2 = nullptr;
  vx::TvxSkinSpeedButton* vxSkinSpeedButton3 = nullptr;

  vx::TvxAppMenu* vxAppMenu1 = nullptr;
  vx::TvxAppMenuPage* vxAppMenuPage1 = nullptr;  // "Header "
  vx::TvxAppMenuPage* vxAppMenuPage2 = nullptr;  // About
  vx::TvxAppMenuPage* vxAppMenuPage3 = nullptr;  // New
  vx::TvxAppMenuPage* vxAppMenuPage4 = nullptr;  // Recent
  vx::TvxAppMenuPageListBox* vxAppMenuPageListBox1 = nullptr;  // on page 1
  vx::TvxAppMenuPageListBox* vxAppMenuPageListBox2 = nullptr;  // on page 4
  vx::TvxSkinOfficeGridView* vxSkinOfficeGridView1 = nullptr;
  vx::TvxSkinPanel* vxSkinPanel1 = nullptr;  // About
  vx::TvxSkinVistaGlowLabel* vxSkinVistaGlowLabel1 = nullptr;
  vx::TvxSkinStdLabel* vxSkinStdLabel1 = nullptr;  // "Home:"
  vx::TvxSkinStdLabel* vxSkinStdLabel2 = nullptr;  // "Support:"
  vx::TvxSkinLinkLabel* vxSkinLinkLabel1 = nullptr;
  vx::TvxSkinLinkLabel* vxSkinLinkLabel2 = nullptr;

  vx::TztAnimationList* ztAnimationList1 = nullptr;
  vx::TztAnimation* ztAnimation1 = nullptr;  // the menu showing
  vx::TztAnimation* ztAnimation2 = nullptr;  // the menu hiding
  vx::TztAnimation* ztAnimation3 = nullptr;  // the page change
  bool PageAnimationSkipped = false;

  // The options appended to the system menu, in menu order.
  vx::TMenuItem* Options1 = nullptr;  // "-Options-", a disabled header
  vx::TMenuItem* Showicon1 = nullptr;
  vx::TMenuItem* Showlayeredborders1 = nullptr;
  vx::TMenuItem* AeroBlureffects1 = nullptr;
  vx::TMenuItem* N1 = nullptr;
  vx::TMenuItem* Selectskin2 = nullptr;
  vx::TMenuItem* N2 = nullptr;

  // Each inverts its item's check mark and applies it.
  void Showicon1Click(vx::TObject* sender);
  void Showlayeredborders1Click(vx::TObject* sender);
  void AeroBlureffects1Click(vx::TObject* sender);

  // ---- the workspace's handlers ----
  void vxSkinButton3Click(vx::TObject* sender);
  void vxSkinButton4Click(vx::TObject* sender);
  void vxSkinButton5Click(vx::TObject* sender);
  // Chooses a package beside the program and loads it; a package that cannot
  // be read is reported and the current skin stays.
  void Selectskin2Click(vx::TObject* sender);
  void vxRibbonGroup1DialogButtonClick(vx::TObject* sender);
  void vxAppMenu1Items5Click(vx::TObject* sender);
  void FormCreate(vx::TObject* sender);
  void vxRibbon1KeyPress(vx::TObject* sender, char32_t& key);
  void vxAppMenu1ShowingMenu(vx::TObject* sender);
  void vxAppMenu1ShowMenu(vx::TObject* sender);
  void vxAppMenu1HidingMenu(vx::TObject* sender);
  void vxAppMenu1HideMenu(vx::TObject* sender);
  void vxRibbon1ChangingPage(vx::TObject* sender);
  void vxRibbon1ChangePage(vx::TObject* sender);
  void vxSkinOfficeGridView1ItemClick(vx::TObject* sender);
  void vxSkinOfficeGridView1KeyDown(vx::TObject* sender, vx::WORD& key, vx::TShiftState shift);
  void vxSkinButton1Click(vx::TObject* sender);
  void vxSkinButton2Click(vx::TObject* sender);

 private:
  void CreateImageLists();
  void CreateRibbon();
  void CreateStylePage();
  void CreateControlsPage();
  void CreateToolBarPage();
  void CreateAppMenu();
  void CreateAppMenuPages();
  void CreateAnimations();
  // Selects built-in skin `index` from a skin button.
  void SelectBuiltinSkin(int index);
};

}  // namespace demo
