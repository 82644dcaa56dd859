/*
 * Supplies the form test fixture: per-process output folders deleted when the process exits, a
 * fixture skin written to disk at most once per option combination and then reused, and helpers
 * that build, show and read back a form. MakeForm must run before AttachSkinData, ShowForm and the
 * pixel or point helpers, since they all use form and velmora.
 */
#include "tests/form/form_fixture.h"

#include <filesystem>
#include <map>
#include <vector>

#include <unistd.h>

#include "platform/gfx/font.h"
#include "platform/win/compositor.h"
#include "tests/support/desktop.h"

namespace vx::test {

namespace {
// Removes the process's folders when the test process ends.
struct ProcessDirs {
  std::vector<std::string> dirs;
  ~ProcessDirs() {
    std::error_code ec;
    for (const std::string& d : dirs) std::filesystem::remove_all(d, ec);
  }
};
// A static whose destructor runs at process exit and removes every folder ProcessDir handed out;
// the error_code overload keeps failures from throwing.
ProcessDirs g_processDirs;
}  // namespace

std::string ProcessDir(const std::string& name) {
  // The process id suffix keeps parallel test processes apart: name "x" in process 42 gives
  // <out>/form/x-42.
  std::string dir = std::string(VX_TEST_OUT_DIR) + "/form/" + name + "-" + std::to_string(getpid());
  g_processDirs.dirs.push_back(dir);
  return dir;
}

std::string FixtureSkinPath(const skins::TvxFixtureOptions& options) {
  static std::map<int, std::string> written;
  // Packs the three flags into bits (Mask 1, LayerFrame 2, FullBorder 4), so Mask with FullBorder
  // gives key 5.
  const int key = (options.Mask ? 1 : 0) | (options.LayerFrame ? 2 : 0) | (options.FullBorder ? 4 : 0);
  auto it = written.find(key);
  if (it != written.end()) return it->second;
  const std::string dir = ProcessDir("fixture_skin_" + std::to_string(key));
  std::filesystem::remove_all(dir);
  return written[key] = skins::WriteFixtureSkin(dir, options);
}

void LoadFixtureSkin(TvxSkinData& data, const skins::TvxFixtureOptions& options) {
  data.LoadFromFile(FixtureSkinPath(options));
}

void FormFixture::SetUp() { SetTestFontForAll(true); }

void FormFixture::TearDown() {
  ResetDesktop();
}

void FormFixture::MakeForm(int w, int h, TFormBorderStyle bs) {
  form = new TForm(Application);
  form->SetBorderStyle(bs);
  form->SetBounds(100, 100, w, h);
  form->SetCaption("Frame");
  velmora = new TvxVelmora(form);
}

TvxSkinData* FormFixture::AttachSkinData() {
  auto* data = new TvxSkinData(form);
  velmora->SetSkinData(data);
  return data;
}

void FormFixture::ShowForm() {
  form->Show();
  screen.Pump();
}

uint32_t FormFixture::WindowPixel(int x, int y) {
  // Pumping first lets pending painting reach the composed image.
  screen.Pump();
  TSurfacePtr img = ComposeWindowImage(Wnd());
  // A missing image or a point outside it yields 0 instead of a read.
  if (!img || x < 0 || y < 0 || x >= img->Width() || y >= img->Height()) return 0;
  return img->GetPixel(x, y);
}

void FormFixture::WritePng(const std::string& name) {
  screen.Pump();
  const std::string dir = std::string(VX_TEST_OUT_DIR) + "/form";
  std::filesystem::create_directories(dir);
  screen.WriteWindowPng(Wnd(), dir + "/" + name + ".png");
}

TPoint FormFixture::ScreenAt(int x, int y) {
  TRect r;
  GetWindowRect(Wnd(), &r);
  return {r.Left + x, r.Top + y};
}

}  // namespace vx::test
