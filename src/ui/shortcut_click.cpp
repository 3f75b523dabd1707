#include "ui/shortcut_click.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPointer>
#include <QShortcutEvent>
#include <QWidget>

namespace quillfen {
namespace {

class ShortcutClick : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (event->type() != QEvent::Shortcut || button == nullptr || !button->isEnabled() ||
            static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
            // Qt's own handling: a letter that several buttons share moves
            // the focus among them.
            return false;
        }
        if (button->isCheckable() && (button->focusPolicy() & Qt::ClickFocus)) {
            button->setFocus(Qt::ShortcutFocusReason);
        }
        const QPointer<QAbstractButton> alive(button);
        button->setDown(true);
        button->repaint();
        button->click();
        if (alive) {
            // click() leaves it up without drawing it so.
            alive->update();
        }
        return true;
    }
};

}  // namespace

void ClickButtonsAtOnceOnShortcut(QWidget& window) {
    auto* filter = new ShortcutClick(&window);
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        button->installEventFilter(filter);
    }
}

}  // namespace quillfen
