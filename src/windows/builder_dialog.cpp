/*
 * Handles Esc and Enter ahead of QDialog where a builder window asks for it, and runs such windows
 * modally, handing the focus back afterwards.
 */
#include "windows/builder_dialog.h"

#include <QKeyEvent>
#include <QPushButton>

namespace quillfen {

void BuilderDialog::keyPressEvent(QKeyEvent* event) {
    if (esc_ == EscKey::DoesNothing && event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && enter_ == EnterKey::ClicksFocusedButton) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
            button->click();
        }
        // Accepted even with no button focused, so Enter in a line edit reaches no default button.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void RunBuilderWindow(QDialog& window, EditorBuffer& editor, const std::function<void()>& closed) {
    window.exec();
    if (closed) {
        closed();
    }
    editor.SetFocus();
}

}  // namespace quillfen
