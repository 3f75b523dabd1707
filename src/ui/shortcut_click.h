#pragma once

class QWidget;

namespace quillfen {

// A button's mnemonic (Alt and its underlined letter) clicks it at once,
// for every button and check box `window` holds when this is called. Qt
// answers the key by showing the button pressed for 100 ms and only then
// clicking it, so the command waited that long; now the button shows
// pressed while its command runs, and the command runs once for each key.
void ClickButtonsAtOnceOnShortcut(QWidget& window);

}  // namespace quillfen
