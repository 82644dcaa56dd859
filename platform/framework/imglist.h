// Image lists as components, and the references controls keep to image lists.
#pragma once

#include <string>

#include "platform/core/classes.h"
#include "platform/gfx/imagelist.h"

namespace vx {

// An image list placed on a form: owned by it and freed with it; controls
// that show its images are told when it goes.
class TCustomImageList : public TComponent, public TImageList {
 public:
  explicit TCustomImageList(TComponent* owner, int width = 16, int height = 16)
      : TComponent(owner), TImageList(width, height) {}
  std::string ClassName() const override { return "TCustomImageList"; }
};

// A component's reference to an image list. When the list is a component
// (TCustomImageList, the PNG image list) the holder asks for free notification
// and passes its Notification on here; the reference then reads null, so a
// freed list is never drawn from.
class TImageListRef {
 public:
  explicit TImageListRef(TComponent* holder) : holder_(holder) {}
  ~TImageListRef() { Set(nullptr); }
  TImageListRef(const TImageListRef&) = delete;
  TImageListRef& operator=(const TImageListRef&) = delete;

  TImageList* get() const { return list_; }
  operator TImageList*() const { return list_; }  // NOLINT: reads like the pointer it holds
  TImageList* operator->() const { return list_; }

  void Set(TImageList* list) {
    if (list == list_) return;
    if (component_ && holder_) holder_->RemoveFreeNotification(component_);
    list_ = list;
    component_ = dynamic_cast<TComponent*>(list);
    if (component_ && holder_) holder_->FreeNotification(component_);
  }
  // Clears the reference when `component` is the list going away; true then.
  bool Notification(TComponent* component, TOperation operation) {
    if (operation != opRemove || component == nullptr || component != component_) return false;
    list_ = nullptr;
    component_ = nullptr;
    return true;
  }

 private:
  TComponent* holder_;
  TImageList* list_ = nullptr;
  TComponent* component_ = nullptr;  // the list as a component, compared without a cast when it goes
};

}  // namespace vx
