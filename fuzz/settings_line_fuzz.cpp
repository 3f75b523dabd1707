// The settings-line reader and writer on any bytes.
// Invariants: a check box only ever holds 0 or 1, whether the reading worked
// or not; reading is deterministic; a reading that worked, written back and
// read again, gives the same settings; and any two texts, whatever bytes
// they hold, written as the e-mail and author and read back, come back
// exactly.

#include <string>

#include "fuzz_check.h"
#include "settings/settings_file.h"

namespace {

using quillfen::Settings;
using quillfen::fuzz::Check;

bool ChecksAreZeroOrOne(const Settings& s) {
    for (const int value : {s.ScanChk, s.ToolsChk, s.SplashChk, s.UpAddrChk, s.SaveSetChk,
                            s.TitleChk, s.AuthorChk, s.EmailChk, s.RDateChk}) {
        if (value != 0 && value != 1) {
            return false;
        }
    }
    return true;
}

void CheckRoundTrip(const Settings& written) {
    Settings back;
    Check(quillfen::ParseSettingsLine(quillfen::FormatSettingsLine(written), back),
          "a written line cannot be read");
    Check(back == written, "settings written and read back differ");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string content(reinterpret_cast<const char*>(data), size);
    Settings prior;
    prior.Email = "prior@example.org";
    prior.Author = "Prior";
    prior.ToolsChk = 0;

    Settings read = prior;
    const bool ok = quillfen::ParseSettingsLine(content, read);
    Check(ChecksAreZeroOrOne(read), "a check box holds a value other than 0 and 1");
    Settings again = prior;
    Check(quillfen::ParseSettingsLine(content, again) == ok && again == read,
          "reading the same content twice gave different settings");
    if (ok) {
        CheckRoundTrip(read);
    }

    // The same bytes as two texts, split in the middle.
    Settings texts;
    texts.Email = content.substr(0, size / 2);
    texts.Author = content.substr(size / 2);
    texts.SplashChk = static_cast<int>(size % 2);
    CheckRoundTrip(texts);
    return 0;
}
