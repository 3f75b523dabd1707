#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillfen {

// What the spelling commands ask of a dictionary. A language is a LANG
// value as a page writes it ("en-US", "fr"), or empty for the desktop's.
class SpellChecker {
  public:
    virtual ~SpellChecker() = default;

    // Whether an installed dictionary serves the language.
    virtual bool HasDictionary(std::string_view language) = 0;
    // Whether the word is spelt right; true where no dictionary serves the
    // language, and for words ignored or added.
    virtual bool Knows(std::string_view word, std::string_view language) = 0;
    // Better spellings, the likeliest first.
    virtual std::vector<std::string> Suggestions(std::string_view word,
                                                 std::string_view language) = 0;
    // Takes the word for right everywhere until the program ends.
    virtual void IgnoreAll(std::string_view word) = 0;
    // Adds the word to the user's personal word list for the language.
    virtual void Add(std::string_view word, std::string_view language) = 0;
    // The languages asked for so far that no dictionary serves, as asked.
    virtual std::vector<std::string> Missing() const = 0;
};

}  // namespace quillfen
