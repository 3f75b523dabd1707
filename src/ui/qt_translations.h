#pragma once

class QCoreApplication;
class QTranslator;

namespace quillfen {

// Loads Qt's own translations for the user's language, so its dialogs and
// buttons (the file dialogs, Yes and No) speak it; the program's own texts
// stay as they are. Returns the translator installed, owned by `application`,
// or null where there are none for the language.
QTranslator* InstallQtTranslations(QCoreApplication& application);

}  // namespace quillfen
