/*
 * Reads the screen reader property once from the session bus, then follows it through the bus's
 * change signal, passing on only real changes of the value.
 */
#include "ui/screen_reader_watch.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusVariant>
#include <QVariant>
#include <QtGlobal>

namespace quillfen {
namespace {

const QString kService = QStringLiteral("org.a11y.Bus");
const QString kPath = QStringLiteral("/org/a11y/bus");
const QString kStatus = QStringLiteral("org.a11y.Status");
const QString kProperty = QStringLiteral("ScreenReaderEnabled");

}  // namespace

ScreenReaderWatch::ScreenReaderWatch(QObject* parent) : QObject(parent) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return;
    }
    // Subscribed before the first read, so that a change made between the two is still reported.
    bus.connect(kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                QStringLiteral("PropertiesChanged"), this,
                SLOT(PropertiesChanged(QString, QVariantMap, QStringList)));
    QDBusInterface status(kService, kPath, kStatus, bus);
    // The value found here raises no enabledChanged; whoever creates the object asks Enabled() for
    // it.
    enabled_ = status.isValid() && status.property(kProperty.toLatin1().constData()).toBool();
}

void ScreenReaderWatch::JoinAccessibilityBusAlways() {
    // A value already in the environment, even an empty one, is kept.
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) {
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    }
}

void ScreenReaderWatch::PropertiesChanged(const QString& interface, const QVariantMap& changed,
                                          const QStringList&) {
    // The subscription covers every interface at this path, so other interfaces and properties are
    // dropped here.
    if (interface != kStatus || !changed.contains(kProperty)) {
        return;
    }
    const bool enabled = changed.value(kProperty).toBool();
    if (enabled != enabled_) {
        enabled_ = enabled;
        emit enabledChanged(enabled);
    }
}

}  // namespace quillfen
