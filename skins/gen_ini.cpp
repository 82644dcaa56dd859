// The INI text: version, pictures, form geometry, colours, popup, hint and
// layered border sections, then the object and control sections.
#include "skins/gen_generator.h"

#include "skin/vxSkinValues.h"

namespace vx::skins::gen {

void Generator::WriteIni(TMemIniFile& ini) {
  ini.WriteString("VERSION", "ver", "3");
  ini.WriteString("VERSION", "skinname", p_.Name);
  ini.WriteString("VERSION", "skinauthor", "vx toolkit");
  ini.WriteString("VERSION", "authoremail", "");
  ini.WriteString("VERSION", "authorurl", "");
  ini.WriteString("VERSION", "skincomments",
                  fixture_ ? "Fixture skin: every slice and state rectangle has a flat colour of its own"
                           : "Office-suite look, drawn by the skin generator");
  ini.WriteString("PICTURES", "picture", out_.PictureName);
  ini.WriteString("PICTURES", "inactivepicture", "");
  ini.WriteString("PICTURES", "mask", out_.MaskName);
  ini.WriteInteger("PICTURES", "activepicturescount", int(out_.ActiveNames.size()));
  for (size_t i = 0; i < out_.ActiveNames.size(); ++i)
    ini.WriteString("PICTURES", std::to_string(i), out_.ActiveNames[i]);

  const char* s = "FORMINFO";
  // The built-in skins end the stretched part of the caption band where the
  // caption buttons start, so that the caption object (spanning the left and
  // right corner zones) grows with the window; the sizing corner stays small.
  const TPoint lt{30, kCaption}, rt{fixture_ ? kW - 12 : kCaptionRightX, kCaption}, lb{30, kH - 12},
      rb{kW - 12, kH - 12};
  const TPoint hitRt{kW - 12, kCaption};
  const TRect client{kBorder, kCaption, kW - kBorder, kH - kBorder};
  WritePoint(ini, s, "lefttoppoint", lt);
  WritePoint(ini, s, "righttoppoint", rt);
  WritePoint(ini, s, "leftbottompoint", lb);
  WritePoint(ini, s, "rightbottompoint", rb);
  WriteRect(ini, s, "clientrect", client);
  ini.WriteInteger(s, "bgpictureindex", -1);
  ini.WriteInteger(s, "mdibgpictureindex", -1);
  for (const char* k : {"leftstretch", "rightstretch", "topstretch", "bottomstretch"}) WriteBoolean(ini, s, k, true);
  WriteBoolean(ini, s, "stretcheffect", false);
  WriteStretchType(ini, s, "stretchtype", vxstFull);
  WriteBoolean(ini, s, "mdibgstretcheffect", false);
  WriteStretchType(ini, s, "mdibgstretchtype", vxstFull);
  WriteRect(ini, s, "maskrectarea", client);
  WritePoint(ini, s, "hittestlefttoppoint", lt);
  WritePoint(ini, s, "hittestrighttoppoint", hitRt);
  WritePoint(ini, s, "hittestleftbottompoint", lb);
  WritePoint(ini, s, "hittestrightbottompoint", rb);
  // Below the frame's top highlight line (row 1), which the buttons would cover;
  // the fixture skins have no highlight.
  const int buttonsTop = fixture_ ? 1 : 2;
  WriteRect(ini, s, "buttonsrect", {kW - kBorder - 4 * kCapBtnW, buttonsTop, kW - kBorder, buttonsTop + kCapBtnH});
  // The built-in skins lay the system-menu button out at the caption
  // rectangle's left edge; the fixtures keep it in the frame picture.
  WriteRect(ini, s, "captionrect", {fixture_ ? 30 : kSysMenuX, 0, kW - kBorder - 4 * kCapBtnW, kCaption});
  ini.WriteInteger(s, "buttonsoffset", 0);
  WriteBoolean(ini, s, "buttonsinleft", false);
  WriteBoolean(ini, s, "mainmenupopupup", false);
  ini.WriteInteger(s, "borderwidth", kBorder);
  ini.WriteInteger(s, "formminwidth", 200);
  ini.WriteInteger(s, "formminheight", kCaption + kBorder + 8);
  WriteBoolean(ini, s, "mditabstransparent", false);
  WriteBoolean(ini, s, "mainmenubartransparent", false);
  WriteBoolean(ini, s, "autorenderinginactiveimage", true);
  ini.WriteString(s, "inactiveeffect", "iebrightness");

  const char* c = "SKINCOLORS";
  ini.WriteInteger(c, "cbtnface", int32_t(p_.PageBottom));
  ini.WriteInteger(c, "cbtntext", int32_t(p_.ControlText));
  ini.WriteInteger(c, "cwindow", int32_t(kWhite));
  ini.WriteInteger(c, "cwindowtext", int32_t(Hex(0x1E1E1E)));
  ini.WriteInteger(c, "chighlight", int32_t(kHotBottom));
  ini.WriteInteger(c, "chighlighttext", int32_t(Hex(0x000000)));
  ini.WriteInteger(c, "cbtnhighlight", int32_t(kWhite));
  ini.WriteInteger(c, "cbtnshadow", int32_t(ButtonBorder()));

  TvxDataSkinPopupWindow popup;
  popup.windowpictureindex = pPopup;
  popup.maskpictureindex = opt_.Mask ? pPopupMask : -1;
  popup.lefttoppoint = {3, 3};
  popup.righttoppoint = {popupSize_.cx - 3, 3};
  popup.leftbottompoint = {3, popupSize_.cy - 3};
  popup.rightbottompoint = {popupSize_.cx - 3, popupSize_.cy - 3};
  popup.itemsrect = {3, 3, popupSize_.cx - 3, popupSize_.cy - 3};
  popup.scrollmarkercolor = p_.ControlText;
  popup.scrollmarkeractivecolor = Hex(0x000000);
  popup.leftstretch = popup.rightstretch = popup.topstretch = popup.bottomstretch = popup.stretcheffect = true;
  popup.SaveToFile(ini);

  TvxDataSkinHintWindow hint;
  hint.windowpictureindex = pHint;
  hint.maskpictureindex = opt_.Mask ? pHintMask : -1;
  hint.lefttoppoint = {4, 4};
  hint.righttoppoint = {hintSize_.cx - 4, 4};
  hint.leftbottompoint = {4, hintSize_.cy - 4};
  hint.rightbottompoint = {hintSize_.cx - 4, hintSize_.cy - 4};
  hint.clientrect = {4, 4, hintSize_.cx - 4, hintSize_.cy - 4};
  hint.fontname = "Tahoma";
  hint.fontheight = 13;
  hint.fontcolor = Hex(0x4C4C4C);
  hint.leftstretch = hint.rightstretch = hint.topstretch = hint.bottomstretch = hint.stretcheffect = true;
  hint.SaveToFile(ini);

  TvxDataSkinLayerFrame layer;
  if (!fixture_ || opt_.LayerFrame) {
    const int n = layerSize_.cx, e = 10;
    layer.pictureindex = layer.inactivepictureindex = pLayer;
    layer.maskpictureindex = layer.inactivemaskpictureindex = pLayerAlpha;
    layer.lefttoppoint = {e, e};
    layer.righttoppoint = {n - e, e};
    layer.leftbottompoint = {e, n - e};
    layer.rightbottompoint = {n - e, n - e};
    layer.clientrect = {8, 8, n - 8, n - 8};
    layer.alphablendvalue = 255;
    layer.inactivealphablendvalue = 160;
    // The outer 2 pixels only shade; the 6 inside them move and size the form.
    layer.borderrect = {2, 2, n - 2, n - 2};
    layer.hittestenable = true;
    layer.fullborder = fixture_ && opt_.FullBorder;
    if (layer.fullborder) {
      // The border is the whole frame: its top band holds the caption.
      layer.lefttoppoint.Y = layer.righttoppoint.Y = 8 + kCaption;
      layer.leftbottompoint.Y = layer.rightbottompoint.Y = n - 8;
      layer.clientrect.Top = 8 + kCaption;
    }
    layer.hittestsize = 6;
    layer.captionrect = {8, 8, n - 8, 8 + kCaption};
    layer.hittestlefttoppoint = layer.lefttoppoint;
    layer.hittestrighttoppoint = layer.righttoppoint;
    layer.hittestleftbottompoint = layer.leftbottompoint;
    layer.hittestrightbottompoint = layer.rightbottompoint;
    layer.fullstretch = true;
    layer.rollupformheight = kCaption + kBorder;
    layer.blurmaskpictureindex = pLayerBlur;
    // Blur behind the shadow band, not behind the form.
    layer.intersectblurmaskrect = {0, 0, n, n};
    layer.excludeblurmaskrect = layer.clientrect;
  }
  layer.SaveToFile(ini);

  ini.WriteInteger("SKINOBJECTS", "count", int(objects_.size()));
  for (size_t i = 0; i < objects_.size(); ++i)
    ini.WriteString("SKINOBJECTS", std::to_string(i), objects_[i].second->SectionName + ":" + objects_[i].first);
  for (const auto& o : objects_) o.second->SaveToFile(ini);
  ini.WriteInteger("SKINCONTROLS", "count", int(controls_.size()));
  for (size_t i = 0; i < controls_.size(); ++i)
    ini.WriteString("SKINCONTROLS", std::to_string(i), controls_[i].second->SectionName + ":" + controls_[i].first);
  for (const auto& c2 : controls_) c2.second->SaveToFile(ini);
}

}  // namespace vx::skins::gen
