#pragma once

#include <QObject>

namespace quillfen {

class ScintillaBuffer;

// Edit > Close Tag and View > Close Tags As You Type: the closing tag of the
// innermost element open at the caret, see OpenElementAt.
class ClosingTags : public QObject {
    Q_OBJECT

  public:
    explicit ClosingTags(ScintillaBuffer& buffer);

    // Inserts the closing tag at the caret (after the selection, which
    // stays in the page) as one step for Undo. With no element open there
    // it changes nothing and gives false.
    bool CloseTag();

    // While on, typing "</" completes the name and the ">".
    void SetAsYouType(bool on) { asYouType_ = on; }
    bool AsYouType() const { return asYouType_; }

  private:
    void Typed(int character);

    ScintillaBuffer& buffer_;
    bool asYouType_ = false;
};

}  // namespace quillfen
