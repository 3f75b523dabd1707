#include "ui/editor_accessibility.h"

#include <Qsci/qsciscintillabase.h>

#include <QAccessible>
#include <QAccessibleWidget>

namespace quillfen {
namespace {

// Set on an editor that is to get the plain interface.
constexpr char kPlain[] = "quillfenPlainAccessible";

QAccessibleInterface* PlainEditorInterface(const QString&, QObject* object) {
    auto* editor = qobject_cast<QsciScintillaBase*>(object);
    if (editor == nullptr || !editor->property(kPlain).toBool()) {
        return nullptr;
    }
    return new QAccessibleWidget(editor, QAccessible::EditableText);
}

}  // namespace

void SetFullAccessibility(QsciScintillaBase& editor, bool full) {
    // Installing the same factory again does nothing.
    QAccessible::installFactory(PlainEditorInterface);
    if (editor.property(kPlain).isValid() && editor.property(kPlain).toBool() == !full) {
        return;
    }
    editor.setProperty(kPlain, !full);
    if (QAccessibleInterface* held = QAccessible::queryAccessibleInterface(&editor)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(held));
    }
}

}  // namespace quillfen
