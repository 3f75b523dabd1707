#include "shell/main_window.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>
#include <algorithm>
#include <vector>

#include "shell/encoding_menu.h"
#include "shell/status_line.h"
#include "ui/scintilla_buffer.h"
#include "ui/scintilla_keys.h"
#include "ui/tab_stops.h"

namespace quillfen {

Quillfen::Quillfen(const TwipsScale& scale, QWidget* parent) : QMainWindow(parent), scale_(scale) {
    setObjectName("Quillfen");
    setWindowTitle("Quillfen");

    // The editor is placed by the resize rule, not by a layout.
    auto* client = new QWidget(this);
    setCentralWidget(client);
    editor_ = new QsciScintilla(client);
    editor_->setObjectName("Text1");
    editor_->setWrapMode(QsciScintilla::WrapWord);
    // A plain text area: no symbol margin beside the text.
    editor_->setMarginWidth(1, 0);
    buffer_ = std::make_unique<ScintillaBuffer>(*editor_);
    status_ = new StatusLine(client);
    SetDefaultTabStops(*editor_, scale_);
    UnbindSurprisingKeys(*editor_);
    setFocusProxy(editor_);

    items_ = BuildMenuBar(*menuBar(), *this, commands_);
    AddEncodingItems(*Item("VMEncoding").menu(), *this, commands_, items_);
    // Every key of the menu is the menu's, not the editor's.
    std::vector<QKeyCombination> menuKeys;
    for (const auto& [name, action] : items_) {
        for (const QKeySequence& shortcut : action->shortcuts()) {
            if (!shortcut.isEmpty()) {
                menuKeys.push_back(shortcut[0]);
            }
        }
    }
    UnbindKeys(*editor_, menuKeys);
}

Quillfen::~Quillfen() = default;

EditorBuffer& Quillfen::Editor() {
    return *buffer_;
}

ScintillaBuffer& Quillfen::Buffer() {
    return *buffer_;
}

void Quillfen::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    ApplyResizeRule();
}

void Quillfen::ApplyResizeRule() {
    const TwipsRect outer = OuterTwips(*this, scale_);
    placement_ = ResizeRule(outer.width, outer.height, placement_);
    const QRect place =
        ToPixels({placement_.left, placement_.top, placement_.width, placement_.height}, scale_);
    editor_->setGeometry(place);
    // The status line fills the band below the editor; it takes nothing
    // from the editor's place or size.
    const QWidget& client = *centralWidget();
    const int bandTop = place.bottom() + 1;
    status_->setGeometry(0, bandTop, client.width(), std::max(0, client.height() - bandTop));
    // Lines wrap at the wrap width, measured from the editor's left edge.
    const int wrapPixels = ToPixels({0, 0, placement_.wrapWidth, 0}, scale_).width();
    editor_->SendScintilla(QsciScintillaBase::SCI_SETMARGINRIGHT, 0UL,
                           static_cast<long>(std::max(0, place.width() - wrapPixels)));
}

void Quillfen::closeEvent(QCloseEvent* event) {
    if (!onCloseRequest || onCloseRequest()) {
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace quillfen
