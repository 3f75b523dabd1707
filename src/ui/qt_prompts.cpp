/*
 * Puts the program's questions to the user in modal Qt boxes and dialogs, and turns each answer
 * into a plain value: a bool, an Answer, or a string that is nullopt when the user cancelled. File
 * and folder questions go through one dialog class: its accept() decides whether the dialog may
 * close, and Chosen() is read only once exec() has returned Accepted. Texts enter Qt through
 * ShownText and paths through PathForQt, while chosen paths come back as bytes through PathFromQt.
 */
#include "ui/qt_prompts.h"

#include <sys/stat.h>

#include <QColorDialog>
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
constexpr char kAllFiles[] = "All files (*)";
constexpr char kDefaultSuffix[] = "html";

// Qt's file dialog, which can list a name that is not UTF-8 only with U+FFFD
// in it and would then look for the wrong file. For such a choice the dialog
// takes over Qt's checks on the file's own bytes: Open accepts only a file
// that exists, Save asks before replacing one, and several names that look
// alike are refused, the dialog staying open in each case as Qt's would.
class FileDialog : public QFileDialog {
  public:
    using QFileDialog::QFileDialog;

    // The chosen path as bytes, once accepted.
    std::optional<std::string> Chosen() const {
        const QStringList files = selectedFiles();
        // The path is worked out again here, after accept() has checked it, so a caller must be
        // ready for nullopt even from an accepted dialog.
        return files.isEmpty() ? std::nullopt : PathFromQt(files.first());
    }

    void accept() override {
        const QStringList files = selectedFiles();
        // The whole path is searched, not just the last name: a plain "a.htm" inside a folder
        // shown with U+FFFD also takes the byte checks below. Only the first entry matters, since
        // the file modes set here choose one at a time.
        if (files.isEmpty() || !files.first().contains(QChar(0xFFFD))) {
            QFileDialog::accept();
            return;
        }
        const std::optional<std::string> path = PathFromQt(files.first());
        const QString shown = files.first().section(QLatin1Char('/'), -1);
        if (!path) {
            Warn(tr("More than one file here is shown as %1, so the choice cannot tell them apart. "
                    "Rename one of them first.")
                     .arg(shown));
            // No base accept() has run, so exec() goes on and the user can choose again.
            return;
        }
        struct stat info {};
        const bool exists = ::stat(path->c_str(), &info) == 0;
        if (exists && S_ISDIR(info.st_mode)) {
            QFileDialog::accept();
            return;
        }
        if (acceptMode() == AcceptOpen && !exists) {
            Warn(tr("%1\nFile not found.\nPlease verify the correct file name was given.")
                     .arg(shown));
            return;
        }
        // The tests run from left to right, so the question comes up only for Save and only when
        // the file exists. No is the default, so Enter keeps the file, and closing the box counts
        // as No too.
        if (acceptMode() == AcceptSave && exists &&
            QMessageBox::warning(this, windowTitle(),
                                 tr("%1 already exists.\nDo you want to replace it?").arg(shown),
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) != QMessageBox::Yes) {
            return;
        }
        // Skips QFileDialog::accept(), which would look for the file by its shown name. That also
        // skips its fileSelected signal, so callers must go by exec() and Chosen().
        QDialog::accept();
    }

  private:
    void Warn(const QString& text) { QMessageBox::warning(this, windowTitle(), text); }
};

// Information leaves the switch to share the last return, which also covers a value outside the
// enumerators.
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
    FileDialog dialog(parent, ShownText(title));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Save has to take a name that does not exist yet, which ExistingFile would refuse.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters({kFilter, kAllFiles});
    dialog.setDefaultSuffix(kDefaultSuffix);
    if (!fileName.empty()) {
        // Selecting a file also moves the dialog to its folder.
        dialog.selectFile(PathForQt(fileName));
    }
    const int answer = dialog.exec();
    // The command goes on working with the answer.
    BusyUntilIdle();
    if (answer != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.Chosen();
}

}  // namespace

// The parent is kept but not owned, and must live as long as questions are asked over it.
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
    // Esc or closing the box means No whatever the default: with yesIsDefault true, Enter gives
    // true and Esc false.
    box.setEscapeButton(QMessageBox::No);
    const bool yes = box.exec() == QMessageBox::Yes;
    BusyUntilIdle();
    return yes;
}

Answer QtPrompts::AskYesNoCancel(const std::string& title, const std::string& text,
                                 MessageIcon icon) {
    QMessageBox box(BoxIcon(icon), ShownText(title), ShownText(text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent_);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    const int chosen = box.exec();
    BusyUntilIdle();
    // Whatever is neither Yes nor No counts as Cancel, so leaving the box never picks an action.
    return chosen == QMessageBox::Yes  ? Answer::Yes
           : chosen == QMessageBox::No ? Answer::No
                                       : Answer::Cancel;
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
    // For buttons with texts of their own exec() returns no standard button, so the clicked one is
    // compared by pointer. The box owns both buttons, so this must happen before it goes. Esc
    // counts as the second button and gives false.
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

std::optional<std::string> QtPrompts::ChooseFile(const FileChoice& choice) {
    FileDialog dialog(parent_, ShownText(choice.title));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The filters keep the caller's order, and the first is in force when the dialog opens. Their
    // patterns stay visible here, and no suffix is added to a typed name.
    QStringList filters;
    for (const std::string& filter : choice.filters) {
        filters << ShownText(filter);
    }
    dialog.setNameFilters(filters);
    if (!choice.folder.empty()) {
        dialog.setDirectory(PathForQt(choice.folder));
    }
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.Chosen();
}

std::optional<std::string> QtPrompts::ChooseFolder(const std::string& title,
                                                   const std::string& folder) {
    FileDialog dialog(parent_, ShownText(title));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Qt heeds ShowDirsOnly only in the Directory file mode set below. Accepting without picking a
    // folder gives the one the dialog is showing.
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    if (!folder.empty()) {
        dialog.setDirectory(PathForQt(folder));
    }
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.Chosen();
}

std::optional<std::string> QtPrompts::ChooseColour(const std::string& title,
                                                   const std::string& initial) {
    const QColor start(ShownText(initial));
    // A text QColor cannot read gives an invalid colour, and the dialog then starts at white.
    const QColor chosen = QColorDialog::getColor(start.isValid() ? start : QColor(Qt::white),
                                                 parent_, ShownText(title));
    if (!chosen.isValid()) {
        return std::nullopt;
    }
    // Gives "#rrggbb" in lower case without alpha: red 255, green 128, blue 0 becomes "#ff8000".
    // The form of `initial` is not kept, so "red" accepted unchanged comes back as "#ff0000".
    return chosen.name(QColor::HexRgb).toStdString();
}

}  // namespace quillfen
