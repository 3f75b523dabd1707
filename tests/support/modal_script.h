#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

namespace quillfen::testing {

// Runs `script` on the modal window that `show` opens, as soon as it is up.
// The script must leave the window closed; one that does not fails the test,
// and the window is closed for it so that the run goes on.
inline void DriveModal(const std::function<void()>& show,
                       const std::function<void(QDialog&)>& script) {
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "no modal window is open";
        ran = true;
        // Keys reach a window the way they do for the user only once it is
        // active (focus moves, shortcuts).
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        script(*dialog);
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the script left " << dialog->objectName().toStdString() << " open";
            dialog->reject();
        }
    });
    show();
    EXPECT_TRUE(ran);
}

// Runs `interact` on the modal window that `show` opens, then closes the
// window unless `interact` already did: for windows that stay open after
// they insert.
inline void DriveModalThenClose(const std::function<void()>& show,
                                const std::function<void(QDialog*)>& interact) {
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "no modal window is open";
        ran = true;
        interact(dialog);
        if (dialog->isVisible()) {
            dialog->reject();
        }
    });
    show();
    EXPECT_TRUE(ran);
}

// Runs `act` on the modal window of type T as soon as it is up, also one
// opened from inside another modal window; fails the test if none appears.
template <typename T>
void WhenShown(std::function<void(T*)> act, int attemptsLeft = 200) {
    QTimer::singleShot(attemptsLeft == 200 ? 0 : 10, [act = std::move(act), attemptsLeft] {
        if (auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
            window != nullptr && window->isVisible()) {
            act(window);
        } else if (attemptsLeft > 0) {
            WhenShown<T>(act, attemptsLeft - 1);
        } else {
            ADD_FAILURE() << "no " << T::staticMetaObject.className() << " was shown";
        }
    });
}

// The window's control of that name; fails the test when there is none.
template <typename Control>
Control* Find(const QWidget& window, const char* name) {
    auto* control = window.findChild<Control*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << "no control " << name;
    return control;
}

// The control that has the keyboard focus, by object name.
inline QString Focused() {
    const QWidget* widget = QApplication::focusWidget();
    if (widget == nullptr) {
        return QStringLiteral("<none>");
    }
    // The edit field of a combined control counts as the control; its list
    // is "<control> list".
    if (widget->objectName().isEmpty() && widget->parentWidget() != nullptr) {
        const QString control = widget->parentWidget()->objectName();
        return qobject_cast<const QAbstractItemView*>(widget) != nullptr
                   ? control + QStringLiteral(" list")
                   : control;
    }
    return widget->objectName();
}

// Types into whatever has the focus, as the user would.
inline void Type(const QString& text) {
    QTest::keyClicks(QApplication::focusWidget(), text);
}

inline void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// Alt and the underlined letter of a button's caption. The button shows the
// press for a moment before it clicks, so this waits for the click.
inline void PressMnemonic(const QDialog& dialog, Qt::Key letter) {
    Press(letter, Qt::AltModifier);
    const QList<QAbstractButton*> buttons = dialog.findChildren<QAbstractButton*>();
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return std::none_of(buttons.begin(), buttons.end(),
                            [](const QAbstractButton* button) { return button->isDown(); });
    }));
}

// The controls the Tab key visits from the one that has the focus, until it
// comes round again (at most `limit` presses).
inline QStringList TabStops(int limit = 30) {
    QStringList stops{Focused()};
    for (int i = 0; i < limit; ++i) {
        Press(Qt::Key_Tab);
        if (Focused() == stops.front()) {
            break;
        }
        stops.append(Focused());
    }
    return stops;
}

}  // namespace quillfen::testing
