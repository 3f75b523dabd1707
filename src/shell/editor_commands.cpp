#include "shell/editor_commands.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QMenu>
#include <filesystem>
#include <system_error>

#include "core/page_paths.h"
#include "core/qt_text.h"
#include "document/recovery_keeper.h"
#include "shell/live_tag_colours.h"
#include "shell/main_window.h"
#include "shell/page_drop.h"
#include "shell/writing_aids.h"
#include "ui/busy_cursor.h"
#include "ui/line_numbers.h"
#include "windows/find_window.h"
#include "windows/go_to_line.h"

namespace quillfen {

EditorCommands::EditorCommands(Quillfen& window, DocumentSession& session,
                               const ToolButtonHooks& builders, Prompts& prompts,
                               const TagHighlightState& highlight, std::string preferencesPath)
    : window_(window),
      session_(session),
      builders_(builders),
      prompts_(prompts),
      highlight_(highlight),
      preferencesPath_(std::move(preferencesPath)),
      preferences_(LoadPreferences(preferencesPath_)),
      writer_(preferencesPath_),
      recent_(preferences_.recentPages),
      recentMenu_(window.Item("FMRecent").menu()),
      lineNumbers_(new LineNumbers(window.EditorWidget())),
      liveColours_(new LiveTagColours(window.Buffer())),
      drop_(new PageDrop(window, *window.EditorWidget().viewport(),
                         [this](const std::string& path) { OpenPage(path); })),
      writing_(new WritingAids(
          window, preferences_, [this] { Save(); }, [this] { session_.Page().Edited(); })) {
    window_.Item("VMLineNumbers").setChecked(preferences_.lineNumbers);
    window_.Item("VMColourTags").setChecked(preferences_.colourTags);
    lineNumbers_->SetShown(preferences_.lineNumbers);
    liveColours_->SetOn(preferences_.colourTags);
    ShowRecent();
}

EditorCommands::~EditorCommands() = default;

HTML_Find& EditorCommands::FindWindow() {
    if (!find_) {
        find_ = std::make_unique<HTML_Find>(
            window_.Editor(), [this] { session_.Page().Edited(); },
            [this] { session_.Page().Recovery().KeepNow(); }, &window_);
        find_->SetHistory(preferences_.findTexts, preferences_.replaceTexts, [this] {
            preferences_.findTexts = find_->FindTexts();
            preferences_.replaceTexts = find_->ReplaceTexts();
            Save();
        });
    }
    return *find_;
}

void EditorCommands::Bind(MenuCommands& c) {
    EditorBuffer& editor = window_.Editor();
    c.around = [](const std::function<void()>& command) {
        BusyUntilIdle();
        command();
    };
    c.clearRecent = [this] {
        recent_.Clear();
        ShowRecent();
        Save();
    };
    c.undo = [this] { session_.Page().Undo(); };
    c.redo = [this] { session_.Page().Redo(); };
    c.find = [this] { FindWindow().ShowFind(); };
    c.replace = [this] { FindWindow().ShowReplace(); };
    c.findNext = [this] { FindWindow().FindNext(); };
    c.findPrevious = [this] { FindWindow().FindPrevious(); };
    c.goToLine = [this, &editor] { GoToLine(editor, &window_); };
    c.selectAll = [&editor] {
        static_cast<void>(editor.SetSelStart(0));
        static_cast<void>(editor.SetSelLength(editor.Length()));
    };
    c.lineNumbers = [this] {
        preferences_.lineNumbers = window_.Item("VMLineNumbers").isChecked();
        lineNumbers_->SetShown(preferences_.lineNumbers);
        Save();
    };
    c.colourTags = [this] {
        preferences_.colourTags = window_.Item("VMColourTags").isChecked();
        // The colours of a scan stay until the key that resets them.
        liveColours_->SetOn(preferences_.colourTags, highlight_.TagsHighlighted);
        Save();
    };
    // Exactly what the tool window's buttons do.
    const auto builder = [this](std::function<void()> ToolButtonHooks::*hook) {
        return [this, hook] { RunBuilder(builders_.*hook); };
    };
    c.insertHeading = builder(&ToolButtonHooks::heading);
    c.insertRule = [&editor] { InsertHorizontalRule(editor); };
    c.insertParagraph = builder(&ToolButtonHooks::paragraph);
    c.insertLineBreak = [&editor] { InsertLineBreak(editor); };
    c.insertNormalList = builder(&ToolButtonHooks::normalList);
    c.insertDefinitionList = builder(&ToolButtonHooks::definitionList);
    c.insertLinkAnchor = builder(&ToolButtonHooks::linkAnchor);
    c.insertImage = builder(&ToolButtonHooks::image);
    c.insertTable = builder(&ToolButtonHooks::table);
    c.insertForm = builder(&ToolButtonHooks::form);
    writing_->Bind(c);
}

void EditorCommands::PageUsed(const std::string& path) {
    TakeRecentFromDisk();
    const std::vector<std::string> before = recent_.Paths();
    // A page named on the command line may be given relative to the folder
    // the program started in, and through symbolic links.
    recent_.Use(ResolvedPath(path));
    // Saving the page again leaves the list as it was: nothing to rewrite.
    ShowRecent();
    if (recent_.Paths() == before) {
        return;
    }
    Save();
}

void EditorCommands::OpenPage(const std::string& path) {
    session_.PendingOpenPath = path;
    session_.OpenDocument();
    // Not taken when the save prompt's save failed: the next File > Open
    // asks for its page as always.
    session_.PendingOpenPath.clear();
}

void EditorCommands::OpenRecent(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        prompts_.Inform("Quillfen",
                        "The page " + path + " no longer exists. It is taken off the list.");
        TakeRecentFromDisk();
        recent_.Remove(path);
        ShowRecent();
        Save();
        return;
    }
    OpenPage(path);
}

void EditorCommands::ShowRecent() {
    QAction& separator = window_.Item("FMRecentSep");
    for (QAction* action : recentMenu_->actions()) {
        if (action->property("recentPage").isValid()) {
            recentMenu_->removeAction(action);
            action->deleteLater();
        }
    }
    int number = 1;
    for (const std::string& path : recent_.Paths()) {
        // Numbered mnemonics, 1 to 8.
        const QString caption =
            QString("&%1 %2").arg(number++).arg(ShownText(path).replace("&", "&&"));
        auto* action = new QAction(caption, recentMenu_);
        action->setProperty("recentPage", true);
        connect(action, &QAction::triggered, this, [this, path] {
            BusyUntilIdle();
            OpenRecent(path);
        });
        recentMenu_->insertAction(&separator, action);
    }
    separator.setVisible(!recent_.Paths().empty());
    window_.Item("FMRecentClear").setEnabled(!recent_.Paths().empty());
}

void EditorCommands::TakeRecentFromDisk() {
    if (!preferencesPath_.empty()) {
        // This window's own last change is in the file first.
        writer_.Flush();
        recent_ = RecentPages(LoadPreferences(preferencesPath_).recentPages);
    }
}

void EditorCommands::Save() {
    preferences_.recentPages = recent_.Paths();
    writer_.Write(preferences_);
}

void EditorCommands::SavedPreferences() {
    writer_.Flush();
}

}  // namespace quillfen
