#pragma once

#include <QDialog>
#include <QString>
#include <functional>

#include "core/editor_buffer.h"

namespace quillfen {

// The base of every builder window, which says what Esc and Enter do in it.
// Esc either cancels, as in a window with a cancel button, or does nothing:
// the window's Cancel button and its close box still close it. Enter clicks
// the default button (or the focused button, when that one is an autoDefault
// button); a window that has no default button uses ClicksFocusedButton and
// turns its buttons' autoDefault off: Enter then clicks the button that has
// the focus and nothing else.
class BuilderDialog : public QDialog {
  public:
    enum class EscKey { Cancels, DoesNothing };
    enum class EnterKey { ClicksDefault, ClicksFocusedButton };

    BuilderDialog(QWidget* parent, EscKey esc, EnterKey enter)
        : QDialog(parent), esc_(esc), enter_(enter) {}

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    EscKey esc_;
    EnterKey enter_;
};

// Shows a builder window modally. When it has closed, whichever way, runs
// `closed` (when given) and then gives the editor the keyboard focus: the one
// place a builder hands the user back to the document.
void RunBuilderWindow(QDialog& window, EditorBuffer& editor,
                      const std::function<void()>& closed = {});

// Gives a new control its object name, the name tests and styles find it by.
template <typename Widget>
Widget* Named(Widget* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

}  // namespace quillfen
