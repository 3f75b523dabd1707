#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/file_io.h"
#include "maintenance/site_walk.h"

namespace quillfen {

// Why a local reference will not work on the server.
enum class LinkFault {
    // Nothing by that name.
    Missing,
    // Only under another letter case: found on a disk that ignores case,
    // missing on the server.
    LetterCase,
    // The "#name" part names no NAME= or ID= in the page it goes to.
    NoAnchor,
    // It climbs out of the site's folder.
    LeavesSite,
    // An absolute file: address or a drive path, which is this computer's.
    FilePath,
};

// A reference of a page, relative to the site's folder, and the line it
// stands on.
struct LinkPlace {
    std::string page;
    std::size_t line = 0;
    std::string reference;
};

struct BrokenLink {
    LinkPlace place;
    LinkFault fault = LinkFault::Missing;
    // The name the target has on the disk, for LetterCase; the page looked
    // in, for NoAnchor.
    std::string detail;
};

struct LinkReport {
    std::size_t pages = 0;
    // Local references resolved, broken ones included.
    std::size_t local = 0;
    std::vector<BrokenLink> broken;
    // http:, https:, mailto: and every other address with a scheme of its
    // own, or a BASE that makes them so: counted and listed, never fetched.
    std::vector<LinkPlace> remote;
    std::vector<SkippedFile> skipped;
};

// Checks every local reference of every page below `folder` (HREF, SRC,
// BACKGROUND of any element), each resolved against the page's own folder,
// or its BASE when it has one; an address starting with "/" against
// `folder` itself, taken as the server's root. Fails only when the folder
// cannot be read.
[[nodiscard]] IoResult CheckSiteLinks(const std::string& folder, LinkReport& report);

// "page:line: reference — why".
std::string BrokenLinkLine(const BrokenLink& link);
// "page:line: reference".
std::string RemoteLinkLine(const LinkPlace& link);
// "page: skipped: reason".
std::string SkippedLine(const SkippedFile& file);
// "12 pages, 40 local links: 3 broken; 5 remote links not fetched", with
// the skipped files when there are any.
std::string LinkSummary(const LinkReport& report);

}  // namespace quillfen
