/*
 * Builds the footer text from the settings and hands it to SetTagContent for the ADDRESS element.
 * Each part but the date brings its own trailing separator, and a separator left at the end is cut
 * off once all parts are in.
 */
#include "maintenance/address_line.h"

#include <string_view>

#include "core/tag_content.h"

namespace quillfen {
namespace {

constexpr std::string_view kSeparator = " / ";

// Any value other than 1 counts as unchecked.
bool Checked(int value) {
    return value == 1;
}

}  // namespace

std::string ComposeAddressLine(const Settings& settings, const std::string& title,
                               const std::string& today) {
    std::string line;
    if (Checked(settings.TitleChk) && title != " ") {
        line.append(title).append(kSeparator);
    }
    if (Checked(settings.AuthorChk)) {
        line.append(settings.Author).append(kSeparator);
    }
    if (Checked(settings.EmailChk)) {
        line.append("<A HREF=\"mailto:")
            .append(settings.Email)
            .append("\"> ")
            .append(settings.Email)
            .append(" </A>")
            .append(kSeparator);
    }
    if (Checked(settings.RDateChk)) {
        line.append("Revised ").append(today);
    }
    // Without the date the last part leaves its separator behind: "Home / Ann / " becomes "Home /
    // Ann". With the date the line ends in today's text.
    if (std::string_view(line).ends_with(kSeparator)) {
        line.resize(line.size() - kSeparator.size());
    }
    return line;
}

std::optional<Pos> UpdateAddressLine(EditorBuffer& buffer, const Settings& settings,
                                     const std::string& title, const std::string& today) {
    if (!Checked(settings.UpAddrChk)) {
        return std::nullopt;
    }
    return SetTagContent(buffer, "ADDRESS", ComposeAddressLine(settings, title, today));
}

}  // namespace quillfen
