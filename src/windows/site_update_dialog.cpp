/*
 * Shows a site update as a summary above a read-only text with one line per page. Both public
 * constructors delegate to the private one, which builds the window and picks its buttons: a lone
 * Ok, or a question with Yes and No. Yes and Ok accept the dialog and No rejects it, so the caller
 * reads the answer from the dialog's result.
 */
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
    : HTML_SiteReport(summary, results, false, {}, parent) {}

HTML_SiteReport::HTML_SiteReport(const std::string& summary, const std::vector<PageResult>& results,
                                 const std::string& question, QWidget* parent)
    : HTML_SiteReport(summary, results, true, question, parent) {}

HTML_SiteReport::HTML_SiteReport(const std::string& summary, const std::vector<PageResult>& results,
                                 bool dryRun, const std::string& question, QWidget* parent)
    : QDialog(parent),
      summary_(new QLabel(ShownText(summary), this)),
      report_(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("HTML_SiteReport"));
    setWindowTitle(QStringLiteral("Quillfen - Update Site"));
    summary_->setObjectName(QStringLiteral("Summary"));
    report_->setObjectName(QStringLiteral("Report"));
    report_->setAccessibleName(QStringLiteral("Pages"));

    QStringList lines;
    lines.reserve(static_cast<qsizetype>(results.size()));
    for (const PageResult& result : results) {
        // dryRun goes no further than the wording of these lines; the buttons below depend on
        // question, so a dry run with an empty question ends in the Ok form.
        lines << ShownText(ResultLine(result, dryRun));
    }
    report_->setReadOnly(true);
    // A long line scrolls sideways instead of wrapping, which keeps one page to one row.
    report_->setLineWrapMode(QPlainTextEdit::NoWrap);
    report_->setPlainText(lines.join(QLatin1Char('\n')));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addWidget(report_, 1);
    if (question.empty()) {
        auto* okButton = new QPushButton(QStringLiteral("&Ok"), this);
        okButton->setObjectName(QStringLiteral("Command1"));
        okButton->setDefault(true);
        connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
        buttons->addWidget(okButton);
    } else {
        auto* asked = new QLabel(ShownText(question), this);
        asked->setObjectName(QStringLiteral("Question"));
        layout->addWidget(asked);
        auto* yesButton = new QPushButton(QStringLiteral("&Yes"), this);
        auto* noButton = new QPushButton(QStringLiteral("&No"), this);
        yesButton->setObjectName(QStringLiteral("Command1"));
        noButton->setObjectName(QStringLiteral("Command2"));
        // An auto-default button would become the default when focused. With this off, Enter stays
        // with No even while Yes has the focus.
        yesButton->setAutoDefault(false);
        noButton->setDefault(true);
        connect(yesButton, &QPushButton::clicked, this, &QDialog::accept);
        connect(noButton, &QPushButton::clicked, this, &QDialog::reject);
        buttons->addWidget(yesButton);
        buttons->addWidget(noButton);
        // Starts the focus on No, so that Space answers No as well as Enter.
        noButton->setFocus();
    }
    layout->addLayout(buttons);
    resize(640, 360);
}

}  // namespace quillfen
