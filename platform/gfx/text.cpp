/*
 * Turns UTF-8 and UTF-16 text into code points, then draws or measures them on a device context
 * with that context's font, text colour and background. Each public entry point decodes its string
 * and passes the code points to a shared run engine. Plain or ApplyPrefixes turn them into
 * characters with an underline flag, and MeasureRun and DrawRun walk those characters through
 * Step. Painter clips glyph coverage and fills to the context's clip region. DrawText first builds
 * a TTextLayout (prefixes, line splitting, word wrap, ellipsis, alignment) and then paints its
 * lines, while tab stops come from MakeTabFn or DrawTextTabs as functions from pen x to the next
 * stop.
 */
#include "platform/gfx/text.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "platform/gfx/font.h"
#include "platform/gfx/pixel_core.h"

namespace vx {

// ---------------------------------------------------------------------------
// Encodings

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  // One code point per byte is the most the output can hold, since every step consumes at least
  // one byte.
  out.reserve(s.size());
  size_t i = 0;
  const size_t n = s.size();
  while (i < n) {
    const uint8_t b = uint8_t(s[i]);
    int len = 0;
    char32_t cp = 0, min = 0;
    // ASCII bytes map straight through.
    if (b < 0x80) { out.push_back(b); ++i; continue; }
    // The lead byte fixes the length, its payload bits and the smallest code point that length may
    // encode; a continuation byte or 0xF8 and above matches none and leaves len 0, which forces
    // the stray-byte path.
    if ((b & 0xE0) == 0xC0) { len = 2; cp = b & 0x1F; min = 0x80; }
    else if ((b & 0xF0) == 0xE0) { len = 3; cp = b & 0x0F; min = 0x800; }
    else if ((b & 0xF8) == 0xF0) { len = 4; cp = b & 0x07; min = 0x10000; }
    // A sequence that would run past the end is not decoded.
    bool ok = len > 0 && i + size_t(len) <= n;
    for (int k = 1; ok && k < len; ++k) {
      const uint8_t c = uint8_t(s[i + size_t(k)]);
      if ((c & 0xC0) != 0x80) ok = false;
      else cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, values past U+10FFFF and surrogates are rejected: e.g. C0 80 builds 0, below
    // min 0x80, so C0 is kept as U+00C0 and 80 is then read alone as U+0080.
    if (ok && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    // On failure only the lead byte is consumed, so decoding picks up again at the very next byte.
    if (ok) { out.push_back(cp); i += size_t(len); }
    else { out.push_back(b); ++i; }  // Latin-1 reading of a stray byte
  }
  return out;
}

std::u32string DecodeUtf16(std::u16string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    const char16_t c = s[i];
    // A high surrogate followed by a low one combines: D83D DE00 gives 0x10000 + (0x3D << 10) +
    // 0x200 = 0x1F600.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      out.push_back(0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(s[i + 1]) - 0xDC00));
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      // An unpaired surrogate of either kind becomes U+FFFD.
      out.push_back(0xFFFD);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string EncodeUtf8(std::u32string_view s) {
  std::string out;
  // The length is chosen by range alone (below 0x80 one byte, below 0x800 two, below 0x10000
  // three, else four); e.g. U+00E9 gives C3 A9.
  for (char32_t c : s) {
    if (c < 0x80) out += char(c);
    else if (c < 0x800) { out += char(0xC0 | (c >> 6)); out += char(0x80 | (c & 0x3F)); }
    else if (c < 0x10000) {
      out += char(0xE0 | (c >> 12)); out += char(0x80 | ((c >> 6) & 0x3F)); out += char(0x80 | (c & 0x3F));
    } else {
      out += char(0xF0 | (c >> 18)); out += char(0x80 | ((c >> 12) & 0x3F));
      out += char(0x80 | ((c >> 6) & 0x3F)); out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::u16string EncodeUtf16(std::u32string_view s) {
  std::u16string out;
  for (char32_t c : s) {
    if (c < 0x10000) out += char16_t(c);
    else {
      // Supplementary code points split into a pair: 0x1F600 - 0x10000 = 0xF600 gives D800 + 0x3D
      // = D83D and DC00 + 0x200 = DE00.
      c -= 0x10000;
      out += char16_t(0xD800 + (c >> 10));
      out += char16_t(0xDC00 + (c & 0x3FF));
    }
  }
  return out;
}

namespace {

// One character to lay out: its code point and, in ul, whether it carries a prefix underline (it
// followed a single '&').
struct TC {
  char32_t c;
  bool ul;
};

// Where glyphs may land (surface coordinates) and with what ink.
class Painter {
 public:
  // Uses the font selected in the DC; with a logical clip the painter owns the intersection of the
  // DC's effective clip with that rectangle mapped to surface coordinates, otherwise it points at
  // the DC's own clip.
  Painter(HDC dc, const TRect* logicalClip) : dc_(dc), font_(DCFont(dc)) {
    // Callers build a Painter only for a DC with a surface; without one clip_ stays null and Fill
    // or Glyph must not be called.
    ok_ = dc && dc->Surface();
    if (!ok_) return;
    if (logicalClip) {
      ownClip_ = dc->EffectiveClip().Intersect(dc->LogicalToSurface(*logicalClip));
      // clip_ points into this object's own ownClip_, so a Painter must not be copied or moved.
      clip_ = &*ownClip_;
    } else {
      clip_ = &dc->EffectiveClip();
    }
    // The text colour is converted to a surface pixel once and used for every glyph and line.
    ink_ = ColorToPixel(dc->St().textColor);
  }
  // Also false when the clip is empty, which lets DrawText skip painting entirely.
  bool Ok() const { return ok_ && !clip_->IsEmpty(); }
  const TFontObject& Font() const { return font_; }

  // Sets every pixel of the logical rectangle that lies inside the clip, with no blending.
  void Fill(const TRect& logical, uint32_t px) {
    const TRect D = dc_->LogicalToSurface(logical);
    TSurface& s = *dc_->Surface();
    for (const TRect& c : clip_->Rects()) {
      // The loop stops at the first clip rectangle starting at or below the fill, which relies on
      // Rects() being ordered top-down.
      if (c.Top >= D.Bottom) break;
      const TRect r = IntersectRect(c, D);
      for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) s.SetPixel(x, y, px);
    }
  }

  // Glyph with its pen at logical x and baseline logical y.
  void Glyph(const TGlyph& g, int x, int baseline) {
    // Empty glyphs, such as a space, draw nothing.
    if (g.width <= 0 || g.height <= 0) return;
    // g.left offsets the bitmap from the pen and g.top counts upward from the baseline, so the
    // bitmap's first row lies g.top above it.
    const TPoint p = dc_->LogicalToSurface(TPoint{x + g.left, baseline - g.top});
    const TRect G{p.X, p.Y, p.X + g.width, p.Y + g.height};
    // Quick reject against the clip's bounding box before walking its rectangles.
    if (IntersectRect(G, clip_->Bounds()).IsEmpty()) return;
    TSurface& s = *dc_->Surface();
    // 32-bit surfaces are written through row pointers; other formats go through GetPixel and
    // SetPixel.
    const bool s32 = s.Format() == TPixelFormat::pf32bit;
    for (const TRect& c : clip_->Rects()) {
      if (c.Top >= G.Bottom) break;
      const TRect r = IntersectRect(c, G);
      for (int y = r.Top; y < r.Bottom; ++y) {
        // Coverage holds g.width bytes per row; start at row y of the glyph and at the column of
        // r.Left.
        const uint8_t* cov = g.coverage.data() + size_t(y - G.Top) * size_t(g.width) + (r.Left - G.Left);
        for (int x2 = r.Left; x2 < r.Right; ++x2, ++cov) {
          const uint32_t a = *cov;
          // Coverage 0 leaves the pixel, 255 writes the ink outright, and anything between blends
          // ink over the existing pixel by a.
          if (a == 0) continue;
          if (a == 255) {
            if (s32) s.Row32(y)[x2] = ink_;
            else s.SetPixel(x2, y, ink_);
            continue;
          }
          const uint32_t d = s32 ? s.Row32(y)[x2] : s.GetPixel(x2, y);
          const uint32_t out = pixel::Lerp255(ink_, d, a);
          if (s32) s.Row32(y)[x2] = out;
          else s.SetPixel(x2, y, out);
        }
      }
    }
  }

  uint32_t Ink() const { return ink_; }

 private:
  HDC dc_;
  const TFontObject& font_;
  bool ok_ = false;
  std::optional<TRegion> ownClip_;
  const TRegion* clip_ = nullptr;
  uint32_t ink_ = 0;
};

// Pen advance for one character; tabs through `tab` (null: tabs do not advance).
using TabFn = std::function<int(int x)>;

// A tab jumps to whatever the tab function returns for the current x, and with no function it
// advances 0; every other character advances by the font's advance.
inline int Step(const TFontObject& f, int x, char32_t c, const TabFn* tab) {
  if (c == U'\t') return tab && *tab ? (*tab)(x) : x;
  return x + f.Advance(c);
}

// Walks from x0 rather than 0 so tab functions tied to an origin see true pen positions; returns
// the total advance, not the end position.
int MeasureRun(const TFontObject& f, const TC* s, size_t n, int x0, const TabFn* tab) {
  int x = x0;
  for (size_t i = 0; i < n; ++i) x = Step(f, x, s[i].c, tab);
  return x - x0;
}

// Draws one run at logical (x, top); returns its width.
int DrawRun(Painter& p, const TC* s, size_t n, int x, int top, const TabFn* tab, bool showUnderlines) {
  const TFontObject& f = p.Font();
  const TTextMetric& tm = f.Metrics();
  // The baseline lies tmAscent below the run's top.
  const int baseline = top + tm.tmAscent;
  const int x0 = x;
  const int ulY = baseline + f.UnderlineOffset(), th = f.LineThickness();
  for (size_t i = 0; i < n; ++i) {
    // Advance first so that a character's underline segment spans its whole advance, tabs
    // included.
    const int nx = Step(f, x, s[i].c, tab);
    // Tabs give space but no glyph.
    if (s[i].c != U'\t') p.Glyph(f.Glyph(s[i].c), x, baseline);
    // Prefix underlines are drawn per character, only when enabled and when the advance is
    // positive.
    if (showUnderlines && s[i].ul && nx > x) p.Fill(TRect{x, ulY, nx, ulY + th}, p.Ink());
    x = nx;
  }
  const TFontDesc& d = f.Desc();
  // Font underline and strikeout each span the whole run in one fill, at the font's offsets from
  // the baseline and with its line thickness.
  if (d.Underline && x > x0) p.Fill(TRect{x0, ulY, x, ulY + th}, p.Ink());
  if (d.StrikeOut && x > x0) {
    const int sy = baseline + f.StrikeOutOffset();
    p.Fill(TRect{x0, sy, x, sy + th}, p.Ink());
  }
  return x - x0;
}

// Characters with no prefix underline.
std::vector<TC> Plain(std::u32string_view s) {
  std::vector<TC> v;
  v.reserve(s.size());
  for (char32_t c : s) v.push_back({c, false});
  return v;
}

// Shared by TextOut and ExtTextOut: ETO_OPAQUE and ETO_CLIPPED both need rc, and the call fails
// without it.
bool TextOutImpl(HDC dc, int x, int y, uint32_t options, const TRect* rc, std::u32string_view text) {
  if (!dc || !dc->Surface()) return false;
  if ((options & (ETO_OPAQUE | ETO_CLIPPED)) && !rc) return false;
  // Only ETO_CLIPPED limits drawing to rc; with ETO_OPAQUE alone rc is filled but glyphs may spill
  // past it.
  Painter p(dc, (options & ETO_CLIPPED) ? rc : nullptr);
  const auto chars = Plain(text);
  const TFontObject& f = p.Font();
  // ETO_OPAQUE fills all of rc; otherwise an OPAQUE background mode fills only the text's box, its
  // width measured without tab expansion and its height one tmHeight.
  if (options & ETO_OPAQUE) p.Fill(*rc, ColorToPixel(dc->St().bkColor));
  else if (dc->St().bkMode == OPAQUE) {
    const int w = MeasureRun(f, chars.data(), chars.size(), x, nullptr);
    p.Fill(TRect{x, y, x + w, y + f.Metrics().tmHeight}, ColorToPixel(dc->St().bkColor));
  }
  // Tabs are not expanded here and prefix underlines are not drawn.
  DrawRun(p, chars.data(), chars.size(), x, y, nullptr, false);
  return true;
}

// Builds the TabbedTextOut tab function: with zero or one stop, tabs repeat at a fixed step from
// origin (that stop, or 8 average character widths when it is missing or not positive); with
// several, a tab goes to the first stop right of x.
TabFn MakeTabFn(const TFontObject& f, std::span<const int> stops, int origin) {
  const int def = 8 * f.Metrics().tmAveCharWidth;
  std::vector<int> v(stops.begin(), stops.end());
  // At least 1 so that a tab past the last stop always moves the pen.
  const int space = std::max(1, f.Advance(U' '));
  if (v.size() <= 1) {
    const int step = v.empty() || v[0] <= 0 ? std::max(1, def) : v[0];
    return [step, origin](int x) {
      const int r = x - origin;
      // Next multiple of step strictly after x: with origin 0 and step 32, x = 40 gives q = 2
      // (64), x = 64 gives 96, and x = -40 or x = -64 both give q = -1 (-32).
      const int q = r >= 0 ? r / step + 1 : -((-r) / step) + ((-r) % step == 0 ? 1 : 0);
      return origin + q * step;
    };
  }
  return [v, origin, space](int x) {
    // Stops are offsets from origin taken in the given order, so they are expected to ascend.
    for (int s : v)
      if (origin + s > x) return origin + s;
    return x + space;
  };
}

// Measures one line with tab expansion and paints it when draw is set; the size is the total
// advance by one tmHeight even when nothing is drawn.
TSize Tabbed(HDC dc, int x, int y, std::u32string_view text, std::span<const int> stops, int origin, bool draw) {
  if (!dc) return {};
  const TFontObject& f = DCFont(dc);
  const TabFn tab = MakeTabFn(f, stops, origin);
  const auto chars = Plain(text);
  // Measured from x so that tabs resolve against real pen positions relative to origin.
  const int w = MeasureRun(f, chars.data(), chars.size(), x, &tab);
  const TSize size{w, f.Metrics().tmHeight};
  if (draw && dc->Surface()) {
    Painter p(dc, nullptr);
    if (dc->St().bkMode == OPAQUE) p.Fill(TRect{x, y, x + w, y + size.cy}, ColorToPixel(dc->St().bkColor));
    DrawRun(p, chars.data(), chars.size(), x, y, &tab, false);
  }
  return size;
}

// ---------------------------------------------------------------------------
// DrawText

struct Line {
  std::vector<TC> chars;
  // Filled in only after ellipsis has shortened the characters.
  int width = 0;
};

// With prefixes on, '&&' yields a literal '&', '&x' yields x marked underlined, and a final lone
// '&' is dropped; e.g. "&File && Edit" gives "File & Edit" with F underlined.
std::vector<TC> ApplyPrefixes(std::u32string_view s, bool prefixes) {
  std::vector<TC> out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (prefixes && s[i] == U'&') {
      if (i + 1 >= s.size()) break;  // a final lone "&"
      if (s[i + 1] == U'&') { out.push_back({U'&', false}); ++i; continue; }
      out.push_back({s[i + 1], true});
      ++i;
      continue;
    }
    out.push_back({s[i], false});
  }
  return out;
}

// Splits at LF, CR LF, LF CR and CR; a final break opens no new line.
std::vector<std::vector<TC>> SplitLines(const std::vector<TC>& s) {
  // Starts with one empty line so empty input still yields a single line.
  std::vector<std::vector<TC>> lines(1);
  for (size_t i = 0; i < s.size(); ++i) {
    const char32_t c = s[i].c;
    if (c == U'\n' || c == U'\r') {
      // CR LF and LF CR count as one break, but CR CR or LF LF are two.
      if (i + 1 < s.size() && (s[i + 1].c == U'\n' || s[i + 1].c == U'\r') && s[i + 1].c != c) ++i;
      // "a\n" gives one line and "a\n\nb" gives three.
      if (i + 1 < s.size()) lines.emplace_back();
      continue;
    }
    lines.back().push_back(s[i]);
  }
  return lines;
}

// Breaks one paragraph into lines and appends them to out; each pass scans from pos, remembering
// the last run of spaces that followed some text, and when a character would pass maxW the line
// ends before that run and the next starts after it, so the spaces vanish at the break.
void WrapLine(const TFontObject& f, const std::vector<TC>& c, int maxW, const TabFn* tab, std::vector<Line>& out) {
  const size_t n = c.size();
  size_t pos = 0;
  if (n == 0) {
    // An empty paragraph still yields one empty line, so blank lines keep their height.
    out.push_back({});
    return;
  }
  while (pos < n) {
    size_t i = pos, end = n, next = n;
    size_t breakEnd = SIZE_MAX, breakNext = SIZE_MAX;
    // x restarts at 0 for each line, so tabs are measured from every wrapped line's own start.
    int x = 0;
    bool cut = false;
    while (i < n) {
      if (c[i].c == U' ') {
        size_t j = i;
        while (j < n && c[j].c == U' ') x = Step(f, x, c[j++].c, tab);
        // Spaces at the very start of a line are no break point, so a line never ends before any
        // text.
        if (i > pos) { breakEnd = i; breakNext = j; }
        i = j;
        continue;
      }
      const int nx = Step(f, x, c[i].c, tab);
      // i > pos keeps at least one character per line, so pos always advances.
      if (nx > maxW && i > pos) {
        if (breakEnd != SIZE_MAX) {
          end = breakEnd;
          next = breakNext;
        } else {  // no space before: the word runs on whole
          // e.g. maxW 30, advance 10, "abcdef gh": at 'd' x would be 40 with no break point yet,
          // so the line runs to the space at index 6, "abcdef", and "gh" starts the next one.
          size_t j = i;
          while (j < n && c[j].c != U' ') ++j;
          end = j;
          next = j;
          while (next < n && c[next].c == U' ') ++next;
        }
        cut = true;
        break;
      }
      x = nx;
      ++i;
    }
    // Nothing overflowed: the rest of the paragraph, trailing spaces included, is the last line.
    if (!cut) { end = n; next = n; }
    Line l;
    l.chars.assign(c.begin() + long(pos), c.begin() + long(end));
    out.push_back(std::move(l));
    pos = next;
  }
}

// Three plain full stops used as the ellipsis.
std::vector<TC> Dots() { return {{U'.', false}, {U'.', false}, {U'.', false}}; }

// Drops characters from the end one at a time until the rest plus '...' fits; when nothing fits
// the line becomes '...' alone, even if that is still wider than maxW.
void EndEllipsis(const TFontObject& f, std::vector<TC>& line, int maxW, const TabFn* tab) {
  if (MeasureRun(f, line.data(), line.size(), 0, tab) <= maxW) return;
  const auto dots = Dots();
  std::vector<TC> head = line;
  while (!head.empty()) {
    head.pop_back();
    std::vector<TC> t = head;
    t.insert(t.end(), dots.begin(), dots.end());
    if (MeasureRun(f, t.data(), t.size(), 0, tab) <= maxW) break;
  }
  head.insert(head.end(), dots.begin(), dots.end());
  line = std::move(head);
}

// Keeps everything from the last '\' or '/' on and shortens only the text before it, so a path
// keeps its final name; without a separator it falls back to the end ellipsis.
void PathEllipsis(const TFontObject& f, std::vector<TC>& line, int maxW, const TabFn* tab) {
  if (MeasureRun(f, line.data(), line.size(), 0, tab) <= maxW) return;
  size_t sep = SIZE_MAX;
  for (size_t i = 0; i < line.size(); ++i)
    if (line[i].c == U'\\' || line[i].c == U'/') sep = i;
  if (sep == SIZE_MAX) {
    EndEllipsis(f, line, maxW, tab);
    return;
  }
  std::vector<TC> head(line.begin(), line.begin() + long(sep));
  const std::vector<TC> tail(line.begin() + long(sep), line.end());
  const auto dots = Dots();
  auto build = [&] {
    std::vector<TC> t = head;
    t.insert(t.end(), dots.begin(), dots.end());
    t.insert(t.end(), tail.begin(), tail.end());
    return t;
  };
  std::vector<TC> t = build();
  // The tail is never shortened, so the result may stay wider than maxW once head is empty.
  while (!head.empty() && MeasureRun(f, t.data(), t.size(), 0, tab) > maxW) {
    head.pop_back();
    t = build();
  }
  line = std::move(t);
}

// Under DT_TABSTOP these five flags are cleared, so every later test sees them off.
uint32_t NormalFlags(uint32_t fmt) {
  if (fmt & DT_TABSTOP) fmt &= ~uint32_t(DT_CALCRECT | DT_EXTERNALLEADING | DT_INTERNAL | DT_NOCLIP | DT_NOPREFIX);
  return fmt;
}

TabFn DrawTextTabs(const TFontObject& f, uint32_t fmt) {
  int tabChars = 8;
  // Tab width in characters comes from bits 8 to 15 of the raw flags when DT_TABSTOP is set and
  // they are non-zero, otherwise 8.
  if ((fmt & DT_TABSTOP) && ((fmt >> 8) & 0xFF)) tabChars = int((fmt >> 8) & 0xFF);
  const int tabW = std::max(1, tabChars * f.Metrics().tmAveCharWidth);
  return [tabW](int x) {
    // Next multiple of tabW strictly after x, counted from 0: with tabW 48, x = 10 gives 48, x =
    // 48 gives 96, and x = -10 gives 0.
    return x >= 0 ? (x / tabW + 1) * tabW : -((-x) / tabW) * tabW + ((-x) % tabW == 0 ? tabW : 0);
  };
}

// fmt as given: DT_TABSTOP's count lives in bits that mean other flags otherwise.
TTextLayout Layout(const TFontObject& f, std::u32string_view text, const TRect& r, uint32_t rawFmt) {
  const uint32_t fmt = NormalFlags(rawFmt);
  TTextLayout out;
  // Empty text gives no lines and a zero size.
  if (text.empty()) return out;
  const TTextMetric& tm = f.Metrics();
  const bool single = fmt & DT_SINGLELINE;
  const TabFn tabFn = DrawTextTabs(f, rawFmt);
  // Without DT_EXPANDTABS tabs advance 0.
  const TabFn* tab = (fmt & DT_EXPANDTABS) ? &tabFn : nullptr;
  const int maxW = r.Width();

  const std::vector<TC> chars = ApplyPrefixes(text, !(fmt & DT_NOPREFIX));
  std::vector<Line> lines;
  // DT_SINGLELINE drops CR and LF rather than breaking, and never wraps.
  if (single) {
    Line l;
    for (const TC& c : chars)
      if (c.c != U'\n' && c.c != U'\r') l.chars.push_back(c);
    lines.push_back(std::move(l));
  } else {
    for (auto& para : SplitLines(chars)) {
      // Without DT_WORDBREAK each paragraph stays one line, however wide.
      if (fmt & DT_WORDBREAK) WrapLine(f, para, maxW, tab, lines);
      else lines.push_back(Line{std::move(para), 0});
    }
  }
  for (Line& l : lines) {
    // Ellipsis is applied per line after wrapping; DT_PATH_ELLIPSIS wins over DT_END_ELLIPSIS.
    if (fmt & DT_PATH_ELLIPSIS) PathEllipsis(f, l.chars, maxW, tab);
    else if (fmt & DT_END_ELLIPSIS) EndEllipsis(f, l.chars, maxW, tab);
    // Measured from 0, matching the per-line tab origin used when drawing.
    l.width = MeasureRun(f, l.chars.data(), l.chars.size(), 0, tab);
    out.width = std::max(out.width, l.width);
  }
  const int lineH = tm.tmHeight;
  out.height = int(lines.size()) * lineH;
  int y = r.Top;
  // Vertical centring and bottom alignment apply only to single-line text; e.g. rectangle height
  // 40 and lineH 16 put y at r.Top + 12.
  if (single && (fmt & DT_VCENTER)) y = r.Top + (r.Height() - lineH) / 2;
  else if (single && (fmt & DT_BOTTOM)) y = r.Bottom - lineH;
  for (const Line& l : lines) {
    TTextLine tl;
    tl.x = r.Left;
    // A line wider than the rectangle gets a negative offset: centred text overhangs both sides,
    // right-aligned text the left.
    if (fmt & DT_CENTER) tl.x = r.Left + (maxW - l.width) / 2;
    else if (fmt & DT_RIGHT) tl.x = r.Right - l.width;
    tl.y = y;
    tl.width = l.width;
    for (size_t i = 0; i < l.chars.size(); ++i) {
      tl.text.push_back(l.chars[i].c);
      // Underlined positions are indexes into this line's own text.
      if (l.chars[i].ul) tl.underlined.push_back(i);
    }
    out.lines.push_back(std::move(tl));
    y += lineH;
  }
  return out;
}

// Lays the text out, then with DT_CALCRECT only resizes r's right and bottom to the layout, and
// otherwise paints each line; returns the layout height, or 0 without a DC.
int DrawTextImpl(HDC dc, std::u32string_view text, TRect& r, uint32_t rawFmt) {
  if (!dc) return 0;
  const uint32_t fmt = NormalFlags(rawFmt);
  const TFontObject& f = DCFont(dc);
  const TTextLayout lay = Layout(f, text, r, rawFmt);
  if (fmt & DT_CALCRECT) {
    r.Right = r.Left + lay.width;
    r.Bottom = r.Top + lay.height;
    return lay.height;
  }
  if (!dc->Surface() || lay.lines.empty()) return lay.height;
  // Unless DT_NOCLIP, drawing is clipped to r as well as to the DC's clip.
  Painter p(dc, (fmt & DT_NOCLIP) ? nullptr : &r);
  if (!p.Ok()) return lay.height;
  const bool opaque = dc->St().bkMode == OPAQUE;
  const uint32_t bk = ColorToPixel(dc->St().bkColor);
  // DT_HIDEPREFIX still removes '&' but hides the underlines.
  const bool showUl = !(fmt & DT_HIDEPREFIX);
  const TabFn tabFn = DrawTextTabs(f, rawFmt);
  const int lineH = f.Metrics().tmHeight;
  std::vector<TC> chars;
  for (const TTextLine& l : lay.lines) {
    // With an OPAQUE background only each line's own box is filled, not all of r; empty lines get
    // no fill.
    if (opaque && l.width > 0) p.Fill(TRect{l.x, l.y, l.x + l.width, l.y + lineH}, bk);
    chars = Plain(l.text);
    for (size_t i : l.underlined) chars[i].ul = true;
    // Tabs are measured from the line's own start.
    TabFn shifted;
    const TabFn* lt = nullptr;
    if (fmt & DT_EXPANDTABS) {
      // e.g. a line at x = 100 with tabW 48: pen 110 maps to 10, whose stop is 48, giving 148.
      shifted = [&tabFn, x = l.x](int px) { return x + tabFn(px - x); };
      lt = &shifted;
    }
    DrawRun(p, chars.data(), chars.size(), l.x, l.y, lt, showUl);
  }
  return lay.height;
}

}  // namespace

bool TextOut(HDC dc, int x, int y, std::string_view text) { return TextOutImpl(dc, x, y, 0, nullptr, DecodeUtf8(text)); }
bool TextOutW(HDC dc, int x, int y, std::u16string_view text) {
  return TextOutImpl(dc, x, y, 0, nullptr, DecodeUtf16(text));
}
bool ExtTextOut(HDC dc, int x, int y, uint32_t options, const TRect* rc, std::string_view text) {
  return TextOutImpl(dc, x, y, options, rc, DecodeUtf8(text));
}
bool ExtTextOutW(HDC dc, int x, int y, uint32_t options, const TRect* rc, std::u16string_view text) {
  return TextOutImpl(dc, x, y, options, rc, DecodeUtf16(text));
}

namespace {
// Width without tab expansion (tabs count 0) and the height of one line.
bool Extent(HDC dc, std::u32string_view text, TSize* size) {
  if (!dc || !size) return false;
  const TFontObject& f = DCFont(dc);
  const auto chars = Plain(text);
  *size = TSize{MeasureRun(f, chars.data(), chars.size(), 0, nullptr), f.Metrics().tmHeight};
  return true;
}
}  // namespace

bool GetTextExtentPoint32(HDC dc, std::string_view text, TSize* size) { return Extent(dc, DecodeUtf8(text), size); }
bool GetTextExtentPoint32W(HDC dc, std::u16string_view text, TSize* size) {
  return Extent(dc, DecodeUtf16(text), size);
}

TSize TabbedTextOut(HDC dc, int x, int y, std::string_view text, std::span<const int> stops, int tabOrigin) {
  return Tabbed(dc, x, y, DecodeUtf8(text), stops, tabOrigin, true);
}
TSize TabbedTextOutW(HDC dc, int x, int y, std::u16string_view text, std::span<const int> stops, int tabOrigin) {
  return Tabbed(dc, x, y, DecodeUtf16(text), stops, tabOrigin, true);
}
// Measured from origin 0 and never drawn.
TSize GetTabbedTextExtent(HDC dc, std::string_view text, std::span<const int> stops) {
  return Tabbed(dc, 0, 0, DecodeUtf8(text), stops, 0, false);
}
TSize GetTabbedTextExtentW(HDC dc, std::u16string_view text, std::span<const int> stops) {
  return Tabbed(dc, 0, 0, DecodeUtf16(text), stops, 0, false);
}

int DrawText(HDC dc, std::string_view text, TRect& r, uint32_t format) {
  return DrawTextImpl(dc, DecodeUtf8(text), r, format);
}
int DrawTextW(HDC dc, std::u16string_view text, TRect& r, uint32_t format) {
  return DrawTextImpl(dc, DecodeUtf16(text), r, format);
}
// Lays out without painting; the DC supplies only the font.
TTextLayout LayoutDrawText(HDC dc, std::u32string_view text, const TRect& r, uint32_t format) {
  return Layout(DCFont(dc), text, r, format);
}

}  // namespace vx
