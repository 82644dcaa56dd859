// The ribbon's side of the application menu: linking it, opening and closing
// it, and the exclusive message filter that closes it on Esc while it is open.
#include "platform/framework/application.h"
#include "platform/framework/forms.h"
#include "skin/vxMessages.h"
#include "ribbon/app_menu.h"
#include "ribbon/ribbon.h"

namespace vx {

TvxRibbon* TvxAppMenu::Ribbon() const { return ribbon_.get(); }
void TvxAppMenu::SetRibbon(TvxRibbon* ribbon) { ribbon_ = ribbon; }

void TvxRibbon::SetAppMenu(TvxAppMenu* menu) {
  if (menu == appMenu_.get()) return;
  if (AppMenuVisible()) HideAppMenu(nullptr);
  appMenu_ = menu;
  if (menu == nullptr) return;
  menu->SetRibbon(this);
  menu->SetVisible(false);
  if (Designing()) {
    // Parked beside the form in the designer.
    menu->SetAnchors(0);
    menu->SetBounds(-100 - 10, 0, 100, 100);
  }
}

bool TvxRibbon::AppMenuVisible() {
  const TvxAppMenu* m = AppMenu();
  return m && m->Visible();
}

void TvxRibbon::ShowAppMenu() {
  TvxAppMenu* m = AppMenu();
  // A close still running its steps (its pending messages) opens nothing.
  if (m == nullptr || hidingAppMenu_ || m->Visible() || HasState(csDestroying)) return;
  const TComponentCall call(this), menuCall(m);
  const bool design = Designing();
  // 1. Before anything shows: a transition captures the screen here.
  if (!design)
    if (auto ev = m->OnShowingMenu) ev(this);
  if (!call.Alive() || !menuCall.Alive()) return;
  // 2. Esc closes the menu; other filters rest while it is open.
  if (!design && appFilter_ == 0 && Application)
    appFilter_ = Application->AddExclusiveMessageFilter([this](MSG& msg) {
      if (msg.message != WM_KEYDOWN || msg.wParam != VK_ESCAPE) return false;
      if (!AppMenuVisible() || !SkinForm() || !formLink_.FormActive()) return false;
      HideAppMenu(nullptr);
      msg.message = 0;
      return true;
    });
  // 3.-4. Over the form's client area below the application button; its
  // bottom lies 2 x the button's top below the client area.
  TCustomForm* form = GetParentForm(this);
  TWinControl* host = form ? static_cast<TWinControl*>(form) : Parent();
  if (host && m->Parent() != host) m->SetParent(host);
  const TvxAppButton* b = appButton_;
  const int bTop = b ? b->Top() : 0, bHeight = b ? b->Height() : 0;
  if (host) m->SetBounds(0, top_ + bTop + bHeight, host->ClientWidth(), host->ClientHeight() - top_ + bTop - bHeight);
  m->SetAnchors(akLeft | akTop | akRight | akBottom);
  // 5. The active page's item, else the first.
  int index = 0;
  if (TvxAppMenuPage* p = m->ActivePage()) {
    index = -1;
    for (int i = 0; i < m->Items().Count(); ++i)
      if (m->Items()[i].Page() == p) {
        index = i;
        break;
      }
  }
  m->SelectItem(index);
  if (!call.Alive() || !menuCall.Alive()) return;
  // 6. On show and focused.
  m->SetVisible(true);
  m->BringToFront();
  if (!design && m->CanFocus()) m->SetFocus();
  if (!call.Alive() || !menuCall.Alive()) return;
  // 7. A hidden or disabled row gives the selection to the next usable one.
  if (const int s = m->SelectedIndex(); s >= 0) {
    const TvxAppMenuItem& item = m->Items()[s];
    if (!item.Visible() || !item.Enabled()) m->SelectNextItem();
  }
  if (!call.Alive() || !menuCall.Alive()) return;
  // 8. The active page resumes its scrolling.
  if (TvxAppMenuPage* p = m->ActivePage()) {
    p->SetSuspended(false);
    m->PlaceActivePage();
    if (p->CanScroll()) p->UpdateScroll();
  }
  m->UpdateScrollRange();
  // 9. The active tab loses its active look.
  Invalidate();
  // 10. A transition plays here.
  if (!design)
    if (auto ev = m->OnShowMenu) ev(this);
}

void TvxRibbon::HideAppMenu(TvxAppMenuItem* item) {
  TvxAppMenu* m = AppMenu();
  if (m == nullptr || hidingAppMenu_ || !m->Visible()) return;
  const TComponentCall call(this);
  const bool design = Designing();
  // The item may go while the events run: keep what is needed of it.
  TNotifyEvent click = item ? item->OnClick : TNotifyEvent();
  hidingAppMenu_ = true;
  // Cleared on every way out (the ribbon's memory lasts while `call` does).
  struct TClosing {
    bool& flag;
    ~TClosing() { flag = false; }
  } closing{hidingAppMenu_};
  // 1. The filter goes; earlier filters take the messages again.
  if (appFilter_ != 0) {
    if (Application) Application->RemoveMessageFilter(appFilter_);
    appFilter_ = 0;
  }
  // 2. Still visible.
  if (!design)
    if (auto ev = m->OnHidingMenu) ev(this);
  if (!call.Alive()) return;
  // 3. Hidden (parked at design time).
  if ((m = AppMenu()) != nullptr) {
    m->SetAnchors(0);
    m->SetVisible(false);
    if (TvxAppMenuPage* p = m->ActivePage()) p->SetSuspended(true);
    if (design) m->SetBounds(-100 - 10, 0, 100, 100);
  }
  // 4. The tab row repaints and the button comes up.
  Invalidate();
  if (appButton_) appButton_->Perform(VXM_MENUCLOSED, 0, 0);
  // 5. What the menu covered repaints before anything else happens. A press
  // on the button among these messages opens nothing (see ShowAppMenu).
  if (Application) Application->ProcessMessages();
  if (!call.Alive()) return;
  // 6.-8.
  if (click) click(this);
  if (!call.Alive()) return;
  if (auto ev = OnMenuClose) ev(this);
  if (!call.Alive()) return;
  if (!design)
    if (TvxAppMenu* menu = AppMenu())
      if (auto ev = menu->OnHideMenu) ev(this);
}

}  // namespace vx
