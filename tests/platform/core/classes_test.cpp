#include "platform/core/classes.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/exceptions.h"

namespace vx {
namespace {

std::vector<std::string> gLog;

// Logs destruction, Loaded and notifications; keeps a reference cleared by
// free notification.
class Probe : public TComponent {
 public:
  Probe(TComponent* owner, const std::string& name) : TComponent(owner) { SetName(name); }
  ~Probe() override {
    gLog.push_back("~" + Name() + (HasState(csDestroying) ? "" : "(not destroying)"));
  }
  void SetRef(Probe* p) {
    if (ref) ref->RemoveFreeNotification(this);
    ref = p;
    if (p) p->FreeNotification(this);
  }
  void Loaded() override {
    bool reading = HasState(csReading);
    TComponent::Loaded();
    gLog.push_back("loaded " + Name() + (reading ? " (still reading)" : ""));
  }
  Probe* ref = nullptr;

 protected:
  void Notification(TComponent* c, TOperation op) override {
    TComponent::Notification(c, op);
    if (op == opRemove && c == ref) {
      ref = nullptr;
      gLog.push_back(Name() + " cleared ref");
    }
  }
};

TEST(Component, OwnedComponentsAreFreedLastFirst) {
  gLog.clear();
  auto* root = new Probe(nullptr, "root");
  auto* a = new Probe(root, "a");
  new Probe(a, "a1");
  new Probe(root, "b");
  EXPECT_EQ(root->ComponentCount(), 2);
  EXPECT_EQ(root->FindComponent("B")->ComponentIndex(), 1);
  root->Free();
  // Derived destructor bodies run before the base frees the owned components.
  EXPECT_EQ(gLog, (std::vector<std::string>{"~root", "~b", "~a", "~a1"}));

  // Deleting an owned component directly takes it out of its owner.
  gLog.clear();
  Probe owner(nullptr, "owner");
  auto* c = new Probe(&owner, "c");
  delete c;
  EXPECT_EQ(owner.ComponentCount(), 0);
}

TEST(Component, FreeNotificationClearsReferences) {
  gLog.clear();
  Probe form(nullptr, "form");
  auto* user = new Probe(nullptr, "user");   // not owned by form
  auto* target = new Probe(&form, "target");
  user->SetRef(target);
  target->Free();
  EXPECT_EQ(user->ref, nullptr);
  EXPECT_EQ(gLog, (std::vector<std::string>{"~target", "user cleared ref"}));

  // A removed link is not notified; the one being freed first is forgotten.
  gLog.clear();
  auto* t2 = new Probe(nullptr, "t2");
  user->SetRef(t2);
  user->SetRef(nullptr);
  t2->Free();
  EXPECT_EQ(gLog, (std::vector<std::string>{"~t2"}));
  auto* t3 = new Probe(nullptr, "t3");
  user->SetRef(t3);
  delete user;  // t3 must not keep a dangling link to user
  delete t3;

  // Siblings hear of each other's removal through their owner.
  gLog.clear();
  auto* s1 = new Probe(&form, "s1");
  auto* s2 = new Probe(&form, "s2");
  s1->ref = s2;  // no FreeNotification: same owner
  delete s2;
  EXPECT_EQ(s1->ref, nullptr);
}

// Free from inside a call of the component (or of one it owns) is deferred to
// the end of the outermost call; the component reads as destroying meanwhile.
TEST(Component, FreeInsideACallWaitsForTheOutermostCall) {
  struct Case {
    const char* name;
    const char* busy;   // the component whose calls are on the stack
    const char* freed;  // the one freed from inside them
    std::vector<std::string> atInner, atOuter;
  };
  const Case cases[] = {
      {"self", "a", "a", {}, {"~a", "~a1"}},
      {"owner_of_the_busy_one", "a1", "root", {}, {"~root", "~b", "~a", "~a1"}},
      {"owned_by_the_busy_one", "a", "a1", {"~a1"}, {"~a1"}},
      {"unrelated", "b", "a", {"~a", "~a1"}, {"~a", "~a1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gLog.clear();
    auto* root = new Probe(nullptr, "root");
    auto* a = new Probe(root, "a");
    new Probe(a, "a1");
    new Probe(root, "b");
    auto find = [&](const char* n) -> TComponent* {
      if (std::string(n) == "root") return root;
      if (std::string(n) == "a1") return a->FindComponent("a1");
      return root->FindComponent(n);
    };
    TComponent* busy = find(c.busy);
    TComponent* freed = find(c.freed);
    TWeakRef<TComponent> rootRef = root;
    {
      TComponentCall outer(busy);
      {
        TComponentCall inner(busy);
        freed->Free();
        if (gLog.empty()) freed->Free();  // a second request changes nothing
        EXPECT_EQ(gLog, c.atInner);
        if (gLog.empty()) {
          EXPECT_TRUE(freed->HasState(csDestroying));
          EXPECT_EQ(inner.Alive(), !busy->HasState(csDestroying));
        }
      }
      EXPECT_EQ(gLog, c.atInner);
    }
    EXPECT_EQ(gLog, c.atOuter);
    if (rootRef) rootRef->Free();
  }
}

// A component deleted outright inside its call leaves the guard harmless, and
// weak references read null from the moment destruction starts.
TEST(Component, WeakReferencesAndGuardsSurviveDeletion) {
  auto* p = new Probe(nullptr, "p");
  TWeakRef<Probe> ref = p;
  TWeakRef<Probe> copy = ref;
  TWeakRef<Probe> none;
  EXPECT_EQ(ref.get(), p);
  EXPECT_FALSE(none.expired());
  {
    TComponentCall call(p);
    EXPECT_TRUE(p->InCall());
    delete p;
    EXPECT_FALSE(call.Alive());
  }
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_EQ(copy.get(), nullptr);
  EXPECT_TRUE(copy.expired());
  EXPECT_FALSE(bool(copy));
}

TEST(Component, NamesAreIdentifiersUniqueAmongSiblings) {
  Probe owner(nullptr, "owner");
  new Probe(&owner, "Button1");
  auto* other = new Probe(&owner, "Other");
  EXPECT_THROW(other->SetName("button1"), EComponentError);
  EXPECT_EQ(other->Name(), "Other");
  for (const char* bad : {"1abc", "a b", "a-b"}) EXPECT_THROW(other->SetName(bad), EComponentError) << bad;
  other->SetName("");
  EXPECT_THROW(new Probe(&owner, "BUTTON1"), EComponentError);
  EXPECT_EQ(owner.ComponentCount(), 2);  // the refused one did not stay inserted
}

TEST(Component, LoadingPassAndDesignState) {
  gLog.clear();
  Probe form(nullptr, "form");
  form.BeginLoad();
  auto* a = new Probe(&form, "a");
  new Probe(a, "a1");
  EXPECT_TRUE(a->HasState(csLoading));
  form.EndLoad();
  EXPECT_EQ(gLog, (std::vector<std::string>{"loaded form", "loaded a", "loaded a1"}));
  EXPECT_FALSE(a->HasState(csLoading | csReading));
  gLog.clear();
  form.EndLoad();  // a second pass finds nothing to load
  EXPECT_TRUE(gLog.empty());

  form.SetDesigning(true);
  auto* d = new Probe(&form, "d");
  EXPECT_TRUE(d->HasState(csDesigning));
  EXPECT_TRUE(a->HasState(csDesigning));
}

// ---- Persistent objects and collections ----

class Item : public TCollectionItem {
 public:
  using TCollectionItem::TCollectionItem;
  std::string text;
  void Assign(const TPersistent* source) override {
    if (auto* s = dynamic_cast<const Item*>(source)) {
      text = s->text;
      return;
    }
    TCollectionItem::Assign(source);
  }
};

class Plain : public TCollectionItem {
 public:
  using TCollectionItem::TCollectionItem;
};

TEST(Persistent, UnsupportedAssignNamesBothClasses) {
  TCollection c(TCollection::ItemClass<Plain>());
  TCollection items(TCollection::ItemClass<Item>());
  try {
    c.Add()->Assign(items.Add());
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "Cannot assign a Item to a Plain");
  }
  EXPECT_THROW(items.Items(0)->Assign(nullptr), EConvertError);
}

TEST(Collection, AddDeleteIndexAndAssign) {
  Probe owner(nullptr, "owner");
  TCollection c(TCollection::ItemClass<Item>(), &owner);
  int updates = 0;
  c.OnUpdate = [&](TCollection*, TCollectionItem*) { ++updates; };
  for (int i = 0; i < 3; ++i) c.Add();
  EXPECT_EQ(c.Count(), 3);
  EXPECT_GE(updates, 3);
  c.ItemAs<Item>(0)->text = "x";
  c.ItemAs<Item>(1)->text = "y";
  c.ItemAs<Item>(2)->text = "z";
  EXPECT_EQ(c.Owner(), &owner);
  EXPECT_EQ(c.Items(2)->Index(), 2);
  int idOfY = c.Items(1)->ID();
  c.Delete(0);
  EXPECT_EQ(c.ItemAs<Item>(0)->text, "y");
  EXPECT_EQ(c.FindItemID(idOfY), c.Items(0));
  EXPECT_THROW(c.Delete(5), EListError);
  auto* inserted = c.Insert(0);
  EXPECT_EQ(inserted->Index(), 0);
  c.Items(2)->SetIndex(0);
  EXPECT_EQ(c.ItemAs<Item>(0)->text, "z");

  TCollection copy(TCollection::ItemClass<Item>());
  copy.Add();  // replaced by the copy
  copy.Assign(&c);
  ASSERT_EQ(copy.Count(), 3);
  EXPECT_EQ(copy.ItemAs<Item>(0)->text, "z");
  EXPECT_EQ(copy.ItemAs<Item>(2)->text, "y");
  EXPECT_NE(copy.Items(0), c.Items(0));
  // Deleting an item directly removes it from its collection.
  delete copy.Items(1);
  EXPECT_EQ(copy.Count(), 2);
}

// ---- Collection notices ----

// Its OnNotify logs each notice as "<action> <item> <index>/<count>
// whole|part" (part: the item's derived part does not exist at that moment)
// and forgets the name of an item being deleted;
// its Notify override counts the calls before passing them on to the base.
class Logged : public TCollection {
 public:
  Logged(std::string tag, std::vector<std::string>& log, std::map<TCollectionItem*, std::string>& names)
      : TCollection(ItemClass<Item>()) {
    OnNotify = [tag, &log, &names](TCollection* sender, TCollectionItem* item, TCollectionNotification action) {
      static const char* const kAction[] = {"added", "extracting", "deleting"};
      auto name = names.find(item);
      log.push_back(tag + kAction[int(action)] + " " + (name != names.end() ? name->second : "new") + " " +
                    std::to_string(item->Index()) + "/" + std::to_string(sender->Count()) +
                    (dynamic_cast<Item*>(item) ? " whole" : " part"));
      // A deleted item's address may be reused by the next new one.
      if (action == cnDeleting && name != names.end()) names.erase(name);
    };
  }
  int overrides = 0;

 protected:
  void Notify(TCollectionItem* item, TCollectionNotification action) override {
    ++overrides;
    TCollection::Notify(item, action);
  }
};

struct NoticeFixture {
  std::vector<std::string> log;
  std::map<TCollectionItem*, std::string> names;
  std::unique_ptr<Logged> c = std::make_unique<Logged>("", log, names);
  Logged other{"other: ", log, names};
  Item *a, *b, *cc;
  NoticeFixture() {
    a = c->ItemAs<Item>(c->Add()->Index());
    b = c->ItemAs<Item>(c->Add()->Index());
    cc = c->ItemAs<Item>(c->Add()->Index());
    names = {{a, "a"}, {b, "b"}, {cc, "c"}};
    log.clear();
    c->overrides = 0;
  }
};

TEST(Collection, NoticesOfItemsJoiningAndLeaving) {
  struct {
    const char* what;
    std::function<void(NoticeFixture&)> act;
    std::vector<std::string> want;
  } cases[] = {
      {"Add", [](NoticeFixture& f) { f.c->Add(); }, {"added new 3/4 whole"}},
      {"Insert", [](NoticeFixture& f) { f.c->Insert(1); }, {"added new 1/4 whole"}},
      {"constructed directly", [](NoticeFixture& f) { new Item(f.c.get()); }, {"added new 3/4 part"}},
      {"Delete", [](NoticeFixture& f) { f.c->Delete(1); }, {"deleting b 1/3 whole"}},
      {"Clear", [](NoticeFixture& f) { f.c->Clear(); },
       {"deleting c 2/3 whole", "deleting b 1/2 whole", "deleting a 0/1 whole"}},
      {"deleted directly", [](NoticeFixture& f) { delete f.b; }, {"deleting b 1/3 part"}},
      {"taken out, then deleted",
       [](NoticeFixture& f) {
         f.b->SetCollection(nullptr);
         delete f.b;
       },
       {"extracting b 1/3 whole"}},
      {"moved to another collection", [](NoticeFixture& f) { f.b->SetCollection(&f.other); },
       {"extracting b 1/3 whole", "other: added b 0/1 whole"}},
      {"moved within", [](NoticeFixture& f) { f.cc->SetIndex(0); }, {}},
      {"Assign",
       [](NoticeFixture& f) {
         TCollection source(TCollection::ItemClass<Item>());
         source.Add();
         f.c->Assign(&source);
       },
       {"deleting c 2/3 whole", "deleting b 1/2 whole", "deleting a 0/1 whole", "added new 0/1 whole"}},
      {"inside BeginUpdate", [](NoticeFixture& f) {
         f.c->BeginUpdate();
         f.c->Delete(0);
         f.c->Add();
         f.c->EndUpdate();
       },
       {"deleting a 0/3 whole", "added new 2/3 whole"}},
      {"collection destroyed", [](NoticeFixture& f) { f.c.reset(); }, {}},
  };
  for (const auto& t : cases) {
    NoticeFixture f;
    t.act(f);
    EXPECT_EQ(f.log, t.want) << t.what;
    if (f.c) {
      EXPECT_EQ(f.c->overrides + f.other.overrides, int(f.log.size())) << t.what;
    }
  }
}

// The reason for the notices: an owner drops the item it points to, whichever
// way the item goes.
TEST(Collection, OwnerDropsItsReferenceOnEveryWayOut) {
  struct {
    const char* what;
    std::function<void(TCollection&, TCollectionItem*)> remove;
  } cases[] = {
      {"Delete", [](TCollection& c, TCollectionItem* i) { c.Delete(i->Index()); }},
      {"Clear", [](TCollection& c, TCollectionItem*) { c.Clear(); }},
      {"delete", [](TCollection&, TCollectionItem* i) { delete i; }},
      {"SetCollection", [](TCollection&, TCollectionItem* i) {
         i->SetCollection(nullptr);
         delete i;
       }},
  };
  for (const auto& t : cases) {
    TCollection c(TCollection::ItemClass<Item>());
    TCollectionItem* selected = nullptr;
    c.OnNotify = [&](TCollection*, TCollectionItem* item, TCollectionNotification action) {
      if (action != cnAdded && item == selected) selected = nullptr;
    };
    c.Add();
    selected = c.Add();
    c.Add();
    t.remove(c, selected);
    EXPECT_EQ(selected, nullptr) << t.what;
  }
}

}  // namespace
}  // namespace vx
