#include "windows/site_update_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/qt_text.h"

namespace quillfen {

HTML_SiteReport::HTML_SiteReport(const std::string& summary, const std::vector<PageResult>& results,
                                 QWidget* parent)
    : QDialog(parent),
      summary_(new QLabel(QString::fromStdString(summary), this)),
      report_(new QPlainTextEdit(this)),
      okButton_(new QPushButton(QStringLiteral("&Ok"), this)) {
    setObjectName(QStringLiteral("HTML_SiteReport"));
    setWindowTitle(QStringLiteral("Quillfen - Update Site"));
    summary_->setObjectName(QStringLiteral("Summary"));
    report_->setObjectName(QStringLiteral("Report"));
    okButton_->setObjectName(QStringLiteral("Command1"));
    okButton_->setDefault(true);

    QStringList lines;
    lines.reserve(static_cast<qsizetype>(results.size()));
    for (const PageResult& result : results) {
        lines << ShownText(ResultLine(result, false));
    }
    report_->setReadOnly(true);
    report_->setLineWrapMode(QPlainTextEdit::NoWrap);
    report_->setPlainText(lines.join(QLatin1Char('\n')));
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addWidget(report_, 1);
    layout->addLayout(buttons);
    resize(640, 360);
}

}  // namespace quillfen
