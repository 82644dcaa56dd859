// The ribbon example: a form skinned with SkinForm whose ribbon has three
// pages. "Home" holds groups of skinned buttons and a divider, "Insert" more
// groups than fit (the page scrolls with its two buttons), "View" the skin
// choice. Two image buttons with hints sit at the right end of the tab row,
// three quick buttons at the left end of the caption.
// The File button opens the application menu: commands, a page with a list
// of recent documents and a page with other controls.
#pragma once

#include <string>

#include <vxskin/platform/framework/forms.h>

namespace vx {
class TvxVelmora;
class TvxRibbon;
class TvxRibbonPage;
class TvxRibbonGroup;
class TvxRibbonDivider;
class TvxSkinButton;
class TvxSkinLabel;
class TvxSkinPopupMenu;
class TvxAppMenu;
class TvxAppMenuPage;
class TvxAppMenuPageListBox;
class TCustomImageList;
}  // namespace vx

namespace vx::ribbon_example {

class TRibbonForm : public TForm {
 public:
  explicit TRibbonForm(TComponent* owner);

  // Skins the form in built-in skin i (0 Silver, 1 Blue, 2 Black).
  void SelectSkin(int i);
  int SkinIndex() const { return skinIndex_; }

  TvxVelmora* Velmora = nullptr;
  TvxRibbon* Ribbon = nullptr;
  TvxRibbonPage* Home = nullptr;
  TvxRibbonPage* Insert = nullptr;
  TvxRibbonPage* View = nullptr;
  TvxRibbonGroup* Clipboard = nullptr;  // a dialog launcher
  TvxRibbonDivider* Divider = nullptr;
  TvxSkinButton* SkinButtons[3] = {};
  TvxSkinLabel* Status = nullptr;  // what was last clicked
  TCustomImageList* Images = nullptr;
  TvxAppMenu* AppMenu = nullptr;  // the File button's menu
  TvxAppMenuPage* RecentPage = nullptr;  // a list of recent documents
  TvxAppMenuPage* PrintPage = nullptr;   // other controls
  TvxAppMenuPageListBox* RecentList = nullptr;
  TvxSkinPopupMenu* OptionsMenu = nullptr;  // the Options button's menu
  // The caption's quick buttons: Save, Undo (disabled) and a menu.
  TCustomImageList* QuickImages = nullptr;
  TvxSkinPopupMenu* QuickMenu = nullptr;

 private:
  void Report(const std::string& what);
  void BuildAppMenu();
  void AddQuickButtons();
  int skinIndex_ = -1;
};

}  // namespace vx::ribbon_example
