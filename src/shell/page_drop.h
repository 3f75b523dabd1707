#pragma once

#include <QObject>
#include <functional>
#include <string>

class QMimeData;
class QWidget;

namespace quillfen {

// Takes a page file (.htm or .html) dropped on the main window, the editor
// included, and hands its path on to be opened. Other drops go on to the
// editor as they always did: text dragged in is inserted, other files are
// refused.
class PageDrop : public QObject {
    Q_OBJECT

  public:
    using Open = std::function<void(const std::string& path)>;
    // Watches `window` and, inside it, `editorViewport`.
    PageDrop(QWidget& window, QWidget& editorViewport, Open open);

    // The page a drop of `data` would open, or empty.
    static std::string DroppedPage(const QMimeData& data);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Open open_;
};

}  // namespace quillfen
