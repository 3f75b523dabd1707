/*
 * Reads and clicks the list inside a simple combo box, which tests name by the combo's object
 * name.
 */
#pragma once

#include <QDialog>
#include <QListWidget>
#include <QStringList>
#include <QTest>

#include "support/modal_script.h"

namespace quillfen::testing {

// The items a simple combo box's list shows, and which one is selected.
struct ShownList {
    QStringList items;
    // Stays -1 when no row is selected; if several are, ListOf keeps the last one.
    int selected = -1;
};

// The named control must contain a QListWidget, since both callers use the result straight away.
inline QListWidget* ListIn(const QDialog& dialog, const char* combo) {
    return Find<QWidget>(dialog, combo)->findChild<QListWidget*>();
}

inline ShownList ListOf(const QDialog& dialog, const char* combo) {
    const QListWidget* list = ListIn(dialog, combo);
    ShownList shown;
    for (int row = 0; row < list->count(); ++row) {
        shown.items.append(list->item(row)->text());
        if (list->item(row)->isSelected()) {
            shown.selected = row;
        }
    }
    return shown;
}

inline void ClickItem(const QDialog& dialog, const char* combo, int row) {
    QListWidget* list = ListIn(dialog, combo);
    // visualItemRect() is in viewport coordinates, so the click is sent to the viewport. The row
    // must exist and be in view.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

}  // namespace quillfen::testing
