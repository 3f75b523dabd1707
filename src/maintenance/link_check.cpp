/*
 * Checks a site's own references against the disk and words the outcome as lines of text.
 * CheckSiteLinks walks the folder, scans the pages through page jobs, then takes each page's
 * references in turn: the scheme sorts them into remote, absolute file path or local, and a local
 * one is followed down the real folder listings, name by name. Scanning has to be complete before
 * the first check, because a link's anchor may lie in any page.
 */
#include "maintenance/link_check.h"

#include <dirent.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "maintenance/page_links.h"
#include "maintenance/page_workers.h"
#include "maintenance/site_page.h"

namespace quillfen {
namespace {

struct ScannedPage {
    bool read = false;
    std::string reason;
    PageLinks links;
};

// Folds A to Z only, whatever the locale, so names that differ in the case of an accented letter
// stay different.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = char(c - 'A' + 'a');
        }
    }
    return lower;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Turns a valid escape into one byte: "%41" gives 4 * 16 + 1 = 65, the letter A. A malformed or
// cut-off one, as in "100%", stays as written; the length is tested before the digits are read.
std::string PercentDecoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
            HexDigit(text[i + 2]) >= 0) {
            out += char(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The scheme of an address ("http", "mailto"), in small letters; empty when
// it has none.
std::string SchemeOf(std::string_view reference) {
    if (reference.empty() || !((reference[0] >= 'a' && reference[0] <= 'z') ||
                               (reference[0] >= 'A' && reference[0] <= 'Z'))) {
        return {};
    }
    for (std::size_t i = 1; i < reference.size(); ++i) {
        const char c = reference[i];
        if (c == ':') {
            return Lower(reference.substr(0, i));
        }
        const bool schemeChar = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        if (!schemeChar) {
            return {};
        }
    }
    return {};
}

enum class Kind { Local, Remote, FilePath };

Kind KindOf(std::string_view reference) {
    // "//host/x" has no scheme of its own, so it has to be caught before the empty scheme below
    // makes it local.
    if (reference.starts_with("//")) {
        return Kind::Remote;
    }
    const std::string scheme = SchemeOf(reference);
    if (scheme.empty()) {
        return Kind::Local;
    }
    // A one-letter scheme is a drive: "C:\site\index.html".
    return scheme == "file" || scheme.size() == 1 ? Kind::FilePath : Kind::Remote;
}

// Where a page's relative references start from: a folder of the site (its
// path components) and the name of the document in it, empty for the
// folder itself.
struct Origin {
    std::vector<std::string> folder;
    std::string document;
};

// Keeps empty parts: "a//b/" gives "a", "", "b", "", and an empty path one empty part. PageOrigin
// relies on there being at least one when it takes the last.
std::vector<std::string> Components(std::string_view path) {
    std::vector<std::string> parts;
    for (std::size_t start = 0; start <= path.size();) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) {
            slash = path.size();
        }
        parts.emplace_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

// The folders and name `path` leads to from `origin`, "." and ".." taken
// away; none when it climbs above the site's folder.
std::optional<std::vector<std::string>> Resolve(const Origin& origin, std::string_view path) {
    std::vector<std::string> parts;
    if (path.empty()) {
        parts = origin.folder;
        if (!origin.document.empty()) {
            parts.push_back(origin.document);
        }
        return parts;
    }
    if (path.front() != '/') {
        parts = origin.folder;
    }
    for (std::string& part : Components(path)) {
        if (part.empty() || part == ".") {
            continue;
        }
        // From the folder "docs", "../img/a.png" drops "docs" and ends as "img", "a.png". One more
        // ".." finds nothing to drop and fails at once, even if later parts would lead back in.
        if (part == "..") {
            if (parts.empty()) {
                return std::nullopt;
            }
            parts.pop_back();
            continue;
        }
        parts.push_back(std::move(part));
    }
    return parts;
}

// Holds files and subfolders alike. Where two names differ only in letter case, `folded` keeps the
// one met first while `names` has both.
struct Listing {
    std::unordered_set<std::string> names;
    // Each name in small letters, and the name.
    std::unordered_map<std::string, std::string> folded;
};

// One instance serves a whole run, so that a folder linked from many pages is read once; later
// changes on the disk go unnoticed. It refers to the caller's page map and the links behind it,
// which have to outlive it.
class Resolver {
  public:
    Resolver(std::string folder, const std::unordered_map<std::string, const PageLinks*>& pages)
        : folder_(std::move(folder)), pages_(pages) {}

    // Checks one local reference; the fault, if any.
    std::optional<BrokenLink> Check(const Origin& origin, const LinkPlace& place) {
        std::string_view reference = place.reference;
        std::string fragment;
        bool hasFragment = false;
        // The fragment is cut off first, since a "?" behind the "#" belongs to the fragment and
        // starts no query.
        if (const std::size_t hash = reference.find('#'); hash != std::string_view::npos) {
            fragment = PercentDecoded(reference.substr(hash + 1));
            hasFragment = true;
            reference = reference.substr(0, hash);
        }
        if (const std::size_t query = reference.find('?'); query != std::string_view::npos) {
            reference = reference.substr(0, query);
        }
        // Decoding waits until "#" and "?" are cut, so "%23" stays part of a file name. It comes
        // before the split into components, so "%2e%2e" climbs just as ".." does.
        const std::optional<std::vector<std::string>> parts =
            Resolve(origin, PercentDecoded(reference));
        if (!parts) {
            return BrokenLink{place, LinkFault::LeavesSite, {}};
        }
        std::string found;
        bool otherCase = false;
        // Each round looks up one part in the folder found so far; the empty string is the site's
        // folder. Going on below a plain file gives no listing, hence Missing.
        for (const std::string& part : *parts) {
            const Listing* listing = ListingOf(found);
            if (listing == nullptr) {
                return BrokenLink{place, LinkFault::Missing, {}};
            }
            std::string name = part;
            // An exact name wins over a folded one. The search goes on under the name on the disk:
            // "Img/a.png" with a folder "img" ends as "img/a.png" and LetterCase, unless a later
            // part is missing altogether.
            if (!listing->names.contains(part)) {
                const auto folded = listing->folded.find(Lower(part));
                if (folded == listing->folded.end()) {
                    return BrokenLink{place, LinkFault::Missing, {}};
                }
                name = folded->second;
                otherCase = true;
            }
            found = found.empty() ? name : found + '/' + name;
        }
        if (otherCase) {
            return BrokenLink{place, LinkFault::LetterCase, found};
        }
        // A bare "#" asks for no anchor, and a target that is no scanned page, such as an image or
        // a folder, has no anchors to compare; neither is a fault.
        if (hasFragment && !fragment.empty()) {
            if (const auto* anchors = AnchorsOf(found);
                anchors != nullptr && !anchors->contains(fragment)) {
                return BrokenLink{place, LinkFault::NoAnchor, found};
            }
        }
        return std::nullopt;
    }

  private:
    // The NAME= and ID= values of a page of the site; null for anything else.
    const std::unordered_set<std::string>* AnchorsOf(const std::string& relative) {
        const auto page = pages_.find(relative);
        if (page == pages_.end()) {
            return nullptr;
        }
        auto [set, added] = anchors_.try_emplace(relative);
        if (added) {
            set->second.insert(page->second->anchors.begin(), page->second->anchors.end());
        }
        return &set->second;
    }

    struct DirCloser {
        void operator()(DIR* dir) const { closedir(dir); }
    };

    // The names in a folder of the site, read once; null when it is no
    // folder that can be read.
    const Listing* ListingOf(const std::string& relative) {
        const auto known = listings_.find(relative);
        if (known != listings_.end()) {
            return known->second ? &*known->second : nullptr;
        }
        // The empty entry is made before the folder is opened, so a failure is remembered too and
        // the next call returns null without another opendir.
        std::optional<Listing>& listing = listings_[relative];
        const std::string path = relative.empty() ? folder_ : folder_ + '/' + relative;
        const std::unique_ptr<DIR, DirCloser> dir(opendir(path.c_str()));
        if (!dir) {
            return nullptr;
        }
        listing.emplace();
        while (const dirent* entry = readdir(dir.get())) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") {
                listing->folded.emplace(Lower(name), name);
                listing->names.insert(name);
            }
        }
        return &*listing;
    }

    std::string folder_;
    const std::unordered_map<std::string, const PageLinks*>& pages_;
    std::unordered_map<std::string, std::optional<Listing>> listings_;
    std::unordered_map<std::string, std::unordered_set<std::string>> anchors_;
};

// "docs/a/index.html" gives the folder "docs", "a" and the document "index.html"; a page at the
// top of the site has an empty folder.
Origin PageOrigin(const std::string& relative) {
    std::vector<std::string> parts = Components(relative);
    Origin origin;
    origin.document = parts.back();
    parts.pop_back();
    origin.folder = std::move(parts);
    return origin;
}

}  // namespace

IoResult CheckSiteLinks(const std::string& folder, LinkReport& report) {
    // Emptied first, so nothing of an earlier run remains even when the walk fails. A single
    // unreadable page is no failure: it ends up in `skipped` with its reason.
    report = {};
    SiteWalk walk;
    if (const IoResult walked = WalkSite(folder, walk); !walked) {
        return walked;
    }
    report.skipped = std::move(walk.skipped);

    // One slot for each page, filled by index, so the order in which results arrive does not
    // matter. The vector must not be resized later, because `pages` points into it.
    std::vector<ScannedPage> scanned(walk.pages.size());
    const std::atomic<bool> never{false};
    RunPageJobs<ScannedPage>(
        walk.pages.size(),
        [&walk] {
            return [&walk](std::size_t index) {
                ScannedPage page;
                std::optional<OpenedPage> opened =
                    ReadSitePage(walk.pages[index].path, page.reason);
                if (opened) {
                    page.read = true;
                    page.links = ScanPageLinks(opened->text);
                }
                return page;
            };
        },
        [&scanned](std::size_t index, ScannedPage&& page) { scanned[index] = std::move(page); },
        never);

    std::unordered_map<std::string, const PageLinks*> pages;
    for (std::size_t i = 0; i < scanned.size(); ++i) {
        if (scanned[i].read) {
            pages.emplace(walk.pages[i].relative, &scanned[i].links);
        } else {
            report.skipped.push_back({walk.pages[i].relative, scanned[i].reason});
        }
    }

    // Resolver adds its own slash when it joins names, so "site//" becomes "site"; a lone "/" is
    // kept, as it names the root.
    std::string root = folder;
    while (root.size() > 1 && root.back() == '/') {
        root.pop_back();
    }
    Resolver resolver(root, pages);
    for (std::size_t i = 0; i < scanned.size(); ++i) {
        if (!scanned[i].read) {
            continue;
        }
        ++report.pages;
        const std::string& relative = walk.pages[i].relative;
        const Origin own = PageOrigin(relative);
        Origin origin = own;
        bool remoteBase = false;
        // The first BASE alone counts, and it is looked for ahead of the checks because it also
        // governs references that stand above it. One that is a file path or leaves the site keeps
        // `origin` at the page itself.
        for (const PageReference& reference : scanned[i].links.references) {
            if (!reference.base) {
                continue;
            }
            const Kind kind = KindOf(reference.value);
            if (kind == Kind::Remote) {
                remoteBase = true;
            } else if (kind == Kind::Local) {
                std::string_view path = reference.value;
                path = path.substr(0, path.find_first_of("?#"));
                if (const auto parts = Resolve(own, PercentDecoded(path))) {
                    origin.folder = *parts;
                    origin.document.clear();
                    // Without a final slash the last component is a document: "docs/start.html"
                    // gives the folder "docs" and the document "start.html", while "docs/" gives
                    // the folder alone.
                    if (!path.empty() && path.back() != '/' && !origin.folder.empty()) {
                        origin.document = origin.folder.back();
                        origin.folder.pop_back();
                    }
                }
            }
            break;
        }
        for (const PageReference& reference : scanned[i].links.references) {
            LinkPlace place{relative, reference.line, reference.value};
            const Kind kind = KindOf(reference.value);
            // A remote BASE makes local-looking references remote, except a BASE itself, which is
            // resolved from the page's own place. A file path stays one under any BASE.
            if (kind == Kind::Remote || (kind == Kind::Local && remoteBase && !reference.base)) {
                report.remote.push_back(std::move(place));
                continue;
            }
            ++report.local;
            if (kind == Kind::FilePath) {
                report.broken.push_back({std::move(place), LinkFault::FilePath, {}});
                continue;
            }
            if (std::optional<BrokenLink> broken =
                    resolver.Check(reference.base ? own : origin, place)) {
                report.broken.push_back(std::move(*broken));
            }
        }
    }
    // The walk's skipped files and the unreadable pages were added in two batches; this merges
    // them by path. Broken and remote links keep page order.
    std::sort(report.skipped.begin(), report.skipped.end(),
              [](const SkippedFile& a, const SkippedFile& b) { return a.relative < b.relative; });
    return IoResult::Success();
}

std::string BrokenLinkLine(const BrokenLink& link) {
    std::string why;
    switch (link.fault) {
        case LinkFault::Missing:
            why = "no such file or folder";
            break;
        case LinkFault::LetterCase:
            why = "found only as " + link.detail +
                  ", in another letter case: it breaks on a server that tells case apart";
            break;
        case LinkFault::NoAnchor: {
            const std::string& reference = link.place.reference;
            // Shows the anchor as the page writes it, though Check compared the decoded form.
            // NoAnchor comes only from a reference with a "#", so the search succeeds.
            why = "no NAME= or ID= \"" + reference.substr(reference.find('#') + 1) + "\" in " +
                  link.detail;
            break;
        }
        case LinkFault::LeavesSite:
            why = "leads out of the site folder";
            break;
        case LinkFault::FilePath:
            why = "an absolute file path, which will not exist on the server";
            break;
    }
    return RemoteLinkLine(link.place) + " \u2014 " + why;
}

std::string RemoteLinkLine(const LinkPlace& link) {
    return link.page + ':' + std::to_string(link.line) + ": " + link.reference;
}

std::string SkippedLine(const SkippedFile& file) {
    return file.relative + ": skipped: " + file.reason;
}

std::string LinkSummary(const LinkReport& report) {
    const auto counted = [](std::size_t n, const char* one, const char* many) {
        return std::to_string(n) + ' ' + (n == 1 ? one : many);
    };
    std::string line = counted(report.pages, "page", "pages") + ", " +
                       counted(report.local, "local link", "local links") + ": " +
                       std::to_string(report.broken.size()) + " broken; " +
                       counted(report.remote.size(), "remote link", "remote links") +
                       " not fetched";
    if (!report.skipped.empty()) {
        line += "; " + counted(report.skipped.size(), "file", "files") + " skipped";
    }
    return line;
}

}  // namespace quillfen
