#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <string>

#include "core/editor_buffer.h"
#include "core/prompts.h"
#include "core/title_store.h"
#include "maintenance/element_counts.h"
#include "settings/settings.h"

class QCloseEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quillfen {

// Tools > Document Settings: the page's element counts, its title and its
// address line. Created hidden at start-up and kept for the whole run: a close
// request only hides it, so its fields keep their text.
//
// The title field (Title1) shows the program's title store and writes the user's edits into it;
// New and Open set the store while the window is hidden, and the field
// follows. Ok writes a changed title into the TITLE element and refreshes the
// address line. The background field shows the BODY tag's BGCOLOR when the
// window opens, and Ok writes it back when the user changed it; its Colour
// button fills it from the desktop's colour chooser. The address line field
// (address1) is never applied.
class HTML_DocSet : public QDialog {
    Q_OBJECT

  public:
    HTML_DocSet(TitleStore& title, EditorBuffer& buffer, Settings& settings, Prompts& prompts,
                std::function<void()> updateAddressLine, QWidget* parent = nullptr);

    // Counts the elements, reads the title and the address line from the
    // document, and shows the window modally with the focus in titleField.
    // Returns once Ok or a close request has hidden it.
    void ShowDocumentSettings();

    // True from the first change of the title store's text on, whoever made it.
    bool TitleChanged = false;
    // True from the first change of backgroundField's text on, whoever made it.
    // Nothing reads it: Ok compares the field with what the opening showed.
    bool BackgroundChanged = false;

    QLineEdit* titleField = nullptr;
    QLineEdit* backgroundField = nullptr;
    QPushButton* colourButton = nullptr;
    QLineEdit* addressField = nullptr;
    // HLvl(1) to HLvl(15) at indexes 0 to 14, in the order of kCountedStrings.
    std::array<QLabel*, kCountedElementCount> countLabels{};
    QPushButton* okButton = nullptr;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildControls();
    void TitleStoreChanged();
    void CountElements();
    void Ok();
    void ChooseColour();

    TitleStore& title_;
    EditorBuffer& buffer_;
    Settings& settings_;
    Prompts& prompts_;
    std::function<void()> updateAddressLine_;
    // The store's text as last seen, to tell a real change from a repeat.
    std::string shownTitle_;
    // The background as the opening showed it.
    QString shownBackground_;
};

}  // namespace quillfen
