/*
 * Paints a row in two passes: the style draws all but the text, then the text goes on top in three
 * runs, the middle one bold and underlined.
 */
#include "windows/match_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <algorithm>

namespace quillfen {

void MatchDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const {
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString text = item.text;
    // With its text gone, the style still draws background, selection and focus but no words that
    // would show under the runs below.
    item.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

    // Both values are held inside the text, and a row without the roles reads 0 and 0, so it is
    // drawn plain. For "a cat sat" with start 2 and length 3 the runs are "a ", "cat" and " sat".
    const qsizetype start =
        std::clamp<qsizetype>(index.data(kMarkStartRole).toInt(), 0, text.size());
    const qsizetype length =
        std::clamp<qsizetype>(index.data(kMarkLengthRole).toInt(), 0, text.size() - start);
    QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
    painter->save();
    painter->setPen(item.palette.color(QPalette::Normal, (option.state & QStyle::State_Selected)
                                                             ? QPalette::HighlightedText
                                                             : QPalette::Text));
    QFont marked = item.font;
    marked.setBold(true);
    marked.setUnderline(true);
    const QString pieces[] = {text.left(start), text.mid(start, length), text.mid(start + length)};
    for (int piece = 0; piece < 3 && area.width() > 0; ++piece) {
        painter->setFont(piece == 1 ? marked : item.font);
        const QString shown =
            QFontMetrics(painter->font()).elidedText(pieces[piece], Qt::ElideRight, area.width());
        painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
        // The next run starts where this one ended.
        area.setLeft(area.left() + QFontMetrics(painter->font()).horizontalAdvance(shown));
    }
    painter->restore();
}

}  // namespace quillfen
