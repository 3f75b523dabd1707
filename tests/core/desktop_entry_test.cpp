/*
 * Checks how the Exec line of a desktop entry becomes an argument list for opening one address.
 * Each case hands DesktopEntryCommand the entry text with the same file as a URL and as a path,
 * and compares the list argument by argument, so wrong splitting shows as well as wrong text.
 */
#include "core/desktop_entry.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace quillfen::testing {
namespace {

struct EntryCase {
    const char* name;
    const char* entry;
    // Empty when the main group has no Exec line.
    std::vector<std::string> command;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name when a test
    // fails.
    friend void PrintTo(const EntryCase& c, std::ostream* out) { *out << c.name; }
};

// The URL has %20 where the path has a space, so a result shows which of the two was put in.
const std::string kUrl = "file:///tmp/a%20b.html";
const std::string kPath = "/tmp/a b.html";

class DesktopEntryTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(DesktopEntryTest, GivesTheCommandLineForOneAddress) {
    EXPECT_EQ(DesktopEntryCommand(GetParam().entry, kUrl, kPath), GetParam().command);
}

// In the quoted case the entry holds two backslashes before each inner quote: the first unescaping
// leaves one, the second leaves the plain quote, giving say "hi" as one argument.
INSTANTIATE_TEST_SUITE_P(
    Entries, DesktopEntryTest,
    ::testing::Values(
        EntryCase{"url code",
                  "[Desktop Entry]\nName=Web\nExec=/usr/lib/firefox-esr/firefox-esr %u\n",
                  {"/usr/lib/firefox-esr/firefox-esr", kUrl}},
        EntryCase{"list code and other codes dropped",
                  "[Desktop Entry]\r\nExec = chromium %U --class %c %i\r\nIcon=c\r\n",
                  {"chromium", kUrl, "--class"}},
        EntryCase{"file code gets the path",
                  "[Desktop Entry]\nExec=viewer --file=%f\n",
                  {"viewer", "--file=" + kPath}},
        EntryCase{"quoted arguments keep spaces and escapes",
                  "[Desktop Entry]\nExec=\"/opt/My Browser/run\" \"say \\\\\"hi\\\\\"\" 100%% %u\n",
                  {"/opt/My Browser/run", "say \"hi\"", "100%", kUrl}},
        EntryCase{
            "no code gets the address at the end", "[Desktop Entry]\nExec=lynx\n", {"lynx", kUrl}},
        EntryCase{"only the main group counts",
                  "[Desktop Action new]\nExec=other --new %u\n[Desktop Entry]\nExec=web %u\n",
                  {"web", kUrl}},
        EntryCase{"characters a shell would read stay plain",
                  "[Desktop Entry]\nExec=web $(rm) ;x %u\n",
                  {"web", "$(rm)", ";x", kUrl}},
        EntryCase{"no Exec", "[Desktop Entry]\nName=Nothing\n", {}},
        EntryCase{"Exec outside the main group", "[Desktop Action x]\nExec=web %u\n", {}}),
    [](const ::testing::TestParamInfo<EntryCase>& info) {
        std::string name;
        for (const char* c = info.param.name; *c != '\0'; ++c) {
            // Test names can't hold spaces, so "url code" becomes "url_code". The cast matters
            // because std::isalnum is undefined for negative char values.
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        }
        return name;
    });

}  // namespace
}  // namespace quillfen::testing
