#include "settings/settings_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <optional>

#include "core/atomic_writer.h"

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

constexpr char kHexDigits[] = "0123456789abcdef";

// The bytes the escaped form writes as \xHH: none of them is left in it, so
// the text cannot end early, and a reader that does not know the escape
// still finds every comma where the writer put it.
bool IsEscaped(char c) {
    return c == '"' || c == '\\' || c == ',' || IsLineBreak(c);
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Whether the text, written between quotes as it is, would read back as
// itself: not when a quote inside it is followed, after blanks, by a comma
// (the text would end there) or when it holds a line break (the line would).
bool ReadsBackPlain(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsLineBreak(text[i])) {
            return false;
        }
        if (text[i] != '"') {
            continue;
        }
        std::size_t after = i + 1;
        while (after < text.size() && IsBlank(text[after])) {
            ++after;
        }
        if (after < text.size() && text[after] == ',') {
            return false;
        }
    }
    return true;
}

void AppendText(std::string& line, std::string_view text) {
    if (ReadsBackPlain(text)) {
        line += '"';
        line += text;
        line += '"';
        return;
    }
    line += "\\\"";
    for (const char c : text) {
        if (IsEscaped(c)) {
            const auto byte = static_cast<unsigned char>(c);
            line += "\\x";
            line += kHexDigits[byte >> 4];
            line += kHexDigits[byte & 0xf];
        } else {
            line += c;
        }
    }
    line += '"';
}

// Reads the settings line. The writer produces exactly
//   "email","author",n,n,n,n,n,n,n,n,n CR LF
// and the reader takes that and somewhat more, in one pass over the content
// up to its first line break, which ends the line:
//
// - Blanks (spaces, tabs) before a field are skipped. A field ends at a comma
//   or at the end of the line; the comma is consumed. Reaching the end of the
//   line before a field has started fails: the file is outdated.
// - A text that starts with a double quote runs to its closing double quote.
//   A double quote closes the text only when it is followed, after optional
//   blanks, by a comma or the end of the line; any other double quote belongs
//   to the text. So a text written unchanged with quotes inside (Ann "Bo"
//   Lee) reads back unchanged, unless a quote inside it is itself followed by
//   a comma: the text then ends there and the fields after it shift (the
//   writer escapes such a text). A text whose closing quote is missing fails.
// - A text that starts with a backslash and a double quote is in the escaped
//   form, which the writer uses for the texts the form above cannot carry:
//   it runs to the next double quote, and in it \xHH (two hex digits) stands
//   for the byte HH; the writer so writes every double quote, backslash,
//   comma and line break of the text. Any other backslash in it, or anything
//   but blanks between its closing quote and the comma, fails. No line the
//   plain form ever produced starts a text this way, so every such line
//   reads as it always did.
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
        if (s_.substr(pos_, 2) == "\\\"") {
            return ReadEscapedText();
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
            if (after == s_.size() || s_[after] == ',') {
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
        while (pos_ < s_.size() && IsBlank(s_[pos_])) {
            ++pos_;
        }
        return pos_ < s_.size();
    }

    std::optional<std::string> ReadEscapedText() {
        const std::size_t start = pos_ + 2;
        const std::size_t quote = s_.find('"', start);
        if (quote == std::string_view::npos) {
            return std::nullopt;
        }
        std::string text;
        text.reserve(quote - start);
        for (std::size_t i = start; i < quote; ++i) {
            if (s_[i] != '\\') {
                text += s_[i];
                continue;
            }
            if (quote - i < 4 || s_[i + 1] != 'x' || HexValue(s_[i + 2]) < 0 ||
                HexValue(s_[i + 3]) < 0) {
                return std::nullopt;
            }
            text += static_cast<char>(HexValue(s_[i + 2]) * 16 + HexValue(s_[i + 3]));
            i += 3;
        }
        pos_ = quote + 1;
        while (pos_ < s_.size() && IsBlank(s_[pos_])) {
            ++pos_;
        }
        if (pos_ < s_.size() && s_[pos_] != ',') {
            return std::nullopt;
        }
        SkipComma();
        return text;
    }

    // The field up to its end, trailing blanks removed; empty when the field
    // starts with its comma.
    std::string_view RawField() {
        const std::size_t start = pos_;
        while (pos_ < s_.size() && s_[pos_] != ',') {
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

IoResult NamingFile(const std::string& path, IoResult result) {
    if (!result) {
        result.reason = path + ": " + result.reason;
    }
    return result;
}

// Writes the settings line to `path`, creating its folder when missing.
IoResult WriteSettingsFile(const std::string& path, const Settings& settings) {
    IoResult result = MakeFolders(FolderOf(path));
    if (result) {
        result = WriteFileAtomic(path, FormatSettingsLine(settings));
    }
    return NamingFile(path, std::move(result));
}

// Moves a damaged main file out of the fallback's way, to <path>.bad.
IoResult KeepDamagedFile(const std::string& path) {
    const std::string kept = path + ".bad";
    if (std::rename(path.c_str(), kept.c_str()) != 0) {
        return NamingFile(path, IoResult::Failure("The damaged file could not be kept as " + kept +
                                                  ": " + IoResult::FromErrno(errno).reason));
    }
    return IoResult::Success();
}

std::string WorkingDirectory() {
    std::string folder(256, '\0');
    while (::getcwd(folder.data(), folder.size()) == nullptr) {
        if (errno != ERANGE) {
            return ".";
        }
        folder.resize(2 * folder.size());
    }
    folder.resize(folder.find('\0'));
    return folder;
}

}  // namespace

SettingsPaths SettingsPaths::Default(const UserFolders& folders) {
    const std::string local = WorkingDirectory();
    return {folders.config.empty() ? std::string() : folders.config + "/quillfen/html.cfg",
            (local == "/" ? std::string() : local) + "/html.cfg"};
}

std::string FormatSettingsLine(const Settings& settings) {
    std::string line;
    line.reserve(settings.Email.size() + settings.Author.size() + 32);
    AppendText(line, settings.Email);
    line += ',';
    AppendText(line, settings.Author);
    for (const auto field : kCheckFields) {
        line += ',';
        line += std::to_string(settings.*field);
    }
    line += "\r\n";
    return line;
}

bool ParseSettingsLine(std::string_view content, Settings& settings) {
    FieldReader reader(content.substr(0, content.find_first_of("\r\n")));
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
    if (paths.main.empty()) {
        return IoResult::Success();
    }
    std::optional<std::string> line;
    const bool opened = static_cast<bool>(ReadFirstLine(paths.main, kMaxSettingsLine, line));
    if (opened && line && ParseSettingsLine(*line, settings)) {
        return IoResult::Success();
    }
    prompts.Inform(kFallbackTitle, kFallbackText);
    // An empty file has nothing worth keeping.
    struct stat info {};
    if (opened && ::stat(paths.main.c_str(), &info) == 0 && info.st_size > 0) {
        if (IoResult kept = KeepDamagedFile(paths.main); !kept) {
            return kept;
        }
    }
    return WriteSettingsFile(paths.main, settings);
}

IoResult SaveSettings(const Settings& settings, const SettingsPaths& paths, bool alsoLocal) {
    IoResult first = IoResult::Success();
    if (settings.SaveSetChk == 1 && !paths.main.empty()) {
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
