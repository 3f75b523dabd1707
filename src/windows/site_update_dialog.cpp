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
      Summary(new QLabel(QString::fromStdString(summary), this)),
      Report(new QPlainTextEdit(this)),
      Command1(new QPushButton(QStringLiteral("&Ok"), this)) {
    setObjectName(QStringLiteral("HTML_SiteReport"));
    setWindowTitle(QStringLiteral("Quillfen - Update Site"));
    Summary->setObjectName(QStringLiteral("Summary"));
    Report->setObjectName(QStringLiteral("Report"));
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);

    QStringList lines;
    lines.reserve(static_cast<qsizetype>(results.size()));
    for (const PageResult& result : results) {
        lines << ShownText(ResultLine(result, false));
    }
    Report->setReadOnly(true);
    Report->setLineWrapMode(QPlainTextEdit::NoWrap);
    Report->setPlainText(lines.join(QLatin1Char('\n')));
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Summary);
    layout->addWidget(Report, 1);
    layout->addLayout(buttons);
    resize(640, 360);
}

}  // namespace quillfen
