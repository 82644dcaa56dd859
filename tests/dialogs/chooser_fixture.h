// What the skin chooser's tests share: a headless desktop, a folder of the
// process to fill with packages, and the driver of the modal window: a test
// hands it steps that a timer of the window's loop carries out one by one
// (input, checks); the loop ends when a step ends it or when no input is left.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "controls/skin_listbox.h"
#include "dialogs/skin_chooser.h"
#include "platform/backend/headless/headless.h"
#include "platform/framework/extctrls.h"
#include "platform/gfx/font.h"
#include "platform/win/window.h"
#include "raster/vx_bitmap.h"
#include "skin/vxSkinData.h"
#include "tests/support/desktop.h"

namespace vx::test {

using TDlg = TvxSelectSkinsFromFoldersDlgForm;
using TStep = std::function<void(TDlg&)>;

inline const std::string kSkinsDir = VX_BUILTIN_SKINS_DIR;
inline const std::string kBlue = kSkinsDir + "/Office2010_Blue.skn";
inline const std::string kBlack = kSkinsDir + "/Office2010_Black.skn";
inline const std::string kSilver = kSkinsDir + "/Office2010_Silver.skn";

// The same frame picture: the skin data holds the package's skin.
inline bool SameSkin(const TvxSkinData& a, const TvxSkinData& b) {
  if (a.Empty || b.Empty || !a.Picture || !b.Picture) return false;
  const TvxBitmap& p = *a.Picture;
  const TvxBitmap& q = *b.Picture;
  if (p.Width() != q.Width() || p.Height() != q.Height()) return false;
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x)
      if (p.Pixel(x, y) != q.Pixel(x, y)) return false;
  return true;
}

inline std::vector<std::string> ListTexts(TDlg& d) {
  std::vector<std::string> r;
  TStrings& items = d.ListBox()->Items();
  for (int i = 0; i < items.Count(); ++i) r.push_back(items.Strings(i));
  return r;
}

inline std::vector<std::string> ListFiles(TDlg& d) {
  std::vector<std::string> r;
  for (int i = 0; i < d.ListBox()->Items().Count(); ++i) r.push_back(d.EntryFile(i));
  return r;
}

inline TRect BoundsOf(TControl* c) { return Bounds(c->Left(), c->Top(), c->Width(), c->Height()); }

class ChooserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetTestFontForAll(true);
    // Test cases run as parallel processes: one folder per process.
    dir = std::string(VX_TEST_OUT_DIR) + "/dialogs/chooser-" + std::to_string(getpid());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    dialog = std::make_unique<TvxSelectSkinsFromFoldersDialog>(nullptr);
  }
  void TearDown() override {
    dialog.reset();
    ResetDesktop();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // A file of the test folder: a copy of `from`, or `text`.
  void Copy(const std::string& from, const std::string& name) { std::filesystem::copy_file(from, dir + "/" + name); }
  void Write(const std::string& name, const std::string& text = "not a package") {
    std::ofstream(dir + "/" + name) << text;
  }

  // Runs Execute; `steps` are carried out on the shown window one per timer
  // tick, the input of a step being handled before the next one.
  bool Run(std::vector<TStep> steps, const std::string& folder, const std::string& last = "",
           const std::string& ext = "skn") {
    bool r = false;
    Drive(std::move(steps), [&] { r = dialog->Execute(folder, last, ext); });
    return r;
  }

  // Calls `open`, which shows the dialog, and carries out `steps` as Run does.
  void Drive(std::vector<TStep> steps, const std::function<void()>& open) {
    size_t next = 0;
    auto* t = new TTimer(dialog.get());
    t->SetInterval(10);
    t->SetOnTimer([&](TObject*) {
      TDlg* d = FindDialog();
      if (d == nullptr || next >= steps.size()) {
        t->SetEnabled(false);
        return;
      }
      steps[next++](*d);
    });
    // While steps remain, waiting moves the clock on to the next timer.
    SetWaitHook([&] {
      const int64_t due = NextTimerDue();
      if (next >= steps.size() || due < 0) return false;
      screen.Clock().AdvanceTo(due);
      return true;
    });
    // An exception reaching the loop would be reported to the user.
    int reported = 0;
    Application->OnException = [&](TObject*, const std::exception&) { ++reported; };
    open();
    Application->OnException = nullptr;
    EXPECT_EQ(reported, 0);
    SetWaitHook([] { return false; });
    delete t;
    EXPECT_EQ(next, steps.size()) << "the window closed before every step ran";
    EXPECT_EQ(FindDialog(), nullptr) << "the window outlives Execute";
  }

  static TDlg* FindDialog() {
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (auto* d = dynamic_cast<TDlg*>(Screen->Forms(i))) return d;
    return nullptr;
  }

  // Screen point of the middle of list entry i, of a control.
  TPoint EntryPoint(TDlg& d, int i) {
    TListBox* list = d.ListBox()->ListBox();
    const TRect r = list->ItemRect(i);
    return list->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  }
  static TPoint Middle(TControl* c) { return c->ClientToScreen({c->Width() / 2, c->Height() / 2}); }

  // Steps of the input.
  TStep Click(int entry) {
    return [this, entry](TDlg& d) { screen.Click(EntryPoint(d, entry)); };
  }
  TStep DoubleClick(int entry) {
    return [this, entry](TDlg& d) { screen.DoubleClick(EntryPoint(d, entry)); };
  }
  TStep Key(UINT vk) {
    return [this, vk](TDlg&) { screen.Press(vk); };
  }

  THeadlessScreen screen{1024, 768};
  std::string dir;
  std::unique_ptr<TvxSelectSkinsFromFoldersDialog> dialog;
};

}  // namespace vx::test
