// The form component freed by its own handlers: every kind of handler frees
// it (or the form that owns it) while it is being called, the form goes on
// getting messages and the component's operations go on being called; the
// component does nothing more, goes when the outermost call returns, and
// leaves the form its own window procedure and frame.
#include <functional>
#include <typeinfo>

#include "skin/skin_messages.h"
#include "tests/form/objects_util.h"

namespace vx::test {
namespace {

using Defs = std::vector<std::unique_ptr<TvxDataSkinObject>>;

class ComponentFreeTest : public ObjectsTest {
 public:
  // A shown 300 x 150 form: a custom button at (280,3)-(296,17), a caption
  // object and a user-drawn object in the top band.
  void MakeSkinnedForm() {
    form = new TForm(Application);
    form->SetBorderStyle(bsSizeable);
    form->SetBounds(100, 100, 300, 150);
    form->SetCaption("Objects");
    ownProc = &form->WindowProc.target_type();
    velmora = new TvxVelmora(form);
    velmora->OnActivateCustomObject = [](const std::string&, bool& v) { v = true; };
    TSkinShape shape;
    shape.ButtonsRect = {120, 3, 196, 17};
    shape.CaptionRect = {20, 0, 120, 25};
    Defs defs;
    defs.push_back(StdButton("custom", cmDefault));
    auto cap = std::make_unique<TvxDataSkinCaption>("caption");
    cap->skinrect = {20, 0, 120, 25};
    cap->textrect = {0, 0, 100, 25};
    defs.push_back(std::move(cap));
    auto user = std::make_unique<TvxDataUserObject>("user");
    user->skinrect = {130, 5, 150, 15};
    defs.push_back(std::move(user));
    skin = BuildSkin(shape, std::move(defs));
    Use(skin);
    ShowForm();
    screen.MoveTo(ScreenAt(150, 80));
    screen.RunFor(100);
  }

  // Called by the armed handler: frees the component (or its form), then
  // drives it on while the handler's call is still on the stack.
  void FreeAndGoOn() {
    ++calls;
    TvxVelmora* v = velmora;
    if (freeForm)
      form->Free();
    else
      v->Free();
    EXPECT_TRUE(v->HasState(csDestroying));
    const bool rolledUp = v->RolledUp();
    const TWindowState state = v->WindowState();
    const HWND h = form->Handle();
    const TRect custom = RectOf("custom");
    const TPoint over = CentreOf("custom");
    // The form's own procedure answers now.
    EXPECT_EQ(SendMessage(h, VXM_ISSKINNEDFORM, 0, 0), 0);
    SendMessage(h, WM_NCPAINT, 1, 0);
    SendMessage(h, WM_NCHITTEST, 0, MAKELPARAM(over.X, over.Y));
    SendMessage(h, WM_NCACTIVATE, 1, 0);
    SendMessage(h, WM_CHANGESKINDATA, reinterpret_cast<WPARAM>(skin), kSkinMessageLParam);
    v->ApplySkin();
    v->UpdateFrame(true);
    v->RepaintFrame();
    v->SetRollUp(true);
    v->SetWindowState(wsMaximized);
    v->CaptionDblClick();
    TvxCaptionObjects& objects = v->Objects();
    objects.TrackMouse(-1, -1, false);
    objects.TrackMouse((custom.Left + custom.Right) / 2, (custom.Top + custom.Bottom) / 2, true);
    objects.PressObject(custom.Left + 1, custom.Top + 1, mbLeft);
    objects.ReleaseObject(custom.Left + 1, custom.Top + 1, mbLeft);
    objects.MouseTrackingTick();
    objects.MorphTick();
    objects.AnimationTick();
    EXPECT_EQ(v->RolledUp(), rolledUp);
    EXPECT_EQ(v->WindowState(), state);
  }

  const std::type_info* ownProc = nullptr;
  TvxSkinData* skin = nullptr;
  bool freeForm = false;
  int calls = 0;
};

TEST_F(ComponentFreeTest, EachKindOfHandlerFreesTheComponentOrItsForm) {
  using Arm = std::function<void(ComponentFreeTest&)>;
  struct Case {
    const char* name;
    Arm arm;   // sets the handler that frees the component
    Arm fire;  // makes the component call it
  };
  auto repaint = [](ComponentFreeTest& t) { t.velmora->RepaintFrame(); };
  auto click = [](ComponentFreeTest& t) {
    t.screen.MoveTo(t.CentreOf("custom"));
    t.screen.RunFor(60);
    t.screen.Down();
    t.screen.Pump();
    t.screen.Up();
    t.screen.Pump();
  };
  const Case cases[] = {
      {"paint",
       [](ComponentFreeTest& t) {
         t.velmora->OnPaintEvent = [&t](const std::string&, TCanvas&, const TRect&) { t.FreeAndGoOn(); };
       },
       repaint},
      {"caption_paint",
       [](ComponentFreeTest& t) {
         t.velmora->OnCaptionPaint = [&t](TCanvas&, const TRect&, bool) { t.FreeAndGoOn(); };
       },
       repaint},
      {"mouse_down",
       [](ComponentFreeTest& t) {
         t.velmora->OnMouseDownEvent = [&t](const std::string&, int, int, const TRect&, TMouseBtn) {
           t.FreeAndGoOn();
         };
       },
       click},
      {"mouse_up",
       [](ComponentFreeTest& t) {
         t.velmora->OnMouseUpEvent = [&t](const std::string&, int, int, const TRect&, TMouseBtn) {
           t.FreeAndGoOn();
         };
       },
       click},
      {"hit_test_enter",
       [](ComponentFreeTest& t) {
         t.velmora->OnMouseEnterEvent = [&t](const std::string&) { t.FreeAndGoOn(); };
       },
       [](ComponentFreeTest& t) {
         t.Objects().StopTimers();
         const TPoint p = t.CentreOf("custom");
         SendMessage(t.form->Handle(), WM_NCHITTEST, 0, MAKELPARAM(p.X, p.Y));
       }},
      {"skin_change",
       [](ComponentFreeTest& t) { t.velmora->OnChangeSkinData = [&t](TObject*) { t.FreeAndGoOn(); }; },
       [](ComponentFreeTest& t) {
         SendMessage(t.form->Handle(), WM_CHANGESKINDATA, reinterpret_cast<WPARAM>(t.skin), kSkinMessageLParam);
       }},
      {"maximize",
       [](ComponentFreeTest& t) { t.velmora->OnMaximize = [&t](TObject*) { t.FreeAndGoOn(); }; },
       [](ComponentFreeTest& t) { t.velmora->SetWindowState(wsMaximized); }},
      {"minimize",
       [](ComponentFreeTest& t) { t.velmora->OnMinimize = [&t](TObject*) { t.FreeAndGoOn(); }; },
       [](ComponentFreeTest& t) { SendMessage(t.form->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0); }},
      {"restore",
       [](ComponentFreeTest& t) {
         t.velmora->SetWindowState(wsMaximized);
         t.velmora->OnRestore = [&t](TObject*) { t.FreeAndGoOn(); };
       },
       [](ComponentFreeTest& t) { SendMessage(t.form->Handle(), WM_SYSCOMMAND, SC_RESTORE, 0); }},
      {"roll_up",
       [](ComponentFreeTest& t) { t.velmora->OnChangeRollUpState = [&t](TObject*) { t.FreeAndGoOn(); }; },
       [](ComponentFreeTest& t) { t.velmora->SetRollUp(true); }},
      {"tracking_timer_tick",
       [](ComponentFreeTest& t) {
         // Hovered first; the leave comes from the tracking timer.
         t.screen.MoveTo(t.CentreOf("custom"));
         t.screen.RunFor(60);
         ASSERT_EQ(t.Objects().HotIndex(), t.Objects().IndexOf(t.Obj("custom")));
         t.velmora->OnMouseLeaveEvent = [&t](const std::string&) { t.FreeAndGoOn(); };
       },
       [](ComponentFreeTest& t) {
         t.screen.MoveTo(t.ScreenAt(150, 80));
         t.screen.RunFor(60);
       }},
  };
  for (const bool owner : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (owner ? " form_freed" : " component_freed"));
      calls = 0;
      freeForm = owner;
      MakeSkinnedForm();
      const TWeakRef<TvxVelmora> ref = velmora;
      const TWeakRef<TForm> formRef = form;
      c.arm(*this);
      c.fire(*this);
      EXPECT_EQ(calls, 1);
      EXPECT_TRUE(ref.expired());
      velmora = nullptr;
      // The form freed from the handler went with the component's last call.
      EXPECT_EQ(formRef.expired(), owner);
      if (owner) {
        screen.RunFor(200);
        continue;
      }
      EXPECT_TRUE(form->WindowProc.target_type() == *ownProc);
      // The form goes on with its own frame, no region and nothing captured
      // (at its first size: a handler of a state change left it in that state).
      form->SetBounds(100, 100, 300, 150);
      screen.MoveTo(ScreenAt(290, 10));
      screen.RunFor(200);
      RedrawWindow(form->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
      screen.Pump();
      TRegion rgn;
      EXPECT_EQ(GetWindowRgn(form->Handle(), rgn), 0);
      EXPECT_EQ(SendMessage(form->Handle(), WM_NCHITTEST, 0, PointToLParam(ScreenAt(150, 10))), HTCAPTION);
      EXPECT_NE(GetCapture(), form->Handle());
      delete form;
    }
  }
}

}  // namespace
}  // namespace vx::test
