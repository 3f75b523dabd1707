#include "shell/menu_table.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <set>
#include <string_view>

namespace quillfen {

const std::vector<MenuItemSpec>& MenuTable() {
    using C = MenuCommands;
    // Every item starts unchecked.
    static const std::vector<MenuItemSpec> table = {
        {"FileMenu", nullptr, "&File", "", true, false, nullptr},
        {"FMNew", "FileMenu", "&New", "", true, false, nullptr},
        {"FMHtml", "FMNew", "&Html", "Ctrl+N", true, false, &C::newHtml},
        {"FMEasy", "FMNew", "&Easy Html", "Ctrl+E", true, false, &C::newEasy},
        {"FMNewWindow", "FileMenu", "New &Window", "Ctrl+Shift+N", true, false, &C::newWindow},
        {"FMOpen", "FileMenu", "&Open", "Ctrl+O", true, false, &C::open},
        // The pages last opened or saved go above the separator as they come.
        {"FMRecent", "FileMenu", "Open &Recent", "", true, false, nullptr},
        {"FMRecentSep", "FMRecent", "-", "", true, false, nullptr},
        {"FMRecentClear", "FMRecent", "&Clear", "", true, false, &C::clearRecent},
        {"FMSave", "FileMenu", "&Save", "Ctrl+S", true, false, &C::save},
        {"FMSaveAs", "FileMenu", "Save &As", "Ctrl+A", true, false, &C::saveAs},
        {"FMSep", "FileMenu", "-", "", true, false, nullptr},
        {"FMPreview", "FileMenu", "&Preview", "", true, false, &C::preview},
        {"FMSep2", "FileMenu", "-", "", true, false, nullptr},
        {"FMExit", "FileMenu", "E&xit", "", true, false, &C::exit},
        {"EditMenu", nullptr, "&Edit", "", true, false, nullptr},
        {"EMCut", "EditMenu", "Cu&t", "Ctrl+X", true, false, &C::cut},
        {"EMCopy", "EditMenu", "&Copy", "Ctrl+C", true, false, &C::copy},
        {"EMPaste", "EditMenu", "&Paste", "Ctrl+V", true, false, &C::paste},
        {"EMDelete", "EditMenu", "&Delete", "Del", true, false, &C::deleteSelection},
        {"EMSep", "EditMenu", "-", "", true, false, nullptr},
        {"EMUndo", "EditMenu", "&Undo", "Ctrl+Z", true, false, &C::undo},
        {"EMRedo", "EditMenu", "&Redo", "Ctrl+Y; Ctrl+Shift+Z", true, false, &C::redo},
        {"EMSep2", "EditMenu", "-", "", true, false, nullptr},
        {"EMFind", "EditMenu", "&Find\u2026", "Ctrl+F", true, false, &C::find},
        {"EMFindNext", "EditMenu", "Find &Next", "Ctrl+G", true, false, &C::findNext},
        {"EMFindPrevious", "EditMenu", "Find Pre&vious", "Ctrl+Shift+G", true, false,
         &C::findPrevious},
        {"EMReplace", "EditMenu", "R&eplace\u2026", "Ctrl+H", true, false, &C::replace},
        {"EMGoToLine", "EditMenu", "&Go to Line\u2026", "Ctrl+L", true, false, &C::goToLine},
        {"EMSep3", "EditMenu", "-", "", true, false, nullptr},
        {"EMSelectAll", "EditMenu", "Select &All", "Ctrl+Shift+A", true, false, &C::selectAll},
        {"EMCloseTag", "EditMenu", "Close &Tag", "Ctrl+Shift+T", true, false, &C::closeTag},
        {"ViewMenu", nullptr, "&View", "", true, false, nullptr},
        {"VMLineNumbers", "ViewMenu", "Line &Numbers", "", true, true, &C::lineNumbers},
        {"VMColourTags", "ViewMenu", "&Colour Tags As You Type", "", true, true, &C::colourTags},
        {"VMEncoding", "ViewMenu", "&Encoding", "", true, false, nullptr},
        {"VMCloseTags", "ViewMenu", "Close &Tags As You Type", "", true, true,
         &C::closeTagsAsYouType},
        {"VMSpelling", "ViewMenu", "Check &Spelling As You Type", "", true, true,
         &C::checkSpellingAsYouType},
        // The installed dictionaries go in as they are found.
        {"VMSpellingLanguage", "ViewMenu", "Spelling &Language", "", true, false, nullptr},
        {"InsertMenu", nullptr, "&Insert", "", true, false, nullptr},
        {"IMHeading", "InsertMenu", "&Heading", "", true, false, &C::insertHeading},
        {"IMRule", "InsertMenu", "Horizontal &Rule", "", true, false, &C::insertRule},
        {"IMParagraph", "InsertMenu", "&Paragraph", "", true, false, &C::insertParagraph},
        {"IMLineBreak", "InsertMenu", "Line &Break", "", true, false, &C::insertLineBreak},
        {"IMNormalList", "InsertMenu", "&Normal List", "", true, false, &C::insertNormalList},
        {"IMDefinitionList", "InsertMenu", "&Definition List", "", true, false,
         &C::insertDefinitionList},
        {"IMLinkAnchor", "InsertMenu", "&Link / Anchor", "", true, false, &C::insertLinkAnchor},
        {"IMImage", "InsertMenu", "&Image", "", true, false, &C::insertImage},
        {"IMTable", "InsertMenu", "&Table", "", true, false, &C::insertTable},
        {"IMForm", "InsertMenu", "&Form", "", true, false, &C::insertForm},
        {"ToolMenu", nullptr, "&Tools", "", true, false, nullptr},
        {"TMScan", "ToolMenu", "&Scan Document", "", true, false, &C::scanDocument},
        {"TMDocSet", "ToolMenu", "&Document Settings", "", true, false, &C::documentSettings},
        {"TMAddress", "ToolMenu", "&Update Address", "", true, false, &C::updateAddress},
        {"TMCheck", "ToolMenu", "&Check Page", "", true, false, &C::checkPage},
        {"TMSite", "ToolMenu", "Update S&ite…", "", true, false, &C::updateSite},
        {"TMCheckLinks", "ToolMenu", "Check Site &Links…", "", true, false, &C::checkLinks},
        {"TMFindSite", "ToolMenu", "Find in &Site…", "Ctrl+Shift+F", true, false, &C::findInSite},
        {"TMUndoSite", "ToolMenu", "Undo Site &Replace", "", true, false, &C::undoSiteReplace},
        {"TMSpelling", "ToolMenu", "S&pelling\u2026", "F7", true, false, &C::spelling},
        {"TMTools", "ToolMenu", "&Tool Window", "", true, false, nullptr},
        {"TMAlign", "TMTools", "&Align", "F2", false, false, &C::toolAlign},
        {"TMAlways", "TMTools", "Always &On Top", "F3", false, true, &C::toolAlwaysOnTop},
        {"TMVisible", "TMTools", "&Visible", "F4", true, true, &C::toolVisible},
        {"TMSep", "ToolMenu", "-", "", true, false, nullptr},
        {"TMOptions", "ToolMenu", "&Options", "", true, false, &C::options},
        {"HelpMenu", nullptr, "&Help", "", true, false, nullptr},
        {"HLPAbout", "HelpMenu", "&About", "", true, false, &C::about},
    };
    return table;
}

MenuItems BuildMenuBar(QMenuBar& bar, QWidget& window, MenuCommands& commands) {
    const auto& table = MenuTable();
    std::set<std::string_view> parents;
    for (const auto& item : table) {
        // Every entry without a command is a menu: of the entries below it, or
        // one filled outside the table.
        if (item.command == nullptr && std::string_view(item.caption) != "-") {
            parents.insert(item.name);
        }
    }

    std::map<std::string_view, QMenu*> menus;
    MenuItems items;
    for (const auto& item : table) {
        const QString name = QString::fromLatin1(item.name);
        const QString caption = QString::fromUtf8(item.caption);
        QMenu* parent = item.parent != nullptr ? menus.at(item.parent) : nullptr;
        QAction* action = nullptr;
        if (parents.contains(item.name)) {
            QMenu* menu = parent != nullptr ? parent->addMenu(caption) : bar.addMenu(caption);
            menu->setObjectName(name);
            menus[item.name] = menu;
            action = menu->menuAction();
        } else if (caption == QLatin1String("-")) {
            action = parent->addSeparator();
        } else {
            action = parent->addAction(caption);
            if (*item.shortcut != '\0') {
                action->setShortcuts(
                    QKeySequence::listFromString(QString::fromLatin1(item.shortcut)));
            }
            action->setCheckable(item.checkable);
            auto command = item.command;
            QObject::connect(action, &QAction::triggered, &window, [&commands, command] {
                if (const auto& run = commands.*command) {
                    if (commands.around) {
                        commands.around(run);
                    } else {
                        run();
                    }
                }
            });
            window.addAction(action);
        }
        action->setObjectName(name);
        action->setVisible(item.visible);
        items[item.name] = action;
    }
    return items;
}

}  // namespace quillfen
