#pragma once

#include <QObject>
#include <memory>
#include <string>

#include "core/prompts.h"
#include "document/recent_pages.h"
#include "maintenance/tag_highlight.h"
#include "session/document_session.h"
#include "settings/preferences.h"
#include "settings/preferences_writer.h"
#include "shell/menu_table.h"
#include "shell/tool_window.h"

class QMenu;

namespace quillfen {

class HTML_Find;
class LineNumbers;
class LiveTagColours;
class PageDrop;
class Quillfen;
class WritingAids;

// The everyday editing commands around the original menus: Undo and Redo,
// Find and Replace, Go to Line, Select All, the Insert menu, the View menu's
// line numbers and live tag colours, Open Recent, pages dropped on the
// window, and the busy cursor over every menu command. Their choices live in
// the preferences file.
class EditorCommands : public QObject {
    Q_OBJECT

  public:
    EditorCommands(Quillfen& window, DocumentSession& session, const ToolButtonHooks& builders,
                   Prompts& prompts, const TagHighlightState& highlight,
                   std::string preferencesPath);
    ~EditorCommands() override;

    // Fills in the commands of the items this class owns.
    void Bind(MenuCommands& commands);

    // A page was opened or saved: it goes to the top of Open Recent.
    void PageUsed(const std::string& path);
    // Opens a page as File > Open does, the save prompt first.
    void OpenPage(const std::string& path);

    const RecentPages& Recent() const { return recent_; }
    // Waits until the choices made so far are in the preferences file.
    void SavedPreferences();
    HTML_Find& FindWindow();
    WritingAids& Writing() { return *writing_; }

  private:
    void OpenRecent(const std::string& path);
    void ShowRecent();
    // The list as the last window to change it left it: each window of the
    // program changes that one, so that none drops the others' pages.
    void TakeRecentFromDisk();
    void Save();

    Quillfen& window_;
    DocumentSession& session_;
    const ToolButtonHooks& builders_;
    Prompts& prompts_;
    const TagHighlightState& highlight_;
    std::string preferencesPath_;
    Preferences preferences_;
    // Saves them away from the window's thread.
    PreferencesWriter writer_;
    RecentPages recent_;
    QMenu* recentMenu_;
    std::unique_ptr<HTML_Find> find_;
    LineNumbers* lineNumbers_;
    LiveTagColours* liveColours_;
    PageDrop* drop_;
    WritingAids* writing_;
};

}  // namespace quillfen
