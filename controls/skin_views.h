// The skinned tree and list views: the framework's views with the colours
// and font of a "treeview" / "listview" definition, selected items from the
// item section ("listbox"), check boxes from "checkbox", list-view column
// headers from "resizetoolbutton", and external skinned scroll bars
// (VScrollBar, HScrollBar, placed by whoever sets them) standing in for the
// views' own, kept in step with the view's scroll range.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "controls/skin_link.h"
#include "platform/framework/listview.h"
#include "platform/framework/stdctrls.h"
#include "platform/framework/treeview.h"
#include "skin/vxSkinAware.h"

namespace vx {

class TvxBitmap;
class TvxDataSkinControl;
class TvxSkinData;
class TvxSkinScrollBar;

// The answer to VXM_PAINTFRAMETODC of a control without a frame.
inline constexpr LRESULT kNoFramePainted = 0x3233;

// The skin link, font, colour and scroll-bar references both views share,
// and what both do with them.
class TvxSkinViewLink {
 public:
  explicit TvxSkinViewLink(TControl& v) : view(v) {}
  TControl& view;
  TvxSkinData* skinData = nullptr;
  TvxSkinLink link{view, skinData};
  std::string skinDataName, itemSkinDataName = "listbox";
  TFont defaultFont;
  TColor defaultColor = clWindow;
  bool useSkinFont = true;
  bool drawSkin = false;
  TvxSkinScrollBar* vBar = nullptr;
  TvxSkinScrollBar* hBar = nullptr;
  bool syncing = false;
  bool realigning = false;
  int defIndex = -1;

  // The definition's font colour and background (clNone when there is none).
  TColor fontColor = clNone, bgColor = clNone;
  // Looks the view's definition up again: defIndex and the definition at it
  // (null without one).
  const TvxDataSkinControl* LookUpDef();
  // Applies colour and font of a definition with these values, or the defaults.
  void Apply(bool hasDef, const std::string& fontName, int fontHeight, TFontStyles style, TColor fontColor,
             TColor bgColor);
  // Records whether the skinned drawing is wanted; true when it is to go in
  // (never while designing).
  bool SetDrawSkin(bool v);
  // Puts bar into slot (vBar or hBar) as a bar of this kind; moving it calls
  // scroll with it. False when there is no bar now.
  bool SetBar(TvxSkinScrollBar*& slot, TvxSkinScrollBar* bar, TScrollBarKind kind,
              std::function<void(TvxSkinScrollBar&)> scroll);
  // Forgets a removed component: the skin data (and defIndex with it) or a bar.
  void Removed(const TComponent* c);
  // Shows or hides a bar; true when its visibility changed.
  static bool ShowBar(TvxSkinScrollBar* bar, bool show);
  // Runs update(showing) unless a sync is under way; update shows, hides and
  // ranges the bars and says whether one came or went. The horizontal bar
  // then leaves the corner to a visible vertical one, and the parent re-aligns.
  void SyncBars(const std::function<bool(bool showing)>& update);
  // Hides both bars (the view was hidden).
  void HideBars();
  // The parent re-aligns when the view is aligned and a bar came or went.
  void Realign(bool changed);
  // Answers the frame and hit-test messages of a view without a frame; true
  // when m is answered.
  static bool AnswerFrameless(TMessage& m);
  // Whether the bars follow the view after message msg (not while the parent
  // re-aligns).
  bool BarsFollow(UINT msg) const;
  // Whether the item section exists in the skin (the skinned drawing runs then).
  bool ItemSectionExists() const;
  // Draws the selected-item picture of the item section over r and gives the
  // text colour that goes on it; false without an item section.
  bool DrawSelected(TCanvas& c, const TRect& r, bool focused, TColor& textColor);
};

// The skin properties both views publish, kept in their shared link.
class TvxSkinViewBase : public IvxSkinAware {
 public:
  TvxSkinData* SkinData() const override { return s_.skinData; }
  void SetSkinData(TvxSkinData* value);
  bool FollowsFormSkin() const override { return !s_.link.Own(); }
  void FormSkinDataChanged() override;
  const std::string& SkinDataName() const { return s_.skinDataName; }
  void SetSkinDataName(const std::string& v) { s_.skinDataName = v; }
  const std::string& ItemSkinDataName() const { return s_.itemSkinDataName; }
  void SetItemSkinDataName(const std::string& v) { s_.itemSkinDataName = v; }
  TFont& DefaultFont() { return s_.defaultFont; }
  TColor DefaultColor() const { return s_.defaultColor; }
  void SetDefaultColor(TColor v) { s_.defaultColor = v; }
  bool UseSkinFont() const { return s_.useSkinFont; }
  void SetUseSkinFont(bool v) { s_.useSkinFont = v; }
  bool DrawSkin() const { return s_.drawSkin; }
  TvxSkinScrollBar* VScrollBar() const { return s_.vBar; }
  TvxSkinScrollBar* HScrollBar() const { return s_.hBar; }
  int DefIndex() const { return s_.defIndex; }

 protected:
  // view is the view itself; skinDataName its definition's default section.
  TvxSkinViewBase(TControl& view, const std::string& skinDataName);

  TvxSkinViewLink s_;
};

class TvxSkinCustomTreeView : public TTreeView, public TvxSkinViewBase {
 public:
  explicit TvxSkinCustomTreeView(TComponent* owner);
  ~TvxSkinCustomTreeView() override;
  std::string ClassName() const override { return "TvxSkinCustomTreeView"; }

  void SetParent(TWinControl* parent) override;
  // True installs the skinned node drawing as the view's custom drawing.
  void SetDrawSkin(bool v);
  void SetVScrollBar(TvxSkinScrollBar* bar);
  void SetHScrollBar(TvxSkinScrollBar* bar);
  TImageList* ButtonImages() const { return buttonImages_; }
  void SetButtonImages(TImageList* v);
  int ButtonCollapsedIndex() const { return buttonCollapsedIndex_; }
  void SetButtonCollapsedIndex(int v) { buttonCollapsedIndex_ = v; }
  int ButtonExpandedIndex() const { return buttonExpandedIndex_; }
  void SetButtonExpandedIndex(int v) { buttonExpandedIndex_ = v; }

  TColor LineColor() const { return lineColor_; }
  TColor ButtonFrameColor() const { return buttonFrameColor_; }
  // The expand pictures of the definition (null without them).
  const TvxBitmap* ExpandPicture() const { return expand_.get(); }
  const TvxBitmap* NoExpandPicture() const { return noExpand_.get(); }
  // Half the side of an expand button.
  int ButtonHalf() const;

  void BeforeChangeSkinData() override;
  void ChangeSkinData() override;
  // Shows, hides and ranges the external bars for the current view.
  void SyncScrollBars();
  void SetVisible(bool v) override;
  void WndProc(TMessage& msg) override;

 protected:
  void Notification(TComponent* c, TOperation op) override;
  void DrawSkinNode(TTreeNode* node, const TRect& row, TCustomDrawState state, bool& defaultDraw);

 private:
  TImageListRef buttonImages_{this};
  int buttonCollapsedIndex_ = 0, buttonExpandedIndex_ = 1;
  TColor lineColor_ = 0x808080, buttonFrameColor_ = 0x808080;
  std::unique_ptr<TvxBitmap> expand_, noExpand_;
};

class TvxSkinCustomListView : public TListView, public TvxSkinViewBase {
 public:
  explicit TvxSkinCustomListView(TComponent* owner);
  ~TvxSkinCustomListView() override;
  std::string ClassName() const override { return "TvxSkinCustomListView"; }

  void SetParent(TWinControl* parent) override;
  const std::string& HeaderSkinDataName() const { return headerSkinDataName_; }
  void SetHeaderSkinDataName(const std::string& v) { headerSkinDataName_ = v; }
  void SetDrawSkin(bool v);
  void SetVScrollBar(TvxSkinScrollBar* bar);
  void SetHScrollBar(TvxSkinScrollBar* bar);
  TColor GridColor() const { return gridColor_; }
  // The header section under a press (-1 none), and whether the press drags a divider.
  int PressedSection() const { return pressedSection_; }
  bool DividerDrag() const { return dividerDrag_; }
  // The first item's height and width, the font's line height without items.
  int FirstItemHeight();
  int FirstItemWidth();

  void BeforeChangeSkinData() override;
  void ChangeSkinData() override;
  void SyncScrollBars();
  void SetVisible(bool v) override;
  void WndProc(TMessage& msg) override;

 protected:
  void Notification(TComponent* c, TOperation op) override;
  void ItemsChanged() override;
  void DrawSkinItem(int index, const TRect& bounds, TCustomDrawState state, bool& defaultDraw);
  // The header's replaced window procedure.
  void HeaderProc(TMessage& msg);
  void PaintHeader(HDC dc);

 private:
  // Shows, hides and ranges the bars for the view style; true when one came or went.
  bool UpdateBars(bool showing);

  std::string headerSkinDataName_ = "resizetoolbutton";
  TColor gridColor_ = clBtnFace;
  int pressedSection_ = -1;
  bool dividerDrag_ = false;
  std::function<void(TMessage&)> headerOldProc_;
  int lastVPos_ = 0, lastHPos_ = 0;
};

}  // namespace vx
