/*
 * Pins down the settings line and the files that hold it. The first tests work on strings alone:
 * FormatSettingsLine turns a Settings into two texts and nine numbers, and ParseSettingsLine reads
 * them back into a Settings that already holds values. The SettingsFileTest cases then go through
 * LoadSettings and SaveSettings with a main and a local path in a fresh folder, while
 * ScriptedPrompts records what the user would be told. A load that can't use the main file reports
 * it once, writes the values held and goes on, so those tests check the prompt, the Settings and
 * the file together.
 */
#include "settings/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <cstdlib>
#include <functional>
#include <random>
#include <vector>

#include "support/scripted_prompts.h"
#include "support/temp_home.h"

namespace quillfen::testing {
namespace {

using namespace std::string_literals;

// Two empty quoted texts, then nine numbers: ScanChk comes first, SaveSetChk fifth and RDateChk
// last. The texts and commas take 6 characters and the numbers with their commas 17, which makes
// the 23 counted below, before CR and LF.
constexpr char kDefaultLine[] = "\"\",\"\",1,1,1,1,1,1,1,1,1\r\n";
constexpr char kWebDeskLine[] = "\"\",\"Web Desk\",1,1,0,1,1,1,1,1,1\r\n";

Settings WebDesk() {
    Settings s;
    s.Author = "Web Desk";
    s.SplashChk = 0;
    return s;
}

// Settings that differ in every field from the defaults, so a test can tell
// which fields a reading replaced.
Settings Prior() {
    // Both texts differ from the empty defaults, while the nine check boxes stay at 1. Lines that
    // must not be applied therefore carry zeros, so that a box wrongly taken from them shows.
    Settings s;
    s.Email = "old@example.org";
    s.Author = "Old Name";
    return s;
}

TEST(SettingsLine, WritesQuotedTextsNineBareValuesAndCrLf) {
    EXPECT_EQ(FormatSettingsLine(Settings{}), kDefaultLine);
    EXPECT_EQ(std::string(kDefaultLine).size(), 23u + 2u);
    EXPECT_EQ(FormatSettingsLine(WebDesk()), kWebDeskLine);
    EXPECT_EQ(std::string(kWebDeskLine).size(), 31u + 2u);

    Settings all;
    all.Email = "a@b.c";
    all.Author = "A";
    all.ScanChk = 0;
    all.RDateChk = 0;
    EXPECT_EQ(FormatSettingsLine(all), "\"a@b.c\",\"A\",0,1,1,1,1,1,1,1,0\r\n");
}

TEST(SettingsLine, TextsRoundTripUnchanged) {
    // The s suffix keeps the bytes after the NUL; without it the text would end there. Each text
    // is used for both Author and Email, so it has to survive before another text as well as
    // before the numbers.
    for (const std::string& text : std::vector<std::string>{"Smith, Jane",
                                                            "Ann \"Bo\" Lee",
                                                            "\"quoted\"",
                                                            "ends with \"",
                                                            "caf\xc3\xa9 \xff\xfe",
                                                            "nul\0inside"s,
                                                            "  padded  ",
                                                            "Line\r\nbreak",
                                                            "Ann \"Bo\", Lee",
                                                            "\",",
                                                            "\" \t,x",
                                                            "\",\",\",",
                                                            "a\"",
                                                            "\\\"starts like the escape\"",
                                                            "C:\\web\\",
                                                            "\\x41 \\",
                                                            "\r",
                                                            "\n",
                                                            "\"\r\n\"",
                                                            ",",
                                                            "\xff\",\xfe",
                                                            std::string(1000, '"') + ","}) {
        Settings written;
        written.Author = text;
        written.Email = text;
        Settings read;
        ASSERT_TRUE(ParseSettingsLine(FormatSettingsLine(written), read)) << text;
        EXPECT_EQ(read, written) << text;
    }
}

// The plain form is written whenever it reads back, so files stay as they
// always were; only a text that it cannot carry is escaped, and every line
// the plain form produced reads as it always did.
TEST(SettingsLine, EscapesOnlyWhatThePlainFormCannotCarry) {
    // A quote closes a plain field when a comma follows it, with or without blanks between. Ann
    // "Bo" Lee and a""b therefore stay plain, but the quote in a" ,b would end the text early.
    // Such a field opens with a backslash and a quote, and inside it the quote becomes \x22, the
    // comma \x2c, the backslash \x5c, and CR and LF \x0d and \x0a. A line break needs this too,
    // because the settings must fit on one line.
    const struct {
        std::string author;
        std::string field;
    } written[] = {
        {"Ann \"Bo\" Lee", "\"Ann \"Bo\" Lee\""},
        {"C:\\web\\x41", "\"C:\\web\\x41\""},
        {"a\"\"b", "\"a\"\"b\""},
        {"Ann \"Bo\", Lee", "\\\"Ann \\x22Bo\\x22\\x2c Lee\""},
        {"a\" ,b\\", "\\\"a\\x22 \\x2cb\\x5c\""},
        {"two\r\nlines", "\\\"two\\x0d\\x0alines\""},
    };
    for (const auto& w : written) {
        Settings settings;
        settings.Author = w.author;
        EXPECT_EQ(FormatSettingsLine(settings), "\"\"," + w.field + ",1,1,1,1,1,1,1,1,1\r\n")
            << w.author;
    }

    // Lines as the plain form wrote them, whatever they hold, read as before.
    const struct {
        // The way a field opens decides how it is read. After a bare quote, backslashes are
        // ordinary characters: the field "\x22" gives the four characters \x22, not a quote. Three
        // quotes in a row give a text of one quote, since the middle one has no comma after it.
        std::string line;
        std::string author;
    } old[] = {
        {"\"\",\"C:\\web\\\",1,1,1,1,1,1,1,1,1", "C:\\web\\"},
        {"\"\",\"\\x22\",1,1,1,1,1,1,1,1,1", "\\x22"},
        {"\"\",\"\\\"x\",1,1,1,1,1,1,1,1,1", "\\\"x"},
        {"\"\",\"a\"\"b\",1,1,1,1,1,1,1,1,1", "a\"\"b"},
        {"\"\",\"\"\",1,1,1,1,1,1,1,1,1", "\""},
    };
    for (const auto& o : old) {
        Settings read;
        ASSERT_TRUE(ParseSettingsLine(o.line, read)) << o.line;
        EXPECT_EQ(read.Author, o.author) << o.line;
    }

    // A damaged escape is refused rather than guessed at.
    for (const std::string bad :
         {"\"\",\\\"a\\x2\",1,1,1,1,1,1,1,1,1", "\"\",\\\"a\\q\",1,1,1,1,1,1,1,1,1",
          "\"\",\\\"never closed,1,1,1,1,1,1,1,1,1", "\"\",\\\"a\"b,1,1,1,1,1,1,1,1,1"}) {
        Settings read;
        EXPECT_FALSE(ParseSettingsLine(bad, read)) << bad;
    }
}

// A false ok doesn't mean that the Settings stayed as they were: a number refused by its check box
// leaves the fields before it changed, and expect describes that state.
struct ParseCase {
    const char* name;
    std::string content;
    bool ok;
    std::function<void(Settings&)> expect;  // applied to Prior() to give the result
};

void Unchanged(Settings&) {}

std::string Line(std::string_view body) {
    return std::string(body) + "\r\n";
}

// Reading has two stages. All eleven fields must first be found and the numbers converted, and a
// failure there leaves the Settings untouched; then the values are applied in order until a check
// box refuses one. So 32768, which does not fit 16 bits, changes nothing, while -32768 in the same
// place is converted and refused only by RDateChk, after the ten fields before it were set. A
// blank may end the eleventh number, so "1 trailing junk" is accepted and "0x" is not.
TEST(SettingsLine, LenientReading) {
    const ParseCase cases[] = {
        {"the writer's own line", kWebDeskLine, true, [](Settings& s) { s = WebDesk(); }},
        {"blanks around fields", " \"a@b\" ,\t\"Web Desk\"\t, 1 ,0 ,1,1,1,1,1,1, 1 ", true,
         [](Settings& s) {
             s.Email = "a@b";
             s.Author = "Web Desk";
             s.ToolsChk = 0;
         }},
        {"unquoted texts, trailing blanks dropped", Line("a@b,Web Desk  ,1,1,1,1,1,1,1,1,0"), true,
         [](Settings& s) {
             s.Email = "a@b";
             s.Author = "Web Desk";
             s.RDateChk = 0;
         }},
        {"empty unquoted texts", ",,0,0,0,0,0,0,0,0,0", true,
         [](Settings& s) { s = Settings{"", "", 0, 0, 0, 0, 0, 0, 0, 0, 0}; }},
        {"sign and leading zeros", Line("\"\",\"\",+1,-0,0001,1,1,1,1,1,1"), true,
         [](Settings& s) {
             s.Email = "";
             s.Author = "";
             s.ToolsChk = 0;
         }},
        {"quotes inside a text", Line("\"x\",\"Ann \"Bo\" Lee\",1,1,1,1,1,1,1,1,1"), true,
         [](Settings& s) {
             s.Email = "x";
             s.Author = "Ann \"Bo\" Lee";
         }},
        {"twelve fields and text after them",
         "\"e\",\"a\",1,1,1,1,1,1,1,1,0,\"twelfth\",junk\r\nsecond line", true,
         [](Settings& s) {
             s.Email = "e";
             s.Author = "a";
             s.RDateChk = 0;
         }},
        {"text after the eleventh field", Line("\"e@x\",\"Ann\",1,0,0,1,1,0,1,0,1 trailing junk"),
         true, [](Settings& s) { s = Settings{"e@x", "Ann", 1, 0, 0, 1, 1, 0, 1, 0, 1}; }},
        {"a text with a NUL", "\"a\0b\",\"\",1,1,1,1,1,1,1,1,1"s, true,
         [](Settings& s) {
             s.Email = std::string("a\0b", 3);
             s.Author = "";
         }},
        // Failures while reading: nothing is applied.
        {"empty file", "", false, Unchanged},
        {"ten fields", Line("\"e\",\"a\",0,0,0,0,0,0,0,0"), false, Unchanged},
        {"the line ends before the eleventh field", "\"a\"\r\n\"b\",1,1,1,1,1,0,0,0,0\r\n", false,
         Unchanged},
        {"a text never closed", Line("\"e\",\"a,0,0,0,0,0,0,0,0,0"), false, Unchanged},
        {"a quote and comma inside a text shift the fields",
         Line("\"e\",\"Ann \",Bo\",0,0,0,0,0,0,0,0,0"), false, Unchanged},
        {"a word for a number", Line("\"e\",\"a\",0,0,yes,0,0,0,0,0,0"), false, Unchanged},
        {"text after a number before the eleventh", Line("\"e\",\"a\",0,0,0,0,0,0,0,0 junk,0"),
         false, Unchanged},
        {"an empty number", Line("\"e\",\"a\",0,,0,0,0,0,0,0,0"), false, Unchanged},
        {"a fraction", Line("\"e\",\"a\",0,0,0,0,0,0,0,0,1.0"), false, Unchanged},
        {"a quoted number", Line("\"e\",\"a\",\"0\",0,0,0,0,0,0,0,0"), false, Unchanged},
        {"a sign alone", Line("\"e\",\"a\",-,0,0,0,0,0,0,0,0"), false, Unchanged},
        {"text glued to the eleventh field", Line("\"e\",\"a\",0,0,0,0,0,0,0,0,0x"), false,
         Unchanged},
        {"a number beyond 16 bits", Line("\"e\",\"a\",0,0,0,0,0,0,0,0,32768"), false, Unchanged},
        {"a NUL for a number", "\"e\",\"a\",0,\0,0,0,0,0,0,0,0"s, false, Unchanged},
        // A value a check box refuses: the fields before it are applied.
        {"2 refused by UpAddrChk", Line("\"e\",\"a\",0,0,0,2,0,0,0,0,0"), false,
         [](Settings& s) {
             s.Email = "e";
             s.Author = "a";
             s.ScanChk = s.ToolsChk = s.SplashChk = 0;
         }},
        {"-1 refused by ScanChk", Line("\"e\",\"a\",-1,0,0,0,0,0,0,0,0"), false,
         [](Settings& s) {
             s.Email = "e";
             s.Author = "a";
         }},
        {"-32768 refused by RDateChk", Line("\"e\",\"a\",0,0,0,0,0,0,0,0,-32768"), false,
         [](Settings& s) { s = Settings{"e", "a", 0, 0, 0, 0, 0, 0, 0, 0, 1}; }},
    };
    for (const ParseCase& c : cases) {
        // Both start from the same values and the case edits only the expected copy, so a field it
        // doesn't mention must come through the parse unchanged.
        Settings settings = Prior();
        Settings expected = Prior();
        c.expect(expected);
        EXPECT_EQ(ParseSettingsLine(c.content, settings), c.ok) << c.name;
        EXPECT_EQ(settings, expected) << c.name;
    }
}

// Ten mebibytes per input make repeated scanning costly. In the run of quotes and blanks, each
// quote might close the text until the character after the blank is seen, so a reader that
// searched the rest of the line at each quote would take quadratic time. The long run of ones must
// be refused as a number without overflowing.
TEST(SettingsLine, HostileContentIsReadInOnePass) {
    constexpr std::size_t kBig = 10 * 1024 * 1024;
    std::string quotePairs;
    // Each step adds two bytes, so half of kBig steps give kBig bytes.
    for (std::size_t i = 0; i < kBig / 2; ++i) {
        quotePairs += "\" ";
    }
    const std::string hostile[] = {
        std::string(kBig, 'x'), std::string(kBig, '"'),
        std::string(kBig, ' '), std::string(kBig, '\0'),
        std::string(kBig, ','), "\"" + std::string(kBig, 'a'),
        "\"\",\"" + quotePairs, "\"\",\"\"," + std::string(kBig, '1'),
    };
    for (const std::string& content : hostile) {
        Settings settings = Prior();
        EXPECT_FALSE(ParseSettingsLine(content, settings));
        EXPECT_EQ(settings, Prior());
    }

    Settings longAuthor;
    longAuthor.Author = std::string(kBig, 'a');
    Settings read;
    // Length alone is no error for the parser: a text of the same size comes back complete.
    ASSERT_TRUE(ParseSettingsLine(FormatSettingsLine(longAuthor), read));
    EXPECT_EQ(read.Author.size(), kBig);
}

TEST(SettingsLine, RandomBytesNeverYieldAValueOtherThanZeroOrOne) {
    // The fixed seed gives the same generator output in each run, so a failing round can be
    // repeated.
    std::mt19937 random(20240601);
    std::uniform_int_distribution<int> byte(0, 255);
    // The s suffix makes the NUL part of the alphabet, giving 11 characters and picks from 0 to
    // 10. Even rounds draw from these separators, digits and blanks, which get further into the
    // parser than the arbitrary bytes of the odd rounds.
    const std::string alphabet = "\",01 \r\n\t-x\0"s;
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    for (int round = 0; round < 2000; ++round) {
        std::string content;
        const bool structured = round % 2 == 0;
        for (int i = 0; i < 60; ++i) {
            content += structured ? alphabet[pick(random)] : static_cast<char>(byte(random));
        }
        Settings settings;
        // Refused content is skipped; the rule under test is that a successful parse leaves
        // nothing but 0 or 1 in the nine boxes.
        if (ParseSettingsLine(content, settings)) {
            for (const int value : {settings.ScanChk, settings.ToolsChk, settings.SplashChk,
                                    settings.UpAddrChk, settings.SaveSetChk, settings.TitleChk,
                                    settings.AuthorChk, settings.EmailChk, settings.RDateChk}) {
                EXPECT_TRUE(value == 0 || value == 1) << content;
            }
        }
    }
}

// Gives each test its own folder, a pair of paths in it and an empty record of prompts. The main
// file lies two folders down, in config/quillfen, which doesn't exist until a test or a save makes
// it; the local copy lies directly in dir_.
class SettingsFileTest : public ::testing::Test {
  protected:
    void SetUp() override { UseNewFolder(); }

    // Loops call this again so that no case sees the files of the one before. It leaves prompts_
    // alone, so a loop that expects one message per case must replace that as well.
    void UseNewFolder() {
        dir_ = MakeTempDir();
        paths_ = {dir_ + "/config/quillfen/html.cfg", dir_ + "/html.cfg"};
    }

    // Makes the file's folder a regular file, which no one can write into.
    static void Block(const std::string& path) {
        // For dir/config/quillfen/html.cfg this makes the folder dir/config and then writes a file
        // named quillfen in it. It has to run before anything creates that folder, since a file
        // can't be written over a folder.
        const std::string folder = QFileInfo(QString::fromStdString(path)).path().toStdString();
        QDir().mkpath(QFileInfo(QString::fromStdString(folder)).path());
        WriteAll(folder, "not a folder");
    }

    void ExpectFallbackMessageOnce() const {
        // The assertion ends this helper when the count is wrong, which keeps the index 0 below
        // valid. The count covers everything shown since prompts_ was last replaced.
        ASSERT_EQ(prompts_.shown().size(), 1u);
        EXPECT_EQ(prompts_.shown()[0].kind, ScriptedPrompts::Shown::Kind::Inform);
        EXPECT_EQ(prompts_.shown()[0].title, "Quillfen");
        EXPECT_EQ(prompts_.shown()[0].text,
                  "Configuration file missing or outdated, Using Defaults");
    }

    std::string dir_;
    SettingsPaths paths_;
    ScriptedPrompts prompts_;
};

TEST_F(SettingsFileTest, FirstRunTellsOnceAndWritesTheDefaults) {
    Settings settings;
    // The result is true although there was no file to read: after a fallback it tells whether the
    // defaults could be written. AFallbackThatCannotWriteSaysWhere covers the false result.
    EXPECT_TRUE(LoadSettings(settings, paths_, prompts_));
    ExpectFallbackMessageOnce();
    EXPECT_EQ(ReadAll(paths_.main), kDefaultLine);
    EXPECT_EQ(settings, Settings{});
    // The fallback writes the main file alone; ReadAll gives "<missing>" for a file that isn't
    // there.
    EXPECT_EQ(ReadAll(paths_.local), "<missing>");
}

TEST_F(SettingsFileTest, AGoodFileIsAppliedAndLeftAlone) {
    // Extra fields and trailing text load as the plain line does, and they must still be in the
    // file afterwards. A load that wrote its settings back would drop them and fail the comparison
    // of contents.
    const std::string withExtra = "\"\",\"Web Desk\",1,1,0,1,1,1,1,1,1,1,\"more\"\r\n";
    const std::string withJunk = "\"\",\"Web Desk\",1,1,0,1,1,1,1,1,1 trailing junk\r\n";
    for (const std::string& content : {std::string(kWebDeskLine), withExtra, withJunk}) {
        QDir().mkpath(QString::fromStdString(dir_ + "/config/quillfen"));
        WriteAll(paths_.main, content);
        Settings settings;
        EXPECT_TRUE(LoadSettings(settings, paths_, prompts_));
        EXPECT_EQ(settings, WebDesk());
        EXPECT_EQ(ReadAll(paths_.main), content);
    }
    EXPECT_TRUE(prompts_.shown().empty());
}

TEST_F(SettingsFileTest, AnOutdatedFileIsReplacedByTheValuesHeld) {
    struct Case {
        const char* name;
        std::string content;
        std::string rewritten;
    };
    // The rewritten line shows what was held when reading stopped. In the last case Email, Author
    // and ScanChk are applied, ToolsChk refuses 5, and it and the seven boxes after it keep their
    // default of 1, which gives "e","a",0 followed by eight ones.
    const Case cases[] = {
        {"ten fields: nothing applied", "\"e\",\"a\",0,0,0,0,0,0,0,0\r\n", kDefaultLine},
        {"garbage", "\x01\xff\0garbage"s, kDefaultLine},
        {"refused value: the fields before it kept", "\"e\",\"a\",0,5,0,0,0,0,0,0,0\r\n",
         "\"e\",\"a\",0,1,1,1,1,1,1,1,1\r\n"},
    };
    for (const Case& c : cases) {
        UseNewFolder();
        QDir().mkpath(QString::fromStdString(dir_ + "/config/quillfen"));
        WriteAll(paths_.main, c.content);
        Settings settings;
        EXPECT_TRUE(LoadSettings(settings, paths_, prompts_)) << c.name;
        EXPECT_EQ(ReadAll(paths_.main), c.rewritten) << c.name;
        ExpectFallbackMessageOnce();
        // Without a new record the next case would count this case's message too.
        prompts_ = ScriptedPrompts();
    }
}

// SaveSettings leaves the main file alone when SaveSetChk is 0, but the fallback must write one
// all the same. The 0 itself goes into the file as the fifth number.
TEST_F(SettingsFileTest, TheFallbackWritesEvenWithSaveSettingsOff) {
    Settings settings;
    settings.SaveSetChk = 0;
    EXPECT_TRUE(LoadSettings(settings, paths_, prompts_));
    EXPECT_EQ(ReadAll(paths_.main), "\"\",\"\",1,1,1,1,0,1,1,1,1\r\n");
}

TEST_F(SettingsFileTest, TheLocalCopyIsNeverRead) {
    // A valid local copy lies ready while the main file is missing, so the defaults, the message
    // and the unchanged copy together show that it doesn't serve as a substitute.
    WriteAll(paths_.local, kWebDeskLine);
    Settings settings;
    EXPECT_TRUE(LoadSettings(settings, paths_, prompts_));
    ExpectFallbackMessageOnce();
    EXPECT_EQ(settings, Settings{});
    EXPECT_EQ(ReadAll(paths_.main), kDefaultLine);
    EXPECT_EQ(ReadAll(paths_.local), kWebDeskLine);
}

TEST_F(SettingsFileTest, AFallbackThatCannotWriteSaysWhere) {
    Block(paths_.main);
    Settings settings;
    const IoResult result = LoadSettings(settings, paths_, prompts_);
    ExpectFallbackMessageOnce();
    EXPECT_FALSE(result);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // reason begins with the path. The size check below asks for some text after the colon and
    // blank.
    EXPECT_EQ(result.reason.rfind(paths_.main + ": ", 0), 0u) << result.reason;
    EXPECT_GT(result.reason.size(), paths_.main.size() + 2);
}

TEST_F(SettingsFileTest, SaveWritesWhatTheOptionsAskFor) {
    struct Case {
        int saveSetChk;
        bool alsoLocal;
        bool mainWritten;
        bool localWritten;
    };
    // The two choices are independent: SaveSetChk alone decides about the main file and alsoLocal
    // alone about the local copy. The old contents tell a file that was left alone from one that
    // was written.
    for (const Case c : {Case{1, false, true, false}, Case{1, true, true, true},
                         Case{0, false, false, false}, Case{0, true, false, true}}) {
        UseNewFolder();
        QDir().mkpath(QString::fromStdString(dir_ + "/config/quillfen"));
        WriteAll(paths_.main, "old main");
        WriteAll(paths_.local, "old local");
        Settings settings = WebDesk();
        settings.SaveSetChk = c.saveSetChk;
        const std::string line = FormatSettingsLine(settings);
        EXPECT_TRUE(SaveSettings(settings, paths_, c.alsoLocal));
        EXPECT_EQ(ReadAll(paths_.main), c.mainWritten ? line : "old main")
            << c.saveSetChk << c.alsoLocal;
        EXPECT_EQ(ReadAll(paths_.local), c.localWritten ? line : "old local")
            << c.saveSetChk << c.alsoLocal;
    }
}

TEST_F(SettingsFileTest, SaveCreatesTheConfigFolder) {
    // Neither config nor quillfen exists yet, so the save has to make both levels before it can
    // write.
    EXPECT_TRUE(SaveSettings(WebDesk(), paths_));
    EXPECT_EQ(ReadAll(paths_.main), kWebDeskLine);
}

TEST_F(SettingsFileTest, AwkwardTextsSurviveSaveAndLoad) {
    for (const std::string& author :
         {"Desk, Web"s, "Ann \"Bo\", Lee"s, "\",\""s, "\\\"x\\x22"s, "a\"\r\nb"s, "\xff\0\","s}) {
        UseNewFolder();
        Settings saved;
        saved.Author = author;
        // The closing quote and comma can't be carried by the plain form, so Email is escaped in
        // each round. Among the authors, one begins like the escaped form and must come back as
        // the same characters, not decoded.
        saved.Email = "web@desk.example\",";
        saved.TitleChk = 0;
        ASSERT_TRUE(SaveSettings(saved, paths_));
        Settings loaded;
        EXPECT_TRUE(LoadSettings(loaded, paths_, prompts_));
        EXPECT_EQ(loaded, saved) << author;
        EXPECT_TRUE(prompts_.shown().empty()) << author;
    }
}

// However large the file, only its first line is read.
TEST_F(SettingsFileTest, OnlyTheFirstLineIsRead) {
    ASSERT_TRUE(MakeFolders(FolderOf(paths_.main)));
    WriteAll(paths_.main, kWebDeskLine);
    // Truncating to a larger size extends the file with zero bytes, normally without using disk
    // space for them. Starting from off_t keeps the shift from overflowing a 32-bit int; the
    // result is 64 GiB. A load that read the whole file would have to take all of that in.
    constexpr off_t kHuge = off_t{64} << 30;
    ASSERT_EQ(::truncate(paths_.main.c_str(), kHuge), 0);
    Settings settings;
    EXPECT_TRUE(LoadSettings(settings, paths_, prompts_));
    EXPECT_EQ(settings, WebDesk());
    EXPECT_TRUE(prompts_.shown().empty());
    struct stat info {};
    ASSERT_EQ(::stat(paths_.main.c_str(), &info), 0);
    // An unchanged size shows that the load wrote nothing, without reading the contents back.
    EXPECT_EQ(info.st_size, kHuge) << "the file was rewritten";
}

TEST_F(SettingsFileTest, AFirstLineOverTheCapIsKeptAsDamaged) {
    ASSERT_TRUE(MakeFolders(FolderOf(paths_.main)));
    // Four characters open the Author text, and the zero bytes added below bring the file to one
    // byte over kMaxSettingsLine with no line end in it. The damaged file must remain under the
    // same name plus .bad at its full size, while the main file gets the defaults.
    WriteAll(paths_.main, "\"\",\"");
    const off_t size = static_cast<off_t>(kMaxSettingsLine) + 1;
    ASSERT_EQ(::truncate(paths_.main.c_str(), size), 0);
    Settings settings;
    EXPECT_TRUE(LoadSettings(settings, paths_, prompts_));
    ExpectFallbackMessageOnce();
    EXPECT_EQ(ReadAll(paths_.main), kDefaultLine);
    struct stat info {};
    ASSERT_EQ(::stat((paths_.main + ".bad").c_str(), &info), 0);
    EXPECT_EQ(info.st_size, size);
}

TEST_F(SettingsFileTest, SaveSettingsOffKeepsTheStoredCheckedState) {
    ASSERT_TRUE(SaveSettings(WebDesk(), paths_));
    Settings run;
    ASSERT_TRUE(LoadSettings(run, paths_, prompts_));
    // With the box off, the save skips the main file altogether, so neither the new author nor the
    // 0 is stored. The next run therefore starts with the box checked again.
    run.SaveSetChk = 0;
    run.Author = "Changed";
    EXPECT_TRUE(SaveSettings(run, paths_));
    EXPECT_EQ(ReadAll(paths_.main), kWebDeskLine);
    Settings next;
    ASSERT_TRUE(LoadSettings(next, paths_, prompts_));
    EXPECT_EQ(next.SaveSetChk, 1);
    EXPECT_EQ(next.SplashChk, 0);
}

TEST_F(SettingsFileTest, AFailedWriteIsReportedAndTheOtherFileStillWritten) {
    Block(paths_.main);
    IoResult result = SaveSettings(WebDesk(), paths_, true);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.reason.rfind(paths_.main + ": ", 0), 0u) << result.reason;
    EXPECT_EQ(ReadAll(paths_.local), kWebDeskLine);

    UseNewFolder();
    // Block replaces the folder of the file it is given. The usual local path lies directly in
    // dir_, which already exists as a folder, so the copy is moved to a subfolder that can be
    // blocked.
    paths_.local = dir_ + "/blocked/html.cfg";
    Block(paths_.local);
    result = SaveSettings(WebDesk(), paths_, true);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.reason.rfind(paths_.local + ": ", 0), 0u) << result.reason;
    EXPECT_EQ(ReadAll(paths_.main), kWebDeskLine);
}

TEST(SettingsPathsTest, MainFileUnderTheConfigFolderLocalCopyInTheWorkingDirectory) {
    UserFolders folders;
    // The byte \xe9 alone is not valid UTF-8, so the folder must reach the main path byte for
    // byte, without a conversion that would replace it.
    folders.config = "/home/caf\xe9/.config";
    const SettingsPaths paths = SettingsPaths::Default(folders);
    EXPECT_EQ(paths.main, "/home/caf\xe9/.config/quillfen/html.cfg");
    EXPECT_EQ(paths.local, QDir::currentPath().toStdString() + "/html.cfg");

    EXPECT_EQ(SettingsPaths::Default(UserFolders{}).main, "")
        << "no main file without a config folder";
}

}  // namespace
}  // namespace quillfen::testing
