#include "maintenance/spelling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "maintenance/enchant_checker.h"
#include "support/test_dictionaries.h"

namespace quillfen {
namespace {

class SpellingTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { testing::InstallTestDictionaries(); }
    EnchantChecker checker{"tt_TT"};

    std::vector<std::string> Unknown(std::string_view page, Pos from = 0) {
        std::vector<std::string> words;
        ForEachUnknownWord(page, from, Pos(page.size()), checker, [&](const ReadWord& word) {
            words.push_back(word.text);
            return true;
        });
        return words;
    }
};

struct Case {
    const char* page;
    std::vector<std::string> unknown;
};

const Case kPages[] = {
    {"<P CLASS=\"intro\">Hello wrold</P>", {"wrold"}},
    {"<IMG SRC=\"pictur.png\" ALT=\"A pictre of the cat\">", {"pictre"}},
    {"<A HREF=\"http://exmple.org\" TITLE='The lnk'>Link</A>", {"lnk"}},
    {"<P>Caf&eacute; Caf&#xE9; caf&#233; Cafx&eacute;</P>", {"Cafxé"}},
    {"<!-- a misspeling <P>here</P> --><P>the cat</P>", {}},
    {"<SCRIPT>var wrold = '<P>';</SCRIPT><STYLE>p { colr: red }</STYLE>text", {}},
    {"<P>the cat jon@exmple.org sat on www.exmple.org/pth and http://exmple.org/pth</P>", {}},
    {"<P><B>w</B>orld and <I>wr</I>old <SPAN>mat</SPAN>s</P>", {"wrold", "mats"}},
    {"<HTML LANG=\"tt\"><P>hello <SPAN LANG=\"fr-TT\">bonjour monde hello</SPAN> world</P>",
     {"hello"}},
    {"<?xml version=\"1.0\"?><!DOCTYPE html><P xml:lang=\"fr-TT\">chat chien</P>cat", {"chien"}},
    {"<P>hel</P><P>lo<BR>wor<IMG SRC=x>ld</P>", {"hel", "lo", "wor", "ld"}},
    {"<P>don't say 2nd H2O 'cat' cat's &lt;cat&gt;</P>", {"cat's"}},
    {"<DIV ALIGN=centre ID=wrold>the</DIV><TABLE BORDER=1><TR><TD>mat</TD></TR></TABLE>", {}},
    {"<P LANG=zz-ZZ>qwzx</P>qwzx", {"qwzx"}},
    {"<P>caf\xE9 wrold x\xFF\xFEy \xC3</P>", {"wrold"}},
};

TEST_F(SpellingTest, FlagsExactlyTheMisspeltWordsAReaderReads) {
    for (const Case& c : kPages) {
        EXPECT_EQ(Unknown(c.page), c.unknown) << c.page;
    }
}

TEST_F(SpellingTest, AWalkFromAnywhereFindsWhatTheWholeWalkFindsFromThere) {
    for (const Case& c : kPages) {
        const std::string_view page = c.page;
        std::vector<ReadWord> whole;
        ForEachReadWord(page, 0, Pos(page.size()), [&](const ReadWord& w) {
            whole.push_back(w);
            return true;
        });
        for (Pos from = 0; from <= Pos(page.size()); ++from) {
            std::vector<std::string> expected;
            for (const ReadWord& w : whole) {
                if (w.End() > from) {
                    expected.push_back(w.text + "@" + std::to_string(w.Start()) + "/" + w.language);
                }
            }
            std::vector<std::string> found;
            ForEachReadWord(page, from, Pos(page.size()), [&](const ReadWord& w) {
                found.push_back(w.text + "@" + std::to_string(w.Start()) + "/" + w.language);
                return true;
            });
            EXPECT_EQ(found, expected) << page << " from " << from;
        }
    }
}

TEST_F(SpellingTest, TheLanguageOfTheBodyReachesFarIntoThePage) {
    std::string page = "<HTML><BODY LANG=fr-TT>";
    while (page.size() < std::size_t(2 * kReadReach)) {
        page += "<P>le chat</P>\r\n";
    }
    page += "<P>chat cat</P>";
    EXPECT_EQ(Unknown(page, Pos(page.size()) - 8), std::vector<std::string>{"cat"});
}

TEST_F(SpellingTest, WordsKnowWhereTheyAreWritten) {
    const std::string page = "<P>Caf&eacute; <B>w</B>rold</P>";
    std::vector<ReadWord> words;
    ForEachReadWord(page, 0, Pos(page.size()), [&](const ReadWord& w) {
        words.push_back(w);
        return true;
    });
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0].pieces, (std::vector<PageRange>{{3, 14}}));
    EXPECT_EQ(words[1].pieces, (std::vector<PageRange>{{18, 19}, {23, 27}}));
}

TEST_F(SpellingTest, AReplacementKeepsTheTagsInsideTheWord) {
    const std::string page = "<P>The cat. Say <B>w</B>r<I>o</I>ld\r\n  hello! Mat.</P>";
    const std::optional<ReadWord> word = NextUnknownWord(page, 0, checker);
    ASSERT_TRUE(word);
    EXPECT_EQ(word->text, "wrold");
    EXPECT_EQ(ReplacedWord(page, *word, "world"), "world</B><I></I>");
    const Sentence sentence = SentenceOf(page, *word);
    EXPECT_EQ(sentence.text, "Say wrold hello!");
    EXPECT_EQ(sentence.text.substr(sentence.at, sentence.length), "wrold");
}

TEST_F(SpellingTest, TheFirstUnknownWordFromAPlace) {
    const std::string page = "<P>wrold hello wrold</P>";
    const std::optional<ReadWord> first = NextUnknownWord(page, 0, checker);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Start(), 3);
    const std::optional<ReadWord> next = NextUnknownWord(page, 4, checker);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->Start(), 15) << "the word the place is inside is passed over";
    EXPECT_FALSE(NextUnknownWord(page, 16, checker));
}

TEST_F(SpellingTest, DictionariesIgnoredAndAddedWords) {
    EXPECT_TRUE(checker.HasDictionary("fr"));
    EXPECT_EQ(checker.DictionaryFor("FR-tt"), "fr_TT");
    EXPECT_FALSE(checker.HasDictionary("zz"));
    EXPECT_TRUE(checker.Knows("qwzx", "zz")) << "no dictionary: nothing is flagged";
    EXPECT_EQ(checker.Missing(), (std::vector<std::string>{"zz"}));
    const std::vector<std::string> installed = checker.Dictionaries();
    EXPECT_NE(std::find(installed.begin(), installed.end(), "tt_TT"), installed.end());

    EXPECT_FALSE(checker.Knows("wrold", ""));
    const std::vector<std::string> suggestions = checker.Suggestions("wrold", "");
    ASSERT_FALSE(suggestions.empty());
    EXPECT_EQ(suggestions.front(), "world");

    checker.IgnoreAll("wrold");
    EXPECT_TRUE(checker.Knows("wrold", ""));
    EXPECT_TRUE(checker.Knows("wrold", "fr"));

    checker.Add("Quillfen", "");
    EXPECT_TRUE(checker.Knows("Quillfen", ""));
    EnchantChecker later("tt_TT");
    EXPECT_TRUE(later.Knows("Quillfen", "")) << "kept in the personal word list";
    EXPECT_FALSE(later.Knows("wrold", "")) << "ignored for the run only";

    checker.SetOverride("fr");
    EXPECT_TRUE(checker.Knows("chat", "tt"));
    EXPECT_FALSE(checker.Knows("cat", "tt"));
}

}  // namespace
}  // namespace quillfen
