/*
 * Keeps the editing choices in an INI file through QSettings, opened anew for each load and each
 * save. Both directions use the same key names, so they have to change together. An empty path,
 * which PreferencesPathBeside gives for a settings file without a folder, makes loading return the
 * defaults and saving return false.
 */
#include "settings/preferences.h"

#include <QByteArray>
#include <QSettings>

#include "core/qt_text.h"

namespace quillfen {
namespace {

constexpr char kLineNumbers[] = "view/lineNumbers";
constexpr char kColourTags[] = "view/colourTagsAsYouType";
constexpr char kRecentGroup[] = "recentPages";
constexpr char kRecentKey[] = "path";

}  // namespace

std::string PreferencesPathBeside(const std::string& settingsFile) {
    const std::size_t slash = settingsFile.rfind('/');
    // The slash stays with the folder: /a/html.cfg gives /a/quillfen.conf, while a bare html.cfg
    // gives an empty path.
    return slash == std::string::npos ? std::string()
                                      : settingsFile.substr(0, slash + 1) + "quillfen.conf";
}

Preferences LoadPreferences(const std::string& path) {
    if (path.empty()) {
        return {};
    }
    QSettings file(PathForQt(path), QSettings::IniFormat);
    Preferences preferences;
    preferences.lineNumbers = file.value(kLineNumbers, false).toBool();
    preferences.colourTags = file.value(kColourTags, false).toBool();
    // Paths are kept as bytes: a name that is not UTF-8 comes back the same.
    const int count = file.beginReadArray(kRecentGroup);
    for (int i = 0; i < count; ++i) {
        file.setArrayIndex(i);
        const QByteArray bytes = file.value(kRecentKey).toByteArray();
        // A missing or empty entry is dropped, so the list can be shorter than count.
        if (!bytes.isEmpty()) {
            preferences.recentPages.push_back(bytes.toStdString());
        }
    }
    file.endArray();
    return preferences;
}

bool SavePreferences(const std::string& path, const Preferences& preferences) {
    if (path.empty()) {
        return false;
    }
    QSettings file(PathForQt(path), QSettings::IniFormat);
    file.setValue(kLineNumbers, preferences.lineNumbers);
    file.setValue(kColourTags, preferences.colourTags);
    // Without this, writing two paths over five would leave the last three old entries in the
    // file.
    file.remove(kRecentGroup);
    file.beginWriteArray(kRecentGroup, static_cast<int>(preferences.recentPages.size()));
    for (int i = 0; i < static_cast<int>(preferences.recentPages.size()); ++i) {
        file.setArrayIndex(i);
        file.setValue(kRecentKey,
                      QByteArray::fromStdString(preferences.recentPages[std::size_t(i)]));
    }
    file.endArray();
    // setValue reports no failure itself; the status is asked for after sync has tried to write
    // the file.
    file.sync();
    return file.status() == QSettings::NoError;
}

}  // namespace quillfen
