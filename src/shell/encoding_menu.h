#pragma once

#include "shell/menu_table.h"

class QMenu;
class QWidget;

namespace quillfen {

// Fills View > Encoding with one checkable item per encoding the program
// offers, named "VMEnc" and the encoding's name without punctuation
// ("VMEncShiftJIS"). Choosing one runs commands.chooseEncoding; each time the
// menu opens, the page's encoding (commands.pageEncoding) is the one checked.
// Below them, "Convert to UTF-8…" (VMEncConvert) runs commands.convertToUtf8.
void AddEncodingItems(QMenu& menu, QWidget& window, MenuCommands& commands, MenuItems& items);

// Checks the item of the page's encoding.
void CheckPageEncoding(const QMenu& menu, const MenuCommands& commands);

}  // namespace quillfen
