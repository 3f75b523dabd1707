/*
 * Keeps four switches and three lists of byte strings in an INI file through QSettings. Loading
 * and saving share the key names below, so a value comes back only while both use the same one.
 * Each list is an array of one-key entries, cut to a limit when read and replaced whole when
 * written. An empty path ends either before a file is opened.
 */
#include "settings/preferences.h"

#include <QByteArray>
#include <QSettings>
#include <algorithm>

#include "core/qt_text.h"
#include "core/recent_texts.h"

namespace quillfen {
namespace {

// Changing one of these strings makes values already saved under the old one read as missing.
constexpr char kLineNumbers[] = "view/lineNumbers";
constexpr char kColourTags[] = "view/colourTagsAsYouType";
constexpr char kCloseTags[] = "view/closeTagsAsYouType";
constexpr char kCheckSpelling[] = "view/checkSpellingAsYouType";
constexpr char kRecentGroup[] = "recentPages";
constexpr char kRecentKey[] = "path";
constexpr char kFindGroup[] = "findTexts";
constexpr char kReplaceGroup[] = "replaceTexts";
constexpr char kTextKey[] = "text";

// The most of each list the file is read for: File > Open Recent lists
// eight pages, the Find window's fields offer ten texts; a size the file
// gives beyond that is never believed.
constexpr int kRecentRead = 8;
constexpr int kTextsRead = static_cast<int>(kRecentTexts);

// A list of byte strings, kept as bytes: what is not UTF-8 comes back the
// same. At most `most` of them are read.
std::vector<std::string> ReadList(QSettings& file, const char* group, const char* key, int most) {
    std::vector<std::string> list;
    // The file's own size is only an upper bound: with 12 stated and most at 8, entries 0 to 7 are
    // read; a missing array gives 0.
    const int count = std::min(file.beginReadArray(group), most);
    for (int i = 0; i < count; ++i) {
        file.setArrayIndex(i);
        const QByteArray bytes = file.value(key).toByteArray();
        // Missing and empty entries are skipped, so the list may be shorter than count; the order
        // stays.
        if (!bytes.isEmpty()) {
            list.push_back(bytes.toStdString());
        }
    }
    file.endArray();
    return list;
}

void WriteList(QSettings& file, const char* group, const char* key,
               const std::vector<std::string>& list) {
    // Writing replaces only the indexes it reaches: without this, going from five entries to two
    // would leave the old last three in the file.
    file.remove(group);
    file.beginWriteArray(group, static_cast<int>(list.size()));
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        file.setArrayIndex(i);
        file.setValue(key, QByteArray::fromStdString(list[std::size_t(i)]));
    }
    file.endArray();
}

}  // namespace

std::string PreferencesPathBeside(const std::string& settingsFile) {
    // The slash is kept: "/a/b/main" gives "/a/b/quillfen.conf".
    const std::size_t slash = settingsFile.rfind('/');
    return slash == std::string::npos ? std::string()
                                      : settingsFile.substr(0, slash + 1) + "quillfen.conf";
}

Preferences LoadPreferences(const std::string& path) {
    if (path.empty()) {
        return {};
    }
    QSettings file(PathForQt(path), QSettings::IniFormat);
    Preferences preferences;
    // These fallbacks repeat the defaults in Preferences and must change with them, or a missing
    // key and an empty path would give different values.
    preferences.lineNumbers = file.value(kLineNumbers, false).toBool();
    preferences.colourTags = file.value(kColourTags, false).toBool();
    preferences.closeTags = file.value(kCloseTags, false).toBool();
    preferences.checkSpelling = file.value(kCheckSpelling, false).toBool();
    preferences.recentPages = ReadList(file, kRecentGroup, kRecentKey, kRecentRead);
    preferences.findTexts = ReadList(file, kFindGroup, kTextKey, kTextsRead);
    preferences.replaceTexts = ReadList(file, kReplaceGroup, kTextKey, kTextsRead);
    return preferences;
}

bool SavePreferences(const std::string& path, const Preferences& preferences) {
    if (path.empty()) {
        return false;
    }
    QSettings file(PathForQt(path), QSettings::IniFormat);
    file.setValue(kLineNumbers, preferences.lineNumbers);
    file.setValue(kColourTags, preferences.colourTags);
    file.setValue(kCloseTags, preferences.closeTags);
    file.setValue(kCheckSpelling, preferences.checkSpelling);
    WriteList(file, kRecentGroup, kRecentKey, preferences.recentPages);
    WriteList(file, kFindGroup, kTextKey, preferences.findTexts);
    WriteList(file, kReplaceGroup, kTextKey, preferences.replaceTexts);
    // Forces pending values out to the file now, so that the status read next covers the write
    // itself.
    file.sync();
    return file.status() == QSettings::NoError;
}

}  // namespace quillfen
