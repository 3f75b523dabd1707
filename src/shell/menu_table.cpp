/*
 * Holds the main window's menu tree as a static table and turns that table into live Qt menus. The
 * builder first collects the names of the rows that are menus, then walks the rows once in order,
 * making a menu, a separator or a command item for each and recording its action by name. Because
 * a row finds its parent among the menus already made, table order is both display order and build
 * order. Commands are kept as pointers to members of MenuCommands, so a chosen item reaches its
 * function through the object given to the builder.
 */
#include "shell/menu_table.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <set>
#include <string_view>

namespace quillfen {

// A parent's row must stand above the rows that name it, since the builder makes menus as it meets
// them. Siblings appear in row order but need not be adjacent: rows of other menus may lie between
// them. Names must be unique, and a row that is a separator or has a command needs a parent. A new
// command needs a member in MenuCommands as well as its row here.
const std::vector<MenuRow>& MenuTable() {
    using C = MenuCommands;
    // Every item starts unchecked.
    static const std::vector<MenuRow> table = {
        {.name = "FileMenu", .caption = "&File"},
        {.name = "FMNew", .parent = "FileMenu", .caption = "&New"},
        {.name = "FMHtml",
         .parent = "FMNew",
         .caption = "&Html",
         .shortcut = "Ctrl+N",
         .command = &C::newHtml},
        {.name = "FMEasy",
         .parent = "FMNew",
         .caption = "&Easy Html",
         .shortcut = "Ctrl+E",
         .command = &C::newEasy},
        {.name = "FMNewWindow",
         .parent = "FileMenu",
         .caption = "New &Window",
         .shortcut = "Ctrl+Shift+N",
         .command = &C::newWindow},
        {.name = "FMOpen",
         .parent = "FileMenu",
         .caption = "&Open",
         .shortcut = "Ctrl+O",
         .command = &C::open},
        // The pages last opened or saved go above the separator as they come.
        {.name = "FMRecent", .parent = "FileMenu", .caption = "Open &Recent"},
        {.name = "FMRecentSep", .parent = "FMRecent", .caption = "-"},
        {.name = "FMRecentClear",
         .parent = "FMRecent",
         .caption = "&Clear",
         .command = &C::clearRecent},
        {.name = "FMSave",
         .parent = "FileMenu",
         .caption = "&Save",
         .shortcut = "Ctrl+S",
         .command = &C::save},
        {.name = "FMSaveAs",
         .parent = "FileMenu",
         .caption = "Save &As",
         .shortcut = "Ctrl+A",
         .command = &C::saveAs},
        {.name = "FMSep", .parent = "FileMenu", .caption = "-"},
        {.name = "FMPreview", .parent = "FileMenu", .caption = "&Preview", .command = &C::preview},
        {.name = "FMSep2", .parent = "FileMenu", .caption = "-"},
        {.name = "FMExit", .parent = "FileMenu", .caption = "E&xit", .command = &C::exit},
        {.name = "EditMenu", .caption = "&Edit"},
        {.name = "EMCut",
         .parent = "EditMenu",
         .caption = "Cu&t",
         .shortcut = "Ctrl+X",
         .command = &C::cut},
        {.name = "EMCopy",
         .parent = "EditMenu",
         .caption = "&Copy",
         .shortcut = "Ctrl+C",
         .command = &C::copy},
        {.name = "EMPaste",
         .parent = "EditMenu",
         .caption = "&Paste",
         .shortcut = "Ctrl+V",
         .command = &C::paste},
        {.name = "EMDelete",
         .parent = "EditMenu",
         .caption = "&Delete",
         .shortcut = "Del",
         .command = &C::deleteSelection},
        {.name = "EMSep", .parent = "EditMenu", .caption = "-"},
        {.name = "EMUndo",
         .parent = "EditMenu",
         .caption = "&Undo",
         .shortcut = "Ctrl+Z",
         .command = &C::undo},
        {.name = "EMRedo",
         .parent = "EditMenu",
         .caption = "&Redo",
         .shortcut = "Ctrl+Y; Ctrl+Shift+Z",
         .command = &C::redo},
        {.name = "EMSep2", .parent = "EditMenu", .caption = "-"},
        {.name = "EMFind",
         .parent = "EditMenu",
         .caption = "&Find\u2026",
         .shortcut = "Ctrl+F",
         .command = &C::find},
        {.name = "EMFindNext",
         .parent = "EditMenu",
         .caption = "Find &Next",
         .shortcut = "Ctrl+G",
         .command = &C::findNext},
        {.name = "EMFindPrevious",
         .parent = "EditMenu",
         .caption = "Find Pre&vious",
         .shortcut = "Ctrl+Shift+G",
         .command = &C::findPrevious},
        {.name = "EMReplace",
         .parent = "EditMenu",
         .caption = "R&eplace\u2026",
         .shortcut = "Ctrl+H",
         .command = &C::replace},
        {.name = "EMGoToLine",
         .parent = "EditMenu",
         .caption = "&Go to Line\u2026",
         .shortcut = "Ctrl+L",
         .command = &C::goToLine},
        {.name = "EMSep3", .parent = "EditMenu", .caption = "-"},
        {.name = "EMSelectAll",
         .parent = "EditMenu",
         .caption = "Select &All",
         .shortcut = "Ctrl+Shift+A",
         .command = &C::selectAll},
        {.name = "EMCloseTag",
         .parent = "EditMenu",
         .caption = "C&lose Tag",
         .shortcut = "Ctrl+Shift+T",
         .command = &C::closeTag},
        {.name = "ViewMenu", .caption = "&View"},
        {.name = "VMLineNumbers",
         .parent = "ViewMenu",
         .caption = "Line &Numbers",
         .command = &C::lineNumbers,
         .checkable = true},
        {.name = "VMColourTags",
         .parent = "ViewMenu",
         .caption = "&Colour Tags As You Type",
         .command = &C::colourTags,
         .checkable = true},
        {.name = "VMEncoding", .parent = "ViewMenu", .caption = "&Encoding"},
        {.name = "VMCloseTags",
         .parent = "ViewMenu",
         .caption = "Close &Tags As You Type",
         .command = &C::closeTagsAsYouType,
         .checkable = true},
        {.name = "VMSpelling",
         .parent = "ViewMenu",
         .caption = "Check &Spelling As You Type",
         .command = &C::checkSpellingAsYouType,
         .checkable = true},
        // The installed dictionaries go in as they are found.
        {.name = "VMSpellingLanguage", .parent = "ViewMenu", .caption = "Spelling &Language"},
        {.name = "InsertMenu", .caption = "&Insert"},
        {.name = "IMHeading",
         .parent = "InsertMenu",
         .caption = "&Heading",
         .command = &C::insertHeading},
        {.name = "IMRule",
         .parent = "InsertMenu",
         .caption = "Horizontal &Rule",
         .command = &C::insertRule},
        {.name = "IMParagraph",
         .parent = "InsertMenu",
         .caption = "&Paragraph",
         .command = &C::insertParagraph},
        {.name = "IMLineBreak",
         .parent = "InsertMenu",
         .caption = "Line &Break",
         .command = &C::insertLineBreak},
        {.name = "IMNormalList",
         .parent = "InsertMenu",
         .caption = "&Normal List",
         .command = &C::insertNormalList},
        {.name = "IMDefinitionList",
         .parent = "InsertMenu",
         .caption = "&Definition List",
         .command = &C::insertDefinitionList},
        {.name = "IMLinkAnchor",
         .parent = "InsertMenu",
         .caption = "&Link / Anchor",
         .command = &C::insertLinkAnchor},
        {.name = "IMImage",
         .parent = "InsertMenu",
         .caption = "&Image",
         .command = &C::insertImage},
        {.name = "IMTable",
         .parent = "InsertMenu",
         .caption = "&Table",
         .command = &C::insertTable},
        {.name = "IMForm", .parent = "InsertMenu", .caption = "&Form", .command = &C::insertForm},
        {.name = "ToolMenu", .caption = "&Tools"},
        {.name = "TMScan",
         .parent = "ToolMenu",
         .caption = "&Scan Document",
         .command = &C::scanDocument},
        {.name = "TMDocSet",
         .parent = "ToolMenu",
         .caption = "&Document Settings",
         .command = &C::documentSettings},
        {.name = "TMAddress",
         .parent = "ToolMenu",
         .caption = "&Update Address",
         .command = &C::updateAddress},
        {.name = "TMCheck",
         .parent = "ToolMenu",
         .caption = "&Check Page",
         .command = &C::checkPage},
        {.name = "TMSite",
         .parent = "ToolMenu",
         .caption = "Update S&ite…",
         .command = &C::updateSite},
        {.name = "TMCheckLinks",
         .parent = "ToolMenu",
         .caption = "Check Site &Links…",
         .command = &C::checkLinks},
        {.name = "TMFindSite",
         .parent = "ToolMenu",
         .caption = "&Find in Site…",
         .shortcut = "Ctrl+Shift+F",
         .command = &C::findInSite},
        {.name = "TMUndoSite",
         .parent = "ToolMenu",
         .caption = "Undo Site &Replace",
         .command = &C::undoSiteReplace},
        {.name = "TMSpelling",
         .parent = "ToolMenu",
         .caption = "S&pelling\u2026",
         .shortcut = "F7",
         .command = &C::spelling},
        {.name = "TMTools", .parent = "ToolMenu", .caption = "&Tool Window"},
        {.name = "TMAlign",
         .parent = "TMTools",
         .caption = "&Align",
         .shortcut = "F2",
         .command = &C::toolAlign,
         .visible = false},
        {.name = "TMAlways",
         .parent = "TMTools",
         .caption = "Always &On Top",
         .shortcut = "F3",
         .command = &C::toolAlwaysOnTop,
         .visible = false,
         .checkable = true},
        {.name = "TMVisible",
         .parent = "TMTools",
         .caption = "&Visible",
         .shortcut = "F4",
         .command = &C::toolVisible,
         .checkable = true},
        {.name = "TMSep", .parent = "ToolMenu", .caption = "-"},
        {.name = "TMOptions", .parent = "ToolMenu", .caption = "&Options", .command = &C::options},
        {.name = "HelpMenu", .caption = "&Help"},
        {.name = "HLPAbout", .parent = "HelpMenu", .caption = "&About", .command = &C::about},
    };
    // The table is built on the first call and lives until the program ends, so callers may keep
    // the reference and views of the names in it.
    return table;
}

// Throws std::out_of_range from the parent lookup if a row names a parent that is not a menu or
// comes later in the table. The actions refer to `commands` by address, so that object must stay
// in place for as long as the items can be triggered.
MenuItems BuildMenuBar(QMenuBar& bar, QWidget& window, MenuCommands& commands) {
    const auto& table = MenuTable();
    // The views point at the table's string literals, so neither this set nor the map of menus
    // copies a name.
    std::set<std::string_view> parents;
    for (const auto& item : table) {
        // Every entry without a command is a menu: of the entries below it, or
        // one filled outside the table.
        if (item.command == nullptr && std::string_view(item.caption) != "-") {
            // FMNew goes in, and so does VMSpellingLanguage, although no row names it as parent:
            // it must exist as an empty menu to be filled later. FMSep has no command either, but
            // its "-" caption keeps it out.
            parents.insert(item.name);
        }
    }

    std::map<std::string_view, QMenu*> menus;
    MenuItems items;
    for (const auto& item : table) {
        const QString name = QString::fromLatin1(item.name);
        // Captions are read as UTF-8 because some hold an ellipsis, which Latin-1 would turn into
        // three wrong characters; the names are plain ASCII.
        const QString caption = QString::fromUtf8(item.caption);
        // Null stands for the menu bar, and just the menu branch below allows for it; the other
        // two use the parent unchecked.
        QMenu* parent = item.parent != nullptr ? menus.at(item.parent) : nullptr;
        QAction* action = nullptr;
        if (parents.contains(item.name)) {
            // FileMenu has no parent and lands on the bar; FMNew then finds FileMenu in the map
            // and becomes a submenu of it.
            QMenu* menu = parent != nullptr ? parent->addMenu(caption) : bar.addMenu(caption);
            menu->setObjectName(name);
            // Recorded at once, so that the rows further down can hang their items on this menu.
            menus[item.name] = menu;
            // The action that stands for the menu in its parent; callers get back to the menu
            // itself through its menu(), as the main window does for VMEncoding.
            action = menu->menuAction();
        } else if (caption == QLatin1String("-")) {
            // Separators are named and recorded like items, so other entries can be placed
            // relative to one, such as the recent pages above FMRecentSep.
            action = parent->addSeparator();
        } else {
            action = parent->addAction(caption);
            // The first character is read without a null check, so a row without a shortcut must
            // have "" and not nullptr.
            if (*item.shortcut != '\0') {
                // One text may give several keys: "Ctrl+Y; Ctrl+Shift+Z" becomes two sequences
                // that both trigger Redo, the first being the one the menu shows.
                action->setShortcuts(
                    QKeySequence::listFromString(QString::fromLatin1(item.shortcut)));
            }
            // Qt flips the check mark of a checkable item before it emits triggered, so the
            // command runs with the new state already on the action.
            action->setCheckable(item.checkable);
            auto command = item.command;
            // With the window as context object, the connection ends when the window is destroyed.
            // The member pointer is captured by value, so nothing of the loop is needed later.
            QObject::connect(action, &QAction::triggered, &window, [&commands, command] {
                // Calling an empty std::function would throw, so an unset command stops here,
                // before `around` is asked.
                if (const auto& run = commands.*command) {
                    if (commands.around) {
                        // The wrapper gets the command uncalled and decides when to run it; if it
                        // does not call its argument, the command does not run.
                        commands.around(run);
                    } else {
                        run();
                    }
                }
            });
            // The window does not take ownership: the action still belongs to the menu that
            // created it.
            window.addAction(action);
        }
        action->setObjectName(name);
        // Hidden rows such as TMAlign are built in full and can be found by name, so showing one
        // later takes no rebuilding.
        action->setVisible(item.visible);
        // A repeated name would replace the earlier entry, leaving that item in its menu but out
        // of reach by name.
        items[item.name] = action;
    }
    // The map is sorted by name, not by display order, and its pointers do not own the actions;
    // they hold while the menus exist.
    return items;
}

}  // namespace quillfen
