/*
 * Gives a test run its own home and working directory, plus small helpers for files and folders.
 * All the folders lie under one root, which is made when first asked for and then shared.
 */
#include "support/temp_home.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace quillfen::testing {
namespace {

// The static pointer is destroyed at normal program exit, and QTemporaryDir then removes the
// folder with its content.
QTemporaryDir* Root() {
    static std::unique_ptr<QTemporaryDir> root;
    if (!root) {
        root = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/quillfen-test-XXXXXX");
    }
    return root.get();
}

}  // namespace

void UseTemporaryHome() {
    const std::string base = Root()->path().toStdString();
    for (const char* sub :
         {"/home", "/home/.config", "/home/.cache", "/home/.local/state", "/work"}) {
        // mkpath also makes missing parents, so "/home/.local" need not be listed.
        QDir().mkpath(QString::fromStdString(base + sub));
    }
    // The last argument replaces a value inherited from the real user.
    setenv("HOME", (base + "/home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (base + "/home/.config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (base + "/home/.cache").c_str(), 1);
    setenv("XDG_STATE_HOME", (base + "/home/.local/state").c_str(), 1);
    if (chdir((base + "/work").c_str()) != 0) {
        ADD_FAILURE() << "cannot enter the temporary working directory";
    }
}

std::string MakeTempDir() {
    // The counter gives "/t1", "/t2" and so on, so no two calls in a run share a folder.
    static int counter = 0;
    const QString path = Root()->path() + QString("/t%1").arg(++counter);
    QDir().mkpath(path);
    return path.toStdString();
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return "<missing>";
    }
    // Through the stream buffer in one go: byte by byte is slow for the big
    // pages some tests read, above all in an unoptimised sanitizer build.
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

// Old content is replaced. The function returns void because ASSERT_TRUE leaves it with a plain
// return.
void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    ASSERT_TRUE(out.good()) << "cannot write " << path;
}

std::vector<std::string> FolderEntries(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code error;
    // With an error code, a folder that cannot be opened gives an empty range instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        names.push_back(entry.path().filename().string());
    }
    // The file system lists names in no fixed order.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace quillfen::testing
