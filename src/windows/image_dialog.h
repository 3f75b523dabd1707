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
    void Command1Click();
    void Command2Click();

    EditorBuffer& buffer_;
    const Settings& settings_;
    Prompts& prompts_;
    std::string pageFile_;

    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text2 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Text4 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QCheckBox* NoBrChk = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
};

// The tool window's Image button: shows the image window modally, then gives
// the editor the keyboard focus.
void ShowImageBuilder(QWidget* parent, EditorBuffer& buffer, const Settings& settings,
                      Prompts& prompts, const std::string& pageFile = {});

}  // namespace quillfen
