#pragma once

#include <QObject>

class QWidget;

namespace quillfen {

class DocumentSession;

// Checks the page's file for changes by other programs whenever the main
// window becomes the active window.
class FileChangeCheck : public QObject {
    Q_OBJECT

  public:
    FileChangeCheck(QWidget& window, DocumentSession& session);

    // The check itself; does nothing unless the window is active.
    void CheckPage();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget& window_;
    DocumentSession& session_;
    bool checking_ = false;
};

}  // namespace quillfen
