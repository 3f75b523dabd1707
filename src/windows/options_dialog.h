#pragma once

#include <QWidget>
#include <utility>
#include <vector>

#include "core/prompts.h"
#include "settings/settings.h"
#include "settings/settings_file.h"

class QCheckBox;
class QCloseEvent;
class QLineEdit;
class QPushButton;

namespace quillfen {

// The Options window: edits the eleven settings in place. Every change is
// written through to the Settings at once; Save writes the settings files, Ok
// hides the window, and a close request hides it too, so it lives for the
// whole run and keeps its values.
class HTML_Options : public QWidget {
    Q_OBJECT

  public:
    HTML_Options(Settings& settings, SettingsPaths paths, Prompts& prompts,
                 QWidget* parent = nullptr);

    // Sets the controls from the Settings, e.g. after the file has been read.
    void Reload();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    QLineEdit* AddText(std::string Settings::*field, const char* name);
    QCheckBox* AddCheck(int Settings::*field, const char* name, const char* caption);
    void Save();

    Settings& settings_;
    SettingsPaths paths_;
    Prompts& prompts_;
    std::vector<std::pair<QCheckBox*, int Settings::*>> checks_;

    QLineEdit* authorField_;
    QLineEdit* emailField_;
    QCheckBox* tipsBox_;
    QCheckBox* toolsBox_;
    QCheckBox* splashBox_;
    QCheckBox* updateAddressBox_;
    QCheckBox* saveSettingsBox_;
    QCheckBox* titleBox_;
    QCheckBox* authorBox_;
    QCheckBox* emailBox_;
    QCheckBox* dateBox_;
    QPushButton* saveButton_;
    QPushButton* okButton_;
};

}  // namespace quillfen
