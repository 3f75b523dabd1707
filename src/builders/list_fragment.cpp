/*
 * Writes a bulleted, numbered or definition list as HTML, keeping the items in the order given.
 */
#include "builders/list_fragment.h"

namespace quillfen {

std::string NormalListFragment(const NormalList& list) {
    const std::string tag = list.numbered ? "OL" : "UL";
    std::string out = "<" + tag + ">\r\n";
    const auto addItem = [&out](const std::string& item) {
        out += "    <LI> ";
        out += item;
        out += "\r\n";
    };
    for (const std::string& item : list.items) {
        addItem(item);
    }
    // With items a and b and typed text c the list gets three entries. Empty strings inside items
    // are still written; only an empty typed text is skipped.
    if (!list.typed.empty()) {
        addItem(list.typed);
    }
    out += "</" + tag + ">\r\n";
    return out;
}

std::string DefinitionListFragment(const std::vector<DefinitionPair>& pairs) {
    std::string out = "<DL>\r\n";
    for (const DefinitionPair& pair : pairs) {
        out += "<DT> ";
        out += pair.term;
        out += "\r\n<DD> ";
        out += pair.definition;
        out += "\r\n";
    }
    out += "</DL>\r\n";
    return out;
}

}  // namespace quillfen
