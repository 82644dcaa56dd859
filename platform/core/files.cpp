#include "platform/core/files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/core/sysutils.h"

namespace vx {

namespace {

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

}  // namespace

bool MatchesMask(std::string_view name, std::string_view mask) {
  // Greedy scan; on a mismatch the last '*' takes one more character and the
  // scan resumes after it (earlier stars never need to be revisited). No
  // recursion; name length times mask length steps at worst.
  size_t n = 0, m = 0;
  size_t star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (m < mask.size() && mask[m] == '*') {
      star = m++;
      resume = n;
    } else if (m < mask.size() && (mask[m] == '?' || Lower(mask[m]) == Lower(name[n]))) {
      ++m;
      ++n;
    } else if (star != std::string_view::npos) {
      m = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

std::vector<TSearchRec> FindFiles(const std::string& directory, std::string_view mask, int* error) {
  std::vector<TSearchRec> out;
  if (error) *error = 0;
  const std::string dir = directory.empty() ? std::string(".") : directory;
  DIR* d = ::opendir(dir.c_str());
  if (!d) {
    if (error) *error = errno;
    return out;
  }
  const std::string prefix = IncludeTrailingPathDelimiter(dir);
  for (;;) {
    errno = 0;
    const dirent* e = ::readdir(d);
    if (!e) {
      if (errno != 0) {  // a read error midway: report it, list nothing
        if (error) *error = errno;
        out.clear();
      }
      break;
    }
    const char* name = e->d_name;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
    if (!MatchesMask(name, mask)) continue;
    TSearchRec rec;
    rec.Name = name;
    const std::string path = prefix + name;
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 || ::lstat(path.c_str(), &st) == 0) {
      if (S_ISDIR(st.st_mode)) {
        rec.Attr |= faDirectory;
      } else {
        rec.Size = int64_t(st.st_size);
      }
      rec.Time = int64_t(st.st_mtime);
    }
    out.push_back(std::move(rec));
  }
  ::closedir(d);
  std::sort(out.begin(), out.end(), [](const TSearchRec& a, const TSearchRec& b) {
    const int c = CompareText(a.Name, b.Name);
    return c != 0 ? c < 0 : a.Name < b.Name;
  });
  return out;
}

std::string ExecutablePath() {
  std::string buf(256, '\0');
  for (;;) {
    const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
    if (n < 0) return std::string();
    if (size_t(n) < buf.size()) {
      buf.resize(size_t(n));
      return buf;
    }
    if (buf.size() >= 65536) return std::string();
    buf.resize(buf.size() * 2);  // possibly cut short: try again with more room
  }
}

}  // namespace vx
