/*
 * Tests the string list and the system utility routines: splitting and joining text, loading from
 * files and streams, index errors, sorting, change events, integer parsing, file name parts, the
 * random generator and MulDiv. Most tests run a table of cases through one routine and tag each
 * failure with its input.
 */
#include "platform/core/strings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/core/exceptions.h"
#include "platform/core/streams.h"
#include "platform/core/sysutils.h"

namespace vx {
namespace {

// Copies the list into a vector, so that a whole list compares in one EXPECT_EQ and prints in full
// when it differs.
std::vector<std::string> Lines(const TStrings& l) {
  std::vector<std::string> r;
  for (int i = 0; i < l.Count(); ++i) r.push_back(l[i]);
  return r;
}

// CR, LF and a CR LF pair each end a line, and a final line end adds no empty line after it, so
// "\r\n" gives one empty line and "x\r" just "x".
TEST(StringList, SetTextSplitsOnEveryLineEnd) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\nc", {"a", "b", "c"}},
      {"a\n\rb", {"a", "", "b"}},  // LF then CR: two line ends
      {"\r\n", {""}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"x\r", {"x"}},
  };
  for (const auto& c : cases) {
    TStringList l;
    l.SetText(c.text);
    EXPECT_EQ(Lines(l), c.lines) << "text: " << testing::PrintToString(std::string(c.text));
  }
}

TEST(StringList, TextUsesCrLfAndRoundTripsThroughFiles) {
  TStringList l{"one", "", "three=3"};
  // Text puts CR LF after every line, the last one included.
  EXPECT_EQ(l.Text(), "one\r\n\r\nthree=3\r\n");
  // Values and IndexOf match names without regard to letter case.
  EXPECT_EQ(l.Values("THREE"), "3");
  EXPECT_EQ(l.IndexOf("ONE"), 0);
  std::string path = std::string(VX_TEST_OUT_DIR) + "/core_strings.txt";
  l.SaveToFile(path);
  TStringList r;
  r.LoadFromFile(path);
  EXPECT_TRUE(r.Equals(l));
  TMemoryStream m;
  m.WriteBuffer("skip|a\nb", 8);
  m.SetPosition(5);  // LoadFromStream reads from the position on
  r.LoadFromStream(m);
  EXPECT_EQ(Lines(r), (std::vector<std::string>{"a", "b"}));
  // A missing file raises EFOpenError rather than leaving the list empty.
  EXPECT_THROW(r.LoadFromFile(path + ".missing"), EFOpenError);
}

TEST(StringList, IndexErrorsSortingAndChangeEvents) {
  TStringList l;
  int changes = 0;
  l.OnChange = [&](TObject*) { ++changes; };
  l.Add("b");
  EXPECT_EQ(changes, 1);
  EXPECT_THROW(l.Get(1), EListError);
  EXPECT_THROW(l.Delete(-1), EListError);
  EXPECT_THROW(l.Insert(3, "x"), EListError);
  l.BeginUpdate();
  l.Add("C");
  l.Add("a");
  l.EndUpdate();
  EXPECT_EQ(changes, 2);  // one notification for the whole update
  // Sorting ignores letter case, so "C" stays after "b".
  l.SetSorted(true);
  EXPECT_EQ(Lines(l), (std::vector<std::string>{"a", "b", "C"}));
  // "B" equals "b" up to case and goes in after it at index 2, which moves "C" to 3; a sorted list
  // refuses Insert at a chosen place.
  EXPECT_EQ(l.Add("B"), 2);
  EXPECT_EQ(l.IndexOf("c"), 3);
  EXPECT_THROW(l.Insert(0, "z"), EListError);
  TStringList copy;
  copy.Assign(&l);
  EXPECT_TRUE(copy.Equals(l));
}

TEST(SysUtils, IntegerTextRules) {
  struct Case {
    const char* text;
    bool ok;
    int32_t value;
  };
  // Decimal takes an optional sign; hex comes as "0x", "0X" or "$", but only the "$" form takes a
  // minus. Hex reads as a 32-bit pattern, so "0xFFFFFFFF" is -1, while decimal beyond the int32
  // range fails. Blanks are refused, and a leading zero stays decimal.
  const Case cases[] = {
      {"0", true, 0},          {"42", true, 42},        {"-42", true, -42},
      {"+7", true, 7},         {"0x10", true, 16},      {"0X1f", true, 31},
      {"0x", false, 0},        {"0xg", false, 0},       {"$10", true, 16},
      {"-$10", true, -16},     {"$", false, 0},         {"0xFFFFFFFF", true, -1},
      {"0x100000000", false, 0}, {"2147483647", true, INT32_MAX}, {"-2147483648", true, INT32_MIN},
      {"2147483648", false, 0}, {"", false, 0},         {"-", false, 0},
      {" 5", false, 0},        {"5 ", false, 0},        {"12a", false, 0},
      {"-0x10", false, 0},     {"010", true, 10},
  };
  for (const auto& c : cases) {
    // The value is checked only on success; what a failed parse leaves in it is not tested.
    int32_t v = 12345;
    EXPECT_EQ(TryStrToInt(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
  // StrToInt raises EConvertError quoting the text.
  try {
    StrToInt("9x");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'9x' is not a valid integer value");
  }
}

TEST(SysUtils, FileNameParts) {
  EXPECT_EQ(ExtractFilePath("/a/b/skin.ini"), "/a/b/");
  EXPECT_EQ(ExtractFileName("/a/b/skin.ini"), "skin.ini");
  // The extension is sought in the name part only, so the dot in "a.d" does not count; the
  // extension keeps its case.
  EXPECT_EQ(ExtractFileExt("/a.d/skin"), "");
  EXPECT_EQ(ExtractFileExt("skin.SKN"), ".SKN");
  EXPECT_EQ(IncludeTrailingPathDelimiter("/a"), "/a/");
  EXPECT_EQ(Trim(" \t x y \r"), "x y");
}

TEST(SysUtils, ExtractFileDirKeepsOnlyTheRootDelimiter) {
  struct {
    const char* name;
    const char* dir;
  } cases[] = {
      {"/a/b/skin.ini", "/a/b"}, {"a/b/", "a/b"}, {"/skin.ini", "/"}, {"/", "/"}, {"skin.ini", ""}, {"", ""},
  };
  // The trailing delimiter goes unless it is the root itself.
  for (const auto& c : cases) EXPECT_EQ(ExtractFileDir(c.name), c.dir) << c.name;
}

// The platform's linear congruential generator: x := 134775813 x + 1,
// Random(n) = (x n) shr 32.
TEST(SysUtils, RandomIsThePlatformsGenerator) {
  // last is the seed expected after the draws; 0 skips that check. With seed 0: x becomes 1, and
  // (1 × 100) shr 32 = 0; x then becomes 134775814, and 13477581400 shr 32 = 3.
  struct Case {
    uint32_t seed;
    std::vector<int> n, want;
    uint32_t last;
  } cases[] = {
      {0, {100, 100, 100, 7, 1000000}, {0, 3, 86, 1, 272921}, 0},
      {12345, {10, 10, 10}, {3, 2, 0}, 342459380u},
  };
  for (const Case& c : cases) {
    SetRandSeed(c.seed);
    std::vector<int> got;
    for (int n : c.n) got.push_back(Random(n));
    EXPECT_EQ(got, c.want) << c.seed;
    if (c.last) {
      EXPECT_EQ(RandSeed(), c.last);
    }
  }
  // A range of zero or below yields 0.
  EXPECT_EQ(Random(0), 0);
  EXPECT_EQ(Random(-5), 0);
}

// The product is taken at 64-bit width (up to 2^62 here) before dividing. For 7 × 3 / 2 = 10.5 the
// half rounds away from zero to 11. A zero divisor or a quotient beyond int gives -1, which looks
// the same as a true result of -1.
TEST(SysUtils, MulDivRoundsHalvesAwayFromZeroAndFailsAsMinusOne) {
  struct {
    int a, b, c, want;
  } cases[] = {
      {7, 3, 2, 11},  // 10.5
      {-7, 3, 2, -11},
      {7, -3, 2, -11},
      {7, 3, -2, -11},  // a negative divisor turns the sign too
      {-7, -3, -2, -11},
      {-7, 3, -2, 11},
      {1, 1, 2, 1},  // 0.5
      {-1, 1, 2, -1},
      {20, 10, 3, 67},  // 66.67: nearest, not truncated
      {10, 10, 3, 33},
      {-20, 10, 3, -67},
      {1, 1, 3, 0},
      {0, 5, 7, 0},
      {5, 1, 0, -1},  // zero divisor
      {0, 0, 0, -1},
      {65536, 65536, 65536, 65536},  // product 2^32
      {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX},
      {INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN},  // product 2^62
      {INT32_MIN, 1, 1, INT32_MIN},
      {INT32_MAX, 2, 1, -1},  // quotient beyond an int
      {INT32_MIN, 1, -1, -1},  // 2^31
      {INT32_MIN, -1, 1, -1},
      {INT32_MAX, 3, 2, -1},
      {-1, 1, 1, -1},  // an ordinary -1
  };
  for (const auto& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.want) << c.a << " * " << c.b << " / " << c.c;
}

}  // namespace
}  // namespace vx
