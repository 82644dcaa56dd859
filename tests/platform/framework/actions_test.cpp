// Actions and their links, image list references, stored drag settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework/actions.h"
#include "platform/framework/controls.h"
#include "platform/framework/imglist.h"

namespace vx::test {
namespace {

// A component holding an action link and an image list reference.
class Holder : public TComponent {
 public:
  explicit Holder(TComponent* owner) : TComponent(owner) {
    link.OnChange = [this](TBasicAction* a) {
      auto* ca = dynamic_cast<TCustomAction*>(a);
      seen.push_back(ca ? ca->Caption() : "?");
    };
  }
  TBasicActionLink link{this};
  TImageListRef images{this};
  std::vector<std::string> seen;

 protected:
  void Notification(TComponent* c, TOperation op) override {
    TComponent::Notification(c, op);
    link.Notification(c, op);
    images.Notification(c, op);
  }
};

TEST(Actions, LinkFollowsTheActionAndExecutesIt) {
  TComponent owner(nullptr);
  auto* action = new TAction(&owner);
  auto* holder = new Holder(&owner);
  int runs = 0;
  action->OnExecute = [&](TObject*) { ++runs; };
  action->SetCaption("First");
  holder->link.SetAction(action);
  action->SetCaption("Second");
  action->SetCaption("Second");  // no change, no notice
  EXPECT_EQ(holder->seen, (std::vector<std::string>{"First", "Second"}));
  EXPECT_TRUE(holder->link.Execute());
  action->SetEnabled(false);
  EXPECT_FALSE(holder->link.Execute());  // a disabled action does not run
  EXPECT_EQ(runs, 1);
  delete action;
  EXPECT_EQ(holder->link.Action(), nullptr);
  EXPECT_FALSE(holder->link.Execute());
  // A holder that goes first leaves no link behind in the action.
  auto* again = new TAction(&owner);
  auto* short_lived = new Holder(&owner);
  short_lived->link.SetAction(again);
  delete short_lived;
  again->SetCaption("after");  // would reach a freed link
}

TEST(Actions, ImageListReferenceReadsNullOnceTheListGoes) {
  TComponent owner(nullptr);
  auto* holder = new Holder(&owner);
  auto* list = new TCustomImageList(&owner, 16, 16);
  holder->images.Set(list);
  EXPECT_EQ(holder->images.get(), static_cast<TImageList*>(list));
  delete list;
  EXPECT_EQ(holder->images.get(), nullptr);
  // A plain list (not a component) is just held.
  TImageList plain;
  holder->images.Set(&plain);
  EXPECT_EQ(holder->images.get(), &plain);
}

TEST(Controls, DragAndDockSettingsAreStored) {
  TControl c(nullptr);
  EXPECT_EQ(c.DragMode(), dmManual);
  c.SetDragMode(dmAutomatic);
  c.SetDragKind(dkDock);
  c.SetDragCursor(IDC_HAND);
  EXPECT_EQ(c.DragMode(), dmAutomatic);
  EXPECT_EQ(c.DragKind(), dkDock);
  EXPECT_EQ(c.DragCursor(), HCURSOR(IDC_HAND));
}

}  // namespace
}  // namespace vx::test
