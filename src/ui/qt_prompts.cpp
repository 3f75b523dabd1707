#include "ui/qt_prompts.h"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>

namespace quillfen {
namespace {

// The description before the last parentheses is what the user sees (the
// dialog hides the pattern list); the patterns in them are what it matches.
constexpr char kFilter[] = "Hypertext (*.htm) (*.htm *.html)";
constexpr char kDefaultSuffix[] = "html";

QString FromText(const std::string& text) {
    return QString::fromStdString(text);
}

std::optional<std::string> Chosen(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) {
        return std::nullopt;
    }
    return QFile::encodeName(chosen.first()).toStdString();
}

std::optional<std::string> AskFileName(QWidget* parent, const std::string& title,
                                       const std::string& fileName, bool save) {
    QFileDialog dialog(parent, FromText(title));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(kFilter);
    dialog.setDefaultSuffix(kDefaultSuffix);
    if (!fileName.empty()) {
        dialog.selectFile(QFile::decodeName(fileName.c_str()));
    }
    return Chosen(dialog);
}

}  // namespace

QtPrompts::QtPrompts(QWidget* parent) : parent_(parent) {}

void QtPrompts::Inform(const std::string& title, const std::string& text) {
    QMessageBox box(QMessageBox::Information, FromText(title), FromText(text), QMessageBox::Ok,
                    parent_);
    box.exec();
}

bool QtPrompts::AskYesNo(const std::string& title, const std::string& text, MessageIcon icon,
                         bool yesIsDefault) {
    QMessageBox box(
        icon == MessageIcon::Question ? QMessageBox::Question : QMessageBox::Information,
        FromText(title), FromText(text), QMessageBox::Yes | QMessageBox::No, parent_);
    box.setDefaultButton(yesIsDefault ? QMessageBox::Yes : QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

std::optional<std::string> QtPrompts::SaveFileName(const std::string& title,
                                                   const std::string& fileName) {
    return AskFileName(parent_, title, fileName, true);
}

std::optional<std::string> QtPrompts::OpenFileName(const std::string& title,
                                                   const std::string& fileName) {
    return AskFileName(parent_, title, fileName, false);
}

std::optional<std::string> QtPrompts::ChooseFile(const FileChoice& choice) {
    QFileDialog dialog(parent_, FromText(choice.title));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    QStringList filters;
    for (const std::string& filter : choice.filters) {
        filters << FromText(filter);
    }
    dialog.setNameFilters(filters);
    if (!choice.folder.empty()) {
        dialog.setDirectory(QFile::decodeName(choice.folder.c_str()));
    }
    return Chosen(dialog);
}

std::optional<std::string> QtPrompts::ChooseFolder(const std::string& title,
                                                   const std::string& folder) {
    QFileDialog dialog(parent_, FromText(title));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    if (!folder.empty()) {
        dialog.setDirectory(QFile::decodeName(folder.c_str()));
    }
    return Chosen(dialog);
}

}  // namespace quillfen
