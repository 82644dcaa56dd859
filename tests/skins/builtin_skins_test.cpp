// The built-in skins: the compiled-in packages, the files beside the demo,
// loading into the skin data with the class each type keyword names, a clean
// validation and the contact sheets written for looking at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "platform/codecs/png_codec.h"
#include "platform/core/inifiles.h"
#include "platform/core/streams.h"
#include "skin/vxSkinControls.h"
#include "skin/vxSkinData.h"
#include "skin/vxSkinObjects.h"
#include "skin/vxSkinValues.h"
#include "skin/vxStoredSkin.h"
#include "skins/builtin_skins.h"
#include "tools/skintool.h"
#include "tools/skintool_skin.h"

namespace vx {
namespace {

// The order of these names must match the order of BuiltinSkins(), since index i picks both the
// expected name and the package; the first test checks this.
const char* const kNames[] = {"Office2010_Silver", "Office2010_Blue", "Office2010_Black"};

// Builds the path of the generated .skn file for package i inside the directory the build supplies
// as VX_BUILTIN_SKINS_DIR. For example, i = 1 gives ".../Office2010_Blue.skn".
std::string PackagePath(int i) { return std::string(VX_BUILTIN_SKINS_DIR) + "/" + kNames[i] + ".skn"; }

TEST(BuiltinSkins, ThreePackagesInOrderMatchTheGeneratedFiles) {
  ASSERT_EQ(BuiltinSkins().size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const TvxBuiltinSkin& s = BuiltinSkins()[size_t(i)];
    EXPECT_STREQ(s.Name, kNames[i]);
    TMemoryStream file;
    file.LoadFromFile(PackagePath(i));
    // The size check comes first, and as an assertion, so that std::equal below never reads past
    // the end of the file's bytes.
    ASSERT_EQ(size_t(file.Size()), s.Size) << kNames[i];
    EXPECT_TRUE(std::equal(s.Data, s.Data + s.Size, file.Bytes().begin())) << kNames[i];
    // Outer version 3, then the zlib stream at level 9.
    ASSERT_GT(s.Size, 10u);
    EXPECT_EQ(s.Data[0], 3);
    EXPECT_EQ(s.Data[8], 0x78);
    EXPECT_EQ(s.Data[9], 0xDA);
  }
}

// A check per type keyword that the definition has the class the keyword names.
using ClassCheck = std::function<bool(const TObject*)>;
template <class T>
ClassCheck Is() {
  // dynamic_cast also accepts any class derived from T. The check therefore proves that the object
  // is at least a T, not that T is its exact class.
  return [](const TObject* o) { return dynamic_cast<const T*>(o) != nullptr; };
}
const std::map<std::string, ClassCheck>& ControlClasses() {
  // The function-local static builds the keyword table once, on first use, and the same map is
  // returned after that.
  static const std::map<std::string, ClassCheck> m = {
      {"panel", Is<TvxDataSkinPanelControl>()},        {"expanel", Is<TvxDataSkinExPanelControl>()},
      {"menubutton", Is<TvxDataSkinMenuButtonControl>()}, {"button", Is<TvxDataSkinButtonControl>()},
      {"checkradio", Is<TvxDataSkinCheckRadioControl>()}, {"gauge", Is<TvxDataSkinGaugeControl>()},
      {"splitter", Is<TvxDataSkinSplitterControl>()},  {"trackbar", Is<TvxDataSkinTrackBarControl>()},
      {"label", Is<TvxDataSkinLabelControl>()},        {"stdlabel", Is<TvxDataSkinStdLabelControl>()},
      {"updown", Is<TvxDataSkinUpDownControl>()},      {"grid", Is<TvxDataSkinGridControl>()},
      {"tab", Is<TvxDataSkinTabControl>()},            {"mainmenubar", Is<TvxDataSkinMainMenuBar>()},
      {"controlbar", Is<TvxDataSkinControlBar>()},     {"appmenu", Is<TvxDataSkinAppMenu>()},
      {"memo", Is<TvxDataSkinMemoControl>()},          {"edit", Is<TvxDataSkinEditControl>()},
      {"checklistbox", Is<TvxDataSkinCheckListBox>()}, {"listbox", Is<TvxDataSkinListBox>()},
      {"combobox", Is<TvxDataSkinComboBox>()},         {"scrollbar", Is<TvxDataSkinScrollBarControl>()},
      {"spinedit", Is<TvxDataSkinSpinEditControl>()},  {"scrollbox", Is<TvxDataSkinScrollBoxControl>()},
      {"treeview", Is<TvxDataSkinTreeView>()},         {"bevel", Is<TvxDataSkinBevel>()},
      {"slider", Is<TvxDataSkinSlider>()},             {"listview", Is<TvxDataSkinListView>()},
      {"richedit", Is<TvxDataSkinRichEdit>()}};
  return m;
}
const std::map<std::string, ClassCheck>& ObjectClasses() {
  // These are the keywords for entries under SKINOBJECTS, kept apart from the control keywords
  // because the loader fills a separate ObjectList.
  static const std::map<std::string, ClassCheck> m = {
      {"caption", Is<TvxDataSkinCaption>()},
      {"stdbutton", Is<TvxDataSkinStdButton>()},
      {"menuitem", Is<TvxDataSkinMenuItem>()},
      {"mainmenubaritem", Is<TvxDataSkinMainMenuBarItem>()},
      {"mainmenubarbutton", Is<TvxDataSkinMainMenuBarButton>()}};
  return m;
}

// The compiled-in package i, unpacked.
void ReadBuiltin(int i, TvxCompressedStoredSkin& stored) {
  const TvxBuiltinSkin& s = BuiltinSkins()[size_t(i)];
  // Copies the compiled-in bytes into a memory stream, because the stored skin reads its package
  // from a stream.
  TMemoryStream bytes(std::vector<uint8_t>(s.Data, s.Data + s.Size));
  stored.LoadFromCompressedStream(bytes);
}

TEST(BuiltinSkins, LoadIntoSkinDataWithTheClassOfEveryType) {
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(kNames[i]);
    TvxCompressedStoredSkin stored(nullptr);
    ReadBuiltin(i, stored);
    ASSERT_FALSE(stored.IsEmpty());
    const TvxSkinPackageContent content = stored.ReadContent();
    EXPECT_EQ(content.InnerVersion, 3);
    EXPECT_FALSE(content.Picture.Empty());
    // The built-in packages carry an active picture and a mask but no inactive picture.
    EXPECT_TRUE(content.InactivePicture.Empty());
    EXPECT_FALSE(content.MaskPicture.Empty());
    EXPECT_EQ(content.ActivePictures.size(), 13u);

    TvxSkinData data(nullptr);
    data.LoadCompressedStoredSkin(&stored);
    ASSERT_FALSE(data.Empty);
    EXPECT_EQ(data.SkinName, kNames[i]);
    EXPECT_NE(data.LayerFrame.ActiveImage, nullptr);

    TMemIniFile ini;
    ini.SetText(content.IniText);
    const auto objects = ReadSkinEntries(ini, "SKINOBJECTS");
    // Each entry pairs a section name (first) with its type keyword (second). Pairing entry k with
    // ObjectList[k] assumes that the loader keeps the declaration order and skips nothing, which
    // the equal sizes support.
    ASSERT_EQ(data.ObjectList.size(), objects.size());
    for (size_t k = 0; k < objects.size(); ++k) {
      const auto it = ObjectClasses().find(objects[k].second);
      // An unknown keyword fails this package at once, rather than calling through the end
      // iterator.
      ASSERT_NE(it, ObjectClasses().end()) << objects[k].second;
      EXPECT_TRUE(it->second(data.ObjectList[k].get())) << objects[k].first;
    }
    const auto controls = ReadSkinEntries(ini, "SKINCONTROLS");
    ASSERT_EQ(data.ControlList.size(), controls.size());
    for (size_t k = 0; k < controls.size(); ++k) {
      const auto it = ControlClasses().find(controls[k].second);
      ASSERT_NE(it, ControlClasses().end()) << controls[k].second;
      EXPECT_TRUE(it->second(data.ControlList[k].get())) << controls[k].first;
    }
    // Every section a component looks up is there, with the class its type names.
    for (const auto& [name, type] : skintool::BuiltinControlSections()) {
      const int index = data.GetControlIndex(name);
      ASSERT_GE(index, 0) << name;
      // at() throws if BuiltinControlSections names a type missing from ControlClasses. Google
      // Test reports that as a failure of this test.
      EXPECT_TRUE(ControlClasses().at(type)(data.ControlList[size_t(index)].get())) << name;
    }
    for (const char* name : {"officequickbutton", "officeribbonbutton", "menuitembutton", "editbutton"})
      EXPECT_GE(data.GetControlIndex(name), 0) << name;
    for (const char* name : {"caption", "closebutton", "maxbutton", "minbutton", "rollupbutton", "sysmenubutton",
                             "traybutton", "menuitem", "mainmenubaritem"})
      EXPECT_GE(data.GetObjectIndex(name), 0) << name;
  }
}

// Contrast ratio of two colours by their relative luminance (1 to 21).
double Luminance(uint8_t r, uint8_t g, uint8_t b) {
  // Converts an sRGB channel to linear light as the WCAG relative luminance formula does. Small
  // values are scaled, and larger ones follow the 2.4 power curve.
  auto lin = [](uint8_t v) {
    const double c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}
// bgra points at one pixel stored blue, green, red, alpha, and alpha is ignored. As an example,
// black text on white gives luminance 0 and 1, so (1 + 0.05) / (0 + 0.05) = 21, the largest
// possible ratio. Equal colours give 1.
double Contrast(TColor text, const uint8_t* bgra) {
  const double a = Luminance(GetRValue(text), GetGValue(text), GetBValue(text));
  const double b = Luminance(bgra[2], bgra[1], bgra[0]);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The application menu's captions are readable on what they are written on:
// rows at rest on every line of the background picture, highlighted ones on
// every line of their row image (inside its border); disabled captions stay
// legible but fainter than enabled ones.
TEST(BuiltinSkins, AppMenuCaptionsContrastWithWhatIsBehindThem) {
  struct Case {
    const char* colourKey;
    const char* behind;  // a rectangle key, or "" for the background picture
    double least;
  };
  // The 4.5 minimum matches the WCAG AA level for body text. Disabled captions only need 2.5, so
  // that they can be fainter. The active page caption is checked against both of its row
  // rectangles.
  const Case cases[] = {{"fontcolor", "", 4.5},          {"fontpagecolor", "", 4.5},
                        {"disabledfontcolor", "", 2.5},  {"activefontcolor", "itemrect", 4.5},
                        {"activefontpagecolor", "pageitemrect", 4.5},
                        {"activefontpagecolor", "pageitemactiverect", 4.5}};
  for (int i = 0; i < 3; ++i) {
    TvxCompressedStoredSkin stored(nullptr);
    ReadBuiltin(i, stored);
    const TvxSkinPackageContent content = stored.ReadContent();
    TMemIniFile ini;
    ini.SetText(content.IniText);
    const char* s = "appmenu";
    // A default of -1 makes a missing key fail the assertions below, instead of silently reading
    // picture 0.
    const int bg = ini.ReadInteger(s, "bgpictureindex", -1), pic = ini.ReadInteger(s, "pictureindex", -1);
    ASSERT_GE(bg, 0) << kNames[i];
    ASSERT_LT(size_t(bg), content.ActivePictures.size()) << kNames[i];
    ASSERT_GE(pic, 0) << kNames[i];
    ASSERT_LT(size_t(pic), content.ActivePictures.size()) << kNames[i];
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(kNames[i]) + " " + c.colourKey + " on " + (*c.behind ? c.behind : "background"));
      const TColor text = TColor(ini.ReadInteger(s, c.colourKey, 0));
      // A case with a rectangle key reads the row picture (pictureindex). A case without one reads
      // the background picture (bgpictureindex).
      const TBmpImage& img = content.ActivePictures[size_t(*c.behind ? pic : bg)];
      const std::vector<uint8_t> px = img.ToBGRA();
      TRect r{0, 0, img.Width, img.Height};
      if (*c.behind) {
        r = ReadRect(ini, s, c.behind);
        // Shrinks the rectangle by one pixel on each side so the row's border is not sampled. For
        // example, 0,0,100,24 becomes 1,1,99,23.
        r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
      }
      // Without at least one row to sample, least would stay at 21 and the case would pass without
      // looking at any pixel.
      ASSERT_GT(r.Bottom, r.Top);
      double least = 21;
      // Only the middle column of the area is sampled, from top to bottom. The lowest ratio found
      // there has to meet the minimum.
      const int x = (r.Left + r.Right) / 2;
      for (int y = r.Top; y < r.Bottom; ++y)
        least = std::min(least, Contrast(text, &px[(size_t(y) * img.Width + x) * 4]));
      EXPECT_GE(least, c.least);
    }
    // Disabled captions read as disabled: fainter than enabled ones at the top,
    // where the items are.
    const std::vector<uint8_t> bgPixels = content.ActivePictures[size_t(bg)].ToBGRA();
    // Both colours are measured against the same pixel, the first one in the background's BGRA
    // buffer, so only the text colour differs between the two ratios.
    const uint8_t* top = bgPixels.data();
    EXPECT_LT(Contrast(TColor(ini.ReadInteger(s, "disabledfontcolor", 0)), top),
              Contrast(TColor(ini.ReadInteger(s, "fontcolor", 0)), top))
        << kNames[i];
  }
}

TEST(BuiltinSkins, ValidateWithoutProblemsAndRenderTheirSheets) {
  // The sheets are written under VX_TEST_OUT_DIR, which must exist before render writes into it.
  std::filesystem::create_directories(VX_TEST_OUT_DIR);
  for (int i = 0; i < 3; ++i) {
    std::ostringstream out, err;
    // Exit status 0 alone is not enough: the report must also say "no problems". The out and err
    // streams collect text from both runs of skintool.
    EXPECT_EQ(skintool::Run({"validate", PackagePath(i)}, out, err), 0) << out.str() << err.str();
    EXPECT_NE(out.str().find("no problems"), std::string::npos) << out.str();

    const std::string png = std::string(VX_TEST_OUT_DIR) + "/skin_sheet_" + kNames[i] + ".png";
    // Removing an earlier sheet first ensures that the PNG read below was written by this run.
    std::filesystem::remove(png);
    ASSERT_EQ(skintool::Run({"render", PackagePath(i), png}, out, err), 0) << err.str();
    TFileStream f(png, fmOpenRead);
    // Decoding the file proves that render wrote a valid PNG, and the size checks prove that it is
    // larger than 600 by 600 pixels.
    const TPngImage sheet = ReadPng(f);
    EXPECT_GT(sheet.Width, 600);
    EXPECT_GT(sheet.Height, 600);
  }
}

}  // namespace
}  // namespace vx
