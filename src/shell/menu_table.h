#pragma once

#include <QString>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/page_encoding.h"

class QAction;
class QMenuBar;
class QWidget;

namespace quillfen {

// What each menu item runs. The program's owner fills these in; an empty one
// does nothing. Items are looked up when chosen, so a command may be set or
// replaced at any time.
struct MenuCommands {
    std::function<void()> newHtml;
    std::function<void()> newEasy;
    std::function<void()> newWindow;
    std::function<void()> open;
    std::function<void()> save;
    std::function<void()> saveAs;
    std::function<void()> preview;
    std::function<void()> exit;
    std::function<void()> cut;
    std::function<void()> copy;
    std::function<void()> paste;
    std::function<void()> deleteSelection;
    std::function<void()> scanDocument;
    std::function<void()> documentSettings;
    std::function<void()> updateAddress;
    std::function<void()> checkPage;
    std::function<void()> updateSite;
    std::function<void()> checkLinks;
    std::function<void()> findInSite;
    std::function<void()> undoSiteReplace;
    std::function<void()> toolAlign;
    std::function<void()> toolAlwaysOnTop;
    std::function<void()> toolVisible;
    std::function<void()> options;
    std::function<void()> about;
    // View > Encoding: the page's encoding, and showing the page in another.
    std::function<Encoding()> pageEncoding;
    std::function<void(Encoding)> chooseEncoding;
    std::function<void()> convertToUtf8;
    // The everyday editing commands around the original menus.
    std::function<void()> clearRecent;
    std::function<void()> undo;
    std::function<void()> redo;
    std::function<void()> find;
    std::function<void()> findNext;
    std::function<void()> findPrevious;
    std::function<void()> replace;
    std::function<void()> goToLine;
    std::function<void()> selectAll;
    std::function<void()> lineNumbers;
    std::function<void()> colourTags;
    std::function<void()> closeTag;
    std::function<void()> closeTagsAsYouType;
    std::function<void()> checkSpellingAsYouType;
    std::function<void()> spelling;
    std::function<void()> insertHeading;
    std::function<void()> insertRule;
    std::function<void()> insertParagraph;
    std::function<void()> insertLineBreak;
    std::function<void()> insertNormalList;
    std::function<void()> insertDefinitionList;
    std::function<void()> insertLinkAnchor;
    std::function<void()> insertImage;
    std::function<void()> insertTable;
    std::function<void()> insertForm;
    // Runs every chosen command, given as its argument; null to run it bare.
    std::function<void(const std::function<void()>&)> around;
};

// One row of the menu tree, written with named fields; a field left out keeps
// the value given here. A row without a command is a menu (its items are the
// rows that name it as their parent, or are added to it after building); a
// caption of "-" is a separator; the rest are commands.
struct MenuRow {
    const char* name;
    const char* parent = nullptr;  // nullptr: the menu bar
    const char* caption = "";
    const char* shortcut = "";  // portable text, "" for none, alternatives apart by "; "
    std::function<void()> MenuCommands::*command = nullptr;  // nullptr for menus and separators
    bool visible = true;
    bool checkable = false;
};

// The whole menu tree of the main window, in display order.
const std::vector<MenuRow>& MenuTable();

// The built menus and items by name. Menus are represented by their QMenu's
// menu action, which carries the menu's name as well.
using MenuItems = std::map<std::string, QAction*, std::less<>>;

// Builds the menu bar from the table. Every item's action is also added to
// `window`, so its shortcut works anywhere in that window.
MenuItems BuildMenuBar(QMenuBar& bar, QWidget& window, MenuCommands& commands);

}  // namespace quillfen
