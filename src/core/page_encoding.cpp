#include "core/page_encoding.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/text_search.h"
#include "core/utf8_scan.h"

namespace quillfen {
namespace {

struct EncodingInfo {
    Encoding encoding;
    std::string_view name;
    // The system converter's name: the ones browsers use for these labels
    // (Windows-31J for Shift_JIS, whose backslash stays a backslash; the
    // Korean Windows code page for EUC-KR, a superset).
    const char* converter;
    bool singleByte;
    bool wide = false;
};

constexpr std::array kEncodings{
    EncodingInfo{Encoding::Utf8, "UTF-8", "UTF-8", false},
    EncodingInfo{Encoding::Windows1252, "Windows-1252", "CP1252", true},
    EncodingInfo{Encoding::Iso8859_1, "ISO-8859-1", "ISO-8859-1", true},
    EncodingInfo{Encoding::Iso8859_15, "ISO-8859-15", "ISO-8859-15", true},
    EncodingInfo{Encoding::Iso8859_2, "ISO-8859-2", "ISO-8859-2", true},
    EncodingInfo{Encoding::Windows1251, "Windows-1251", "CP1251", true},
    EncodingInfo{Encoding::Koi8R, "KOI8-R", "KOI8-R", true},
    EncodingInfo{Encoding::ShiftJis, "Shift_JIS", "CP932", false},
    EncodingInfo{Encoding::EucJp, "EUC-JP", "EUC-JP", false},
    EncodingInfo{Encoding::Gb18030, "GB18030", "GB18030", false},
    EncodingInfo{Encoding::Big5, "Big5", "BIG5", false},
    EncodingInfo{Encoding::EucKr, "EUC-KR", "CP949", false},
    EncodingInfo{Encoding::Utf16Le, "UTF-16LE", "UTF-16LE", false, true},
    EncodingInfo{Encoding::Utf16Be, "UTF-16BE", "UTF-16BE", false, true},
    EncodingInfo{Encoding::Utf32Le, "UTF-32LE", "UTF-32LE", false, true},
    EncodingInfo{Encoding::Utf32Be, "UTF-32BE", "UTF-32BE", false, true},
};

constexpr std::array kOffered = [] {
    std::array<Encoding, kEncodings.size()> list{};
    for (std::size_t i = 0; i < kEncodings.size(); ++i) {
        list[i] = kEncodings[i].encoding;
    }
    return list;
}();

struct Label {
    std::string_view label;
    Encoding encoding;
};

// The labels pages and detectors use, lower case.
constexpr std::array kLabels{
    Label{"utf-8", Encoding::Utf8},
    Label{"utf8", Encoding::Utf8},
    Label{"unicode-1-1-utf-8", Encoding::Utf8},
    Label{"windows-1252", Encoding::Windows1252},
    Label{"cp1252", Encoding::Windows1252},
    Label{"x-cp1252", Encoding::Windows1252},
    Label{"us-ascii", Encoding::Windows1252},
    Label{"ascii", Encoding::Windows1252},
    Label{"iso-8859-1", Encoding::Iso8859_1},
    Label{"iso8859-1", Encoding::Iso8859_1},
    Label{"iso_8859-1", Encoding::Iso8859_1},
    Label{"latin1", Encoding::Iso8859_1},
    Label{"l1", Encoding::Iso8859_1},
    Label{"iso-8859-15", Encoding::Iso8859_15},
    Label{"iso8859-15", Encoding::Iso8859_15},
    Label{"iso_8859-15", Encoding::Iso8859_15},
    Label{"latin9", Encoding::Iso8859_15},
    Label{"l9", Encoding::Iso8859_15},
    Label{"iso-8859-2", Encoding::Iso8859_2},
    Label{"iso8859-2", Encoding::Iso8859_2},
    Label{"iso_8859-2", Encoding::Iso8859_2},
    Label{"latin2", Encoding::Iso8859_2},
    Label{"l2", Encoding::Iso8859_2},
    Label{"windows-1251", Encoding::Windows1251},
    Label{"cp1251", Encoding::Windows1251},
    Label{"x-cp1251", Encoding::Windows1251},
    Label{"koi8-r", Encoding::Koi8R},
    Label{"koi8r", Encoding::Koi8R},
    Label{"koi8", Encoding::Koi8R},
    Label{"shift_jis", Encoding::ShiftJis},
    Label{"shift-jis", Encoding::ShiftJis},
    Label{"sjis", Encoding::ShiftJis},
    Label{"x-sjis", Encoding::ShiftJis},
    Label{"ms_kanji", Encoding::ShiftJis},
    Label{"windows-31j", Encoding::ShiftJis},
    Label{"cp932", Encoding::ShiftJis},
    Label{"euc-jp", Encoding::EucJp},
    Label{"x-euc-jp", Encoding::EucJp},
    Label{"gb18030", Encoding::Gb18030},
    Label{"gbk", Encoding::Gb18030},
    Label{"gb2312", Encoding::Gb18030},
    Label{"x-gbk", Encoding::Gb18030},
    Label{"cp936", Encoding::Gb18030},
    Label{"big5", Encoding::Big5},
    Label{"x-x-big5", Encoding::Big5},
    Label{"cn-big5", Encoding::Big5},
    Label{"euc-kr", Encoding::EucKr},
    Label{"ks_c_5601-1987", Encoding::EucKr},
    Label{"windows-949", Encoding::EucKr},
    Label{"cp949", Encoding::EucKr},
    Label{"uhc", Encoding::EucKr},
    Label{"utf-16le", Encoding::Utf16Le},
    Label{"utf-16be", Encoding::Utf16Be},
    Label{"utf-32le", Encoding::Utf32Le},
    Label{"utf-32be", Encoding::Utf32Be},
};

const EncodingInfo& Info(Encoding encoding) {
    return *std::find_if(
        kEncodings.begin(), kEncodings.end(),
        [encoding](const EncodingInfo& info) { return info.encoding == encoding; });
}

// One conversion direction of the system's iconv.
class Converter {
  public:
    Converter(const char* to, const char* from) : handle_(::iconv_open(to, from)) {}
    ~Converter() {
        if (Valid()) {
            ::iconv_close(handle_);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool Valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

    // Converts from the start of `in` into `out` (at most `outSize` bytes);
    // returns the bytes read and written and the error that stopped it.
    struct Step {
        std::size_t read;
        std::size_t written;
        int error;
    };
    Step Convert(std::string_view in, char* out, std::size_t outSize) {
        char* inPointer = const_cast<char*>(in.data());
        std::size_t inLeft = in.size();
        char* outPointer = out;
        std::size_t outLeft = outSize;
        const std::size_t result = ::iconv(handle_, &inPointer, &inLeft, &outPointer, &outLeft);
        const int error = result == static_cast<std::size_t>(-1) ? errno : 0;
        return {in.size() - inLeft, outSize - outLeft, error};
    }

    // The whole of `in` converted, or none when any of it does not convert.
    std::optional<std::string> ConvertAll(std::string_view in) {
        char out[16];
        const Step step = Convert(in, out, sizeof out);
        if (step.error != 0 || step.read != in.size()) {
            return std::nullopt;
        }
        return std::string(out, step.written);
    }

  private:
    iconv_t handle_;
};

// How one byte sequence of the page reads: a character, or bytes carried as
// they are.
struct Piece {
    std::uint8_t length = 0;
    bool character = false;
    char32_t codePoint = 0;
};

// Decodes one character at a time, keeping only the characters that are
// written back as the very bytes they came from.
class CharacterReader {
  public:
    explicit CharacterReader(const char* converter)
        : decoder_("UTF-32LE", converter), encoder_(converter, "UTF-8") {}

    bool Valid() const { return decoder_.Valid() && encoder_.Valid(); }

    // The piece that starts `bytes` (at most four bytes are looked at).
    Piece Read(std::string_view bytes) {
        bytes = bytes.substr(0, 4);
        char out[4];
        const Converter::Step step = decoder_.Convert(bytes, out, sizeof out);
        if (step.written != 4 || step.read == 0) {
            // Not a character (or cut short at the end): one byte is carried.
            return {1, false, 0};
        }
        std::uint32_t value;
        std::copy(out, out + 4, reinterpret_cast<char*>(&value));
        const char32_t codePoint = value;
        if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            return {Length(step.read), false, 0};
        }
        std::string utf8;
        AppendUtf8(utf8, codePoint);
        const std::optional<std::string> back = encoder_.ConvertAll(utf8);
        if (!back || *back != bytes.substr(0, step.read)) {
            return {Length(step.read), false, 0};
        }
        return {Length(step.read), true, codePoint};
    }

  private:
    // At most four bytes are read for one piece.
    static std::uint8_t Length(std::size_t read) { return static_cast<std::uint8_t>(read); }

    Converter decoder_;
    Converter encoder_;
};

// Whether bytes carried as they are, side by side, would read as a UTF-8
// character of more than one byte: EncodePage would then take them for a
// character and not give them back as they are.
bool FormsUtf8Character(std::string_view carried) {
    for (std::size_t at = 0; at < carried.size(); ++at) {
        if (Utf8SequenceLength(carried, at) > 1) {
            return true;
        }
    }
    return false;
}

// Builds the decoded text; carried bytes are collected in runs so that each
// run can be checked once it ends.
class DecodedText {
  public:
    explicit DecodedText(std::size_t size) { text_.reserve(size + size / 2); }

    void Character(char32_t codePoint) {
        EndRun();
        AppendUtf8(text_, codePoint);
    }
    void Ascii(std::string_view run) {
        EndRun();
        text_.append(run);
    }
    void Carried(std::string_view bytes) {
        if (!inRun_) {
            runStart_ = text_.size();
            inRun_ = true;
        }
        text_.append(bytes);
    }
    std::optional<std::string> Finish() {
        EndRun();
        if (ambiguous_) {
            return std::nullopt;
        }
        return std::move(text_);
    }

  private:
    void EndRun() {
        if (inRun_) {
            inRun_ = false;
            if (FormsUtf8Character(std::string_view(text_).substr(runStart_))) {
                ambiguous_ = true;
            }
        }
    }

    std::string text_;
    std::size_t runStart_ = 0;
    bool inRun_ = false;
    bool ambiguous_ = false;
};

std::optional<std::string> DecodeSingleByte(std::string_view bytes, const char* converter) {
    CharacterReader reader(converter);
    if (!reader.Valid()) {
        return std::nullopt;
    }
    std::array<Piece, 256> table{};
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        table[static_cast<std::size_t>(b)] = reader.Read(std::string_view(&byte, 1));
    }
    const bool asciiAsItIs = std::all_of(table.begin(), table.begin() + 0x80, [&](const Piece& p) {
        return p.character && p.codePoint == static_cast<char32_t>(&p - table.data());
    });
    DecodedText out(bytes.size());
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        if (asciiAsItIs) {
            const std::size_t asciiEnd = AsciiRunEnd(bytes, at);
            if (asciiEnd > at) {
                out.Ascii(bytes.substr(at, asciiEnd - at));
                at = asciiEnd - 1;
                continue;
            }
        }
        const Piece& piece = table[static_cast<unsigned char>(bytes[at])];
        if (piece.character) {
            out.Character(piece.codePoint);
        } else {
            out.Carried(bytes.substr(at, 1));
        }
    }
    return out.Finish();
}

std::optional<std::string> DecodeMultiByte(std::string_view bytes, const char* converter) {
    CharacterReader reader(converter);
    if (!reader.Valid()) {
        return std::nullopt;
    }
    // What the first two bytes of a piece decide, remembered: the same pairs
    // recur throughout a page. Pieces that need more bytes are read each time.
    struct Remembered {
        Piece piece;
        bool known = false;
    };
    std::vector<Remembered> pairs(1 << 16);
    DecodedText out(bytes.size());
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t asciiEnd = AsciiRunEnd(bytes, at);
        if (asciiEnd > at) {
            out.Ascii(bytes.substr(at, asciiEnd - at));
            at = asciiEnd;
            continue;
        }
        Piece piece;
        if (at + 1 < bytes.size()) {
            Remembered& pair = pairs[static_cast<unsigned char>(bytes[at]) << 8 |
                                     static_cast<unsigned char>(bytes[at + 1])];
            if (!pair.known) {
                // Read from these two bytes alone, so that what is remembered
                // depends on nothing else; a longer character shows as cut
                // short and is read below with the bytes after it.
                pair.piece = reader.Read(bytes.substr(at, 2));
                pair.known = true;
            }
            piece = pair.piece;
            if (!piece.character && piece.length == 1) {
                piece = reader.Read(bytes.substr(at));
            }
        } else {
            piece = reader.Read(bytes.substr(at));
        }
        if (piece.character) {
            out.Character(piece.codePoint);
        } else {
            out.Carried(bytes.substr(at, piece.length));
        }
        at += piece.length;
    }
    return out.Finish();
}

void AppendReference(std::string& out, char32_t codePoint) {
    out += "&#";
    out += std::to_string(static_cast<std::uint32_t>(codePoint));
    out += ';';
}

// Writes characters in an encoding, asking the converter once for each
// different one.
class CharacterWriter {
  public:
    explicit CharacterWriter(const char* converter) : encoder_(converter, "UTF-8") {}

    bool Valid() const { return encoder_.Valid(); }

    // Appends the character, whose UTF-8 form is `utf8`, in the encoding, or
    // as a numeric character reference when the encoding lacks it and
    // `reference` allows one; false when neither can be.
    bool Append(std::string& out, std::string_view utf8, char32_t codePoint, bool reference) {
        auto found = known_.find(codePoint);
        if (found == known_.end()) {
            std::optional<std::string> bytes = encoder_.ConvertAll(utf8);
            if (!bytes || bytes->empty()) {
                bytes.reset();
            }
            found = known_.emplace(codePoint, std::move(bytes)).first;
        }
        if (found->second) {
            out.append(*found->second);
        } else if (reference) {
            AppendReference(out, codePoint);
        } else {
            return false;
        }
        return true;
    }

  private:
    Converter encoder_;
    std::unordered_map<char32_t, std::optional<std::string>> known_;
};

// The whole of `in` through one converter in steps; none when any of it is
// not a character of the encoding read.
std::optional<std::string> ConvertWhole(std::string_view in, const char* to, const char* from,
                                        std::size_t reserve) {
    Converter converter(to, from);
    if (!converter.Valid()) {
        return std::nullopt;
    }
    std::string out;
    out.reserve(reserve);
    char chunk[64 * 1024];
    while (!in.empty()) {
        const Converter::Step step = converter.Convert(in, chunk, sizeof chunk);
        out.append(chunk, step.written);
        in.remove_prefix(step.read);
        if (step.error != 0 && step.error != E2BIG) {
            return std::nullopt;
        }
    }
    return out;
}

// A character the encoding lacks cannot stand as a reference where
// references are not read: inside SCRIPT and STYLE and in comments. The
// places asked about only move forward, so the page is read once.
class RawTextPlaces {
  public:
    explicit RawTextPlaces(std::string_view text) : text_(text) {}

    bool Raw(std::size_t at) {
        while (scanned_ < at) {
            if (end_.empty()) {
                const std::size_t open = text_.find('<', scanned_);
                if (open == std::string_view::npos || open >= at) {
                    scanned_ = at;
                    break;
                }
                scanned_ = open + 1;
                if (text_.substr(open, 4) == "<!--") {
                    end_ = "-->";
                    scanned_ = open + 4;
                } else if (StartsElement(open, "script")) {
                    end_ = "</script";
                } else if (StartsElement(open, "style")) {
                    end_ = "</style";
                }
            } else {
                const std::size_t close = FindNoCase(text_.substr(0, at), end_, scanned_);
                if (close == std::string_view::npos) {
                    scanned_ = at;
                    break;
                }
                scanned_ = close + end_.size();
                end_ = {};
            }
        }
        return !end_.empty();
    }

  private:
    bool StartsElement(std::size_t open, std::string_view name) const {
        const std::size_t after = open + 1 + name.size();
        return after < text_.size() && EqualNoCase(text_.substr(open + 1, name.size()), name) &&
               (text_[after] == '>' || text_[after] == '/' || text_[after] == ' ' ||
                text_[after] == '\t' || text_[after] == '\r' || text_[after] == '\n');
    }

    std::string_view text_;
    std::size_t scanned_ = 0;
    // What ends the raw text the scan stands in; empty outside.
    std::string_view end_;
};

}  // namespace

bool IsWideEncoding(Encoding encoding) {
    return Info(encoding).wide;
}

std::span<const Encoding> OfferedEncodings() {
    return kOffered;
}

std::string_view EncodingName(Encoding encoding) {
    return Info(encoding).name;
}

std::optional<Encoding> EncodingFromLabel(std::string_view label) {
    for (const Label& known : kLabels) {
        if (EqualNoCase(known.label, label)) {
            return known.encoding;
        }
    }
    return std::nullopt;
}

std::optional<std::string> DecodePage(std::string_view bytes, Encoding encoding) {
    const EncodingInfo& info = Info(encoding);
    if (encoding == Encoding::Utf8) {
        return std::string(bytes);
    }
    if (info.wide) {
        return ConvertWhole(bytes, "UTF-8", info.converter, bytes.size());
    }
    return info.singleByte ? DecodeSingleByte(bytes, info.converter)
                           : DecodeMultiByte(bytes, info.converter);
}

std::optional<std::string> EncodePage(std::string_view text, Encoding encoding,
                                      std::size_t* stuck) {
    if (encoding == Encoding::Utf8) {
        return std::string(text);
    }
    const EncodingInfo& info = Info(encoding);
    if (info.wide) {
        // Every character is in these encodings; only bytes that are not
        // UTF-8 cannot be written.
        if (const std::optional<std::size_t> bad = FirstInvalidUtf8(text)) {
            if (stuck != nullptr) {
                *stuck = *bad;
            }
            return std::nullopt;
        }
        return ConvertWhole(text, info.converter, "UTF-8", text.size() * 2);
    }
    RawTextPlaces raw(text);
    CharacterWriter writer(info.converter);
    if (!writer.Valid()) {
        return std::nullopt;
    }
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        // ASCII is itself in every encoding offered.
        const std::size_t asciiEnd = AsciiRunEnd(text, at);
        out.append(text.substr(at, asciiEnd - at));
        at = asciiEnd;
        if (at == text.size()) {
            break;
        }
        const std::size_t length = Utf8SequenceLength(text, at);
        if (length == 0) {
            // A byte that is not UTF-8 goes out as it came in.
            out.push_back(text[at]);
            ++at;
            continue;
        }
        if (!writer.Append(out, text.substr(at, length), Utf8CodePoint(text, at, length),
                           !raw.Raw(at))) {
            if (stuck != nullptr) {
                *stuck = at;
            }
            return std::nullopt;
        }
        at += length;
    }
    return out;
}

}  // namespace quillfen
