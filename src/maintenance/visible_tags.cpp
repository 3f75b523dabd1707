#include "maintenance/visible_tags.h"

#include <algorithm>

namespace quillfen {
namespace {

// The last "<" or ">" in [low, at), or npos.
std::size_t LastMark(std::string_view text, std::size_t low, std::size_t at) {
    const std::string_view before = text.substr(low, at - low);
    const std::size_t found = before.find_last_of("<>");
    return found == std::string_view::npos ? found : low + found;
}

}  // namespace

std::vector<TagStretch> TagStretches(std::string_view text, Pos from, Pos to) {
    const auto size = static_cast<Pos>(text.size());
    from = std::clamp<Pos>(from, 0, size);
    to = std::clamp<Pos>(to, from, size);
    std::vector<TagStretch> out;
    const auto add = [&out](Pos start, Pos end, bool tag) {
        if (end <= start) {
            return;
        }
        if (!out.empty() && out.back().tag == tag) {
            out.back().length = end - out.back().start;
        } else {
            out.push_back({start, end - start, tag});
        }
    };
    // A run is open at `from` exactly when the last mark before it is a "<":
    // whichever "<" opened it, no ">" has closed it yet.
    std::size_t open = std::string_view::npos;
    const std::size_t mark =
        LastMark(text, static_cast<std::size_t>(std::max<Pos>(0, from - kTagReach)),
                 static_cast<std::size_t>(from));
    if (mark != std::string_view::npos && text[mark] == '<') {
        open = mark;
    }
    const std::size_t reachEnd = static_cast<std::size_t>(std::min(size, to + kTagReach));
    const std::string_view reachable = text.substr(0, reachEnd);
    Pos at = from;
    while (at < to) {
        if (open == std::string_view::npos) {
            open = reachable.find('<', static_cast<std::size_t>(at));
            if (open == std::string_view::npos || static_cast<Pos>(open) >= to) {
                break;
            }
        }
        const std::size_t close = reachable.find('>', std::max<std::size_t>(open + 1, at));
        if (close == std::string_view::npos) {
            // A "<" with no ">" after it: neither it nor anything after it
            // is a tag.
            break;
        }
        const Pos start = std::max<Pos>(static_cast<Pos>(open), from);
        add(at, start, false);
        const Pos end = std::min<Pos>(static_cast<Pos>(close) + 1, to);
        add(start, end, true);
        at = end;
        open = std::string_view::npos;
    }
    add(at, to, false);
    return out;
}

}  // namespace quillfen
