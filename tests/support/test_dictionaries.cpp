/*
 * Writes two small Hunspell dictionaries into the Enchant folder under XDG_CONFIG_HOME, so
 * spelling tests know exactly which words are accepted. UseTemporaryHome has to run first, since
 * that variable must be set.
 */
#include "support/test_dictionaries.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_home.h"

namespace quillfen::testing {

void InstallTestDictionaries() {
    const std::string folder = std::string(std::getenv("XDG_CONFIG_HOME")) + "/enchant/hunspell";
    std::filesystem::create_directories(folder);
    const auto install = [&](const std::string& tag, const std::vector<std::string>& words) {
        WriteAll(folder + "/" + tag + ".aff", "SET UTF-8\n");
        // A .dic file opens with its word count, so tt_TT starts with 16.
        std::string dic = std::to_string(words.size()) + "\n";
        for (const std::string& word : words) {
            dic += word + "\n";
        }
        WriteAll(folder + "/" + tag + ".dic", dic);
    };
    install("tt_TT", {"hello", "world", "café", "the", "cat", "sat", "on", "mat", "and", "a",
                      "picture", "of", "link", "text", "say", "don't"});
    install("fr_TT", {"bonjour", "le", "chat", "monde"});
}

}  // namespace quillfen::testing
