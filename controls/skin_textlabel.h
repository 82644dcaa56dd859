// Text labels without a plate: TvxSkinStdLabel (the framework label with the
// font and colour of a "stdlabel" definition), TvxSkinLinkLabel (a label that
// acts as a hyperlink: hot colour, underline, optional glow, opens its URL)
// and TvxSkinVistaGlowLabel (a caption with a glow halo).
#pragma once

#include <string>

#include "controls/skin_control.h"
#include "platform/framework/stdctrls.h"

namespace vx {

class TvxSkinData;

enum TvxEllipsType { vxetNone, vxetEndEllips, vxetPathEllips };

// What the std and link labels share: the skin link, the "stdlabel"
// definition's font values and the embossed look of a disabled label.
class TvxSkinTextLabel : public TLabel, public IvxSkinAware {
 public:
  explicit TvxSkinTextLabel(TComponent* owner);
  std::string ClassName() const override { return "TvxSkinTextLabel"; }

  // The skin data in effect: the control's own, or else its form's.
  TvxSkinData* SkinData() const override { return skinData_; }
  // Stores the reference, looks the definition up, re-sizes and repaints;
  // null: the label follows its form's skin data (see skin_link.h).
  void SetSkinData(TvxSkinData* value);
  bool FollowsFormSkin() const override { return !skinLink_.Own(); }
  void FormSkinDataChanged() override;
  void SetParent(TWinControl* parent) override;
  const std::string& SkinDataName() const { return skinDataName_; }
  void SetSkinDataName(const std::string& v);
  TFont& DefaultFont() { return defaultFont_; }
  bool UseSkinFont() const { return useSkinFont_; }
  void SetUseSkinFont(bool v);
  int DefIndex() const { return defIndex_; }

  void BeforeChangeSkinData() override { defIndex_ = -1; }
  void ChangeSkinData() override;
  // -1 unless a skin is loaded and the section is a "stdlabel" definition.
  void ResolveSkinDef();

 protected:
  void Notification(TComponent* component, TOperation operation) override;
  bool CanAutoSize(int& w, int& h) override;
  // The font the text is drawn with (colour included).
  virtual void SetTextFont(TFont& f) = 0;
  // DrawText flags of the text.
  virtual uint32_t TextFlags() const { return DrawTextFlags(); }
  // Text in r: embossed when disabled, else `draw` (plain DrawText by default).
  void DrawLabelText(TCanvas& c, TRect r, uint32_t flags);

  TvxSkinData* skinData_ = nullptr;
  TvxSkinLink skinLink_{*this, skinData_};
  std::string skinDataName_ = "stdlabel";
  int defIndex_ = -1;
  TFont defaultFont_;
  bool useSkinFont_ = true;
  // Definition values.
  std::string fontname;
  int fontheight = 13;
  TFontStyles fontstyle;
  TColor fontcolor = 0, activefontcolor = 0;
};

class TvxSkinStdLabel : public TvxSkinTextLabel {
 public:
  explicit TvxSkinStdLabel(TComponent* owner);
  std::string ClassName() const override { return "TvxSkinStdLabel"; }

  TvxEllipsType EllipsType() const { return ellipsType_; }
  void SetEllipsType(TvxEllipsType v);
  bool UseSkinColor() const { return useSkinColor_; }
  void SetUseSkinColor(bool v);

 protected:
  void Paint() override;
  void SetTextFont(TFont& f) override;
  uint32_t TextFlags() const override;

 private:
  TvxEllipsType ellipsType_ = vxetNone;
  bool useSkinColor_ = true;
};

class TvxSkinLinkLabel : public TvxSkinTextLabel {
 public:
  explicit TvxSkinLinkLabel(TComponent* owner);
  std::string ClassName() const override { return "TvxSkinLinkLabel"; }

  bool GlowEffect() const { return glowEffect_; }
  void SetGlowEffect(bool v);
  int GlowSize() const { return glowSize_; }
  void SetGlowSize(int v);
  bool UseUnderLine() const { return useUnderLine_; }
  void SetUseUnderLine(bool v);
  TColor DefaultActiveFontColor() const { return defaultActiveFontColor_; }
  void SetDefaultActiveFontColor(TColor v);
  // Opened through the shell after the click, when not empty.
  const std::string& URL() const { return url_; }
  void SetURL(const std::string& v) { url_ = v; }
  bool Hot() const { return hot_; }

  void Click() override;
  void WndProc(TMessage& msg) override;

 protected:
  void Paint() override;
  void SetTextFont(TFont& f) override;

 private:
  bool glowEffect_ = false;
  int glowSize_ = 7;
  bool useUnderLine_ = true;
  TColor defaultActiveFontColor_ = 0xFF0000;
  std::string url_;
  bool hot_ = false;
};

class TvxSkinVistaGlowLabel : public TvxGraphicSkinControl {
 public:
  static constexpr int kGlowSize = 10;

  explicit TvxSkinVistaGlowLabel(TComponent* owner);
  ~TvxSkinVistaGlowLabel() override;
  std::string ClassName() const override { return "TvxSkinVistaGlowLabel"; }

  // As wide and high as the text needs plus the glow; with right alignment
  // the right edge stays where it is.
  void SetAutoSize(bool v) override;
  TVerticalLayout Layout() const { return layout_; }
  void SetLayout(TVerticalLayout v);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment v);
  TWinControl* FocusControl() const { return focusControl_; }
  void SetFocusControl(TWinControl* c);
  bool ShowAccelChar() const { return showAccelChar_; }
  void SetShowAccelChar(bool v);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool v);
  // Composes the parent's image and the text off screen (and makes the label opaque).
  bool DoubleBuffered() const { return doubleBuffered_; }
  void SetDoubleBuffered(bool v);
  TColor GlowColor() const { return glowColor_; }
  void SetGlowColor(TColor v);

  void ChangeSkinData() override;
  void SetBounds(int left, int top, int width, int height) override;
  void WndProc(TMessage& msg) override;
  // Runs the auto size now.
  void AdjustBounds();

 protected:
  void Paint() override;
  void Notification(TComponent* component, TOperation operation) override;
  bool CanAutoSize(int&, int&) override { return false; }  // AdjustBounds does it

 private:
  uint32_t Flags() const;

  TVerticalLayout layout_ = tlTop;
  TAlignment alignment_ = taLeftJustify;
  TWinControl* focusControl_ = nullptr;
  bool showAccelChar_ = true;
  bool wordWrap_ = false;
  bool doubleBuffered_ = false;
  TColor glowColor_ = 0xFFFFFF;
  bool adjusting_ = false;
};

}  // namespace vx
