/*
 * Answers spelling questions through Enchant, choosing a dictionary by language. Find does the
 * choosing for the other methods: it turns a language into a tag, tries related tags and remembers
 * the outcome. byTag_ owns the opened dictionaries, while byLanguage_ only points to them, with
 * null for a language that has none. Words already checked are cached with their dictionary, and
 * ignored words are kept apart for all languages.
 */
#include "maintenance/enchant_checker.h"

#include <enchant.h>

#include <algorithm>
#include <cctype>

namespace quillfen {

// Lower case up to the first separator, upper case after it, and "-" becomes "_": "EN-gb" gives
// "en_GB".
std::string EnchantTag(std::string_view language) {
    std::string tag;
    bool region = false;
    for (const char c : language) {
        if (c == '-' || c == '_') {
            region = true;
            tag += '_';
        } else {
            // toupper and tolower are undefined for negative values, which a plain char can hold.
            const auto byte = static_cast<unsigned char>(c);
            tag += static_cast<char>(region ? std::toupper(byte) : std::tolower(byte));
        }
    }
    return tag;
}

EnchantChecker::EnchantChecker(std::string desktopLanguage)
    : broker_(enchant_broker_init()), desktopLanguage_(std::move(desktopLanguage)) {}

EnchantChecker::~EnchantChecker() {
    // The dictionaries belong to the broker, so they are released before it. Going through byTag_
    // frees each one once, even when several languages share it.
    for (auto& [tag, dictionary] : byTag_) {
        enchant_broker_free_dict(broker_, dictionary->dict);
    }
    enchant_broker_free(broker_);
}

std::vector<std::string> EnchantChecker::Dictionaries() const {
    std::vector<std::string> tags;
    enchant_broker_list_dicts(
        broker_,
        [](const char* tag, const char*, const char*, const char*, void* data) {
            static_cast<std::vector<std::string>*>(data)->push_back(tag);
        },
        &tags);
    // unique drops only neighbouring repeats, so the tags are sorted first. The order also decides
    // which regional dictionary Find tries first.
    std::sort(tags.begin(), tags.end());
    tags.erase(std::unique(tags.begin(), tags.end()), tags.end());
    return tags;
}

EnchantChecker::Dictionary* EnchantChecker::Find(std::string_view language) {
    // An override beats the language asked for, and the desktop's language stands in when none is
    // given.
    const std::string asked(!override_.empty() ? std::string_view(override_)
                            : language.empty() ? std::string_view(desktopLanguage_)
                                               : language);
    // A null result is remembered too, so a language without a dictionary is not searched for
    // again.
    if (const auto found = byLanguage_.find(asked); found != byLanguage_.end()) {
        return found->second;
    }
    // The tag itself, its language alone ("en" for "en_GB"), or else any
    // dictionary of its language ("en_US" for "en").
    const std::string tag = EnchantTag(asked);
    // For "de-AT" with only de_CH and de_DE installed, de_AT and de are tried in vain and de_CH is
    // taken.
    std::vector<std::string> candidates = {tag, tag.substr(0, tag.find('_'))};
    const std::string prefix = candidates.back() + "_";
    for (const std::string& installed : Dictionaries()) {
        if (installed.starts_with(prefix)) {
            candidates.push_back(installed);
        }
    }
    Dictionary* dictionary = nullptr;
    for (const std::string& candidate : candidates) {
        if (candidate.empty()) {
            continue;
        }
        // Languages that lead to the same tag share one dictionary and its cached words.
        if (const auto known = byTag_.find(candidate); known != byTag_.end()) {
            dictionary = known->second.get();
            break;
        }
        if (enchant_broker_dict_exists(broker_, candidate.c_str()) == 0) {
            continue;
        }
        if (EnchantDict* dict = enchant_broker_request_dict(broker_, candidate.c_str())) {
            auto made = std::make_unique<Dictionary>();
            made->dict = dict;
            dictionary = made.get();
            // Moving the unique_ptr leaves the object where it is, so dictionary stays valid.
            byTag_.emplace(candidate, std::move(made));
            break;
        }
    }
    byLanguage_.emplace(asked, dictionary);
    return dictionary;
}

std::string EnchantChecker::DictionaryFor(std::string_view language) {
    Dictionary* dictionary = Find(language);
    // With no dictionary found nothing here matches null, and the result is an empty string.
    for (const auto& [tag, held] : byTag_) {
        if (held.get() == dictionary) {
            return tag;
        }
    }
    return {};
}

bool EnchantChecker::HasDictionary(std::string_view language) {
    return Find(language) != nullptr;
}

bool EnchantChecker::Knows(std::string_view word, std::string_view language) {
    Dictionary* dictionary = Find(language);
    // Without a dictionary every word passes, so text in that language is not reported as
    // misspelt.
    if (dictionary == nullptr || ignored_.contains(word)) {
        return true;
    }
    // The value true is a placeholder, replaced at once for a new word. Enchant is asked only the
    // first time and returns 0 for a word it knows.
    const auto [entry, added] = dictionary->known.try_emplace(std::string(word), true);
    if (added) {
        entry->second = enchant_dict_check(dictionary->dict, word.data(),
                                           static_cast<ssize_t>(word.size())) == 0;
    }
    return entry->second;
}

std::vector<std::string> EnchantChecker::Suggestions(std::string_view word,
                                                     std::string_view language) {
    std::vector<std::string> suggestions;
    Dictionary* dictionary = Find(language);
    if (dictionary == nullptr) {
        return suggestions;
    }
    std::size_t count = 0;
    // The length is passed along because a string_view need not end in a null byte.
    char** list = enchant_dict_suggest(dictionary->dict, word.data(),
                                       static_cast<ssize_t>(word.size()), &count);
    for (std::size_t i = 0; i < count; ++i) {
        suggestions.emplace_back(list[i]);
    }
    // The strings were copied above, so Enchant's list can be given back.
    if (list != nullptr) {
        enchant_dict_free_string_list(dictionary->dict, list);
    }
    return suggestions;
}

std::vector<std::string> EnchantChecker::Missing() const {
    std::vector<std::string> missing;
    // Covers only languages that Find has looked up so far.
    for (const auto& [language, dictionary] : byLanguage_) {
        if (dictionary == nullptr) {
            missing.push_back(language);
        }
    }
    return missing;
}

void EnchantChecker::IgnoreAll(std::string_view word) {
    // Knows looks here before its cache, so a word already cached as wrong passes from now on.
    ignored_.emplace(word);
}

void EnchantChecker::Add(std::string_view word, std::string_view language) {
    Dictionary* dictionary = Find(language);
    if (dictionary == nullptr) {
        return;
    }
    enchant_dict_add(dictionary->dict, word.data(), static_cast<ssize_t>(word.size()));
    // An earlier check may have cached the word as unknown; without this Knows would go on
    // rejecting it.
    dictionary->known[std::string(word)] = true;
}

}  // namespace quillfen
