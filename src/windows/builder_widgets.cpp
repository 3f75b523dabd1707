/*
 * Supplies the controls and helpers that builder windows share. The combo box does not decide what
 * its list holds: the dialog passes items and a selection to Show, a user's pick goes out as
 * Picked, and the dialog can answer with another Show. The free functions work on controls that
 * already exist, so they are called once the window has been put together.
 */
#include "windows/builder_widgets.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

namespace quillfen {

SimpleComboBox::SimpleComboBox(QWidget* parent)
    : QWidget(parent), field_(new QLineEdit(this)), list_(new QListWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(field_);
    layout->addWidget(list_);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // setFocus on the whole control lands in the field.
    setFocusProxy(field_);
    field_->installEventFilter(this);
    // Picked carries -1 when the selection has become empty.
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] { emit Picked(Selection()); });
}

void SimpleComboBox::SetLabel(const QString& label) {
    field_->setAccessibleName(label);
    list_->setAccessibleName(label + QStringLiteral(" list"));
}

std::string SimpleComboBox::Text() const {
    return field_->text().toStdString();
}

void SimpleComboBox::ClearText() {
    field_->clear();
}

void SimpleComboBox::Show(const std::vector<std::string>& items, int selection) {
    // Silences itemSelectionChanged while the list is refilled and selected. Otherwise Show would
    // raise Picked, and a dialog that answers Picked with Show would be called again from within
    // it.
    const QSignalBlocker blocker(list_);
    if (items != shown_) {
        list_->clear();
        for (const std::string& item : items) {
            list_->addItem(QString::fromStdString(item));
        }
        shown_ = items;
    }
    if (selection >= 0 && selection < list_->count()) {
        list_->setCurrentRow(selection);
        list_->scrollToItem(list_->item(selection));
    } else {
        list_->setCurrentRow(-1);
        list_->clearSelection();
    }
}

int SimpleComboBox::Selection() const {
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    return selected.isEmpty() ? -1 : list_->row(selected.front());
}

bool SimpleComboBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Up || key == Qt::Key_Down) && list_->count() > 0) {
            // With nothing selected this is -1, and either key picks row 0; at the ends the row
            // stays put. The list is not silenced here, so a new row raises Picked.
            const int current = Selection();
            const int next = key == Qt::Key_Up ? std::max(current - 1, 0)
                                               : std::min(current + 1, list_->count() - 1);
            list_->setCurrentRow(next);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

MultiLineField::MultiLineField(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

std::string MultiLineField::Text() const {
    // The raw text keeps every character as typed (no space for a no-break
    // space); only the line separators become CR LF.
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    return text.toStdString();
}

void TabStopAtCheckedOption(const QButtonGroup& group) {
    for (QAbstractButton* option : group.buttons()) {
        const Qt::FocusPolicy policy = option->focusPolicy();
        // Only the Tab bit changes; focus by click stays as it was.
        option->setFocusPolicy(option->isChecked() ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                                   : Qt::FocusPolicy(policy & ~Qt::TabFocus));
    }
}

void ChainTabOrder(const std::vector<QWidget*>& widgets) {
    // Each call puts one widget after the one before it, so the pairs are linked front to back;
    // fewer than two widgets give no call.
    for (std::size_t i = 1; i < widgets.size(); ++i) {
        QWidget::setTabOrder(widgets[i - 1], widgets[i]);
    }
}

void AllowAnyLength(QWidget& window) {
    // The search goes through all levels, so the fields inside a SimpleComboBox are reached too.
    for (QLineEdit* field : window.findChildren<QLineEdit*>()) {
        field->setMaxLength(std::numeric_limits<int>::max());
    }
}

}  // namespace quillfen
