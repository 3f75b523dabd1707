#include "settings/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <array>
#include <optional>

namespace quillfen {
namespace {

constexpr char kFallbackTitle[] = "Quillfen";
constexpr char kFallbackText[] = "Configuration file missing or outdated, Using Defaults";

// The nine check-box fields, in file order after the two texts.
constexpr std::array<int Settings::*, 9> kCheckFields = {
    &Settings::ScanChk,   &Settings::ToolsChk,   &Settings::SplashChk,
    &Settings::UpAddrChk, &Settings::SaveSetChk, &Settings::TitleChk,
    &Settings::AuthorChk, &Settings::EmailChk,   &Settings::RDateChk,
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsLineBreak(char c) {
    return c == '\r' || c == '\n';
}

// Reads the settings line. The writer produces exactly
//   "email","author",n,n,n,n,n,n,n,n,n CR LF
// and the reader takes that and somewhat more, in one pass over the content:
//
// - Blanks (spaces, tabs) and line breaks before a field are skipped. A field
//   ends at a comma, at a line break or at the end of the content; the comma is
//   consumed, so a line break may stand in for a comma between fields. Reaching
//   the end of the content before a field has started fails: the file is
//   outdated.
// - A text that starts with a double quote runs to its closing double quote.
//   A double quote closes the text only when it is followed, after optional
//   blanks, by a comma, a line break or the end of the content; any other
//   double quote belongs to the text. So a text written unchanged with quotes
//   inside (Ann "Bo" Lee) reads back unchanged, unless a quote inside it is
//   itself followed by a comma or a line break: the text then ends there and
//   the fields after it shift. A text whose closing quote is missing fails.
// - A text without a leading double quote runs to the end of its field, with
//   trailing blanks removed; it may be empty.
// - A number is an optional sign and decimal digits with nothing else but
//   surrounding blanks. An empty field, any other character and a value
//   outside the 16-bit range fail.
// - Reading stops after the eleventh field; the rest of the content is never
//   looked at. That field, the last number, ends at the first blank or line
//   break after it, so text that follows it on the line is ignored.
//
// Every failure while reading leaves the settings untouched. Applying then
// sets the fields in order; a check-box value other than 0 and 1 is refused,
// which fails with the fields before it already applied.
class FieldReader {
  public:
    explicit FieldReader(std::string_view content) : s_(content) {}

    std::optional<std::string> ReadText() {
        if (!StartField()) {
            return std::nullopt;
        }
        if (s_[pos_] != '"') {
            return std::string(RawField());
        }
        const std::size_t start = pos_ + 1;
        std::size_t quote = s_.find('"', start);
        while (quote != std::string_view::npos) {
            std::size_t after = quote + 1;
            while (after < s_.size() && IsBlank(s_[after])) {
                ++after;
            }
            if (after == s_.size() || s_[after] == ',' || IsLineBreak(s_[after])) {
                pos_ = after;
                SkipComma();
                return std::string(s_.substr(start, quote - start));
            }
            quote = s_.find('"', quote + 1);
        }
        return std::nullopt;
    }

    // The last field ends where its number does; any other runs to its comma.
    std::optional<int> ReadNumber(bool last) {
        if (!StartField()) {
            return std::nullopt;
        }
        const std::string_view field = last ? Word() : RawField();
        std::size_t i = 0;
        const bool negative = !field.empty() && field[0] == '-';
        if (negative || (!field.empty() && field[0] == '+')) {
            ++i;
        }
        if (i == field.size()) {
            return std::nullopt;
        }
        long value = 0;
        for (; i < field.size(); ++i) {
            const char c = field[i];
            if (c < '0' || c > '9') {
                return std::nullopt;
            }
            value = value * 10 + (c - '0');
            if (value > 32768) {
                return std::nullopt;
            }
        }
        if (negative) {
            value = -value;
        }
        if (value > 32767) {
            return std::nullopt;
        }
        return static_cast<int>(value);
    }

  private:
    // Skips what stands before a field; false when nothing is left.
    bool StartField() {
        while (pos_ < s_.size() && (IsBlank(s_[pos_]) || IsLineBreak(s_[pos_]))) {
            ++pos_;
        }
        return pos_ < s_.size();
    }

    // The field up to its end, trailing blanks removed; empty when the field
    // starts with its comma.
    std::string_view RawField() {
        const std::size_t start = pos_;
        while (pos_ < s_.size() && s_[pos_] != ',' && !IsLineBreak(s_[pos_])) {
            ++pos_;
        }
        std::size_t end = pos_;
        while (end > start && IsBlank(s_[end - 1])) {
            --end;
        }
        SkipComma();
        return s_.substr(start, end - start);
    }

    // The field up to its first blank, comma or line break.
    std::string_view Word() {
        const std::size_t start = pos_;
        while (pos_ < s_.size() && s_[pos_] != ',' && !IsBlank(s_[pos_]) &&
               !IsLineBreak(s_[pos_])) {
            ++pos_;
        }
        return s_.substr(start, pos_ - start);
    }

    void SkipComma() {
        if (pos_ < s_.size() && s_[pos_] == ',') {
            ++pos_;
        }
    }

    std::string_view s_;
    std::size_t pos_ = 0;
};

std::string NativePath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// Writes the settings line to `path`, creating its folder when missing.
IoResult WriteSettingsFile(const std::string& path, const Settings& settings) {
    const QString folder = QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))).path();
    QDir().mkpath(folder);
    IoResult result = WriteFileAtomic(path, FormatSettingsLine(settings));
    if (!result) {
        result.reason = path + ": " + result.reason;
    }
    return result;
}

}  // namespace

SettingsPaths SettingsPaths::Default() {
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return {NativePath(config + "/quillfen/html.cfg"),
            NativePath(QDir::current().absoluteFilePath("html.cfg"))};
}

std::string FormatSettingsLine(const Settings& settings) {
    std::string line;
    line.reserve(settings.Email.size() + settings.Author.size() + 32);
    line += '"';
    line += settings.Email;
    line += "\",\"";
    line += settings.Author;
    line += '"';
    for (const auto field : kCheckFields) {
        line += ',';
        line += std::to_string(settings.*field);
    }
    line += "\r\n";
    return line;
}

bool ParseSettingsLine(std::string_view content, Settings& settings) {
    FieldReader reader(content);
    std::optional<std::string> email = reader.ReadText();
    if (!email) {
        return false;
    }
    std::optional<std::string> author = reader.ReadText();
    if (!author) {
        return false;
    }
    std::array<int, kCheckFields.size()> values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::optional<int> number = reader.ReadNumber(i + 1 == values.size());
        if (!number) {
            return false;
        }
        values[i] = *number;
    }

    settings.Email = std::move(*email);
    settings.Author = std::move(*author);
    for (std::size_t i = 0; i < kCheckFields.size(); ++i) {
        if (values[i] != 0 && values[i] != 1) {
            return false;
        }
        settings.*kCheckFields[i] = values[i];
    }
    return true;
}

IoResult LoadSettings(Settings& settings, const SettingsPaths& paths, Prompts& prompts) {
    std::string content;
    if (ReadFileBytes(paths.main, content) && ParseSettingsLine(content, settings)) {
        return IoResult::Success();
    }
    prompts.Inform(kFallbackTitle, kFallbackText);
    return WriteSettingsFile(paths.main, settings);
}

IoResult SaveSettings(const Settings& settings, const SettingsPaths& paths, bool alsoLocal) {
    IoResult first = IoResult::Success();
    if (settings.SaveSetChk == 1) {
        first = WriteSettingsFile(paths.main, settings);
    }
    if (alsoLocal) {
        IoResult local = WriteSettingsFile(paths.local, settings);
        if (first && !local) {
            first = std::move(local);
        }
    }
    return first;
}

}  // namespace quillfen
