// The settings-line reader on any file content.
// Invariants: a check box only ever holds 0 or 1, whether the reading worked
// or not; reading is deterministic; and a reading that worked, written back
// and read again, gives the same settings when neither text holds a double
// quote (the one thing the one-line format cannot carry).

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
    if (!ok) {
        return 0;
    }
    if (read.Email.find('"') == std::string::npos && read.Author.find('"') == std::string::npos) {
        Settings back;
        Check(quillfen::ParseSettingsLine(quillfen::FormatSettingsLine(read), back),
              "the written line of settings just read cannot be read");
        Check(back == read, "settings written and read back differ");
    }
    return 0;
}
