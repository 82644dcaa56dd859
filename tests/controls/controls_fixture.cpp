/*
 * Gives the controls tests a fixture skin written once per process into its own folder, the path
 * of each screenshot PNG, and the steps of ControlsTest. The folder is named by process id, and
 * the file-scope FixtureDir removes it when the process ends. Each test sets the test font on
 * every control, builds a form with an optional TvxVelmora and shows it, then pumps the headless
 * screen before reading a pixel or writing a PNG. The desktop is reset afterwards.
 */
#include "tests/controls/controls_fixture.h"

#include <filesystem>
#include <vector>

#include <unistd.h>

#include "platform/gfx/font.h"
#include "skins/skin_gen.h"
#include "tests/support/desktop.h"

namespace vx::test {

namespace {
struct FixtureDir {
  std::string dir;
  std::string ini;
  ~FixtureDir() {
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
};
// Holds the fixture path for the whole process, so only the first call in the process writes the
// skin.
FixtureDir g_fixture;
}  // namespace

void LoadFixtureSkin(TvxSkinData& data) {
  if (g_fixture.ini.empty()) {
    // Test cases run as parallel processes: one folder per process.
    g_fixture.dir = std::string(VX_TEST_OUT_DIR) + "/controls/fixture-" + std::to_string(getpid());
    // Removes anything left from an earlier run that had the same process id before the skin is
    // written again.
    std::filesystem::remove_all(g_fixture.dir);
    g_fixture.ini = skins::WriteFixtureSkin(g_fixture.dir);
  }
  data.LoadFromFile(g_fixture.ini);
}

std::string OutPng(const std::string& name) {
  const std::string dir = std::string(VX_TEST_OUT_DIR) + "/controls";
  std::filesystem::create_directories(dir);
  return dir + "/" + name + ".png";
}

void ControlsTest::SetUp() { SetTestFontForAll(true); }

void ControlsTest::TearDown() {
  ResetDesktop();
}

void ControlsTest::MakeForm(int w, int h, bool withVelmora) {
  form = new TForm(Application);
  form->SetBounds(50, 50, w, h);
  form->SetCaption("Controls");
  if (withVelmora) velmora = new TvxVelmora(form);
}

void ControlsTest::ShowForm() {
  form->Show();
  screen.Pump();
}

TColor ControlsTest::At(TControl* c, int x, int y) {
  // Pumps first so any pending paint reaches the screenshot before the pixel is read.
  screen.Pump();
  const TPoint p = c->ClientToScreen({x, y});
  return PixelColor(screen.Screenshot()->GetPixel(p.X, p.Y));
}

void ControlsTest::WriteScreen(const std::string& name) {
  screen.Pump();
  screen.WriteScreenPng(OutPng(name));
}

}  // namespace vx::test
