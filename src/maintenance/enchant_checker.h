#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "maintenance/spell_checker.h"

struct str_enchant_broker;
struct str_enchant_dict;

namespace quillfen {

// The dictionaries Enchant serves: the desktop's Hunspell dictionaries and
// the user's personal word list, where the desktop's other programs keep it.
// Answers are remembered per dictionary, so a page checks each of its words
// once.
class EnchantChecker : public SpellChecker {
  public:
    // `desktopLanguage` stands for an empty language, such as "en_US".
    explicit EnchantChecker(std::string desktopLanguage);
    ~EnchantChecker() override;
    EnchantChecker(const EnchantChecker&) = delete;
    EnchantChecker& operator=(const EnchantChecker&) = delete;

    // The installed dictionaries' tags ("en_US"), sorted.
    std::vector<std::string> Dictionaries() const;
    // Checks every word in this language, whatever the page says; empty to
    // follow the page again.
    void SetOverride(std::string language) { override_ = std::move(language); }
    const std::string& Override() const { return override_; }
    // The tag of the dictionary that serves the language, empty for none.
    std::string DictionaryFor(std::string_view language);

    bool HasDictionary(std::string_view language) override;
    bool Knows(std::string_view word, std::string_view language) override;
    std::vector<std::string> Suggestions(std::string_view word, std::string_view language) override;
    void IgnoreAll(std::string_view word) override;
    void Add(std::string_view word, std::string_view language) override;
    std::vector<std::string> Missing() const override;

  private:
    struct Dictionary {
        str_enchant_dict* dict = nullptr;
        std::unordered_map<std::string, bool> known;
    };
    Dictionary* Find(std::string_view language);

    str_enchant_broker* broker_;
    std::string desktopLanguage_;
    std::string override_;
    // By the language asked for; null where no dictionary serves it.
    std::map<std::string, Dictionary*, std::less<>> byLanguage_;
    std::map<std::string, std::unique_ptr<Dictionary>, std::less<>> byTag_;
    std::set<std::string, std::less<>> ignored_;
};

// A LANG value as Enchant names its dictionaries: "en-us" gives "en_US".
std::string EnchantTag(std::string_view language);

}  // namespace quillfen
