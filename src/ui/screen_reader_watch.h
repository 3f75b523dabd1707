#pragma once

#include <QObject>

namespace quillfen {

// Whether a screen reader wants the desktop's programs to speak to it: the
// ScreenReaderEnabled property of the accessibility bus's status
// (org.a11y.Status on the session bus), read at start and followed as a
// screen reader started later turns it on or off. False without a session
// bus or an accessibility bus.
class ScreenReaderWatch : public QObject {
    Q_OBJECT

  public:
    explicit ScreenReaderWatch(QObject* parent = nullptr);

    bool Enabled() const { return enabled_; }

    // Before the toolkit starts: lets it join the accessibility bus whether
    // or not a screen reader was on then, so that one started later finds
    // the program.
    static void JoinAccessibilityBusAlways();

  signals:
    void enabledChanged(bool enabled);

  private slots:
    void PropertiesChanged(const QString& interface, const QVariantMap& changed,
                           const QStringList& invalidated);

  private:
    bool enabled_ = false;
};

}  // namespace quillfen
