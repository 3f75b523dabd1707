#include "shell/encoding_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QWidget>
#include <string>

namespace quillfen {
namespace {

std::string ItemName(Encoding encoding) {
    std::string name = "VMEnc";
    for (const char c : EncodingName(encoding)) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            name.push_back(c);
        }
    }
    return name;
}

// Marks the encoding items and carries their value, so that CheckPageEncoding can pass over other
// actions in the menu.
constexpr char kEncodingProperty[] = "quillfenEncoding";

}  // namespace

void AddEncodingItems(QMenu& menu, QWidget& window, MenuCommands& commands, MenuItems& items) {
    auto* group = new QActionGroup(&menu);
    group->setExclusive(true);
    for (const Encoding encoding : OfferedEncodings()) {
        const std::string name = ItemName(encoding);
        QAction* action = menu.addAction(QString::fromLatin1(EncodingName(encoding)));
        action->setObjectName(QString::fromStdString(name));
        action->setCheckable(true);
        action->setProperty(kEncodingProperty, static_cast<int>(encoding));
        group->addAction(action);
        QObject::connect(action, &QAction::triggered, &window, [&menu, &commands, encoding] {
            if (commands.chooseEncoding) {
                commands.chooseEncoding(encoding);
            }
            // The choice may have been refused.
            CheckPageEncoding(menu, commands);
        });
        items[name] = action;
    }
    menu.addSeparator()->setObjectName(QStringLiteral("VMEncSep"));
    QAction* convert = menu.addAction(QStringLiteral("Convert to UTF-8…"));
    convert->setObjectName(QStringLiteral("VMEncConvert"));
    QObject::connect(convert, &QAction::triggered, &window, [&menu, &commands] {
        if (commands.convertToUtf8) {
            commands.convertToUtf8();
        }
        CheckPageEncoding(menu, commands);
    });
    items["VMEncConvert"] = convert;
    QObject::connect(&menu, &QMenu::aboutToShow, &window,
                     [&menu, &commands] { CheckPageEncoding(menu, commands); });
}

void CheckPageEncoding(const QMenu& menu, const MenuCommands& commands) {
    const Encoding page = commands.pageEncoding ? commands.pageEncoding() : Encoding::Utf8;
    for (QAction* action : menu.actions()) {
        const QVariant encoding = action->property(kEncodingProperty);
        if (encoding.isValid()) {
            // setChecked does not emit triggered, so moving the mark never chooses an encoding.
            action->setChecked(encoding.toInt() == static_cast<int>(page));
        }
    }
}

}  // namespace quillfen
