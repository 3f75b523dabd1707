#pragma once

#include <QString>
#include <QUrl>
#include <optional>
#include <string>
#include <string_view>

namespace quillfen {

// The one crossing between the program's bytes and Qt's QString. Texts and
// file paths are bytes everywhere in the program, from the command line to
// the system calls; a QString is made only to show something or to hand a
// path to one of Qt's own dialogs or to the desktop, and turned back here.

// Bytes as the user sees them: read as UTF-8, every byte that is not part of
// valid UTF-8 shown as U+FFFD. For captions and messages, never for a path
// that is used again.
QString ShownText(std::string_view bytes);

// What the user typed into a Qt control, as the program's bytes (UTF-8).
std::string TypedText(const QString& text);

// A path as Qt's file dialogs take it (QFile::decodeName). A name that is not
// valid UTF-8 comes out with U+FFFD where its odd bytes were, since a QString
// cannot hold them.
QString PathForQt(const std::string& path);

// A path a Qt file dialog gave back, as bytes (QFile::encodeName). Qt shows a
// name that is not UTF-8 with U+FFFD, and encoding that back would name a
// different file, so every part of the path that holds U+FFFD is matched
// against the names in its folder: when exactly one name there is shown that
// way, its own bytes are taken; when none is, the part stays as typed (a new
// name). Nothing when several names in one folder look alike, since the
// choice cannot tell which of them was meant.
std::optional<std::string> PathFromQt(const QString& path);

// The file:// address of a local file, every byte of the path kept (percent-
// encoded), for handing the file to the desktop.
QUrl FileUrl(const std::string& path);

}  // namespace quillfen
