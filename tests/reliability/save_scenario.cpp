/*
 * Makes test pages of an exact size, saves one over a file through a real session, and passes the
 * outcome on as text that is parsed back into a struct. Writer and parser share nothing but the
 * "key=value" lines, so the two can run in different processes. A key renamed on one side has to
 * be renamed on the other, or its value lands among the extra entries and the field keeps its
 * default.
 */
#include "reliability/save_scenario.h"

#include <algorithm>
#include <sstream>

#include "core/text_buffer.h"
#include "session/document_session.h"
#include "support/scripted_prompts.h"

namespace quillfen::testing {

std::string PageOfSize(std::size_t size, const std::string& line) {
    // Filled by doubling what is there: a 50 MB page takes a few copies, not
    // a million appends.
    std::string page(size, '\0');
    std::size_t filled = std::min(size, line.size());
    std::copy_n(line.data(), filled, page.data());
    // With a 12-byte line and a size of 50, `filled` goes 12, 24, 48, 50; the last copy is cut to
    // the room left. The line must not be empty unless the size is zero, as the loop grows from
    // what is already there.
    while (filled < size) {
        const std::size_t copied = std::min(filled, size - filled);
        std::copy_n(page.data(), copied, page.data() + filled);
        filled += copied;
    }
    return page;
}

std::string SaveModifiedPage(const std::string& path, const std::string& content) {
    TextBuffer buffer;
    Settings settings;
    settings.UpAddrChk = 0;
    TitleStore title;
    ScriptedPrompts prompts;
    Document document(buffer, prompts);
    DocumentSession session(document, settings, title, prompts,
                            {[](const std::string&) {}, [] {}, [] { return std::string(); }});
    session.CurrentFileName = path;
    session.Page().Started();
    buffer.PressKey();
    buffer.SetText(content);
    session.SaveDocument(false);

    std::string report = "aborted=" + std::to_string(session.SaveAborted) + "\n" +
                         "saved=" + std::to_string(session.DocumentSaved()) + "\n";
    for (const auto& shown : prompts.shown()) {
        report += "message=" + shown.title + "|" + shown.text + "\n";
    }
    return report;
}

SaveReport ReadReport(const std::string& report) {
    SaveReport read;
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
        const auto equals = line.find('=');
        const std::string key = line.substr(0, equals);
        // Splits at the first '=' only, so a message text may hold more of them. A line without
        // one becomes a key with an empty value.
        const std::string value = equals == std::string::npos ? "" : line.substr(equals + 1);
        if (key == "aborted") {
            read.aborted = value == "1";
        } else if (key == "saved") {
            read.documentSaved = value == "1";
        } else if (key == "message") {
            read.messages.push_back(value);
        } else {
            read.extra[key] = value;
        }
    }
    return read;
}

}  // namespace quillfen::testing
