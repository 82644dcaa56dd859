/*
 * Builds the menu test fixture: a process-wide record of scratch folders removed at exit, a
 * fixture skin written once per mask value, and MenuTest helpers that make a shown form with a
 * host owning a TvxSkinMenu, hand the host a skin, fill the popup menu's root, open the engine and
 * read back item rectangles, captions and pixels. MakeForm must run first, since every other
 * helper uses the form, host, engine, listener and menu it sets.
 */
#include "tests/menus/menu_fixture.h"

#include <filesystem>
#include <map>

#include <unistd.h>

#include "platform/gfx/font.h"
#include "platform/win/compositor.h"
#include "skins/skin_gen.h"
#include "tests/support/desktop.h"

namespace vx::test {

namespace {
struct ProcessDirs {
  std::vector<std::string> dirs;
  // Runs when the static g_dirs is destroyed at process exit; the error_code overload keeps a
  // failed removal from throwing there.
  ~ProcessDirs() {
    std::error_code ec;
    for (const std::string& d : dirs) std::filesystem::remove_all(d, ec);
  }
};
ProcessDirs g_dirs;
}  // namespace

std::string MenuOutDir() {
  const std::string dir = std::string(VX_TEST_OUT_DIR) + "/menus";
  std::filesystem::create_directories(dir);
  return dir;
}

std::string MenuFixtureSkinPath(bool mask) {
  // Cached per mask value, so each process writes at most two skins; the process id in the folder
  // name keeps processes apart, and a leftover folder of that name is removed first.
  static std::map<bool, std::string> written;
  auto it = written.find(mask);
  if (it != written.end()) return it->second;
  const std::string dir = MenuOutDir() + "/fixture-" + std::to_string(mask) + "-" + std::to_string(getpid());
  g_dirs.dirs.push_back(dir);
  std::filesystem::remove_all(dir);
  skins::TvxFixtureOptions o;
  o.Mask = mask;
  return written[mask] = skins::WriteFixtureSkin(dir, o);
}

TTestMenuHost::TTestMenuHost(TCustomForm* form) : TComponent(form) { engine = new TvxSkinMenu(this, form); }

// Counts the two menu notifications, then passes every message on so the control still handles it.
void TMenuListener::WndProc(TMessage& m) {
  if (m.Msg == VXM_MENUCLOSED) ++closed;
  if (m.Msg == VXM_MENUCOMMAND) ++commands;
  TCustomControl::WndProc(m);
}

void MenuTest::SetUp() { SetTestFontForAll(true); }

void MenuTest::TearDown() {
  ResetDesktop();
}

void MenuTest::MakeForm() {
  form = new TForm(Application);
  form->SetBounds(100, 100, 400, 300);
  form->SetCaption("Menus");
  host = new TTestMenuHost(form);
  engine = host->engine;
  listener = new TMenuListener(form);
  listener->SetBounds(10, 10, 50, 20);
  listener->SetParent(form);
  menu = new TPopupMenu(form);
  form->Show();
  screen.Pump();
}

TvxSkinData* MenuTest::UseFixtureSkin(bool mask) {
  auto* sd = new TvxSkinData(form);
  sd->LoadFromFile(MenuFixtureSkinPath(mask));
  host->skin = sd;
  return sd;
}

TvxSkinData* MenuTest::UseBuiltinSkin(int i) {
  auto* sd = new TvxSkinData(form);
  LoadBuiltinSkin(*sd, i);
  host->skin = sd;
  return sd;
}

// With a null parent the item joins the popup menu's root, which Open shows.
TMenuItem* MenuTest::Add(const std::string& caption, TMenuItem* parent, const std::string& name) {
  auto* item = new TMenuItem(form);
  if (!name.empty()) item->SetName(name);
  item->SetCaption(caption);
  (parent ? parent : menu->Items())->Add(item);
  return item;
}

// The listener is the opener, so close and command messages go to it; the pump lets the popups
// appear.
void MenuTest::Open(const TRect& r, bool up) {
  engine->PopupMenuItems(listener, host->skin, up, menu->Items(), r, 0);
  screen.Pump();
}

TRect MenuTest::ItemScreenRect(int level, int i) {
  TvxSkinPopupWindow* p = Popup(level);
  TRect wr;
  GetWindowRect(p->Handle(), &wr);
  // Item rectangles are popup-relative: an item at left 2, top 3 in a popup at (120, 130) lies at
  // (122, 133) on the screen.
  return p->Items(i)->ItemRect.Offset(wr.Left, wr.Top);
}

TPoint MenuTest::ItemCentre(int level, int i) {
  const TRect r = ItemScreenRect(level, i);
  return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

TColor MenuTest::ScreenColor(TPoint p) {
  screen.Pump();
  return PixelColor(screen.Screenshot()->GetPixel(p.X, p.Y));
}

void MenuTest::Shot(const std::string& name) {
  screen.Pump();
  screen.WriteScreenPng(MenuOutDir() + "/" + name + ".png");
}

std::vector<std::string> MenuTest::Captions(int level) {
  std::vector<std::string> out;
  TvxSkinPopupWindow* p = Popup(level);
  // The p check yields an empty list when no popup is open at that level.
  for (int i = 0; p && i < p->ItemCount(); ++i) out.push_back(p->Items(i)->SourceItem()->Caption());
  return out;
}

}  // namespace vx::test
