// Directory listing with the platform's file masks, and where the program lives.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

// Attribute bits of a directory entry (the platform's values).
constexpr uint32_t faDirectory = 0x10;

struct TSearchRec {
  std::string Name;  // the entry's name, without the directory
  int64_t Size = 0;  // bytes; 0 for a directory
  uint32_t Attr = 0;
  int64_t Time = 0;  // last modification, seconds since 1970-01-01 UTC
};

// A file mask: '*' stands for any run of characters (also none), '?' for exactly
// one; every other character stands for itself, ASCII letters of either case.
// A name that begins with '.' is matched like any other. "" matches only "".
bool MatchesMask(std::string_view name, std::string_view mask);

// The entries of `directory` ("" is the current directory) whose names match
// `mask`, sorted by name with ASCII case ignored (ties in byte order); "." and
// ".." are never listed. Symbolic links are described by what they point to (a
// dangling one by the link itself). When the directory cannot be read, the
// result is empty and *error (when given) receives the errno value (ENOENT,
// ENOTDIR, EACCES, ...); otherwise *error is 0, also for an empty listing.
std::vector<TSearchRec> FindFiles(const std::string& directory, std::string_view mask, int* error = nullptr);

// The running program's full path (from /proc/self/exe); "" when unavailable.
std::string ExecutablePath();

}  // namespace vx
