#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace quillfen {

// The pages last opened or saved, newest first, each once, at most kMost.
class RecentPages {
  public:
    static constexpr std::size_t kMost = 8;

    RecentPages() = default;
    // Starts from a stored list, dropping empty names, repeats and the ones
    // beyond kMost.
    explicit RecentPages(const std::vector<std::string>& paths);

    // The page was opened or saved: it goes to the top.
    void Use(const std::string& path);
    void Remove(const std::string& path);
    void Clear() { paths_.clear(); }

    const std::vector<std::string>& Paths() const { return paths_; }

  private:
    std::vector<std::string> paths_;
};

}  // namespace quillfen
