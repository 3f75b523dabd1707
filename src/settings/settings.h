#pragma once

#include <string>

namespace quillfen {

// The eleven user options, in the order of the settings file. Check-box values
// are 0 (unchecked) or 1 (checked). The Options window writes every change
// through to this object at once, so readers always see the current value.
struct Settings {
    std::string Email;
    std::string Author;
    int ScanChk = 1;
    int ToolsChk = 1;
    int SplashChk = 1;
    int UpAddrChk = 1;
    int SaveSetChk = 1;
    int TitleChk = 1;
    int AuthorChk = 1;
    int EmailChk = 1;
    int RDateChk = 1;

    friend bool operator==(const Settings&, const Settings&) = default;
};

}  // namespace quillfen
