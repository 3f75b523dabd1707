/*
 * Shows the caret's place, a passing message and facts about the page as a row of labels. Show
 * fills the labels from the facts and remembers the caret's place; Say ties its message to the
 * place remembered last, and the next Show with a different place clears it. Show must therefore
 * have run for the current caret before Say is called.
 */
#include "shell/status_line.h"

#include <QHBoxLayout>
#include <QLabel>

namespace quillfen {
namespace {

QString LineEndName(LineEnd lineEnd) {
    switch (lineEnd) {
        case LineEnd::CrLf:
            return QStringLiteral("CR LF");
        case LineEnd::Lf:
            return QStringLiteral("LF");
        case LineEnd::Cr:
            return QStringLiteral("CR");
    }
    // Reached only by a value outside the three cases, which shows as an empty part.
    return {};
}

QLabel* Part(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // Without this QLabel guesses the format, and a message holding markup such as <B> could be
    // rendered instead of shown as written.
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

StatusLine::StatusLine(QWidget* parent)
    : QWidget(parent),
      place_(Part("StatusPlace", this)),
      message_(Part("StatusMessage", this)),
      encoding_(Part("StatusEncoding", this)),
      lineEnd_(Part("StatusLineEnd", this)),
      changed_(Part("StatusChanged", this)) {
    setObjectName(QStringLiteral("StatusLine"));
    setAccessibleName(QStringLiteral("Status"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(16);
    layout->addWidget(place_);
    layout->addWidget(message_);
    // The stretch takes the spare width, keeping place and message at the left and the other parts
    // at the right.
    layout->addStretch(1);
    layout->addWidget(encoding_);
    layout->addWidget(lineEnd_);
    layout->addWidget(changed_);
    // As wide as its widest text, so the others do not move as it changes.
    changed_->setMinimumWidth(changed_->fontMetrics().horizontalAdvance(QStringLiteral("Changed")));
}

void StatusLine::Show(const StatusFacts& facts) {
    const QString place = QStringLiteral("Line %1, Column %2").arg(facts.line).arg(facts.column);
    // Only what differs is set, so a key repaints only the parts it changed.
    const auto set = [](QLabel* label, const QString& text) {
        if (label->text() != text) {
            label->setText(text);
        }
    };
    set(place_, place);
    line_ = facts.line;
    column_ = facts.column;
    if (line_ != saidLine_ || column_ != saidColumn_) {
        set(message_, QString());
    }
    set(encoding_,
        QString::fromLatin1(EncodingName(facts.encoding).data(),
                            static_cast<qsizetype>(EncodingName(facts.encoding).size())));
    set(lineEnd_, LineEndName(facts.lineEnd));
    set(changed_, facts.changed ? QStringLiteral("Changed") : QString());
}

void StatusLine::Say(const QString& message) {
    // Before the first Show this records 0, 0; caret places count from 1, so the first Show clears
    // such a message.
    saidLine_ = line_;
    saidColumn_ = column_;
    message_->setText(message);
}

QString StatusLine::Text() const {
    QStringList parts;
    for (const QLabel* label : {place_, message_, encoding_, lineEnd_, changed_}) {
        // Empty parts are skipped so that no separator stands without text beside it.
        if (!label->text().isEmpty()) {
            parts << label->text();
        }
    }
    return parts.join(QStringLiteral(" | "));
}

}  // namespace quillfen
