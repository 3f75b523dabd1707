#pragma once

#include <string>

#include "builders/image_fragment.h"
#include "core/editor_buffer.h"
#include "core/prompts.h"
#include "settings/settings.h"
#include "windows/builder_dialog.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quillfen {

// The image window: path, description, size and border of one IMG tag. Ok
// inserts at the editor's caret and leaves the window open for another; Esc
// does not close it, only Cancel and the close box do. Browse picks an image
// file and fills in its path as the page at `pageFile` (empty while unnamed)
// refers to it, and its height and width.
class HTML_Image : public BuilderDialog {
    Q_OBJECT

  public:
    HTML_Image(EditorBuffer& buffer, const Settings& settings, Prompts& prompts,
               QWidget* parent = nullptr, std::string pageFile = {});

  private:
    void BuildControls();
    ImageFields Fields() const;
    void Browse();
    void Ok();

    EditorBuffer& buffer_;
    const Settings& settings_;
    Prompts& prompts_;
    std::string pageFile_;

    QLabel* pathLabel_ = nullptr;
    QLineEdit* pathField_ = nullptr;
    QPushButton* browseButton_ = nullptr;
    QLabel* descriptionLabel_ = nullptr;
    QLineEdit* descriptionField_ = nullptr;
    QGroupBox* sizeFrame_ = nullptr;
    QLabel* heightLabel_ = nullptr;
    QLineEdit* heightField_ = nullptr;
    QLabel* widthLabel_ = nullptr;
    QLineEdit* widthField_ = nullptr;
    QGroupBox* borderFrame_ = nullptr;
    QCheckBox* noBorderBox_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

// The tool window's Image button: shows the image window modally, then gives
// the editor the keyboard focus.
void ShowImageBuilder(QWidget* parent, EditorBuffer& buffer, const Settings& settings,
                      Prompts& prompts, const std::string& pageFile = {});

}  // namespace quillfen
