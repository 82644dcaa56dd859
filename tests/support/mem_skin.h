// Skins built in memory for tests: pictures filled by a function (flat
// colours, so every piece of a drawing can be told apart) and definitions
// added one by one. Header-only: the binaries that use it link the skin
// library already.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "raster/vx_bitmap.h"
#include "skin/vxSkinControlBase.h"
#include "skin/vxSkinData.h"

namespace vx::test {

// 0xFF'RRGGBB of a colour.
inline uint32_t ColorPixel(TColor c) {
  return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

// Commit marks the skin loaded (nothing is announced).
class MemSkin {
 public:
  explicit MemSkin(TvxSkinData& data) : data_(data) {}
  // A picture of w x h filled by fill(x, y) -> colour; returns its index.
  int AddPicture(int w, int h, const std::function<TColor(int x, int y)>& fill) {
    auto b = std::make_unique<TvxBitmap>(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) b->SetPixel(x, y, ColorPixel(fill(x, y)));
    data_.ActivePictures.push_back(std::move(b));
    data_.ActivePictureNames.push_back("mem" + std::to_string(data_.ActivePictures.size()));
    return int(data_.ActivePictures.size()) - 1;
  }
  template <class D>
  D& Add(const std::string& name) {
    auto d = std::make_unique<D>(name);
    D& ref = *d;
    data_.ControlList.push_back(std::move(d));
    return ref;
  }
  void Commit() { data_.Empty = false; }

 private:
  TvxSkinData& data_;
};

// Sets the nine-slice keys of d: picture, skin rectangle r, corner insets.
inline void SetNine(TvxDataSkinCustomControl& d, int picture, const TRect& r, int l, int t, int rr, int b) {
  d.pictureindex = picture;
  d.skinrect = r;
  const int w = r.Width(), h = r.Height();
  d.lefttoppoint = {l, t};
  d.righttoppoint = {w - rr, t};
  d.leftbottompoint = {l, h - b};
  d.rightbottompoint = {w - rr, h - b};
  d.clientrect = {l, t, w - rr, h - b};
  d.leftstretch = d.topstretch = d.rightstretch = d.bottomstretch = true;
  d.stretcheffect = true;
  d.stretchtype = vxstFull;
}

}  // namespace vx::test
