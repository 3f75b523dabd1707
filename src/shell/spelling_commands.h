#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "maintenance/enchant_checker.h"

class QMenu;
class QPoint;

namespace quillfen {

class HTML_Spelling;
class Quillfen;
class SpellingIndicator;

// View > Check Spelling As You Type, the editor's context menu on an
// underlined word, View > Spelling Language and Tools > Spelling...
class SpellingCommands : public QObject {
    Q_OBJECT

  public:
    // `changed` runs after a replacement changed the page.
    SpellingCommands(Quillfen& window, std::function<void()> changed);
    ~SpellingCommands() override;

    // While on, the unknown words on the screen are underlined.
    void SetAsYouType(bool on);
    bool AsYouType() const { return asYouType_; }
    // Tools > Spelling...
    void ShowWindow();
    // Another page is open: the language is the page's again.
    void FollowThePage();
    HTML_Spelling* Window() const { return window_.get(); }
    // Made when first needed: Enchant loads its dictionaries then.
    EnchantChecker& Checker();

    // The spelling part of the editor's context menu for the word at
    // `position`: its suggestions, Ignore All, Add to Dictionary. Null when
    // no underlined word is there.
    std::unique_ptr<QMenu> WordMenu(long position);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Underline(long from, long to);
    void FillLanguages();
    void Redraw();

    Quillfen& main_;
    std::function<void()> changed_;
    std::unique_ptr<EnchantChecker> checker_;
    std::unique_ptr<SpellingIndicator> indicator_;
    std::unique_ptr<HTML_Spelling> window_;
    bool asYouType_ = false;
};

}  // namespace quillfen
