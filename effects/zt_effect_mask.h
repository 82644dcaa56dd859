// Building blocks of the mask procedures: the rounding helpers, the local random
// generator, the line and circle primitives that write opacity values into a
// W x H byte mask, the smooth ramp and the three inversions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/sysutils.h"  // MulDiv

namespace vx::zt {

// The nearest integer, halves to even (saturated to the int range).
int Nearest(double x);

// The fade value of a progress p: MulDiv(p, 255, 100).
inline int FadeValue(int p) { return MulDiv(p, 255, 100); }

// Linear congruential generator x := 134775813 x + 1 (mod 2^32); Next(n) steps
// it and returns (x * n) >> 32, a number in 0..n-1. Each procedure owns one, so a
// mask depends only on the procedure's arguments.
class TztRandom {
 public:
  explicit TztRandom(uint32_t seed) : x_(seed) {}
  uint32_t Next(uint32_t n) {
    x_ = x_ * 134775813u + 1u;
    return uint32_t((uint64_t(x_) * n) >> 32);
  }
  uint32_t State() const { return x_; }

 private:
  uint32_t x_;
};

// A W x H byte mask, row-major (index x + y * W). All writes skip cells outside.
struct TztMaskView {
  uint8_t* Data;
  int W;
  int H;

  size_t Size() const { return size_t(W) * size_t(H); }

  // The digital line from (x1, y1) to (x2, y2): the start cell, then one cell
  // per step of the longer axis; the shorter axis steps when its accumulated
  // error passes the longer length.
  void Line(int x1, int y1, int x2, int y2, uint8_t v) const;
  // Horizontal line across the whole mask (x = 0..W-1) at row y.
  void Row(int y, uint8_t v) const;
  // Two-pixel-thick midpoint circle outline of radius r around (cx, cy).
  void Circle(int r, int cx, int cy, uint8_t v) const;
  void Fill(uint8_t v) const;
};

// The cells that a family of circles of one value around one centre covers,
// the circles drawn one step after another: radius k at step k (growing from
// the centre), or Top - k (shrinking from radius Top). The first step whose
// circle reaches each cell is kept, for the last mask size, centre and Top
// seen, so that the frames of a transition draw every circle once in all; a
// frame of steps 0..Steps then covers the cells whose first step is at most
// Steps, the cells that drawing all those circles writes.
class TztCircleReach {
 public:
  // Writes v into the cells of Mask (W x H) that the circles of steps
  // 0..Steps reach and 0 into the others; Top < 0 for growing radii. False
  // (nothing written) for masks of more than kMaxCells cells or more steps
  // than the table counts.
  bool Cover(uint8_t* Mask, int W, int H, int CX, int CY, int Top, int Steps, uint8_t v);
  // Circles of radii 0..Last drawn in that order with the values Value[r]: a
  // cell takes the value of the last circle that reaches it. Kept per cell:
  // the first and the last radius reaching it, while every cell is reached by
  // an unbroken range of radii (so that the last one up to Last is the
  // smaller of its last and Last). False (nothing written) where Cover is, or
  // once some cell has a gap in its radii.
  bool Paint(uint8_t* Mask, int W, int H, int CX, int CY, int Last, const uint8_t* Value);
  void Release();

  static constexpr uint64_t kMaxCells = uint64_t(1) << 22;  // 2 bytes a cell kept

 private:
  // Prepares the tables for a mask, centre and kind; false when they cannot serve.
  bool Prepare(int W, int H, int CX, int CY, int Top, bool spans);

  int w_ = 0, h_ = 0, cx_ = 0, cy_ = 0, top_ = 0;
  bool spans_ = false;  // first_ and last_ hold radii (Paint), or first_ steps (Cover)
  bool broken_ = false;  // some cell's radii have a gap
  int drawn_ = 0;  // steps drawn into the tables
  std::vector<uint16_t> first_, last_;
};

// Values of the smooth ramp over n + 1 bands for progress p:
// grad(k) = MulDiv(Nearest(2p - k s), 255, 100) with s = 2p / n (2p when n = 0),
// 255 when p = 100 or when the value reaches 256.
class TztSmoothRamp {
 public:
  TztSmoothRamp(int p, int n);
  uint8_t operator()(int k) const;

 private:
  int p_;
  double s_;
};

// The three ways an "In" procedure turns the mask of its "Out" twin around.
// InvertTo: non-zero cells become 0, zero cells become v. Complement: 255 - x.
void InvertTo(uint8_t* mask, size_t n, uint8_t v);
void Complement(uint8_t* mask, size_t n);

}  // namespace vx::zt
