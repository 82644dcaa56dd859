// The controls gallery: every skinned control of the toolkit in its typical
// states (buttons, boxes, labels, bars, panels, the tool bar with its speed
// buttons, list and combo boxes, the status bar), on a form skinned with
// SkinForm, with the three built-in skins to choose from. The controls have
// no skin data of their own: they draw from the form's. Built as a program
// outside the project would be: <vxskin/...> includes only.
#pragma once

#include <string>

#include <vxskin/platform/framework/forms.h>

namespace vx {
class TvxVelmora;
class TvxSkinData;
class TvxSkinButton;
class TvxSkinMenuButton;
class TvxSkinPopupMenu;
class TvxSkinCheckRadioBox;
class TvxSkinScrollBar;
class TvxSkinLabel;
class TvxSkinStatusPanel;
class TvxSkinStdLabel;
class TvxSkinLinkLabel;
class TvxSkinVistaGlowLabel;
class TvxSkinSplitter;
class TvxSkinBevel;
class TPanel;
class TCustomImageList;
class TvxSkinPanel;
class TvxSkinPaintPanel;
class TvxSkinGroupBox;
class TvxSkinToolBar;
class TvxSkinStatusBar;
class TvxSkinSpeedButton;
class TvxSkinMenuSpeedButton;
class TvxSkinListBox;
class TvxSkinComboBox;
}  // namespace vx

namespace vx::gallery {

class TGalleryForm : public TForm {
 public:
  explicit TGalleryForm(TComponent* owner);

  // Skins the form in built-in skin i (0 Silver, 1 Blue, 2 Black) with
  // SkinForm and presses its button. The constructor selects skin 0.
  void SelectSkin(int i);
  int SkinIndex() const { return skinIndex_; }
  // Opens (or brings up) the window of the office controls in this skin.
  void ShowOfficeControls();
  // Opens (or brings up) the window of the tree and list views in this skin.
  void ShowViews();

  TvxVelmora* Velmora = nullptr;    // from SkinForm
  TvxSkinData* SkinData = nullptr;  // Velmora->SkinData()

  TvxSkinButton* SkinButtons[3];
  TvxSkinButton* OfficeButton;  // opens the office controls' window
  TForm* OfficeForm = nullptr;
  TvxSkinButton* ViewsButton;  // opens the tree and list views' window
  TForm* ViewsForm = nullptr;
  TvxSkinButton* OkButton;       // Default
  TvxSkinButton* CancelButton;   // Cancel
  TvxSkinButton* DisabledButton;
  TvxSkinButton* ToggleButton;   // CheckedMode, down
  TvxSkinButton* RepeatButton;   // RepeatMode: counts up
  TvxSkinLabel* RepeatCount;
  TvxSkinPopupMenu* Menu;
  TvxSkinMenuButton* MenuButton;   // opens Menu from anywhere on it
  TvxSkinMenuButton* TrackButton;  // TrackButtonMode: only its right part opens Menu

  TvxSkinCheckRadioBox* Unchecked;
  TvxSkinCheckRadioBox* Checked;
  TvxSkinCheckRadioBox* Grayed;
  TvxSkinCheckRadioBox* DisabledCheck;
  TvxSkinCheckRadioBox* SkinnedCheck;  // the normal skinned look
  TvxSkinCheckRadioBox* RadioA;
  TvxSkinCheckRadioBox* RadioB;

  TvxSkinScrollBar* HBar;
  TvxSkinScrollBar* VBar;
  TvxSkinScrollBar* PairH;  // a horizontal bar with the corner square
  TvxSkinScrollBar* PairV;

  TvxSkinLabel* Label;
  TvxSkinLabel* ShadowLabel;
  TvxSkinStatusPanel* Status;
  TvxSkinStdLabel* StdLabel;
  TvxSkinLinkLabel* Link;
  TvxSkinVistaGlowLabel* Glow;

  TPanel* SplitBox;
  TPanel* LeftPane;
  TPanel* RightPane;
  TvxSkinSplitter* Splitter;
  TvxSkinBevel* Bevel;

  TCustomImageList* Images;          // 16 x 16 pictures of the tool bar and the lists
  TvxSkinToolBar* ToolBar;           // flat speed buttons, more than fit: scroll buttons
  TvxSkinSpeedButton* BoldButton;    // grouped with ItalicButton, down
  TvxSkinSpeedButton* ItalicButton;
  TvxSkinMenuSpeedButton* MenuSpeedButton;  // opens Menu
  TvxSkinPanel* CheckPanel;          // caption with a check box, a child enabled with it
  TvxSkinCheckRadioBox* PanelCheck;
  TvxSkinPanel* RollPanel;           // roll-up mode, rolled up
  TvxSkinGroupBox* GroupBox;
  TvxSkinPaintPanel* PaintPanel;     // OnPanelPaint draws a level bar
  TvxSkinListBox* List;              // images, a vertical scroll bar
  TvxSkinListBox* TabList;           // tab stops, RowCount
  TvxSkinListBox* CaptionList;       // a caption with its up, down and check buttons
  TvxSkinComboBox* FixedCombo;
  TvxSkinComboBox* EditCombo;        // edit style
  TvxSkinComboBox* ToolCombo;        // tool-button style
  TvxSkinStatusBar* StatusBar;       // two panels and the size grip, linked to Velmora by SkinForm
  TvxSkinStatusPanel* StatusPanel1;
  TvxSkinStatusPanel* StatusPanel2;

 private:
  int repeats_ = 0;
  int skinIndex_ = -1;
};

}  // namespace vx::gallery
