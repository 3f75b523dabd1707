#pragma once

#include <string>
#include <utility>
#include <vector>

namespace quillfen {

// Items kept in the order the user placed them, with at most one selected.
// Positions count from 0; Selection() is -1 when nothing is selected.
template <typename Item>
class OrderedList {
  public:
    const std::vector<Item>& Items() const { return items_; }
    int Count() const { return static_cast<int>(items_.size()); }
    int Selection() const { return selection_; }

    // A position outside the list selects nothing.
    void Select(int position) {
        selection_ = (position >= 0 && position < Count()) ? position : -1;
    }

    // Appends at the end; the selection stays where it was.
    void Add(Item item) { items_.push_back(std::move(item)); }

    // Takes the selected item out; afterwards nothing is selected.
    void Remove() {
        if (selection_ < 0) {
            return;
        }
        items_.erase(items_.begin() + selection_);
        selection_ = -1;
    }

    // Move the selected item one place; it stays selected, so repeated moves
    // keep moving it. At the end it is moving towards, nothing happens.
    void Up() {
        if (selection_ > 0) {
            std::swap(items_[selection_], items_[selection_ - 1]);
            --selection_;
        }
    }
    void Down() {
        if (selection_ >= 0 && selection_ < Count() - 1) {
            std::swap(items_[selection_], items_[selection_ + 1]);
            ++selection_;
        }
    }

  private:
    std::vector<Item> items_;
    int selection_ = -1;
};

// The values of the bulleted or numbered list window at Ok.
struct NormalList {
    std::vector<std::string> items;
    // Text still standing in the edit field; written as the last item unless
    // it is empty.
    std::string typed;
    bool numbered = false;
};

// "<UL>" or "<OL>", one "    <LI> " line per item, the closing tag; every
// line ends in CR LF.
std::string NormalListFragment(const NormalList& list);

// One term with its definition: item i of each of the two lists.
struct DefinitionPair {
    std::string term;
    std::string definition;
};

// "<DL>", "<DT> " and "<DD> " lines for every pair, "</DL>"; every line ends
// in CR LF.
std::string DefinitionListFragment(const std::vector<DefinitionPair>& pairs);

}  // namespace quillfen
