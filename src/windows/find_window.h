#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/editor_buffer.h"
#include "core/editor_find.h"
#include "core/text_find.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quillfen {

// The one Find and Replace window, beside the main window and not modal:
// the page can be edited while it is open. It lives for the run, so what it
// was last asked keeps for Find Next and Find Previous. What happened is
// said in the window itself ("Not found"), never in a message box.
class HTML_Find : public QDialog {
    Q_OBJECT

  public:
    // `changed` runs after a replacement changed the page; `beforeReplaceAll`
    // before Replace All starts (it brings the recovery copy up to date).
    HTML_Find(EditorBuffer& editor, std::function<void()> changed,
              std::function<void()> beforeReplaceAll = {}, QWidget* parent = nullptr);

    // Edit > Find... and Edit > Replace...: shows the window, with the
    // replace field for the latter, the selection as what to find when it
    // is a short piece of one line.
    void ShowFind();
    void ShowReplace();
    // Edit > Find Next and Find Previous: searches again for what the window
    // holds, or shows it when it holds nothing yet.
    void FindNext();
    void FindPrevious();
    void Replace();
    void ReplaceAll();

    // The last texts searched for and put in their place, newest first, as
    // the fields offer them; `remembered` runs when either list changed.
    void SetHistory(std::vector<std::string> findTexts, std::vector<std::string> replaceTexts,
                    std::function<void()> remembered);
    const std::vector<std::string>& FindTexts() const { return findTexts_; }
    const std::vector<std::string>& ReplaceTexts() const { return replaceTexts_; }

    // The edit fields of the two lists below.
    QLineEdit* findField;
    QLineEdit* replaceField;
    QComboBox* findList;
    QComboBox* replaceList;
    QCheckBox* matchCaseBox;
    QCheckBox* wholeWordBox;
    QCheckBox* regexBox;
    QCheckBox* wrapBox;
    QCheckBox* inSelectionBox;
    QPushButton* findNextButton;
    QPushButton* findPreviousButton;
    QPushButton* replaceButton;
    QPushButton* replaceAllButton;
    QPushButton* closeButton;
    QLabel* statusLabel;

  private:
    void Present(bool replacing);
    void Find(bool forward);
    // What a search that went `forward` or back found, said in the window.
    void ShowOutcome(FindOutcome outcome, bool forward, const TextQuery& query);
    // The query the window's fields make, or empty with the reason said.
    std::optional<TextQuery> Query();
    // In selection: the selection of now becomes the stretch searched, or
    // the option goes off when nothing is selected.
    void TakeScope();
    std::optional<FindScope> Scope();
    void Remember(bool replacing);
    void ShowHistory();

    EditorBuffer& editor_;
    std::function<void()> changed_;
    std::function<void()> beforeReplaceAll_;
    QLabel* replaceLabel_;
    bool placed_ = false;
    FindScope scope_;
    std::vector<std::string> findTexts_;
    std::vector<std::string> replaceTexts_;
    std::function<void()> remembered_;
};

}  // namespace quillfen
