/*
 * Formats the current local date in the system locale as UTF-8.
 */
#include "core/system_date.h"

#include <QDate>
#include <QLocale>

namespace quillfen {

std::string SystemLongDate() {
    return QLocale::system().toString(QDate::currentDate(), QLocale::LongFormat).toStdString();
}

}  // namespace quillfen
