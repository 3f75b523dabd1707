#pragma once

#include <QPointer>
#include <functional>

#include "builders/info_fragment.h"
#include "core/editor_buffer.h"
#include "windows/builder_dialog.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace quillfen {

class MultiLineField;

// The one input window of the heading and paragraph builders. It is never
// destroyed while the program runs: closing it only hides it, so the style,
// centring, heading size and paragraph text carry over from one use to the
// next. Only the heading field starts empty every time.
class HTML_Info : public BuilderDialog {
    Q_OBJECT

  public:
    explicit HTML_Info(QWidget* parent);

    // Shows the fields for the kind and empties the heading field.
    void Prepare(InfoKind kind);
    // The user's choices for a heading (heading text and size) or a paragraph
    // (paragraph text).
    InfoValues Values(InfoKind kind) const;
    // True unless the last use ended with Ok and the window has not been
    // asked to close since.
    bool InfoCancelled() const { return infoCancelled_; }

  protected:
    void done(int result) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    bool infoCancelled_ = true;

    QLabel* textLabel_;
    QLineEdit* headingField_;
    MultiLineField* paragraphField_;
    QGroupBox* styleFrame_;
    QRadioButton* plainOption_;
    QRadioButton* boldOption_;
    QRadioButton* italicsOption_;
    QRadioButton* fixedOption_;
    QCheckBox* centredBox_;
    QGroupBox* sizeFrame_;
    QScrollBar* sizeScroll_;
    QLabel* sizeLabel_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
};

// The Heading and Paragraph buttons: each shows HTML_Info modally (creating
// it on first use), inserts the fragment on Ok and gives the editor the
// focus afterwards.
class InfoBuilder {
  public:
    InfoBuilder(QWidget* parent, EditorBuffer& buffer);
    ~InfoBuilder();
    InfoBuilder(const InfoBuilder&) = delete;
    InfoBuilder& operator=(const InfoBuilder&) = delete;

    void ShowHeading();
    void ShowParagraph();

  private:
    // Prepares the window for the kind and shows it modally; `closed` runs
    // once it has been hidden, before the editor gets the focus back.
    void ShowInfoDialog(InfoKind kind, const std::function<void()>& closed);
    void Build(InfoKind kind);

    QWidget* parent_;
    EditorBuffer& buffer_;
    // Owned here, parented to the main window; either may go first.
    QPointer<HTML_Info> info_;
};

}  // namespace quillfen
