// skintool validate finds each kind of fault in a skin, with its severity and
// the line it is on: one fixture skin, broken one way per case; and a skin
// broken in many ways at once reports every fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "platform/codecs/bmp.h"
#include "platform/core/inifiles.h"
#include "platform/core/streams.h"
#include "platform/core/sysutils.h"
#include "skin/vxSkinValues.h"
#include "skins/skin_gen.h"
#include "tools/skintool.h"

namespace vx {
namespace {

// Returns the file's bytes unchanged as a string, including any carriage returns.
std::string ReadFile(const std::string& path) {
  TMemoryStream m;
  m.LoadFromFile(path);
  return std::string(reinterpret_cast<const char*>(m.Memory()), size_t(m.Size()));
}

// The line number of `key=` in [section] (of the header when key is empty), 0 when absent.
int LineOf(const std::string& text, const std::string& section, const std::string& key) {
  std::istringstream in(text);
  bool inSection = false;
  int n = 0;
  for (std::string line; std::getline(in, line);) {
    ++n;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '[') {
      inSection = SameText(line, "[" + section + "]");
      if (inSection && key.empty()) return n;
      continue;
    }
    if (inSection && !key.empty() && line.rfind(key + "=", 0) == 0) return n;
  }
  return 0;
}

// Holds the exit status with and without --strict. Only the plain run's report is kept, because
// both runs are expected to list the same findings.
struct Result {
  int status, strictStatus;
  std::string out;
};

Result Validate(const std::string& path) {
  std::ostringstream out, err, strictOut;
  Result r;
  r.status = skintool::Run({"validate", path}, out, err);
  r.strictStatus = skintool::Run({"validate", path, "--strict"}, strictOut, err);
  r.out = out.str();
  return r;
}

// The order of these values must match the names table in the test, since int(severity) indexes
// it.
enum class Sev { Error, Warning, Note };

struct Fault {
  const char* name;
  std::function<void(TMemIniFile&)> edit;
  Sev severity;
  const char* section;
  const char* key;       // "" for a finding about the section; nullptr for one about no line
  const char* expected;  // part of the message
};

TEST(SkintoolValidate, ReportsEachFaultWithItsSeverityAndLine) {
  // Makes an edit that writes one key. The captured pointers are string literals, so the lambda
  // can safely run after set returns.
  auto set = [](const char* section, const char* key, const char* value) {
    return [=](TMemIniFile& ini) { ini.WriteString(section, key, value); };
  };
  const Fault faults[] = {
      // errors: the loader refuses the skin, or a part cannot draw as written
      {"malformed rectangle", set("button", "activeskinrect", "1,2,3"), Sev::Error, "button", "activeskinrect",
       "field 4 is empty"},
      {"rect outside picture", set("button", "activeskinrect", "0,0,9999,22"), Sev::Error, "button",
       "activeskinrect", "is not inside active picture"},
      // A list box's caption button is a place in its face: inside the
      // picture as written, below it once taken at the face's origin.
      {"caption button outside its face", set("captionlistbox", "upbuttonrect", "0,50,16,80"), Sev::Error,
       "captionlistbox", "upbuttonrect", "is not inside active picture"},
      {"picture index out of range", set("button", "pictureindex", "40"), Sev::Error, "button", "pictureindex",
       "picture index 40 is out of range"},
      {"named section missing", set("listbox", "vscrollbarname", "novscroll"), Sev::Error, "listbox",
       "vscrollbarname", "names [novscroll]"},
      {"mask of another size", set("POPUPWINDOW", "maskpictureindex", "6"), Sev::Error, "POPUPWINDOW",
       "maskpictureindex", "mask is"},
      {"layer alpha of another size", set("LAYERFRAME", "maskpictureindex", "4"), Sev::Error, "LAYERFRAME",
       "maskpictureindex", "mask is"},
      {"declared section missing", [](TMemIniFile& ini) { ini.EraseSection("closebutton"); }, Sev::Error,
       "SKINOBJECTS", "1", "section [closebutton] is missing"},
      {"required section missing", [](TMemIniFile& ini) { ini.EraseSection("FORMINFO"); }, Sev::Error, "FORMINFO",
       nullptr, "the loader refuses a skin without it"},
      {"unreadable picture", set("PICTURES", "3", "nosuch.bmp"), Sev::Error, "PICTURES", "3",
       "cannot read 'nosuch.bmp'"},
      // warnings: it loads and draws, probably not as meant
      {"key typo", set("closebutton", "skinrekt", "0,0,26,20"), Sev::Warning, "closebutton", "skinrekt",
       "skinrekt: unknown key, did you mean skinrect?"},
      {"key no button reads", set("closebutton", "fontname", "Tahoma"), Sev::Warning, "closebutton", "fontname",
       "fontname: unknown key; a stdbutton section does not read it"},
      {"section typo", [](TMemIniFile& ini) { ini.WriteString("HINTWINDOWS", "fontheight", "12"); }, Sev::Warning,
       "HINTWINDOWS", "", "unknown section, did you mean [HINTWINDOW]?"},
      {"unknown command", set("closebutton", "command", "close"), Sev::Warning, "closebutton", "command",
       "unknown command 'close'"},
      {"keyword in capitals", set("button", "stretchtype", "Stfull"), Sev::Warning, "button", "stretchtype",
       "exact letter case: write stfull); it reads as sthorz"},
      {"unknown font style", set("button", "fontstyle", "bold"), Sev::Warning, "button", "fontstyle",
       "unknown font style bold"},
      {"reversed rectangle", set("button", "focusedskinrect", "40,0,20,22"), Sev::Warning, "button",
       "focusedskinrect", "reversed rectangle 40,0,20,22"},
      {"empty rectangle", set("button", "focusedskinrect", "20,0,20,22"), Sev::Warning, "button", "focusedskinrect",
       "empty rectangle"},
      // A caption button's width counts in the button row: reversed, it moves
      // the buttons laid out after it to the right, off the window.
      {"reversed caption button",
       [](TMemIniFile& ini) {
         // Swaps Left and Right while keeping Top and Bottom, so the button's width becomes
         // negative.
         const TRect r = ReadRect(ini, "closebutton", "skinrect");
         ini.WriteString("closebutton", "skinrect", std::to_string(r.Right) + "," + std::to_string(r.Top) + "," +
                                                        std::to_string(r.Left) + "," + std::to_string(r.Bottom));
       },
       Sev::Warning, "closebutton", "skinrect", "pushes the buttons after it off the window"},
      // Without skinrectinapicture the button's rectangle is a place in the
      // frame picture: a rectangle of the button strip puts it out of the row.
      {"caption button image read in the frame", set("closebutton", "skinrectinapicture", "0"), Sev::Warning,
       "closebutton", "skinrectinapicture", "lies beside activeskinrect in the active picture"},
      {"dropped minus sign", set("FORMINFO", "buttonsrect", "-4,5,100,25"), Sev::Warning, "FORMINFO", "buttonsrect",
       "the minus sign is dropped: '-4,5,100,25' reads as 4,5,100,25"},
      {"RGB hex colour", set("button", "fontcolor", "0xFF0000"), Sev::Warning, "button", "fontcolor",
       "looks like RGB hex, but colours are 0x00BBGGRR: it reads as red 0, green 0, blue 255"},
      {"hash colour", set("button", "fontcolor", "#ff0000"), Sev::Warning, "button", "fontcolor",
       "'#ff0000' is not a number; it reads as 0"},
      {"boolean word", set("button", "showfocus", "true"), Sev::Warning, "button", "showfocus",
       "'true' reads as false"},
      {"unknown type", set("SKINOBJECTS", "0", "caption:captoin"), Sev::Warning, "SKINOBJECTS", "0",
       "unknown type 'captoin' of section caption, did you mean caption?"},
      {"strip not divisible",
       [](TMemIniFile& ini) {
         // A strip 40 pixels wide cannot split into 3 equal frames, because 40 / 3 is not a whole
         // number.
         ini.WriteString("button", "animateskinrect", "0,0,40,22");
         ini.WriteString("button", "framecount", "3");
       },
       Sev::Warning, "button", "framecount", "3 frames do not divide the strip"},
      {"key colour in an opaque part",
       [](TMemIniFile& ini) {
         // One pixel of the button's normal image painted in the key colour.
         const TRect r = ReadRect(ini, "button", "skinrect");
         // Finds the button's picture file through the PICTURES entry named by its pictureindex,
         // resolved relative to the folder of the ini file.
         const std::string file = ExtractFilePath(ini.FileName()) +
                                  ini.ReadString("PICTURES", ini.ReadString("button", "pictureindex", ""), "");
         TBmpImage picture;
         {
           TFileStream in(file, fmOpenRead);
           picture = ReadBmp(in);
         }
         // With 24 bits per pixel, each pixel takes three bytes, so column Left + 3 starts at byte
         // (Left + 3) * 3 of row Top + 2.
         ASSERT_EQ(picture.BitCount, 24);
         uint8_t* p = picture.Row(r.Top + 2) + (r.Left + 3) * 3;
         // Writes the key colour's three bytes in BMP's blue, green, red order.
         p[0] = 127, p[1] = 0, p[2] = 127;
         // The input stream was closed when its block ended, before the same file is created again
         // for writing.
         TFileStream out(file, fmCreate);
         WriteBmp(out, picture);
       },
       Sev::Warning, "button", "skinrect", "holds the transparent key colour at " },
      // notes
      {"optional section absent", [](TMemIniFile& ini) { ini.EraseSection("HINTWINDOW"); }, Sev::Note,
       "HINTWINDOW", nullptr, "hints draw their plain look"},
      {"control section not declared",
       [](TMemIniFile& ini) {
         // The last entry is the slider: its entry, its section and the count go.
         const int count = ini.ReadInteger("SKINCONTROLS", "count", 0);
         // Entries are numbered 0 to count - 1. Removing the last one and lowering count keeps the
         // numbering without gaps.
         ini.DeleteKey("SKINCONTROLS", std::to_string(count - 1));
         ini.WriteInteger("SKINCONTROLS", "count", count - 1);
         ini.EraseSection("slider");
       },
       Sev::Note, "SKINCONTROLS", "", "look up are not declared (those controls draw their plain look): slider"},
  };
  const char* names[] = {"error", "warning", "note"};
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.name);
    // The index of the case within faults gives each case its own directory, so no edit leaks into
    // another case.
    const std::string dir = std::string(VX_TEST_OUT_DIR) + "/skins/validate-" + std::to_string(&f - faults);
    std::filesystem::remove_all(dir);
    const std::string iniPath = skins::WriteFixtureSkin(dir, {true, true, false});
    {
      // The edit is made in memory and written back by UpdateFile. The block closes the file
      // before validate reads it.
      TMemIniFile ini(iniPath);
      f.edit(ini);
      ini.UpdateFile();
    }
    const Result r = Validate(iniPath);
    std::string where = iniPath;
    // The line number is taken from the file after the edit, so it points where the validator
    // should. A nullptr key leaves out the line part. An empty key points at the section header.
    // For example, the result is "<path>:12: error: [button] activeskinrect:".
    if (f.key != nullptr) where += ":" + std::to_string(LineOf(ReadFile(iniPath), f.section, f.key));
    where += std::string(": ") + names[int(f.severity)] + ": [" + f.section + "]";
    if (f.key != nullptr && *f.key != 0) where += std::string(" ") + f.key + ":";
    bool found = false;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);)
      if (line.rfind(where, 0) == 0 && line.find(f.expected) != std::string::npos) found = true;
    EXPECT_TRUE(found) << "wanted a line starting '" << where << "' with '" << f.expected << "' in\n" << r.out;
    // Errors fail; warnings fail only with --strict; notes never.
    EXPECT_EQ(r.status, f.severity == Sev::Error ? 1 : 0) << r.out;
    EXPECT_EQ(r.strictStatus, f.severity == Sev::Note ? 0 : 1) << r.out;
  }
}

TEST(SkintoolValidate, ReportsEveryFaultOfASkinBrokenInManyWays) {
  const std::string dir = std::string(VX_TEST_OUT_DIR) + "/skins/validate-many";
  std::filesystem::remove_all(dir);
  // The fixture is broken in five ways at once. Two of the faults stop the loader, and validation
  // is still expected to go on and report every fault.
  const std::string iniPath = skins::WriteFixtureSkin(dir, {true, true, false});
  {
    TMemIniFile ini(iniPath);
    ini.WriteString("FORMINFO", "clientrect", "4,30,236");  // stops the loader
    ini.WriteString("button", "skinrect", "0,0,x");         // and again
    ini.WriteString("closebutton", "skinrekt", "0,0,26,20");
    ini.WriteString("button", "fontcolor", "#00ff00");
    ini.WriteString("PICTURES", "5", "missing.bmp");
    ini.UpdateFile();
  }
  // The tally comes to 3 errors (clientrect, skinrect and missing.bmp) and 2 warnings (skinrekt
  // and the colour #00ff00), which the summary line must show.
  const Result r = Validate(iniPath);
  EXPECT_EQ(r.status, 1);
  for (const char* part : {"[FORMINFO] clientrect: '4,30,236' is not a valid rectangle",
                           "[button] skinrect: '0,0,x' is not a valid rectangle", "skinrekt: unknown key",
                           "'#00ff00' is not a number", "cannot read 'missing.bmp'", ": 3 errors, 2 warnings"})
    EXPECT_NE(r.out.find(part), std::string::npos) << part << " in\n" << r.out;
}

TEST(SkintoolValidate, CleanFixtureHasNoProblemAndUnreadableSkinFails) {
  const std::string dir = std::string(VX_TEST_OUT_DIR) + "/skins/validate-clean";
  std::filesystem::remove_all(dir);
  // Both variants of the fixture, with and without the layered frame, must pass even under
  // --strict. Each gets its own directory.
  for (bool layer : {false, true}) {
    const std::string iniPath = skins::WriteFixtureSkin(dir + (layer ? "-layer" : ""), {true, layer, layer});
    std::ostringstream out, err;
    EXPECT_EQ(skintool::Run({"validate", iniPath, "--strict"}, out, err), 0) << out.str() << err.str();
    EXPECT_NE(out.str().find(": no problems\n"), std::string::npos) << out.str();
  }
  std::ostringstream out, err;
  // A file that cannot be read ends validate with status 1 and a message on err starting with
  // "skintool:".
  EXPECT_EQ(skintool::Run({"validate", dir + "/missing.skn"}, out, err), 1);
  EXPECT_NE(err.str().find("skintool:"), std::string::npos);
  // render, given the same missing file and no output path, must end with status 2, which is
  // distinct from validate's 1.
  EXPECT_EQ(skintool::Run({"render", dir + "/missing.skn"}, out, err), 2);
}

}  // namespace
}  // namespace vx
