// A directory of its own for one test process (the cases run in parallel),
// removed with everything in it at the end.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace vx {

class TTempDir {
 public:
  TTempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string templ = std::string(base && *base ? base : "/tmp") + "/vx_core_XXXXXX";
    if (::mkdtemp(templ.data())) path_ = templ;
    EXPECT_FALSE(path_.empty()) << "mkdtemp failed";
  }
  ~TTempDir() {
    if (path_.empty()) return;
    std::error_code ec;
    // Give back the permissions a case took away, so that everything goes.
    for (const auto& e : std::filesystem::recursive_directory_iterator(path_, ec))
      if (e.is_directory(ec) && !e.is_symlink(ec)) ::chmod(e.path().c_str(), 0700);
    std::filesystem::remove_all(path_, ec);
  }
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;

  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  // Writes a file of these bytes and returns its path.
  std::string Write(const std::string& name, const std::string& bytes) const {
    const std::string p = *this / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }

 private:
  std::string path_;
};

}  // namespace vx
