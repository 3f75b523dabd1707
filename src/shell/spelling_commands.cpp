/*
 * Links the spelling checker to the editor. While checking as you type is on, each stretch about
 * to be drawn is checked and its unknown words underlined, so the cost follows what is on the
 * screen and not the size of the page. A right click on an underlined word opens a menu of
 * suggestions above the editor's own items. One checker serves the underlining, the menus and the
 * spelling window; menu choices that alter it end in Redraw, which brings the underlining up to
 * date.
 */
#include "shell/spelling_commands.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QLocale>
#include <QMenu>

#include "maintenance/spelling.h"
#include "shell/main_window.h"
#include "ui/scintilla_buffer.h"
#include "ui/spelling_indicator.h"
#include "windows/spelling_window.h"

namespace quillfen {
namespace {

using Sci = QsciScintillaBase;

// The most suggestions the context menu offers.
constexpr int kMenuSuggestions = 8;

// The length is passed on because a string_view need not end in a null character.
QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

SpellingCommands::SpellingCommands(Quillfen& window, std::function<void()> changed)
    : QObject(&window),
      main_(window),
      changed_(std::move(changed)),
      indicator_(std::make_unique<SpellingIndicator>(window.EditorWidget())) {
    ScintillaBuffer& buffer = main_.Buffer();
    connect(&buffer, &ScintillaBuffer::aboutToDraw, this, [this](Pos from, Pos to) {
        if (asYouType_) {
            Underline(from, to);
        }
    });
    // Context menu events of a scroll area arrive at its viewport, so the filter sits there and
    // not on the editor itself.
    main_.EditorWidget().viewport()->installEventFilter(this);
    QMenu* languages = main_.Item("VMSpellingLanguage").menu();
    // Filled each time it opens, so the list of dictionaries and the tick are current.
    connect(languages, &QMenu::aboutToShow, this, [this] { FillLanguages(); });
}

SpellingCommands::~SpellingCommands() = default;

EnchantChecker& SpellingCommands::Checker() {
    // Made at first need, with the system's locale name such as "en_GB" to start from. Later calls
    // return the same object, so ignored words and the chosen language carry over.
    if (!checker_) {
        checker_ = std::make_unique<EnchantChecker>(QLocale::system().name().toStdString());
    }
    return *checker_;
}

void SpellingCommands::SetAsYouType(bool on) {
    asYouType_ = on;
    if (!on) {
        const Pos length = main_.Editor().Length();
        // With checking off nothing is underlined anew on drawing, so the marks already there must
        // be taken off, over the whole text. Turning it on needs just the repaint.
        indicator_->Show(0, length, {});
    }
    Redraw();
}

void SpellingCommands::Redraw() {
    // Only asks for a repaint; the marks are worked out when aboutToDraw comes with the stretch to
    // draw.
    main_.EditorWidget().viewport()->update();
}

void SpellingCommands::Underline(long from, long to) {
    std::vector<std::pair<Pos, Pos>> marked;
    // A word can consist of several pieces of the page, and each piece gets a mark of its own.
    ForEachUnknownWord(main_.Editor().TextView(), from, to, Checker(), [&](const ReadWord& word) {
        for (const PageRange& piece : word.pieces) {
            // Only what lies on the screen.
            const Pos start = std::max<Pos>(piece.start, from);
            const Pos end = std::min<Pos>(piece.end, to);
            // Keeps the ranges in order and apart. When 100 to 200 is drawn, a piece at 95 to 104
            // becomes 100 to 104, while one at 210 to 215 becomes 210 to 200 and is dropped.
            if (start < end && (marked.empty() || marked.back().second <= start)) {
                marked.emplace_back(start, end);
            }
        }
        // Goes on to the next word; WordMenu returns false to stop at the first.
        return true;
    });
    indicator_->Show(from, to, marked);
}

// Builds the menu for the unknown word at `position`, or gives null when checking is off or no
// such word is marked there. The caller owns the menu.
std::unique_ptr<QMenu> SpellingCommands::WordMenu(long position) {
    if (!asYouType_ || !indicator_->MarkedAt(position)) {
        return nullptr;
    }
    EditorBuffer& editor = main_.Editor();
    std::optional<ReadWord> found;
    // A range of one position is enough to find the word lying over it.
    ForEachUnknownWord(editor.TextView(), position, position + 1, Checker(),
                       [&](const ReadWord& word) {
                           found = word;
                           return false;
                       });
    // A mark can outlast its reason, so the word is checked again and may turn out to be known.
    if (!found) {
        return nullptr;
    }
    // The actions below copy the word, since they run after this function has returned.
    const ReadWord word = *found;
    auto menu = std::make_unique<QMenu>(&main_.EditorWidget());
    menu->setObjectName("SpellingMenu");
    std::vector<std::string> suggestions = Checker().Suggestions(word.text, word.language);
    if (suggestions.size() > std::size_t(kMenuSuggestions)) {
        suggestions.resize(std::size_t(kMenuSuggestions));
    }
    for (const std::string& suggestion : suggestions) {
        // A single & in a caption marks a shortcut letter and would vanish: "R&D" must be passed
        // as "R&&D".
        QAction* action = menu->addAction(FromUtf8(suggestion).replace("&", "&&"));
        connect(action, &QAction::triggered, this, [this, word, suggestion] {
            EditorBuffer& page = main_.Editor();
            // Only while the page still holds the word there.
            std::optional<ReadWord> now;
            ForEachReadWord(page.TextView(), word.Start(), word.Start() + 1,
                            [&](const ReadWord& w) {
                                now = w;
                                return false;
                            });
            // Start and pieces must both agree, or the splice below would hit a stretch that is no
            // longer this word.
            if (!now || now->Start() != word.Start() || now->pieces != word.pieces) {
                return;
            }
            // The new text stands for the whole stretch from the word's start to its end, so it is
            // built from the page before the splice alters it.
            const std::string text = ReplacedWord(page.TextView(), word, suggestion);
            page.SpliceText(word.Start(), word.End() - word.Start(), text);
            static_cast<void>(page.SetSelStart(word.Start() + Pos(suggestion.size())));
            changed_();
        });
    }
    if (suggestions.empty()) {
        menu->addAction("(no suggestions)")->setEnabled(false);
    }
    menu->addSeparator();
    connect(menu->addAction("&Ignore All"), &QAction::triggered, this, [this, word] {
        // Ignoring goes by the text alone, while adding below also needs the language to pick a
        // dictionary.
        Checker().IgnoreAll(word.text);
        Redraw();
    });
    connect(menu->addAction("&Add to Dictionary"), &QAction::triggered, this, [this, word] {
        Checker().Add(word.text, word.language);
        Redraw();
    });
    return menu;
}

bool SpellingCommands::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ContextMenu) {
        return QObject::eventFilter(watched, event);
    }
    auto* context = static_cast<QContextMenuEvent*>(event);
    QsciScintilla& editor = main_.EditorWidget();
    // The event's point is relative to the viewport, as Scintilla expects. The result is negative
    // when no text is close to the point, and then no word menu is built.
    const long position = editor.SendScintilla(Sci::SCI_POSITIONFROMPOINTCLOSE,
                                               static_cast<unsigned long>(context->pos().x()),
                                               static_cast<long>(context->pos().y()));
    std::unique_ptr<QMenu> menu = position >= 0 ? WordMenu(position) : nullptr;
    if (!menu) {
        // Passed on, the event lets the editor show its usual menu.
        return QObject::eventFilter(watched, event);
    }
    // The editor's own items below the word's.
    QMenu* standard = editor.createStandardContextMenu();
    // The borrowed actions belong to `standard`, so it must live as long as the word's menu.
    // Passing the window flags keeps it a popup; setParent without them would clear them.
    standard->setParent(menu.get(), standard->windowFlags());
    menu->addSeparator();
    menu->addActions(standard->actions());
    // popup() returns at once, so the menu must outlive this function; from here on it deletes
    // itself when closed.
    QMenu* shown = menu.release();
    shown->setAttribute(Qt::WA_DeleteOnClose);
    shown->popup(context->globalPos());
    // Stops the event here, or the editor would open its own menu as well.
    return true;
}

void SpellingCommands::FillLanguages() {
    QMenu* menu = main_.Item("VMSpellingLanguage").menu();
    menu->clear();
    auto* group = new QActionGroup(menu);
    // Empty when the page decides the language, which ticks the entry added with an empty tag.
    const std::string chosen = Checker().Override();
    const auto add = [&](const QString& caption, const std::string& tag) {
        QAction* action = menu->addAction(caption);
        action->setCheckable(true);
        action->setChecked(tag == chosen);
        // The name is built from the tag: "en_GB" gives VMSpell_en_GB, and the empty tag gives
        // VMSpell_Page.
        action->setObjectName("VMSpell_" + FromUtf8(tag.empty() ? "Page" : tag));
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, tag] {
            Checker().SetOverride(tag);
            Redraw();
        });
    };
    add("As the &Page Says", "");
    menu->addSeparator();
    const std::vector<std::string> installed = Checker().Dictionaries();
    for (const std::string& tag : installed) {
        add(FromUtf8(tag), tag);
    }
    if (installed.empty()) {
        menu->addAction("No dictionary is installed")->setEnabled(false);
    }
}

void SpellingCommands::FollowThePage() {
    // Drops the language chosen by hand, so the page's own counts again. No checker yet means no
    // choice to drop, and none is created for it.
    if (checker_) {
        checker_->SetOverride({});
    }
}

void SpellingCommands::ShowWindow() {
    if (!window_) {
        // The window shares this object's checker, so words ignored or added in one place count in
        // the other.
        window_ = std::make_unique<HTML_Spelling>(main_.Editor(), Checker(), changed_, &main_);
    }
    window_->Start();
}

}  // namespace quillfen
