#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "maintenance/read_words.h"
#include "maintenance/spell_checker.h"

namespace quillfen {

// The words a reader reads in [from, to) (see ForEachReadWord) that the
// checker does not know, in order, until `visit` returns false.
void ForEachUnknownWord(std::string_view page, Pos from, Pos to, SpellChecker& checker,
                        const std::function<bool(const ReadWord&)>& visit);

// The first unknown word that starts at or after `from`.
std::optional<ReadWord> NextUnknownWord(std::string_view page, Pos from, SpellChecker& checker);

// What takes the place of [word.Start(), word.End()) when the word is
// replaced: `replacement` where its first piece stood, the tags between its
// pieces kept, its other pieces gone.
std::string ReplacedWord(std::string_view page, const ReadWord& word, std::string_view replacement);

// The sentence the word stands in, as a reader reads it: tags left out,
// blanks joined into one, at most about `reach` bytes of the page on either
// side. `at` is where the word starts in it.
struct Sentence {
    std::string text;
    std::size_t at = 0;
    std::size_t length = 0;
};
Sentence SentenceOf(std::string_view page, const ReadWord& word, Pos reach = 300);

}  // namespace quillfen
