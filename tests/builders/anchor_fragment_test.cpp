/*
 * Checks the exact text of an anchor element and the state of the form that chooses its mode and
 * link kind. The parameterised cases pass a mode, a kind and two typed texts to AnchorFragment and
 * compare the whole string, spaces included. Later tests walk kLinkKinds to tie its order and
 * captions to the prefixes LinkPrefix returns. The last group drives AnchorForm through its mode
 * switches, where a switch resets the kind and changes which kinds can be picked, so the order of
 * calls within those tests matters.
 */
#include "builders/anchor_fragment.h"

#include <gtest/gtest.h>

namespace quillfen {
namespace {

// One input and the complete element expected for it. The values are filled by position (mode,
// kind, location, text), so swapping the last two still compiles and shows up just as a failed
// comparison.
struct AnchorCase {
    const char* name;
    AnchorValues values;
    std::string fragment;
};

// The case as the test's name shows it.
void PrintTo(const AnchorCase& c, std::ostream* out) {
    *out << c.name;
}

class AnchorFragmentTest : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(AnchorFragmentTest, ComposesTheElement) {
    EXPECT_EQ(AnchorFragment(GetParam().values), GetParam().fragment);
}

// The kind adds its prefix in link mode and nothing in anchor mode, which is why
// AnchorTakesNoPrefix passes Http and still expects NAME="top". Typed text is not escaped or
// trimmed, and empty fields still give a complete element with two spaces between the tags. The
// lambda turns the case name into part of the test name, so names must be unique and keep to
// characters GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnchorFragmentTest,
    ::testing::Values(AnchorCase{"Relative",
                                 {AnchorMode::Link, LinkKind::Relative, "index.html", "Home"},
                                 "<A HREF=\"index.html\"> Home </A>"},
                      AnchorCase{"Internal",
                                 {AnchorMode::Link, LinkKind::Internal, "top", "Back to top"},
                                 "<A HREF=\"#top\"> Back to top </A>"},
                      AnchorCase{"Https",
                                 {AnchorMode::Link, LinkKind::Https, "example.org/", "Example"},
                                 "<A HREF=\"https://example.org/\"> Example </A>"},
                      AnchorCase{"Ftp",
                                 {AnchorMode::Link, LinkKind::Ftp, "archive/pub", "Files"},
                                 "<A HREF=\"ftp://archive/pub\"> Files </A>"},
                      AnchorCase{"Telnet",
                                 {AnchorMode::Link, LinkKind::Telnet, "host", "Log in"},
                                 "<A HREF=\"telnet://host\"> Log in </A>"},
                      AnchorCase{"Wais",
                                 {AnchorMode::Link, LinkKind::Wais, "db", "Search"},
                                 "<A HREF=\"WAIS://db\"> Search </A>"},
                      AnchorCase{"Anchor",
                                 {AnchorMode::Anchor, LinkKind::Internal, "top", "Top"},
                                 "<A NAME=\"top\"> Top </A>"},
                      AnchorCase{"AnchorTakesNoPrefix",
                                 {AnchorMode::Anchor, LinkKind::Http, "top", "Top"},
                                 "<A NAME=\"top\"> Top </A>"},
                      AnchorCase{"EmptyFields",
                                 {AnchorMode::Link, LinkKind::Relative, "", ""},
                                 "<A HREF=\"\">  </A>"},
                      AnchorCase{"TextAsTyped",
                                 {AnchorMode::Link, LinkKind::Mailto, " a\"b ", "<i>"},
                                 "<A HREF=\"mailto: a\"b \"> <i> </A>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnchorFragment, WorkedExampleLengths) {
    EXPECT_EQ(AnchorFragment({AnchorMode::Link, LinkKind::Relative, "index.html", "Home"}).size(),
              31u);
    EXPECT_EQ(AnchorFragment({AnchorMode::Link, LinkKind::Internal, "top", "Back to top"}).size(),
              32u);
    EXPECT_EQ(AnchorFragment({AnchorMode::Link, LinkKind::Ftp, "archive/pub", "Files"}).size(),
              39u);
    EXPECT_EQ(AnchorFragment({AnchorMode::Anchor, LinkKind::Internal, "top", "Top"}).size(), 23u);
    EXPECT_EQ(AnchorFragment({AnchorMode::Link, LinkKind::Relative, "", ""}).size(), 17u);
}

TEST(LinkKinds, HttpsFollowsHttpAndIsEnabledAsHttpIs) {
    // Gives the index of a kind in the table, or the table's size when the kind is absent.
    const auto at = [](LinkKind kind) {
        for (std::size_t i = 0; i < kLinkKinds.size(); ++i) {
            if (kLinkKinds[i].kind == kind) {
                return i;
            }
        }
        return kLinkKinds.size();
    };
    EXPECT_EQ(at(LinkKind::Https), at(LinkKind::Http) + 1);
    EXPECT_EQ(kLinkKinds[at(LinkKind::Https)].caption, "https://");
    AnchorForm form;
    // Link mode is visited twice so that the return from anchor mode is checked as well as the
    // first entry.
    for (const bool anchor : {false, true, false}) {
        if (anchor) {
            form.SwitchToAnchor();
        } else {
            form.SwitchToLink();
        }
        EXPECT_EQ(form.KindEnabled(LinkKind::Https), form.KindEnabled(LinkKind::Http));
        // PickKind reports whether the pick was accepted: true in the two link rounds, false in
        // the anchor round.
        EXPECT_EQ(form.PickKind(LinkKind::Https), !anchor);
    }
}

TEST(LinkPrefix, EveryKindButTwoUsesItsCaption) {
    // Captions double as prefixes, so editing a caption in kLinkKinds also changes the markup
    // written for that kind. Relative and Internal are the exceptions, since their prefixes are
    // nothing and "#".
    for (const LinkKindInfo& info : kLinkKinds) {
        if (info.kind == LinkKind::Relative) {
            EXPECT_EQ(LinkPrefix(info.kind), "");
        } else if (info.kind == LinkKind::Internal) {
            EXPECT_EQ(LinkPrefix(info.kind), "#");
        } else {
            EXPECT_EQ(LinkPrefix(info.kind), info.caption) << info.name;
        }
    }
    // Literal values, because the loop compares the table with itself and would still pass if a
    // caption were mistyped.
    EXPECT_EQ(LinkPrefix(LinkKind::News), "news://");
    EXPECT_EQ(LinkPrefix(LinkKind::Gopher), "gopher://");
}

// Counts the kinds the form would accept in its current mode; the tests expect 10 in link mode and
// 1 in anchor mode.
int EnabledKinds(const AnchorForm& form) {
    int enabled = 0;
    for (const LinkKindInfo& info : kLinkKinds) {
        enabled += form.KindEnabled(info.kind) ? 1 : 0;
    }
    return enabled;
}

TEST(AnchorForm, StartsAsARelativeLink) {
    const AnchorForm form;
    EXPECT_EQ(form.Mode(), AnchorMode::Link);
    EXPECT_EQ(form.Kind(), LinkKind::Relative);
    EXPECT_EQ(EnabledKinds(form), 10);
    EXPECT_EQ(form.LocationPrompt(), "Enter the location to");
    EXPECT_EQ(form.TextPrompt(), "Enter a description of the link");
}

TEST(AnchorForm, AnchorModeAllowsOnlyInternal) {
    AnchorForm form;
    // Moves off the starting kind first, so that the switch has a picked kind to replace with
    // Internal.
    ASSERT_TRUE(form.PickKind(LinkKind::Http));
    form.SwitchToAnchor();
    EXPECT_EQ(form.Mode(), AnchorMode::Anchor);
    EXPECT_EQ(form.Kind(), LinkKind::Internal);
    EXPECT_EQ(EnabledKinds(form), 1);
    EXPECT_TRUE(form.KindEnabled(LinkKind::Internal));
    // A refused pick must leave the current kind alone, hence the second look at Kind below.
    EXPECT_FALSE(form.PickKind(LinkKind::Ftp));
    EXPECT_EQ(form.Kind(), LinkKind::Internal);
    EXPECT_EQ(form.LocationPrompt(), "Enter the name of the");
    EXPECT_EQ(form.TextPrompt(), "Enter text to anchor to");
}

TEST(AnchorForm, BackToLinkStartsFromRelative) {
    AnchorForm form;
    // The round trip does not restore an earlier choice: the kind goes from Internal to Relative,
    // and picking the other kinds works again.
    form.SwitchToAnchor();
    form.SwitchToLink();
    EXPECT_EQ(form.Mode(), AnchorMode::Link);
    EXPECT_EQ(form.Kind(), LinkKind::Relative);
    EXPECT_EQ(EnabledKinds(form), 10);
    EXPECT_EQ(form.LocationPrompt(), "Enter the the location to");
    EXPECT_EQ(form.TextPrompt(), "Enter a description of the link");
    EXPECT_TRUE(form.PickKind(LinkKind::Telnet));
    EXPECT_EQ(form.Kind(), LinkKind::Telnet);
}

}  // namespace
}  // namespace quillfen
