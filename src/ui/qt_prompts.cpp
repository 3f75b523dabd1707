#include "ui/qt_prompts.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "core/qt_text.h"
#include "ui/busy_cursor.h"

namespace quillfen {
namespace {

// The description before the last parentheses is what the user sees (the
// dialog hides the pattern list); the patterns in them are what it matches.
constexpr char kFilter[] = "Hypertext (*.htm) (*.htm *.html)";
constexpr char kDefaultSuffix[] = "html";

QMessageBox::Icon BoxIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Question:
            return QMessageBox::Question;
        case MessageIcon::Warning:
            return QMessageBox::Warning;
        case MessageIcon::Information:
            break;
    }
    return QMessageBox::Information;
}

std::optional<std::string> AskFileName(QWidget* parent, const std::string& title,
                                       const std::string& fileName, bool save) {
    QFileDialog dialog(parent, ShownText(title));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(kFilter);
    dialog.setDefaultSuffix(kDefaultSuffix);
    if (!fileName.empty()) {
        dialog.selectFile(PathForQt(fileName));
    }
    const int answer = dialog.exec();
    // The command goes on working with the answer.
    BusyUntilIdle();
    if (answer != QDialog::Accepted) {
        return std::nullopt;
    }
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) {
        return std::nullopt;
    }
    std::optional<std::string> path = PathFromQt(chosen.first());
    if (!path) {
        QMessageBox::information(parent, QStringLiteral("Quillfen"),
                                 QStringLiteral("More than one file here is shown as %1, so the "
                                                "choice cannot tell them apart. Rename one of them "
                                                "first.")
                                     .arg(chosen.first()));
    }
    return path;
}

}  // namespace

QtPrompts::QtPrompts(QWidget* parent) : parent_(parent) {}

void QtPrompts::Inform(const std::string& title, const std::string& text) {
    QMessageBox box(QMessageBox::Information, ShownText(title), ShownText(text), QMessageBox::Ok,
                    parent_);
    box.exec();
    BusyUntilIdle();
}

bool QtPrompts::AskYesNo(const std::string& title, const std::string& text, MessageIcon icon,
                         bool yesIsDefault) {
    QMessageBox box(BoxIcon(icon), ShownText(title), ShownText(text),
                    QMessageBox::Yes | QMessageBox::No, parent_);
    box.setDefaultButton(yesIsDefault ? QMessageBox::Yes : QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    const bool yes = box.exec() == QMessageBox::Yes;
    BusyUntilIdle();
    return yes;
}

bool QtPrompts::AskChoice(const std::string& title, const std::string& text, MessageIcon icon,
                          const std::string& first, const std::string& second) {
    QMessageBox box(BoxIcon(icon), ShownText(title), ShownText(text), QMessageBox::NoButton,
                    parent_);
    QPushButton* firstButton = box.addButton(ShownText(first), QMessageBox::AcceptRole);
    QPushButton* secondButton = box.addButton(ShownText(second), QMessageBox::RejectRole);
    box.setDefaultButton(firstButton);
    box.setEscapeButton(secondButton);
    box.exec();
    return box.clickedButton() == firstButton;
}

std::optional<std::string> QtPrompts::SaveFileName(const std::string& title,
                                                   const std::string& fileName) {
    return AskFileName(parent_, title, fileName, true);
}

std::optional<std::string> QtPrompts::OpenFileName(const std::string& title,
                                                   const std::string& fileName) {
    return AskFileName(parent_, title, fileName, false);
}

}  // namespace quillfen
