#pragma once

#include <QDialog>
#include <functional>
#include <optional>

#include "core/editor_buffer.h"
#include "maintenance/read_words.h"
#include "maintenance/spell_checker.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace quillfen {

// Tools > Spelling...: walks the words of the page the checker does not
// know, from the caret to the end and then from the start to the caret,
// each selected in the editor and shown in its sentence. Not modal: the
// page can be edited while it is open. It changes the page only by Replace
// and Replace All, each one step for Undo.
class HTML_Spelling : public QDialog {
    Q_OBJECT

  public:
    // `changed` runs after a replacement changed the page.
    HTML_Spelling(EditorBuffer& editor, SpellChecker& checker, std::function<void()> changed,
                  QWidget* parent = nullptr);

    // Shows the window on the first unknown word from the caret.
    void Start();

    void Replace();
    void ReplaceAll();
    void Ignore();
    void IgnoreAll();
    void Add();

    QLabel* sentenceView;
    QLineEdit* wordField;
    QLineEdit* replacementField;
    QListWidget* suggestionsList;
    QPushButton* replaceButton;
    QPushButton* replaceAllButton;
    QPushButton* ignoreButton;
    QPushButton* ignoreAllButton;
    QPushButton* addButton;
    QPushButton* closeButton;
    QLabel* status;

  private:
    // Goes to the next unknown word from next_, or says the page is done.
    void Advance();
    void Show(const ReadWord& word);
    void Done();
    // The word shown, when the page still holds it where it was.
    std::optional<ReadWord> Current();
    // Moves the places after `at` by `delta` bytes.
    void Shift(Pos at, Pos delta);

    EditorBuffer& editor_;
    SpellChecker& checker_;
    std::function<void()> changed_;
    std::optional<ReadWord> current_;
    // Where the walk began, where it goes on, and whether it has come round
    // from the end to the start.
    Pos origin_ = 0;
    Pos next_ = 0;
    bool wrapped_ = false;
};

}  // namespace quillfen
