/*
 * Implements integer parsing and formatting, the process-wide pseudo-random state, rounding
 * multiply-divide, ASCII case and blank handling, path splitting and file tests. TryStrToInt is
 * the single parser: StrToInt turns its failure into EConvertError and StrToIntDef into the given
 * default, and every hexadecimal form goes through ParseHex, which caps the value at 32 bits.
 * Random advances g_randSeed on every call, even for n <= 0, so the order of calls decides the
 * sequence; RandSeed and SetRandSeed read and restore that state. The path helpers all split at
 * the last PathDelim.
 */
#include "platform/core/sysutils.h"

#include <sys/stat.h>

#include <cstdio>

#include "platform/core/exceptions.h"

namespace vx {

namespace {

// Gives 0..15 for a hexadecimal digit of either case, and -1 for any other character, which
// ParseHex takes as failure.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Hexadecimal digits only, at most 32 bits of value (leading zeros allowed).
bool ParseHex(std::string_view s, uint32_t& out) {
  if (s.empty()) return false;
  // Accumulated in 64 bits so the check after each digit sees an overflow: "100000000" reaches
  // 0x100000000 at its ninth digit and fails, while "000000001" passes because leading zeros add
  // nothing.
  uint64_t v = 0;
  for (char c : s) {
    int d = HexDigit(c);
    if (d < 0) return false;
    v = (v << 4) | uint64_t(d);
    if (v > 0xFFFFFFFFull) return false;
  }
  out = uint32_t(v);
  return true;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
char Upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

}  // namespace

bool TryStrToInt(std::string_view s, int32_t& value) {
  // The "0x" form is tested before any sign, so "-0x10" falls through to the decimal loop and
  // fails at 'x'. "0x" alone is too short for this test and fails there too.
  if (s.size() >= 3 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    uint32_t h;
    if (!ParseHex(s.substr(2), h)) return false;
    // The 32 bits are reinterpreted as signed: "0xFFFFFFFF" gives -1.
    value = static_cast<int32_t>(h);
    return true;
  }
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  if (!s.empty() && s[0] == '$') {
    uint32_t h;
    if (!ParseHex(s.substr(1), h)) return false;
    // Negation is done in unsigned arithmetic: "-$1" gives 0xFFFFFFFF, read as -1, and
    // "-$80000000" gives INT32_MIN without signed overflow.
    value = static_cast<int32_t>(negative ? 0u - h : h);
    return true;
  }
  if (s.empty()) return false;
  int64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
    // The loop stops above 2^31 rather than INT32_MAX so that "-2147483648" can still be read.
    // "2147483648" without a sign passes here and is rejected by the range check once the sign is
    // applied.
    if (v > 2147483648LL) return false;
  }
  if (negative) v = -v;
  if (v > INT32_MAX || v < INT32_MIN) return false;
  value = static_cast<int32_t>(v);
  return true;
}

int32_t StrToInt(std::string_view s) {
  int32_t v;
  if (!TryStrToInt(s, v)) throw EConvertError("'" + std::string(s) + "' is not a valid integer value");
  return v;
}

int32_t StrToIntDef(std::string_view s, int32_t def) {
  int32_t v;
  return TryStrToInt(s, v) ? v : def;
}

std::string IntToStr(int64_t value) { return std::to_string(value); }

std::string IntToHex(uint32_t value, int digits) {
  char buf[16];
  if (digits < 1) digits = 1;
  if (digits > 8) digits = 8;
  // Because digits is clamped to 1..8 and the value has 32 bits, the text fits buf. "%0*X" pads
  // with zeros, so IntToHex(255, 4) gives "00FF".
  std::snprintf(buf, sizeof buf, "%0*X", digits, value);
  return buf;
}

namespace {
uint32_t g_randSeed = 0;
}  // namespace

uint32_t RandSeed() { return g_randSeed; }
void SetRandSeed(uint32_t seed) { g_randSeed = seed; }

int Random(int n) {
  // The seed advances before n is checked, so Random(0) still uses up a step. The result is the
  // high 32 bits of seed * n: when the new seed is 0x80000000 and n is 10, it is 5.
  g_randSeed = g_randSeed * 134775813u + 1u;
  if (n <= 0) return 0;
  return int((uint64_t(g_randSeed) * uint64_t(uint32_t(n))) >> 32);
}

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  int64_t num = int64_t(a) * int64_t(b);  // |num| <= 2^62: negating it cannot overflow
  int64_t den = c;
  // A negative divisor moves its sign to the numerator, so den is positive for the rounding below.
  if (den < 0) {
    den = -den;
    num = -num;
  }
  // For example, MulDiv(5, 1, 2) gives (5 + 1) / 2 = 3, and MulDiv(-5, 1, 2) rounds the magnitude
  // 5 the same way and gives -3.
  const int64_t mag = num < 0 ? -num : num;
  int64_t q = (mag + den / 2) / den;  // rounds the magnitude, so halves go away from zero
  q = num < 0 ? -q : q;
  if (q > INT32_MAX || q < INT32_MIN) return -1;
  return int(q);
}

std::string LowerCase(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = Lower(c);
  return r;
}

std::string UpperCase(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = Upper(c);
  return r;
}

int CompareText(std::string_view a, std::string_view b) {
  size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(Lower(a[i]));
    unsigned char y = static_cast<unsigned char>(Lower(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  // When one text is a prefix of the other, the shorter one sorts first.
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool SameText(std::string_view a, std::string_view b) {
  // Texts of different lengths are settled by the size test without a scan.
  return a.size() == b.size() && CompareText(a, b) == 0;
}

std::string TrimLeft(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && IsBlank(s[i])) ++i;
  return std::string(s.substr(i));
}

std::string TrimRight(std::string_view s) {
  size_t n = s.size();
  while (n > 0 && IsBlank(s[n - 1])) --n;
  return std::string(s.substr(0, n));
}

std::string Trim(std::string_view s) {
  size_t i = 0, n = s.size();
  while (i < n && IsBlank(s[i])) ++i;
  while (n > i && IsBlank(s[n - 1])) --n;
  return std::string(s.substr(i, n - i));
}

std::string ExtractFilePath(std::string_view fileName) {
  size_t p = fileName.rfind(PathDelim);
  // p + 1 keeps the delimiter. A name with no delimiter gives an empty path.
  return p == std::string_view::npos ? std::string() : std::string(fileName.substr(0, p + 1));
}

std::string ExtractFileDir(std::string_view fileName) {
  size_t p = fileName.rfind(PathDelim);
  if (p == std::string_view::npos) return std::string();
  // A delimiter at position 0 keeps "/", so a file in the root does not yield an empty directory.
  return std::string(fileName.substr(0, p == 0 ? 1 : p));
}

std::string ExtractFileName(std::string_view fileName) {
  size_t p = fileName.rfind(PathDelim);
  return std::string(p == std::string_view::npos ? fileName : fileName.substr(p + 1));
}

std::string ExtractFileExt(std::string_view fileName) {
  std::string name = ExtractFileName(fileName);
  size_t p = name.rfind('.');
  // The dot is looked for only in the name part, so "a.b/c" gives "". "name." gives ".".
  return p == std::string::npos ? std::string() : name.substr(p);
}

std::string IncludeTrailingPathDelimiter(std::string_view path) {
  std::string r(path);
  // An empty path becomes "/".
  if (r.empty() || r.back() != PathDelim) r += PathDelim;
  return r;
}

bool FileExists(const std::string& fileName) {
  struct stat st;
  return ::stat(fileName.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& directory) {
  struct stat st;
  return ::stat(directory.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace vx
