/*
 * Builds absolute and page-relative paths. All but ResolvedPath work on the text of the path
 * through Absolute, so a symbolic link can make their answers differ from its own.
 */
#include "core/page_paths.h"

#include <filesystem>
#include <system_error>

namespace quillfen {
namespace {

std::filesystem::path Absolute(const std::string& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // When the working directory cannot be read, a relative path stays relative and is only
    // tidied.
    return (error ? std::filesystem::path(path) : absolute).lexically_normal();
}

}  // namespace

std::string AbsolutePath(const std::string& path) {
    return Absolute(path).generic_string();
}

std::string ResolvedPath(const std::string& path) {
    if (path.empty()) {
        return {};
    }
    // Not lexically first: ".." after a link goes up from the link's target.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    const std::filesystem::path resolved =
        error ? absolute : std::filesystem::weakly_canonical(absolute, error);
    // A failure such as a loop of links falls back to the textual form, with links not followed.
    return error ? AbsolutePath(path) : resolved.generic_string();
}

std::string PageFolder(const std::string& pageFile) {
    if (pageFile.empty()) {
        return {};
    }
    return Absolute(pageFile).parent_path().generic_string();
}

std::string PathFromPage(const std::string& pageFile, const std::string& target) {
    const std::filesystem::path absolute = Absolute(target);
    if (pageFile.empty()) {
        return absolute.generic_string();
    }
    // For page "/site/a/page.html" and target "/site/logo.png", the folder "/site/a" gives
    // "../logo.png".
    const std::filesystem::path relative = absolute.lexically_relative(PageFolder(pageFile));
    // Empty when no relative path exists, as between an absolute and a relative path.
    return relative.empty() ? absolute.generic_string() : relative.generic_string();
}

}  // namespace quillfen
