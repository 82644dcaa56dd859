// Caption objects under the mouse, through a real skinned form and scripted
// input on the manual clock: the caption-button state machine, the window
// commands, hints, masks, and events that free the objects or the component.
#include "tests/form/objects_util.h"

#include <functional>

#include "menus/skin_hint.h"
#include "platform/framework/menus.h"
#include "raster/glow_layer.h"

namespace vx::test {
namespace {

using Defs = std::vector<std::unique_ptr<TvxDataSkinObject>>;

// Fixture for the mouse tests: MakeSkinnedForm builds a fresh 300 x 150 skinned form with five
// standard buttons, and the helpers move the pointer and find objects by id. Each test deletes the
// form it made.
class ObjectsMouseTest : public ObjectsTest {
 public:
  // Buttons right-aligned in the buttons rectangle of a 300 x 150 frame:
  // close (280,3)-(296,17), max 262, min 244, rollup 226, tray 208.
  void MakeSkinnedForm(std::function<void(Defs&)> extra = {}) {
    MakeForm(300, 150);
    // Answers every custom-object query with true, whatever the object's name.
    velmora->OnActivateCustomObject = [](const std::string&, bool& v) { v = true; };
    // The user's tags carry no meaning for the component.
    form->SetTag(1);
    velmora->SetTag(-1);
    TSkinShape shape;
    // The buttons are 16 wide and ButtonsOffset adds a gap of 2, so each button sits 18 pixels
    // left of the one before it: close 280, max 262, min 244, rollup 226, tray 208.
    shape.ButtonsRect = {120, 3, 196, 17};
    shape.CaptionRect = {20, 0, 120, 25};
    shape.ButtonsOffset = 2;
    Defs defs;
    // The maximize button also gets its four restore cells, so a maximized form can draw and hint
    // it as a restore button.
    auto max = StdButton("max", cmMaximize);
    max->restorerect = Cell(kRestore);
    max->restoreactiverect = Cell(kRestoreHot);
    max->restoredownrect = Cell(kRestoreDown);
    max->restoreinactiverect = Cell(kRestoreInactive);
    defs.push_back(StdButton("close", cmClose));
    defs.push_back(std::move(max));
    defs.push_back(StdButton("min", cmMinimize));
    defs.push_back(StdButton("rollup", cmRollUp));
    defs.push_back(StdButton("tray", cmMinimizeToTray));
    // Extra definitions are appended after the five standard buttons, so those five keep their
    // places at the front of the list.
    if (extra) extra(defs);
    // Adding biMinimizeToTray to the border icons lets the tray button take part like the others.
    velmora->SetBorderIcons(kDefaultVxBorderIcons | biMinimizeToTray);
    Use(BuildSkin(shape, std::move(defs)));
    ShowForm();
    ASSERT_TRUE(form->Active());
    // Checks the layout assumed in the class comment; every later coordinate depends on it.
    ASSERT_EQ(RectOf("close"), (TRect{280, 3, 296, 17}));
  }
  // Moves the pointer and lets the 50 ms tracking timer see it.
  void MoveOver(const std::string& id) {
    // "client" is window point (150,80), which lies on no object. Waiting 60 ms is longer than the
    // 50 ms tracking period, so the timer sees the move at least once.
    screen.MoveTo(id == "client" ? ScreenAt(150, 80) : CentreOf(id));
    screen.RunFor(60);
  }
  // Gives the object's position in the list, which is what HotIndex and PressedIndex report.
  int IndexOf(const std::string& id) { return Objects().IndexOf(Obj(id)); }
  // Returns null when the object is not a standard button, so callers that use the result assume
  // it is one.
  TvxSkinStdButtonObject* Std(const std::string& id) { return dynamic_cast<TvxSkinStdButtonObject*>(Obj(id)); }
};

struct PressCase {
  const char* name;
  // After the button went down on "max"; a trailing '!' releases at once,
  // before the tracking timer saw the move.
  std::vector<const char*> moves;
  // Whether releasing the press maximizes the form. Every case here that ends with the release
  // over "max" expects true.
  bool commandRuns;
};

TEST_F(ObjectsMouseTest, CaptionButtonStateMachine) {
  // Each step names the place the pointer goes while the button stays down. "outside" is a screen
  // point off the form, "client" is the client point, and any other name is an object's centre.
  const PressCase cases[] = {
      {"click", {}, true},
      {"drag_off", {"client"}, false},
      {"drag_off_and_back", {"client", "max"}, true},
      {"drag_over_another_button", {"min"}, false},
      {"drag_off_the_window_and_back", {"outside", "max"}, true},
      {"released_off_at_once", {"client!"}, false},
      {"released_off_the_window_at_once", {"outside!"}, false},
      {"released_back_on_at_once", {"client", "max!"}, true},
  };
  // Each case starts from a new form, so no state carries over from one case to the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MakeSkinnedForm();
    // The pointer hovers first so that the press lands on a button that is already hot.
    MoveOver("max");
    TvxSkinStdButtonObject* max = Std("max");
    EXPECT_EQ(Objects().HotIndex(), IndexOf("max"));
    EXPECT_TRUE(max->Highlighted);
    EXPECT_TRUE(max->MouseInside);

    // On the press the form captures the mouse, so moves off the window still come back to it.
    screen.Down();
    screen.Pump();
    EXPECT_TRUE(max->Pressed);
    EXPECT_EQ(Objects().PressedIndex(), IndexOf("max"));
    EXPECT_EQ(GetCapture(), form->Handle());

    for (const char* move : c.moves) {
      std::string m = move;
      const bool atOnce = m.back() == '!';
      if (atOnce) m.pop_back();
      // "outside" is given in screen coordinates; the other targets are placed relative to the
      // window.
      const TPoint to = m == "outside" ? TPoint{700, 500} : m == "client" ? ScreenAt(150, 80) : CentreOf(m);
      screen.MoveTo(to);
      // An immediate release skips the timer run, so the next step lets Up act before tracking has
      // seen the new position.
      if (atOnce) break;
      screen.RunFor(60);
      const bool over = m == "max";
      // Held: no other object lights up; leaving keeps the button pressed.
      EXPECT_EQ(Objects().HotIndex(), over ? IndexOf("max") : -1) << m;
      EXPECT_EQ(max->Highlighted, over) << m;
      EXPECT_TRUE(max->Pressed) << m;
      EXPECT_FALSE(Obj("min")->Highlighted) << m;
    }
    screen.Up();
    screen.Pump();
    // Maximized after the release exactly when the case expects the command to run.
    EXPECT_EQ(form->WindowState() == wsMaximized, c.commandRuns);
    EXPECT_EQ(Objects().PressedIndex(), -1);
    // Releasing the button ends the mouse capture, whatever the case.
    EXPECT_NE(GetCapture(), form->Handle());
    EXPECT_FALSE(Std("max")->Pressed);
    delete form;
  }
}

TEST_F(ObjectsMouseTest, ButtonCommands) {
  struct CommandCase {
    const char* button;
    // Turns on AlwaysMinimizeToTray before the click; for "min" this sends the minimize towards
    // the tray.
    bool alwaysToTray;
    // Checks the form after the click to see whether the button's command did its work.
    std::function<bool(ObjectsMouseTest&)> done;
  };
  const CommandCase cases[] = {
      {"close", false, [](ObjectsMouseTest& t) { return !t.form->Visible(); }},
      {"max", false, [](ObjectsMouseTest& t) { return t.form->WindowState() == wsMaximized; }},
      {"min", false, [](ObjectsMouseTest& t) { return t.form->WindowState() == wsMinimized; }},
      {"rollup", false, [](ObjectsMouseTest& t) { return t.velmora->RolledUp(); }},
      // Without a tray icon minimizing to the tray has nowhere to go.
      {"min", true, [](ObjectsMouseTest& t) { return t.form->WindowState() == wsNormal && t.form->Visible(); }},
      {"tray", false, [](ObjectsMouseTest& t) { return t.form->WindowState() == wsNormal && t.form->Visible(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    MakeSkinnedForm();
    velmora->SetAlwaysMinimizeToTray(c.alwaysToTray);
    MoveOver(c.button);
    // Down and Up are queued with no pump between them, so one pump handles the whole click.
    screen.Down();
    screen.Up();
    screen.Pump();
    EXPECT_TRUE(c.done(*this));
    delete form;
  }
}

TEST_F(ObjectsMouseTest, MaximizeTogglesAndShowsTheRestoreHint) {
  MakeSkinnedForm();
  // Object hints show through the form's skinned hint component.
  velmora->SetSkinHint(new TvxSkinHint(form));
  MoveOver("max");
  // The hint shows as soon as the hover has been tracked, with the definition's text.
  EXPECT_EQ(Objects().ShownHint(), "Maximize");
  screen.Down();
  screen.Up();
  screen.Pump();
  ASSERT_EQ(form->WindowState(), wsMaximized);
  EXPECT_EQ(Objects().ShownHint(), "");  // the command cleared the hot object
  // Leaving and coming back makes the hint show again; by then the button's hint text has become
  // "Restore".
  MoveOver("client");
  MoveOver("max");
  EXPECT_EQ(Obj("max")->hint, "Restore");
  EXPECT_EQ(Objects().ShownHint(), "Restore");
  screen.Down();
  screen.Up();
  screen.Pump();
  EXPECT_EQ(form->WindowState(), wsNormal);
  MoveOver("client");
  EXPECT_EQ(Objects().ShownHint(), "");

  // With object hints off, tracking still makes the button hot, but no hint text appears.
  velmora->SetShowObjectHint(false);
  MoveOver("close");
  EXPECT_EQ(Objects().HotIndex(), IndexOf("close"));
  EXPECT_EQ(Objects().ShownHint(), "");

  // Without a hint component no object hint shows.
  velmora->SetShowObjectHint(true);
  velmora->SetSkinHint(nullptr);
  MoveOver("client");
  MoveOver("min");
  EXPECT_EQ(Objects().HotIndex(), IndexOf("min"));
  EXPECT_EQ(Objects().ShownHint(), "");
}

TEST_F(ObjectsMouseTest, MaskDecidesWhereAnObjectIsHit) {
  // Mask 10 x 10: columns 0-4 and 9 black, 5-8 white.
  MakeSkinnedForm([](Defs& defs) {
    auto b = StdButton("masked", cmDefault, true);
    // Index 1 is the mask bitmap pushed below as the second active picture; ApplySkin then
    // rebuilds the objects so they pick it up.
    b->activemaskpictureindex = 1;
    defs.push_back(std::move(b));
  });
  TvxSkinData* sd = velmora->SkinData();
  auto mask = std::make_unique<TvxBitmap>(10, 10);
  // The whole mask is filled black, then columns 5 to 8 are painted white, since the rectangle's
  // right edge 9 is exclusive. The points below show black is hit and white is not, e.g. (5,0)
  // misses and (9,0) hits.
  mask->FillRect(mask->BoundsRect(), 0xFF000000u);
  mask->FillRect({5, 0, 9, 10}, 0xFFFFFFFFu);
  sd->ActivePictures.push_back(std::move(mask));
  velmora->OnActivateCustomObject = [](const std::string&, bool& v) { v = true; };
  velmora->ApplySkin();
  screen.Pump();
  TvxActiveSkinObject* o = Obj("masked");
  ASSERT_NE(o, nullptr);
  ASSERT_EQ(o->activemaskpictureindex, 1);
  const struct {
    int x, y;
    bool in;
  } points[] = {{0, 0, true},   {4, 9, true},  {5, 0, false},  {9, 0, true},   {9, 9, true},
                {10, 0, false}, {0, 10, false}, {15, 5, false}, {-1, 0, false}, {0, -1, false}};
  for (const auto& p : points) EXPECT_EQ(o->InObject(p.x, p.y), p.in) << p.x << "," << p.y;

  // Tracking asks the mask with coordinates relative to the object.
  const TRect r = o->ObjectRect;
  // TrackMouse takes frame coordinates: column 2 falls on black and makes the object hot, column 6
  // falls on white, and column 12 lies past the mask.
  Objects().TrackMouse(r.Left + 2, r.Top + 2, true);
  EXPECT_EQ(Objects().HotIndex(), IndexOf("masked"));
  Objects().TrackMouse(r.Left + 6, r.Top + 2, true);
  EXPECT_EQ(Objects().HotIndex(), -1);
  Objects().TrackMouse(r.Left + 12, r.Top + 2, true);  // inside the rectangle, beyond the mask
  EXPECT_EQ(Objects().HotIndex(), -1);
}

TEST_F(ObjectsMouseTest, EventsFireWithTheObjectName) {
  MakeSkinnedForm();
  std::vector<std::string> log;
  velmora->OnMouseEnterEvent = [&](const std::string& id) { log.push_back("enter " + id); };
  velmora->OnMouseLeaveEvent = [&](const std::string& id) { log.push_back("leave " + id); };
  // The rectangle passed to the down handler must equal the object's own frame rectangle.
  velmora->OnMouseDownEvent = [&](const std::string& id, int, int, const TRect& r, TMouseBtn b) {
    EXPECT_EQ(r, RectOf(id));
    log.push_back("down " + id + (b == mbLeft ? " left" : " right"));
  };
  velmora->OnMouseUpEvent = [&](const std::string& id, int, int, const TRect&, TMouseBtn) {
    log.push_back("up " + id);
  };
  // Going from close to min produces a leave for close before the enter for min.
  MoveOver("close");
  MoveOver("min");
  screen.Down();
  screen.Up();
  screen.Pump();
  // The minimize command cleared the hot object before the button came up,
  // so no up event is fired outside the button.
  const std::vector<std::string> expected = {"enter close", "leave close", "enter min", "down min left",
                                             "leave min"};
  EXPECT_EQ(log, expected);
}

// Handlers that free the objects or the whole component while a button is
// being handled: nothing freed may be touched afterwards (the sanitizers
// watch), and the list is left consistent.
TEST_F(ObjectsMouseTest, EventsThatFreeTheObjectsOrTheComponent) {
  struct FreeCase {
    const char* name;
    const char* button;
    std::function<void(ObjectsMouseTest&)> arm;
  };
  // The four actions each run from inside an event handler: clear the object list, apply the skin
  // again, remove the skin data, or free the whole component.
  auto clear = [](ObjectsMouseTest& t) { t.Objects().Clear(); };
  auto reskin = [](ObjectsMouseTest& t) { t.velmora->ApplySkin(); };
  auto unskin = [](ObjectsMouseTest& t) { t.velmora->SetSkinData(nullptr); };
  auto kill = [](ObjectsMouseTest& t) {
    t.velmora->Free();
    // Setting velmora to null lets the checks after the sequence tell that the component is gone.
    t.velmora = nullptr;
  };
  const FreeCase cases[] = {
      {"clear_on_enter", "max", [=](ObjectsMouseTest& t) { t.velmora->OnMouseEnterEvent = [&t, clear](const std::string&) { clear(t); }; }},
      {"clear_on_down", "max", [=](ObjectsMouseTest& t) { t.velmora->OnMouseDownEvent = [&t, clear](const std::string&, int, int, const TRect&, TMouseBtn) { clear(t); }; }},
      {"reskin_on_down", "rollup", [=](ObjectsMouseTest& t) { t.velmora->OnMouseDownEvent = [&t, reskin](const std::string&, int, int, const TRect&, TMouseBtn) { reskin(t); }; }},
      {"unskin_on_up", "close", [=](ObjectsMouseTest& t) { t.velmora->OnMouseUpEvent = [&t, unskin](const std::string&, int, int, const TRect&, TMouseBtn) { unskin(t); }; }},
      {"reskin_on_leave", "max", [=](ObjectsMouseTest& t) { t.velmora->OnMouseLeaveEvent = [&t, reskin](const std::string&) { reskin(t); }; }},
      {"component_freed_on_down", "max", [=](ObjectsMouseTest& t) { t.velmora->OnMouseDownEvent = [&t, kill](const std::string&, int, int, const TRect&, TMouseBtn) { kill(t); }; }},
      {"component_freed_on_up", "close", [=](ObjectsMouseTest& t) { t.velmora->OnMouseUpEvent = [&t, kill](const std::string&, int, int, const TRect&, TMouseBtn) { kill(t); }; }},
      {"form_released_on_up", "close", [=](ObjectsMouseTest& t) { t.velmora->OnMouseUpEvent = [&t](const std::string&, int, int, const TRect&, TMouseBtn) { t.form->Release(); }; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MakeSkinnedForm();
    // The over point is the button's centre and the off point is the client point.
    const TPoint over = CentreOf(c.button), off = ScreenAt(150, 80);
    auto moveTo = [&](TPoint p) {
      screen.MoveTo(p);
      screen.RunFor(60);
    };
    // The handlers are armed before the first move, so even the first enter event runs them.
    c.arm(*this);
    // Press, drag off, come back, release: enter, down, leave, enter and up events are all raised
    // in turn, unless a handler ends the sequence sooner.
    moveTo(over);
    screen.Down();
    screen.Pump();
    moveTo(off);
    moveTo(over);
    screen.Up();
    screen.Pump();
    // Extra time lets the tracking timers run after the handlers have freed things.
    screen.RunFor(200);
    // In the form_released case the form has freed itself, so there is nothing left to check or
    // delete.
    if (Screen->FormCount() == 0) continue;  // released
    if (velmora != nullptr) {
      EXPECT_EQ(Objects().PressedIndex(), -1);
      // After the list changed, the hot index must still fall below the object count.
      EXPECT_LT(Objects().HotIndex(), Objects().Count());
    }
    // Whatever the handlers freed, the form must not keep the mouse capture.
    EXPECT_NE(GetCapture(), form->Handle());
    delete form;
  }
}


// Menus open on button-down (system menu, menu buttons) or on the click of an
// animated menu button; the object is held while its menu is open and
// released when the menu has closed.
TEST_F(ObjectsMouseTest, ObjectMenusOpenBelowTheObject) {
  TMenuItem* menu = nullptr;
  MakeSkinnedForm([](Defs& defs) {
    defs.push_back(StdButton("sys", cmSysMenu));
    auto plain = std::make_unique<TvxDataSkinButton>("menubutton");
    plain->activepictureindex = 0;
    plain->skinrectinapicture = false;
    plain->skinrect = {60, 5, 76, 19};
    plain->activeskinrect = Cell(kHot);
    plain->downrect = Cell(kDown);
    defs.push_back(std::move(plain));
    auto anim = std::make_unique<TvxDataSkinAnimate>("animmenu");
    anim->command = cmDefault;
    anim->buttonstyle = true;
    // An animated button-style object with three frames; its menu opens only on the click, as the
    // cases below expect.
    anim->countframes = 3;
    anim->activepictureindex = 0;
    anim->skinrectinapicture = false;
    anim->skinrect = {90, 5, 106, 19};
    defs.push_back(std::move(anim));
  });
  // The menu is given one sub-item, because an item without sub-items opens nothing, as checked at
  // the end of this test.
  menu = new TMenuItem(form);
  menu->Add(new TMenuItem(form));
  auto* plain = dynamic_cast<TvxSkinButtonObject*>(Obj("menubutton"));
  auto* anim = dynamic_cast<TvxSkinAnimateObject*>(Obj("animmenu"));
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(anim, nullptr);
  plain->MenuItem = menu;
  anim->MenuItem = menu;

  struct Opened {
    TMenuItem* item;
    TRect rect;
    bool held;
  };
  std::vector<Opened> opened;
  std::string current;
  // This handler replaces the popup itself. It records the item, the screen rectangle, and whether
  // the current object was held when the menu was asked for.
  Objects().OnPopupMenuItems = [&](TMenuItem* item, const TRect& r) {
    bool held = false;
    if (auto* b = dynamic_cast<TvxSkinButtonObject*>(Obj(current))) held = b->Pressed;
    if (auto* a = dynamic_cast<TvxSkinAnimateObject*>(Obj(current))) held = a->MenuOpen;
    opened.push_back({item, r, held});
  };
  struct MenuCase {
    const char* id;
    bool opensOnDown;
  };
  for (const MenuCase& c : {MenuCase{"sys", true}, MenuCase{"menubutton", true}, MenuCase{"animmenu", false}}) {
    SCOPED_TRACE(c.id);
    current = c.id;
    opened.clear();
    MoveOver(c.id);
    screen.Down();
    screen.Pump();
    // The system and plain menu buttons open on the press; the animated one waits for the release.
    EXPECT_EQ(opened.size(), c.opensOnDown ? 1u : 0u);
    screen.Up();
    screen.Pump();
    ASSERT_EQ(opened.size(), 1u);
    // The system-menu button pops up the component's system menu item instead of the menu assigned
    // to the buttons.
    EXPECT_EQ(opened[0].item, c.id == std::string("sys") ? velmora->SystemMenuItem() : menu);
    // The rectangle passed is the object's frame rectangle turned into screen coordinates.
    EXPECT_EQ(opened[0].rect, velmora->FrameRectToScreen(RectOf(c.id)));
    EXPECT_TRUE(opened[0].held);
    MoveOver("client");
  }
  // Closed menus release their buttons; the animated one plays back.
  EXPECT_FALSE(Std("sys")->Pressed);
  EXPECT_FALSE(plain->Pressed);
  EXPECT_FALSE(anim->MenuOpen);
  EXPECT_FALSE(anim->Forward);

  // A menu item without sub-items opens nothing.
  plain->MenuItem = new TMenuItem(form);
  opened.clear();
  current = "menubutton";
  MoveOver("menubutton");
  screen.Down();
  screen.Up();
  screen.Pump();
  EXPECT_TRUE(opened.empty());
  // Clears the button's link to the item again before the test ends.
  plain->MenuItem = nullptr;
}

TEST_F(ObjectsMouseTest, DoubleClickOnTheSystemMenuButtonCloses) {
  MakeSkinnedForm([](Defs& defs) { defs.push_back(StdButton("sys", cmSysMenu)); });
  // An empty popup handler stops the first click of the double-click from opening a real menu.
  Objects().OnPopupMenuItems = [](TMenuItem*, const TRect&) {};
  MoveOver("sys");
  screen.DoubleClick(CentreOf("sys"));
  screen.Pump();
  // A double-click on the system-menu button closes the form, so it is no longer visible.
  EXPECT_FALSE(form->Visible());
}

TEST_F(ObjectsMouseTest, GlowFramesFollowTheHover) {
  struct GlowCase {
    const char* name;
    bool frames;
    // When true, the glowing button gets a menu item, so its glow should come from the menu-button
    // glow manager.
    bool menu;
  };
  for (const GlowCase& c : {GlowCase{"glow", true, false}, GlowCase{"menu_button_glow", true, true},
                            GlowCase{"switched_off", false, false}}) {
    SCOPED_TRACE(c.name);
    MakeSkinnedForm([](Defs& defs) {
      auto b = StdButton("glowing", cmDefault);
      b->glowlayerpictureindex = 0;
      b->glowlayermaskpictureindex = -1;
      // Offsets 3 and 2 and alpha 200 are checked below: the layer window sits 3 left of and 2
      // above the object on screen, and ends at alpha 200.
      b->glowlayeroffsetx = 3;
      b->glowlayeroffsety = 2;
      b->glowlayeralphablendvalue = 200;
      defs.push_back(std::move(b));
    });
    velmora->SkinData()->SetShowCaptionButtonGlowFrames(c.frames);
    velmora->OnActivateCustomObject = [](const std::string&, bool& v) { v = true; };
    // The border icons and the frame are applied again so that the glow setting and the menu item
    // take effect.
    Objects().ApplyBorderIcons();
    auto* item = new TMenuItem(form);
    auto* b = dynamic_cast<TvxSkinButtonObject*>(Obj("glowing"));
    if (c.menu) b->MenuItem = item;
    velmora->UpdateFrame(true);
    MoveOver("glowing");
    ASSERT_TRUE(b->MouseInside);
    // GlowManager(true) serves menu buttons and GlowManager(false) serves other buttons; only the
    // one for this button may show.
    TvxLayerManager& used = velmora->GlowManager(c.menu);
    EXPECT_EQ(used.LayerVisible(), c.frames);
    EXPECT_FALSE(velmora->GlowManager(!c.menu).LayerVisible());
    if (c.frames) {
      TRect wr;
      GetWindowRect(used.LayerHandle(), &wr);
      const TRect obj = velmora->FrameRectToScreen(b->ObjectRect);
      EXPECT_EQ(wr.Left, obj.Left - 3);
      EXPECT_EQ(wr.Top, obj.Top - 2);
      EXPECT_EQ(used.EndAlpha(), 200);
    }
    // Moving off the button hides its glow layer again.
    MoveOver("client");
    EXPECT_FALSE(used.LayerVisible());
    b->MenuItem = nullptr;
    delete form;
  }
}

}  // namespace
}  // namespace vx::test
