// Program and window icons: one picture at several sizes, and the icon of
// programs that give none (drawn by code).
#pragma once

#include <memory>
#include <vector>

#include "platform/gfx/graphics.h"
#include "platform/gfx/surface.h"

namespace vx {

// One picture at one or more sizes; each image is a TIcon with straight alpha.
class TIconSet {
 public:
  TIconSet() = default;
  // Adds an image; one of the same size is replaced. Null or empty images are ignored.
  void Add(std::shared_ptr<const TIcon> image);
  bool Empty() const { return images_.empty(); }
  const std::vector<std::shared_ptr<const TIcon>>& Images() const { return images_; }
  // The image for a place of Size x Size: the smallest image not smaller than
  // it, else the largest; null when the set is empty.
  std::shared_ptr<const TIcon> ForSize(int size) const;
  // The largest image as a 32-bit surface (0xAARRGGBB, straight alpha), the
  // form the window system takes (SetWindowIcon); null when the set is empty.
  TSurfacePtr WindowIcon() const;

  bool operator==(const TIconSet& o) const { return images_ == o.images_; }

 private:
  std::vector<std::shared_ptr<const TIcon>> images_;  // by growing size
};

// The platform's default application icon: a small window with a blue title
// bar, at 16 and 32 pixels, drawn once.
const TIconSet& DefaultApplicationIcon();

}  // namespace vx
