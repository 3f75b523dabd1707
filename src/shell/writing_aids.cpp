/*
 * Connects the tag closing and spelling helpers to their menu items and to the preferences. The
 * constructor sets items and helpers from the stored choices, and Bind fills in commands that
 * carry later choices the other way, from the item to the preference, the helper and then the
 * save.
 */
#include "shell/writing_aids.h"

#include <QAction>

#include "shell/closing_tags.h"
#include "shell/main_window.h"
#include "shell/spelling_commands.h"
#include "shell/status_line.h"

namespace quillfen {

WritingAids::WritingAids(Quillfen& window, Preferences& preferences, std::function<void()> save,
                         std::function<void()> changed)
    : QObject(&window),
      window_(window),
      preferences_(preferences),
      save_(std::move(save)),
      closing_(new ClosingTags(window.Buffer())),
      spelling_(new SpellingCommands(window, std::move(changed))) {
    window_.Item("VMCloseTags").setChecked(preferences_.closeTags);
    closing_->SetAsYouType(preferences_.closeTags);
    window_.Item("VMSpelling").setChecked(preferences_.checkSpelling);
    spelling_->SetAsYouType(preferences_.checkSpelling);
}

WritingAids::~WritingAids() = default;

// The commands capture this object, so they must not run after it is gone.
void WritingAids::Bind(MenuCommands& c) {
    c.closeTag = [this] {
        if (!closing_->CloseTag()) {
            window_.Status().Say(tr("No element is open here."));
        }
    };
    c.closeTagsAsYouType = [this] {
        // The item's check mark is the source of the new value, so it must already have toggled
        // when this runs.
        preferences_.closeTags = window_.Item("VMCloseTags").isChecked();
        closing_->SetAsYouType(preferences_.closeTags);
        // Saving comes after the preference is updated, and save_ is called untested, so the
        // constructor must be given a non-empty function.
        save_();
    };
    c.checkSpellingAsYouType = [this] {
        preferences_.checkSpelling = window_.Item("VMSpelling").isChecked();
        spelling_->SetAsYouType(preferences_.checkSpelling);
        save_();
    };
    c.spelling = [this] { spelling_->ShowWindow(); };
}

}  // namespace quillfen
