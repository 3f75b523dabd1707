/*
 * Erasing equal entries before inserting at the front keeps a reused text from appearing twice;
 * trimming afterwards drops the oldest at the end.
 */
#include "core/recent_texts.h"

#include <algorithm>

namespace quillfen {

std::vector<std::string> WithRecent(std::vector<std::string> list, std::string_view text,
                                    std::size_t limit) {
    if (text.empty()) {
        return list;
    }
    std::erase(list, text);
    list.insert(list.begin(), std::string(text));
    if (list.size() > limit) {
        list.resize(limit);
    }
    return list;
}

}  // namespace quillfen
