#pragma once

#include <array>
#include <string>
#include <string_view>

namespace quillfen {

// What a link points to; each kind puts a fixed prefix before the location.
enum class LinkKind { Relative, Internal, Http, Https, Ftp, Mailto, News, Gopher, Telnet, Wais };

struct LinkKindInfo {
    LinkKind kind;
    std::string_view name;  // the option button's name
    std::string_view caption;
    std::string_view prefix;
};

// The ten kinds in the order the window shows them.
inline constexpr std::array<LinkKindInfo, 10> kLinkKinds{{
    {LinkKind::Relative, "Relative", "Relative", ""},
    {LinkKind::Internal, "Internal", "Internal", "#"},
    {LinkKind::Http, "Http", "http://", "http://"},
    {LinkKind::Https, "Https", "https://", "https://"},
    {LinkKind::Ftp, "Ftp", "ftp://", "ftp://"},
    {LinkKind::Mailto, "Mailto", "mailto:", "mailto:"},
    {LinkKind::News, "News", "news://", "news://"},
    {LinkKind::Gopher, "Gopher", "gopher://", "gopher://"},
    {LinkKind::Telnet, "Telnet", "telnet://", "telnet://"},
    {LinkKind::Wais, "Wais", "WAIS://", "WAIS://"},
}};

std::string_view LinkPrefix(LinkKind kind);

// A link to a location, or a named anchor.
enum class AnchorMode { Link, Anchor };

// The values of the link and anchor window at Ok.
struct AnchorValues {
    AnchorMode mode = AnchorMode::Link;
    LinkKind kind = LinkKind::Relative;
    std::string location;  // the anchor's name in anchor mode
    std::string text;      // what the element encloses
};

// <A HREF="prefix+location"> text </A> or <A NAME="name"> text </A>, with no
// line break after it. The kind takes no part in an anchor.
std::string AnchorFragment(const AnchorValues& values);

// The window's two modes. An anchor only ever points inside the page, so in
// anchor mode Internal is selected and is the only kind that can be picked;
// switching back to a link starts again from Relative. The prompts change
// with the mode.
class AnchorForm {
  public:
    AnchorMode Mode() const { return mode_; }
    LinkKind Kind() const { return kind_; }
    bool KindEnabled(LinkKind kind) const;
    const std::string& LocationPrompt() const { return locationPrompt_; }
    const std::string& TextPrompt() const { return textPrompt_; }

    void SwitchToAnchor();
    void SwitchToLink();
    // Refused (false) for a kind that is disabled in the current mode.
    bool PickKind(LinkKind kind);

  private:
    AnchorMode mode_ = AnchorMode::Link;
    LinkKind kind_ = LinkKind::Relative;
    std::string locationPrompt_ = "Enter the location to";
    std::string textPrompt_ = "Enter a description of the link";
};

}  // namespace quillfen
