// Control definitions of buttons, check boxes, labels, panels, bars and bevels.
// Every member named like an INI key holds that key.
#pragma once

#include "skin/vxSkinControlBase.h"

namespace vx {

// "button": push buttons and tool buttons.
class TvxDataSkinButtonControl : public TvxDataSkinCustomControl {
 public:
  explicit TvxDataSkinButtonControl(const std::string& sectionName);
  void LoadFromFile(TCustomIniFile& iniFile) override;

  std::string fontname;
  int32_t fontheight;
  TFontStyles fontstyle;
  TColor fontcolor;
  TColor activefontcolor;
  TColor downfontcolor;
  TColor disabledfontcolor;
  TRect activeskinrect;
  TRect downskinrect;
  TRect focusedskinrect;
  TRect disabledskinrect;
  bool morphing;
  TvxMorphKind morphkind;
  TRect animateskinrect;
  int32_t framecount;
  int32_t animateinterval;
  bool showfocus;
  TRect menumarkerflatrect;
  TRect menumarkerrect;
  TRect menumarkeractiverect;
  TRect menumarkerdownrect;
  TColor menumarkertransparentcolor;
  int32_t glowlayerpictureindex;
  int32_t glowlayermaskpictureindex;
  int32_t glowlayeroffsetleft;
  int32_t glowlayeroffsettop;
  int32_t glowlayeroffsetright;
  int32_t glowlayeroffsetbottom;
  int32_t glowlayershowoffsetx;
  int32_t glowlayershowoffsety;
  int32_t glowlayeralphablendvalue;

 protected:
  void WriteKeys(TCustomIniFile& iniFile) const override;
};

// "menubutton": buttons with a part that opens their menu.
class TvxDataSkinMenuButtonControl : public TvxDataSkinButtonControl {
 public:
  explicit TvxDataSkinMenuButtonControl(const std::string& sectionName);
  void LoadFromFile(TCustomIniFile& iniFile) override;

  TRect trackbuttonrect;

 protected:
  void WriteKeys(TCustomIniFile& iniFile) const override;
};

// The own values of a "checkradio" section (beside the nine-slice ones), apart
// so that a skinned check box or radio button keeps one copy of them. The initial values
// are those of a control without a definition; a definition starts from
// its keys' defaults.
struct TvxCheckRadioValues {
  std::string fontname;
  int32_t fontheight = 13;
  TFontStyles fontstyle;
  TColor fontcolor = 0;
  TColor activefontcolor = 0;
  TColor unenabledfontcolor = 0;
  TColor framefontcolor = 0;
  TRect activeskinrect;
  TRect checkimagearea;
  TRect textarea;
  TRect checkimagerect;
  TRect uncheckimagerect;
  TRect activecheckimagerect;
  TRect activeuncheckimagerect;
  TRect unenabledcheckimagerect;
  TRect unenableduncheckimagerect;
  TRect grayedcheckimagerect;
  TRect activegrayedcheckimagerect;
  bool morphing = false;
  TvxMorphKind morphkind = vxmkDefault;
};

// "checkradio": check boxes and radio buttons.
class TvxDataSkinCheckRadioControl : public TvxDataSkinCustomControl, public TvxCheckRadioValues {
 public:
  explicit TvxDataSkinCheckRadioControl(const std::string& sectionName);
  void LoadFromFile(TCustomIniFile& iniFile) override;

 protected:
  void WriteKeys(TCustomIniFile& iniFile) const override;
};

// The own values of a "panel" section (beside the nine-slice ones), apart
// so that a skinned panel keeps one copy of them. The initial values
// are those of a control without a definition; a definition starts from
// its keys' defaults.
struct TvxPanelValues {
  int32_t bgpictureindex = -1;
  TRect captionrect;
  TAlignment alignment = taCenter;
  std::string fontname;
  int32_t fontheight = 13;
  TFontStyles fontstyle;
  TColor fontcolor = 0;
  TRect checkimagerect;
  TRect uncheckimagerect;
  TRect markframerect;
  TRect framerect;
  TRect frametextrect;
  int32_t frameleftoffset = 0;
  int32_t framerightoffset = 0;
  TRect gripperrect;
  bool grippertransparent = false;
  TColor grippertransparentcolor = 0;
  TRect buttonrect;
  TRect buttonactiverect;
  TRect buttondownrect;
  bool buttontransparent = false;
  TColor buttontransparentcolor = 0;
};

// "panel": panels, group boxes, tool bars and status bars.
class TvxDataSkinPanelControl : public TvxDataSkinCustomControl, public TvxPanelValues {
 public:
  explicit TvxDataSkinPanelControl(const std::string& sectionName);
  void LoadFromFile(TCustomIniFile& iniFile) override;

 protected:
  void WriteKeys(TCustomIniFile& iniFile) const override;
};

// "expanel": panels that roll up, with close, roll and restore buttons.
class TvxDataSkinExPanelControl : public TvxDataSkinCustomControl {
 public:
  explicit TvxDataSkinExPanelControl(const std::string& sectionName);
  void LoadFromFile(TCustomIniFile& iniFile) override;

  TRect rollhskinrect;
  TRect rollvskinrect;
  int32_t rollleftoffset;
  int32_t rollrightoffset;
  int32_t rolltopoffset;
  int32_t rollbottomoffset;
  TRect rollvcaptionrect;
  TRect rollhcaptionrect;
  TRect closebuttonrect;
  TRect closebuttonactiverect;
  TRect closebuttondownrect;
  TRect hrollbuttonrect;
  TRect hrollbuttonactiverect;
  TRect hrollbuttondownrect;
  TRect hrestorebuttonrect;
  TRect hrestorebuttonactiverect;
  TRect hrestorebuttondownrect;
  TRect vrollbuttonrect;
  TRect vrollbuttonactiverect;
  TRect vrollbuttondownrect;
  TRect vrestorebuttonrect;
  TRect vrestorebuttonactiverect;
  TRect vrestorebuttondownrect;
  TRect captionrect;
  std::string fontname;
  int32_t fontheight;
  TFontStyles fontstyle;
  TColor fontcolor;
  bool buttonstransparent;
  TColor buttonstransparentcolor;

 protected:
  void WriteKeys(TCustomIniFile& iniFile) const override;
};

// "label": labels with a skinned background.
class TvxDataSkinLabelControl : public TvxDataSkinCustomControl {
 public:
  explicit TvxDataSkinLabelControl(const std::string& sectionName);
  void LoadFromFile(TCustomIniFile& iniFile) override;

  std::string fontname;
  int32_t fontheight;
  TFontStyles fontstyle;
  TColor fontcolor;

 protected:
  void WriteKeys(TCustomIniFile& iniFile) const override;
};

// "stdlabel": labels that take only font and colours from the skin.
class TvxDataSkinStdLabelControl : public TvxDataSkinControl {
 public:
  explicit TvxDataSkinStdLabelControl(const std::string& sectionName);
  void LoadFromFile(TCustomIniFile& iniFile) override;

  std::string fontname;
  int32_t fontheight;
  TFontStyles fontstyle;
  TColor fontcolor;
  TColor activefontcolor;

 protected:
  void WriteKeys(TCustomIniFile& iniFile) const override;
};

// "gauge": progress bars.
class TvxDataSkinGaugeControl : public TvxDataSkinCustomControl {
 public:
  explicit TvxDataSkinGaugeControl(const std::string& sectionName);
  void LoadFromFile(TCustomIniFile& iniFile) override;

  TRect progressarea;
  TRect progressrect;
  int32_t beginoffset;
  int32_t endoffset;
  bool vertical;
  std::string fontname;
  int32_t fontheight;
  TFontStyles fontstyle;
  TColor fontcolor;
  bool progresstransparent;
  TColor progresstransparentcolor;
  bool progressstretch;
  TRect animationskinrect;
  int32_t animationcountframes;
  int32_t animationtimerinterval;
  TRect progressanimationskinrect;
  int32_t progressanimationcountframes;
  int32_t progressanimationtimerinterval;
  int32_t animationbeginoffset;
  int32_t animationendoffset;

 protected:
  void WriteKeys(TCustomIniFile& iniFile) const override;
};

// "splitter": splitters.
class TvxDataSkinSplitterControl : public TvxDataSkinCustomControl {
 public:
  explicit TvxDataSkinSplitterControl(const std::string& sectionName);
  void LoadFromFile(TCustomIniFile& iniFile) override;

  TRect gripperrect;
  bool grippertransparent;
  TColor grippertransparentcolor;

 protected:
  void WriteKeys(TCustomIniFile& iniFile) const override;
};

// "trackbar": track bars.
class TvxDataSkinTrackBarControl : public TvxDataSkinCustomControl {
 public:
  explicit TvxDataSkinTrackBarControl(const std::string& sectionName);
  void LoadFromFile(TCustomIniFile& iniFile) override;

  TRect activeskinrect;
  TRect trackarea;
  TRect buttonrect;
  TRect activebuttonrect;
  bool vertical;
  bool buttontransparent;
  TColor buttontransparentcolor;

 protected:
  void WriteKeys(TCustomIniFile& iniFile) const override;
};

// "updown": up-down arrows; never drawn as a nine-slice image.
class TvxDataSkinUpDownControl : public TvxDataSkinCustomControl {
 public:
  explicit TvxDataSkinUpDownControl(const std::string& sectionName);
  void LoadFromFile(TCustomIniFile& iniFile) override;

  TRect upbuttonrect;
  TRect activeupbuttonrect;
  TRect downupbuttonrect;
  TRect downbuttonrect;
  TRect activedownbuttonrect;
  TRect downdownbuttonrect;

 protected:
  void WriteKeys(TCustomIniFile& iniFile) const override;
};

// The own values of a "scrollbar" section (beside the nine-slice ones), apart
// so that a skinned scroll bar keeps one copy of them. The initial values
// are those of a control without a definition; a definition starts from
// its keys' defaults.
struct TvxScrollBarValues {
  TRect trackarea;
  TRect upbuttonrect;
  TRect activeupbuttonrect;
  TRect downupbuttonrect;
  TRect downbuttonrect;
  TRect activedownbuttonrect;
  TRect downdownbuttonrect;
  TRect thumbrect;
  TRect activethumbrect;
  TRect downthumbrect;
  int32_t thumboffset1 = 0;
  int32_t thumboffset2 = 0;
  bool thumbtransparent = false;
  TColor thumbtransparentcolor = 0;
  bool thumbstretcheffect = false;
  int32_t thumbminsize = 0;
  int32_t thumbminpagesize = 0;
  TRect glyphrect;
  TRect activeglyphrect;
  TRect downglyphrect;
  bool glyphtransparent = false;
  TColor glyphtransparentcolor = 0;
};

// "scrollbar": scroll bars.
class TvxDataSkinScrollBarControl : public TvxDataSkinCustomControl, public TvxScrollBarValues {
 public:
  explicit TvxDataSkinScrollBarControl(const std::string& sectionName);
  void LoadFromFile(TCustomIniFile& iniFile) override;

 protected:
  void WriteKeys(TCustomIniFile& iniFile) const override;
};

// "bevel": bevels and dividers drawn in two colours.
class TvxDataSkinBevel : public TvxDataSkinControl {
 public:
  explicit TvxDataSkinBevel(const std::string& sectionName);
  void LoadFromFile(TCustomIniFile& iniFile) override;

  TColor lightcolor;
  TColor darkcolor;

 protected:
  void WriteKeys(TCustomIniFile& iniFile) const override;
};

// "slider": sliders.
class TvxDataSkinSlider : public TvxDataSkinControl {
 public:
  explicit TvxDataSkinSlider(const std::string& sectionName);
  void LoadFromFile(TCustomIniFile& iniFile) override;

  TColor bgcolor;
  TRect hrulerrect;
  TRect hthumbrect;
  TRect vrulerrect;
  TRect vthumbrect;
  int32_t edgesize;
  TColor pointscolor;

 protected:
  void WriteKeys(TCustomIniFile& iniFile) const override;
};

}  // namespace vx
