#pragma once

#include <array>
#include <optional>

#include "builders/table_fragment.h"
#include "core/editor_buffer.h"
#include "core/prompts.h"
#include "ui/twips.h"
#include "windows/builder_dialog.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace quillfen {

// The table window. It opens collapsed to its size fields; Create fixes the
// size, builds the grid and grows the window to show four rows by three
// columns of boxes that scroll over it. Ok inserts the whole table and closes.
// Neither button answers Esc; the close box cancels.
class HTML_Table : public BuilderDialog {
    Q_OBJECT

  public:
    HTML_Table(EditorBuffer& buffer, Prompts& prompts, const TwipsScale& scale,
               QWidget* parent = nullptr);

  private:
    void BuildSizeFrame();
    void BuildCaptionFrame();
    void BuildGridFrame();
    void BuildOptionsFrame();
    void SetTabOrder();

    void Create();
    void Ok();
    void ScrollRows(int value);
    void ScrollColumns(int value);
    void CaptionEdited();

    BoxTexts ReadBoxes() const;
    void WriteBoxes(const BoxTexts& boxes);
    void ShowLabels();
    // Names each box "Row r, column c" after the table cell it shows.
    void NameBoxes();
    int TwipsToPixelsY(int twips) const;

    EditorBuffer& buffer_;
    Prompts& prompts_;
    TwipsScale scale_;
    std::optional<TableGrid> grid_;

    QFrame* sizeFrame_ = nullptr;
    QLineEdit* rowsField_ = nullptr;
    QLabel* rowsLabel_ = nullptr;
    QLineEdit* columnsField_ = nullptr;
    QLabel* columnsLabel_ = nullptr;
    QPushButton* createButton_ = nullptr;

    QFrame* captionFrame_ = nullptr;
    QLineEdit* captionField_ = nullptr;
    QLabel* captionLabel_ = nullptr;

    QFrame* gridFrame_ = nullptr;
    std::array<QLabel*, kVisibleRows> rowLabels_{};        // Label1 to Label4
    std::array<QLabel*, kVisibleColumns> columnLabels_{};  // Label5 to Label7
    std::array<QLineEdit*, kBoxes> boxes_{};               // Text1 to Text12
    QScrollBar* rowScroll_ = nullptr;
    QScrollBar* columnScroll_ = nullptr;

    QGroupBox* optionsFrame_ = nullptr;
    QCheckBox* columnHeadingBox_ = nullptr;
    QCheckBox* rowHeadingBox_ = nullptr;
    QCheckBox* borderBox_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

// The tool window's Table button: shows the table window modally, then gives
// the editor the keyboard focus.
void ShowTableBuilder(QWidget* parent, EditorBuffer& buffer, Prompts& prompts,
                      const TwipsScale& scale);

}  // namespace quillfen
