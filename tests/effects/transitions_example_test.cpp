// The transitions example: a click swaps the pages through the transition;
// frames in the middle of it are written as PNG files, directly and by a
// script run with the program's common options.
#include <filesystem>
#include <fstream>
#include <map>

#include "controls/skin_combobox.h"
#include "effects/designer/zt_designer.h"
#include "examples/transitions/transitions_form.h"
#include "platform/backend/app/app_main.h"
#include "platform/codecs/png_codec.h"
#include "platform/core/streams.h"
#include "platform/framework/screen.h"
#include "tests/effects/anim_fixture.h"

namespace vx::test {
namespace {

std::string OutDir() {
  const std::string dir = std::string(VX_TEST_OUT_DIR) + "/transitions";
  std::filesystem::create_directories(dir);
  return dir;
}

TPngImage ReadPngFile(const std::string& path) {
  TFileStream in(path, fmOpenRead);
  return ReadPng(in);
}

const TColor kPage1 = RGB(236, 242, 250);
const TColor kPage2 = RGB(255, 244, 214);

TEST_F(AnimTest, TheExampleSwapsItsPagesWithTheTransition) {
  auto* example = new transitions::TTransitionsForm(Application);
  example->Show();
  screen.Pump();
  TPanel* pages = example->Pages;
  const int h = pages->Height();
  EXPECT_EQ(example->Animation->Effect(), "[ FADE ] - SmoothDown");
  EXPECT_EQ(example->Animation->Time(), 150);
  EXPECT_EQ(ScreenColor(pages, 5, 5), kPage1);
  screen.WriteScreenPng(OutDir() + "/before.png");
  // Frames, by the time since the play began (a frame every 20 ms): the top
  // of the new page comes first, the soft edge moves down.
  std::map<int64_t, std::pair<TColor, TColor>> frames;  // top and bottom of the page area
  int64_t start = -1;
  onIdle = [&] {
    if (!example->Animation->Playing()) return;
    const int64_t now = screen.Clock().NowMicroseconds();
    if (start < 0) start = now;
    const int64_t ms = (now - start) / 1000;
    if (frames.count(ms)) return;
    frames[ms] = {ScreenColor(pages, 5, 5), ScreenColor(pages, 5, h - 5)};
    screen.WriteScreenPng(OutDir() + "/frame-" + std::to_string(ms) + "ms.png");
  };
  screen.Click(example->NextButton->ClientToScreen({20, 10}));
  screen.Pump();
  onIdle = nullptr;
  EXPECT_EQ(example->PageIndex(), 1);
  EXPECT_EQ(frames[0], std::make_pair(kPage1, kPage1));
  EXPECT_EQ(frames[80], std::make_pair(kPage2, kPage1));  // p = 53
  EXPECT_EQ(frames.rbegin()->first, 140);                  // p = 93, the last one before the end
  EXPECT_EQ(ScreenColor(pages, 5, 5), kPage2);
  EXPECT_EQ(ScreenColor(pages, 5, h - 5), kPage2);
  EXPECT_FALSE(IsControlLocked(pages));
  screen.WriteScreenPng(OutDir() + "/after.png");
  // And back.
  screen.Click(example->NextButton->ClientToScreen({20, 10}));
  screen.Pump();
  EXPECT_EQ(example->PageIndex(), 0);
  EXPECT_EQ(ScreenColor(pages, 5, h - 5), kPage1);
}

// "Animation..." opens the designer on the transition; the label shows what
// was chosen there.
TEST_F(AnimTest, TheAnimationButtonOpensTheDesignerOnTheTransition) {
  auto* example = new transitions::TTransitionsForm(Application);
  example->Show();
  screen.Pump();
  std::string shownEffect;
  onIdle = [&] {
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (auto* d = dynamic_cast<TztSkinAnimationDesignerForm*>(Screen->Forms(i)); d && d->Visible()) {
        shownEffect = d->EffectList->Text();
        d->TimeList->SetItemIndex(d->TimeList->Items().IndexOf("1000"));
        d->SetModalResult(mrOk);
      }
  };
  screen.Click(example->DesignButton->ClientToScreen({20, 10}));
  screen.Pump();
  onIdle = nullptr;
  EXPECT_EQ(shownEffect, "[ FADE ] - SmoothDown");
  EXPECT_EQ(example->Animation->Time(), 1000);
  EXPECT_EQ(example->EffectLabel->Caption(), "[ FADE ] - SmoothDown, 1000 ms");
}

// A script presses the default button and shoots two frames in the middle of
// the transition and one after it.
TEST(TransitionsScript, ShotsInTheMiddleOfATransition) {
  SetTestFontForAll(true);
  const std::string dir = OutDir();
  const std::string script = dir + "/mid.txt";
  std::ofstream(script) << "key Enter\n"
                           "wait 40\n"
                           "shot " << dir << "/script-40ms.png\n"
                           "wait 40\n"
                           "shot " << dir << "/script-80ms.png\n"
                           "wait 300\n"
                           "shot " << dir << "/script-end.png\n";
  TProgram program;
  program.Name = "transitions";
  program.CreateForms = [] { Application->CreateForm<transitions::TTransitionsForm>(); };
  EXPECT_EQ(RunScriptFile(script, program, 640, 480), 0);
  SetTestFontForAll(false);
  TPngImage at40 = ReadPngFile(dir + "/script-40ms.png");
  TPngImage at80 = ReadPngFile(dir + "/script-80ms.png");
  TPngImage end = ReadPngFile(dir + "/script-end.png");
  ASSERT_EQ(at40.Pixels.size(), end.Pixels.size());
  EXPECT_NE(at40.Pixels, at80.Pixels);
  EXPECT_NE(at80.Pixels, end.Pixels);
}

}  // namespace
}  // namespace vx::test
