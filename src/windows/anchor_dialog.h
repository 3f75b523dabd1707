#pragma once

#include <string>

#include "builders/anchor_fragment.h"
#include "core/editor_buffer.h"
#include "core/prompts.h"
#include "windows/builder_dialog.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quillfen {

// The link and anchor window: a link to a location of one of ten kinds, or a
// named anchor, around a piece of text. Ok inserts the element and closes; a
// new window is made for every use. There is no default and no cancel button.
// Browse picks a file and makes it a relative link from the page at
// `pageFile` (empty while unnamed).
class HTML_Anchor : public BuilderDialog {
    Q_OBJECT

  public:
    HTML_Anchor(QWidget* parent, EditorBuffer& buffer, Prompts& prompts, std::string pageFile = {});

  private:
    void Browse();
    void Ok();
    // Shows the form's mode, kind, enabled kinds and prompts.
    void Refresh();

    EditorBuffer& buffer_;
    Prompts& prompts_;
    std::string pageFile_;
    AnchorForm form_;

    QLabel* locationPrompt_;
    QRadioButton* linkOption_;
    QRadioButton* anchorOption_;
    QLineEdit* locationField_;
    QPushButton* browseButton_;
    QLabel* textPrompt_;
    QLineEdit* textField_;
    QGroupBox* kindFrame_;
    QButtonGroup* modes_;
    // One option per link kind, in the order of kLinkKinds.
    QButtonGroup* kinds_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
};

// The Link / Anchor button: shows the window modally, then gives the editor
// the focus whether or not anything was inserted.
void ShowLinkAnchor(QWidget* parent, EditorBuffer& buffer, Prompts& prompts,
                    const std::string& pageFile = {});

}  // namespace quillfen
