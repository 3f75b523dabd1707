#pragma once

#include <QObject>
#include <functional>

#include "settings/preferences.h"
#include "shell/menu_table.h"

namespace quillfen {

class ClosingTags;
class Quillfen;
class SpellingCommands;

// Help with the writing: Edit > Close Tag, View > Close Tags As You Type,
// the spelling commands. Their choices are kept in the preferences, written
// by `save`; `changed` runs after the spelling commands changed the page.
class WritingAids : public QObject {
    Q_OBJECT

  public:
    WritingAids(Quillfen& window, Preferences& preferences, std::function<void()> save,
                std::function<void()> changed);
    ~WritingAids() override;

    // Fills in the commands of the items this class owns.
    void Bind(MenuCommands& commands);

    SpellingCommands& Spelling() { return *spelling_; }

  private:
    Quillfen& window_;
    Preferences& preferences_;
    std::function<void()> save_;
    ClosingTags* closing_;
    SpellingCommands* spelling_;
};

}  // namespace quillfen
