#pragma once

#include <QStyledItemDelegate>

namespace quillfen {

// Roles of a row that marks a stretch of its text: where the stretch starts
// and how long it is, in the text's characters.
inline constexpr int kMarkStartRole = Qt::UserRole + 10;
inline constexpr int kMarkLengthRole = Qt::UserRole + 11;

// Draws a row's text with the stretch its roles name in bold and underlined,
// in the palette's colours, so that a match stands out in its line.
class MatchDelegate : public QStyledItemDelegate {
    Q_OBJECT

  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

}  // namespace quillfen
