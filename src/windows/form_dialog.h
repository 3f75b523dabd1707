#pragma once

#include "builders/form_fragment.h"
#include "builders/list_fragment.h"
#include "core/editor_buffer.h"
#include "windows/builder_dialog.h"
#include "windows/builder_widgets.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace quillfen {

// The form window: the form's action and method, and a list of controls
// collected one at a time. The fields of the control being composed follow
// its kind; Add (the default button) puts it at the end of the list, and the
// list's Remove, Move Up and Move Down work as in the list windows. Ok inserts
// the whole form, with a control still being composed as its last one, and
// closes; Esc and Cancel close without inserting. A new window is made for
// every use.
class HTML_Form : public BuilderDialog {
    Q_OBJECT

  public:
    HTML_Form(QWidget* parent, EditorBuffer& buffer);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildControlFields();
    void ShowKindFields();
    void AddChoice();
    void AddControl();
    void ClearEntry();
    // The control as its fields stand, a typed but un-added choice last.
    FormControl Entry() const;
    void Ok();
    void RefreshChoices();
    void RefreshControls();

    EditorBuffer& buffer_;
    OrderedList<FormControl> controls_;
    OrderedList<std::string> choices_;

    QLineEdit* actionField_;
    QButtonGroup* methodGroup_;
    QRadioButton* getOption_;
    QRadioButton* postOption_;
    QFormLayout* fields_;
    QComboBox* kindChoice_;
    QLineEdit* labelField_;
    QLineEdit* nameField_;
    QLabel* valueLabel_;
    QLineEdit* valueField_;
    QLineEdit* sizeField_;
    QLineEdit* maxLengthField_;
    QLineEdit* rowsField_;
    QLineEdit* columnsField_;
    MultiLineField* textField_;
    QCheckBox* checkedBox_;
    SimpleComboBox* choicesCombo_;
    QPushButton* addChoiceButton_;
    QPushButton* removeChoiceButton_;
    QCheckBox* multipleBox_;
    QPushButton* addButton_;
    QListWidget* controlsList_;
    QPushButton* removeButton_;
    QPushButton* upButton_;
    QPushButton* downButton_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
};

// The Form button: shows the window modally, then gives the editor the focus
// whether or not a form was inserted.
void ShowFormBuilder(QWidget* parent, EditorBuffer& buffer);

}  // namespace quillfen
