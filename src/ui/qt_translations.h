#pragma once

class QCoreApplication;

namespace quillfen {

// Loads Qt's own translations for the user's language, so its dialogs and
// buttons (the file dialogs, Yes and No) speak it; the program's own texts
// stay as they are. Nothing happens where there are none for the language.
void InstallQtTranslations(QCoreApplication& application);

}  // namespace quillfen
