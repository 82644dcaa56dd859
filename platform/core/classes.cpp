/*
 * Implements the object model: class names from type information, Assign falling back to AssignTo,
 * component ownership trees, and collections of items. Components keep owner and child lists plus
 * two-way free-notification links. A component's destructor tells linked components, frees its
 * owned ones last first, and then leaves its owner. Free is deferred while a TComponentCall of the
 * component or of anything it owns is alive, and FinishCall deletes it when the last call ends.
 * Collections hold cnAdded back while Insert's factory runs, and BeginUpdate/EndUpdate fold change
 * events into one Update(nullptr).
 */
#include "platform/core/classes.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/core/exceptions.h"
#include "platform/core/sysutils.h"

namespace vx {

// Uses the demangled RTTI name, or the mangled one if demangling fails, and keeps only the part
// after the last "::", so "vx::TStringList" gives "TStringList".
std::string TObject::ClassName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, or null on failure, so it is released with
  // std::free.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  size_t p = name.rfind("::");
  return p == std::string::npos ? name : name.substr(p + 2);
}

// Copying is done by the source's AssignTo, so a class that knows how to copy itself into others
// overrides AssignTo; a null source always throws.
void TPersistent::Assign(const TPersistent* source) {
  if (source != nullptr) {
    source->AssignTo(this);
    return;
  }
  throw EConvertError("Cannot assign a nil to a " + ClassName());
}

// The base always throws; a null dest is named "nil" in the message.
void TPersistent::AssignTo(TPersistent* dest) const {
  throw EConvertError("Cannot assign a " + ClassName() + " to a " +
                      (dest ? dest->ClassName() : std::string("nil")));
}

}  // namespace vx

namespace vx {

// ---- TComponent ----

namespace {

// ASCII only: "_a1" passes, while "1a" and "" fail.
bool IsIdentifier(const std::string& s) {
  if (s.empty()) return false;
  auto alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  if (!alpha(s[0])) return false;
  for (char c : s) {
    if (!alpha(c) && !(c >= '0' && c <= '9')) return false;
  }
  return true;
}

// Removes only the first match and does nothing if c is absent.
void EraseOne(std::vector<TComponent*>& v, TComponent* c) {
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (*it == c) {
      v.erase(it);
      return;
    }
  }
}

}  // namespace

TComponent::TComponent(TComponent* owner) {
  // The owner and its other components hear opInsert before the derived constructors of this
  // component have run.
  if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
  // Cleared first, so TWeakRef and TComponentCall holders read null from here on, and a pending
  // call guard will not reach FinishCall for this object.
  if (live_) live_->self = nullptr;
  Destroying();
  while (!freeNotifies_.empty()) {
    TComponent* other = freeNotifies_.back();
    freeNotifies_.pop_back();
    // The link is dropped on both sides before telling other, so the RemoveFreeNotification in
    // other's Notification finds nothing to remove.
    EraseOne(other->freeNotifies_, this);
    other->Notification(this, opRemove);
  }
  DestroyComponents();
  // Last, so the owner's RemoveComponent tells the siblings while owned components are already
  // gone.
  if (owner_) owner_->RemoveComponent(this);
}

void TComponent::Destroying() { SetStateDeep(csDestroying, true); }

void TComponent::Free() {
  // A second Free while deletion is deferred does nothing.
  if (freePending_) return;
  Destroying();
  if (InCall()) {
    freePending_ = true;
    return;
  }
  delete this;
}

bool TComponent::InCall() const {
  // Counts the whole owned subtree, so freeing a form waits for a handler running in any of its
  // controls.
  if (calls_ > 0) return true;
  for (const TComponent* c : components_)
    if (c->InCall()) return true;
  return false;
}

std::shared_ptr<TComponent::TLiveBlock> TComponent::LiveBlock() {
  // Created lazily and shared with weak refs and call guards, so it outlives the component.
  if (!live_) live_ = std::make_shared<TLiveBlock>(TLiveBlock{this});
  return live_;
}

// The last call of c returned: the highest component of its owner chain whose
// free was deferred goes now, unless another of its calls is still running.
void TComponent::FinishCall(TComponent* c) {
  TComponent* victim = nullptr;
  for (TComponent* o = c; o; o = o->owner_)
    if (o->freePending_) victim = o;
  if (!victim) return;
  if (victim->InCall()) {
    // The top pending owner must still wait; c alone goes now if it is pending and idle. Example:
    // form F and button B are both pending, B's call ends while another child of F is in a call,
    // so B is deleted and F waits.
    if (victim == c || !c->freePending_ || c->InCall()) return;
    victim = c;
  }
  // Cleared before delete, since the destructor path may reach Free again.
  victim->freePending_ = false;
  delete victim;
}

TComponentCall::TComponentCall(TComponent* component) {
  // A null component gives a guard that does nothing.
  if (!component) return;
  block_ = component->LiveBlock();
  ++component->calls_;
}

TComponentCall::~TComponentCall() {
  TComponent* c = block_ ? block_->self : nullptr;
  // The component was deleted outright while the guard lived, so there is no count to drop.
  if (!c) return;
  if (--c->calls_ == 0) TComponent::FinishCall(c);
}

bool TComponentCall::Alive() const { return block_ && block_->self && !block_->self->HasState(csDestroying); }

void TComponent::SetState(TComponentState flags, bool on) {
  state_ = on ? (state_ | flags) : (state_ & ~flags);
}

void TComponent::SetStateDeep(TComponentState flags, bool on) {
  SetState(flags, on);
  for (TComponent* c : components_) c->SetStateDeep(flags, on);
}

TComponent* TComponent::Components(int index) const {
  if (index < 0 || index >= ComponentCount()) {
    throw EListError("Component index out of bounds (" + std::to_string(index) + ")");
  }
  return components_[size_t(index)];
}

int TComponent::ComponentIndex() const {
  if (!owner_) return -1;
  for (size_t i = 0; i < owner_->components_.size(); ++i) {
    if (owner_->components_[i] == this) return int(i);
  }
  return -1;
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  // An empty name never matches, so unnamed components never clash.
  if (name.empty()) return nullptr;
  for (TComponent* c : components_) {
    if (SameText(c->name_, name)) return c;
  }
  return nullptr;
}

void TComponent::ValidateRename(TComponent* component, const std::string& /*curName*/,
                                const std::string& newName) {
  TComponent* found = FindComponent(newName);
  // found == component lets a component be renamed to its own name with different letter case.
  if (found && found != component) throw EComponentError("A component named " + newName + " already exists");
}

void TComponent::SetName(const std::string& name) {
  // Exact comparison: a change of case alone still goes on to validation.
  if (name == name_) return;
  if (!name.empty() && !IsIdentifier(name)) throw EComponentError("'" + name + "' is not a valid component name");
  if (owner_) owner_->ValidateRename(this, name_, name);
  name_ = name;
}

void TComponent::InsertComponent(TComponent* component) {
  if (!component || component == this || component->owner_ == this) return;
  // Walks up from this owner; finding the component there would make an ownership cycle.
  for (TComponent* o = this; o; o = o->owner_) {
    if (o == component) throw EComponentError("A component cannot own one of its owners");
  }
  // Validated before anything changes, so a name clash leaves both owners untouched.
  ValidateRename(component, std::string(), component->name_);
  if (component->owner_) component->owner_->RemoveComponent(component);
  components_.push_back(component);
  component->owner_ = this;
  if (HasState(csDesigning)) component->SetDesigning(true);
  // Copies only the loading flags the owner has now: an owner in csLoading|csReading gives both to
  // the new component and its subtree.
  if (HasState(csLoading)) component->SetStateDeep(state_ & (csLoading | csReading), true);
  Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
  if (!component || component->owner_ != this) return;
  // Told while the component is still in the list.
  Notification(component, opRemove);
  EraseOne(components_, component);
  component->owner_ = nullptr;
}

void TComponent::DestroyComponents() {
  while (!components_.empty()) {
    TComponent* c = components_.back();
    // Removed before Free, so the child's destructor does not call RemoveComponent again; Free may
    // defer the deletion.
    RemoveComponent(c);
    c->Free();
  }
}

void TComponent::SetDesigning(bool designing) { SetStateDeep(csDesigning, designing); }

void TComponent::BeginLoad() { SetStateDeep(csLoading | csReading, true); }

void TComponent::EndLoad() {
  // Cleared before any Loaded runs.
  SetStateDeep(csReading, false);
  LoadedDeep();
}

void TComponent::LoadedDeep() {
  if (HasState(csLoading)) Loaded();
  // By index: a Loaded() may add or free components.
  for (size_t i = 0; i < components_.size(); ++i) components_[i]->LoadedDeep();
}

void TComponent::Loaded() { SetState(csLoading, false); }

void TComponent::FreeNotification(TComponent* component) {
  // Duplicates are checked on this side only, and the link is stored on both sides so either
  // destructor can undo it.
  if (!component || component == this) return;
  for (TComponent* c : freeNotifies_) {
    if (c == component) return;
  }
  freeNotifies_.push_back(component);
  component->freeNotifies_.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
  if (!component) return;
  EraseOne(freeNotifies_, component);
  EraseOne(component->freeNotifies_, this);
}

void TComponent::Notification(TComponent* component, TOperation operation) {
  if (operation == opRemove) RemoveFreeNotification(component);
  // By index: a handler may free components of this owner.
  for (size_t i = 0; i < components_.size(); ++i) {
    if (components_[i] != component) components_[i]->Notification(component, operation);
  }
}

// ---- TCollectionItem ----

TCollectionItem::TCollectionItem(TCollection* collection) {
  // Appended at the end; cnAdded is sent from here unless Insert is holding announcements back.
  if (collection) collection->InsertItem(this, collection->Count());
}

TCollectionItem::~TCollectionItem() {
  // RemoveItem skips cnDeleting if DeleteItem already sent it.
  if (collection_) collection_->RemoveItem(this, cnDeleting);
}

void TCollectionItem::SetCollection(TCollection* collection) {
  if (collection == collection_) return;
  // RemoveItem sets collection_ to null; with a null target the caller then owns the item.
  if (collection_) collection_->RemoveItem(this, cnExtracting);
  if (collection) collection->InsertItem(this, collection->Count());
}

int TCollectionItem::Index() const {
  if (!collection_) return -1;
  const auto& v = collection_->items_;
  for (size_t i = 0; i < v.size(); ++i) {
    if (v[i] == this) return int(i);
  }
  return -1;
}

void TCollectionItem::SetIndex(int index) {
  int cur = Index();
  if (cur < 0 || index == cur) return;
  auto& v = collection_->items_;
  // With items [A,B,C], C->SetIndex(0) erases at 2 and inserts at 0, giving [C,A,B].
  if (index < 0 || index >= int(v.size())) {
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  }
  v.erase(v.begin() + cur);
  v.insert(v.begin() + index, this);
  Changed(true);
}

std::string TCollectionItem::DisplayName() const { return ClassName(); }

void TCollectionItem::Changed(bool allItems) {
  if (collection_) collection_->Changed(allItems ? nullptr : this);
}

// ---- TCollection ----

TCollection::TCollection(ItemFactory factory, TPersistent* owner) : factory_(std::move(factory)), owner_(owner) {}

TCollection::~TCollection() {
  // The count of 1 keeps Update from firing, and destroying_ stops Notify in RemoveItem; each
  // delete erases the back item through RemoveItem, so the loop advances.
  updateCount_ = 1;  // no notifications while going away
  destroying_ = true;
  while (!items_.empty()) delete items_.back();
}

TCollectionItem* TCollection::Items(int index) const {
  if (index < 0 || index >= Count()) {
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  }
  return items_[size_t(index)];
}

void TCollection::InsertItem(TCollectionItem* item, int index) {
  items_.insert(items_.begin() + index, item);
  item->collection_ = this;
  // IDs only increase and are never reused within a collection.
  item->id_ = nextId_++;
  // Reset so an item moved here can be told cnDeleting again.
  item->deleteNotified_ = false;
  if (making_ > 0) {
    unannounced_.push_back(item);
  } else {
    Notify(item, cnAdded);
  }
  Changed(nullptr);
}

void TCollection::RemoveItem(TCollectionItem* item, TCollectionNotification action) {
  auto held = std::find(unannounced_.begin(), unannounced_.end(), item);
  const bool announced = held == unannounced_.end();
  // An item never announced gets no departure message.
  if (!announced) unannounced_.erase(held);  // never told of, so nothing to take back
  if (announced && !destroying_ && !(action == cnDeleting && item->deleteNotified_)) Notify(item, action);
  for (auto it = items_.begin(); it != items_.end(); ++it) {
    if (*it == item) {
      items_.erase(it);
      break;
    }
  }
  item->collection_ = nullptr;
  Changed(nullptr);
}

TCollectionItem* TCollection::Add() { return Insert(Count()); }

TCollectionItem* TCollection::Insert(int index) {
  if (index < 0 || index > Count()) {
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  }
  if (!factory_) throw EListError("Collection has no item class");
  BeginUpdate();
  ++making_;
  TCollectionItem* item = nullptr;
  try {
    item = factory_(this);
    // The factory's item is appended by its constructor and held in unannounced_ by making_ > 0;
    // SetIndex then moves it to index before it is announced.
    if (!item) throw EListError("Collection item factory made no item");
    if (item->collection_ != this) item->SetCollection(this);
    item->SetIndex(index);
  } catch (...) {
    --making_;
    AnnounceMadeItems();  // those that joined before the failure stay
    EndUpdate();
    throw;
  }
  --making_;
  AnnounceMadeItems();
  EndUpdate();
  return item;
}

// Items that joined while the factory ran, in the order they joined; one that
// leaves meanwhile (also inside a receiver) is taken off the list first.
void TCollection::AnnounceMadeItems() {
  // Only the outermost Insert announces. Each item is taken off before Notify, so a receiver that
  // deletes a still-held item removes it through RemoveItem.
  if (making_ > 0) return;
  while (!unannounced_.empty()) {
    TCollectionItem* item = unannounced_.front();
    unannounced_.erase(unannounced_.begin());
    Notify(item, cnAdded);
  }
}

void TCollection::DeleteItem(TCollectionItem* item) {
  // deleteNotified_ then keeps the destructor from telling cnDeleting a second time.
  if (std::find(unannounced_.begin(), unannounced_.end(), item) == unannounced_.end()) Notify(item, cnDeleting);
  item->deleteNotified_ = true;
  delete item;
}

void TCollection::Delete(int index) { DeleteItem(Items(index)); }

void TCollection::Clear() {
  if (items_.empty()) return;
  BeginUpdate();
  while (!items_.empty()) DeleteItem(items_.back());
  EndUpdate();
}

TCollectionItem* TCollection::FindItemID(int id) const {
  for (TCollectionItem* i : items_) {
    if (i->id_ == id) return i;
  }
  return nullptr;
}

void TCollection::Assign(const TPersistent* source) {
  auto* src = dynamic_cast<const TCollection*>(source);
  if (!src) {
    TPersistent::Assign(source);
    return;
  }
  // Self-assignment would otherwise clear the source before copying it.
  if (src == this) return;
  BeginUpdate();
  try {
    Clear();
    for (int i = 0; i < src->Count(); ++i) Add()->Assign(src->Items(i));
  } catch (...) {
    // Keeps the update count balanced when an item's Assign throws.
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TCollection::BeginUpdate() { ++updateCount_; }

void TCollection::EndUpdate() {
  // An unmatched EndUpdate at zero is ignored; Update fires only if something changed during the
  // batch.
  if (updateCount_ > 0 && --updateCount_ == 0 && pendingUpdate_) {
    pendingUpdate_ = false;
    Update(nullptr);
  }
}

void TCollection::Changed(TCollectionItem* item) {
  if (updateCount_ > 0) {
    pendingUpdate_ = true;
    return;
  }
  Update(item);
}

void TCollection::Update(TCollectionItem* item) {
  if (OnUpdate) OnUpdate(this, item);
}

void TCollection::Notify(TCollectionItem* item, TCollectionNotification action) {
  if (OnNotify) OnNotify(this, item, action);
}

}  // namespace vx
