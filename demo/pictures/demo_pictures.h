// The demonstration program's pictures: five lists of icons drawn by code
// (demo_pictures.cpp) at build time, written as PNG files by the picgen step
// and compiled into the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace demo {

// One picture of a list as the bytes of a PNG file.
struct TDemoPicture {
  const uint8_t* Data;
  size_t Size;
};

// The lists, 1 to 5: 1 x 24 (the File button), 7 x 64 (application-menu
// pages, images menu), 8 x 64 (documents: gallery, "New", tool bar),
// 11 x 16 (commands), 3 x 48 (the skins). Empty for another number.
std::span<const TDemoPicture> DemoPictures(int list);
// The program's icon, one picture a size (pictures::IconSizes).
std::span<const TDemoPicture> DemoIcon();

namespace pictures {

struct TListPictures {
  int Size;                    // square pictures
  std::vector<std::string> Names;  // one per picture, for the files
};
// What the generator draws: the size and names of list 1 to 5 (index 0 unused).
const std::vector<TListPictures>& ListPictures();
// Picture `index` of list `list` as 8-bit RGBA, straight alpha, top-down.
std::vector<uint8_t> DrawPicture(int list, int index);
// The sizes of the program's icon (16, 32) and its picture at one of them.
const std::vector<int>& IconSizes();
std::vector<uint8_t> DrawIcon(int size);

}  // namespace pictures

}  // namespace demo
