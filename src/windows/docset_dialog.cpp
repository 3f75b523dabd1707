/*
 * Shows a page's element counts, title, background and address line in a modal window and writes
 * an edited title or background into the page. The constructor builds the controls before
 * connecting them; ShowDocumentSettings then reloads the fields from the document at each opening
 * and blocks until Ok or a close hides the window. Title edits go straight to the shared title
 * store, whose change callback keeps the field in step, while a background edit stays in its field
 * until Ok. Ok decides what to write from TitleChanged and from the background text recorded at
 * the opening.
 */
#include "windows/docset_dialog.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <limits>

#include "core/body_background.h"
#include "core/qt_text.h"
#include "core/tag_content.h"

namespace quillfen {
namespace {

// One statistic: where its number and caption stand in the grid and which count it shows. The
// index is independent of the order on screen: {1, 10, "Label17", " - Tables"} is the second row
// of the middle column, yet it shows counts[10] and its number label is named HLvl(11).
struct CountRow {
    int column;           // 0 headings, 1 body items, 2 lists
    std::size_t index;    // into countLabels, 0 for HLvl(1)
    const char* caption;  // object name of the caption label
    const char* text;
};

// Each column lists its rows top to bottom in this order.
constexpr CountRow kCountRows[] = {
    {0, 0, "Label5", " - Level 1"},           {0, 1, "Label8", " - Level 2"},
    {0, 2, "Label7", " - Level 3"},           {0, 3, "Label6", " - Level 4"},
    {0, 4, "Label9", " - Level 5"},           {0, 5, "Label10", " - Level 6"},
    {1, 6, "Label16", " - Paragraphs"},       {1, 10, "Label17", " - Tables"},
    {1, 11, "Label18", " - Forms"},           {1, 13, "Label19", " - Images"},
    {1, 14, "Label20", " - Links / Anchors"}, {1, 12, "Label22", " - Horizontal Rules"},
    {2, 7, "Label12", " - Ordered"},          {2, 8, "Label13", " - UnOrdered"},
    {2, 9, "Label14", " - Definition"},
};

struct ColumnHeading {
    const char* name;
    const char* text;
};

// Indexed by CountRow::column. BuildControls has the number of columns, 3, in its loop and in
// rowInColumn, so another column needs a change there as well.
constexpr ColumnHeading kColumnHeadings[] = {
    {"Label4", "Headings :"},
    {"Label15", "Body Items :"},
    {"Label11", "Lists :"},
};

// The parent owns the label. Plain text format keeps QLabel from reading a text with angle
// brackets as rich text.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The bold font is made from the label's own, so family and size stay those of the desktop.
QLabel* MakeFieldHeading(QWidget* parent, const char* name, const char* text) {
    QLabel* label = MakeLabel(parent, QString::fromLatin1(name), QString::fromLatin1(text));
    label->setAlignment(Qt::AlignCenter);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// QLineEdit accepts 32767 characters unless told otherwise and cuts longer text, even text set by
// the program.
QLineEdit* MakeField(QWidget* parent, const char* name) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    // Titles and address lines of any length are shown whole.
    field->setMaxLength(std::numeric_limits<int>::max());
    field->setMinimumWidth(380);
    return field;
}

}  // namespace

// The store, buffer, settings and prompts are kept as references and must outlive the window's
// use. updateAddressLine must hold a function, because Ok calls it without a test. shownTitle_
// starts as the store's present text, so a first notification with the same text does not count as
// a change.
HTML_DocSet::HTML_DocSet(TitleStore& title, EditorBuffer& buffer, Settings& settings,
                         Prompts& prompts, std::function<void()> updateAddressLine, QWidget* parent)
    : QDialog(parent),
      title_(title),
      buffer_(buffer),
      settings_(settings),
      prompts_(prompts),
      updateAddressLine_(std::move(updateAddressLine)),
      shownTitle_(title.Text()) {
    setObjectName(QStringLiteral("HTML_DocSet"));
    setWindowTitle(QStringLiteral("Quillfen - Document Settings"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    BuildControls();

    titleField->setText(ShownText(shownTitle_));
    // textEdited reports only the user's typing, not setText, so filling the field from the store
    // does not write back into the store.
    connect(titleField, &QLineEdit::textEdited, this,
            [this](const QString& text) { title_.SetText(TypedText(text)); });
    // textChanged also reports setText, so an opening that fills the field with a different colour
    // sets this flag too.
    connect(backgroundField, &QLineEdit::textChanged, this, [this] { BackgroundChanged = true; });
    connect(colourButton, &QPushButton::clicked, this, [this] { ChooseColour(); });
    connect(okButton, &QPushButton::clicked, this, [this] { Ok(); });
    // The store may outlive this window; a change after it is gone goes nowhere.
    title_.OnChanged([self = QPointer<HTML_DocSet>(this)] {
        if (self) {
            self->TitleStoreChanged();
        }
    });
}

// Creates the controls that the constructor fills and connects, so it has to run before either.
// The widgets belong to their Qt parents; the members are plain pointers to them.
void HTML_DocSet::BuildControls() {
    auto* body = new QWidget(this);
    body->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    auto* frame1 = new QGroupBox(QStringLiteral("Document Settings"), body);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto* fields = new QVBoxLayout(frame1);
    titleField = MakeField(frame1, "Title1");
    backgroundField = MakeField(frame1, "Background");
    // The caption ends in a character outside Latin-1, so it is read as UTF-8, unlike the plain
    // captions around it.
    colourButton = new QPushButton(QString::fromUtf8("Colour…"), frame1);
    colourButton->setObjectName(QStringLiteral("colourButton"));
    colourButton->setAccessibleName(QStringLiteral("Choose the background colour"));
    // Buttons in a dialog are auto-default unless told otherwise, and Enter in a field would then
    // open the colour chooser.
    colourButton->setAutoDefault(false);
    addressField = MakeField(frame1, "address1");
    const std::pair<QLabel*, QLineEdit*> rows[] = {
        {MakeFieldHeading(frame1, "Label1", "Title"), titleField},
        {MakeFieldHeading(frame1, "Label3", "Background"), backgroundField},
        {MakeFieldHeading(frame1, "Label2", "Current Address Line"), addressField},
    };
    // Each heading stands above its field. The background field is the exception: it shares its
    // line with the colour button and takes the spare width.
    for (const auto& [heading, field] : rows) {
        heading->setBuddy(field);
        fields->addWidget(heading);
        if (field != backgroundField) {
            fields->addWidget(field);
            continue;
        }
        auto* backgroundRow = new QHBoxLayout;
        backgroundRow->addWidget(field, 1);
        backgroundRow->addWidget(colourButton);
        fields->addLayout(backgroundRow);
    }

    auto* frame2 = new QGroupBox(QStringLiteral("Document Statistics"), body);
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto* grid = new QGridLayout(frame2);
    grid->setHorizontalSpacing(4);
    // Each statistics column takes two grid columns, the number and then its caption, so column 2
    // uses grid columns 4 and 5. The heading spans both.
    for (int column = 0; column < 3; ++column) {
        const ColumnHeading& heading = kColumnHeadings[column];
        grid->addWidget(
            MakeLabel(frame2, QString::fromLatin1(heading.name), QString::fromLatin1(heading.text)),
            0, column * 2, 1, 2);
        grid->setColumnMinimumWidth(column * 2, 40);
    }
    int rowInColumn[3] = {1, 1, 1};
    for (const CountRow& row : kCountRows) {
        QLabel* count =
            MakeLabel(frame2, QStringLiteral("HLvl(%1)").arg(row.index + 1), QStringLiteral("0"));
        count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        countLabels[row.index] = count;
        const int line = rowInColumn[row.column]++;
        grid->addWidget(count, line, row.column * 2);
        grid->addWidget(
            MakeLabel(frame2, QString::fromLatin1(row.caption), QString::fromLatin1(row.text)),
            line, row.column * 2 + 1);
    }

    okButton = new QPushButton(QStringLiteral("&Ok"), body);
    okButton->setObjectName(QStringLiteral("Command3"));
    // Enter in a field must not apply the dialog.
    okButton->setAutoDefault(false);
    okButton->setDefault(false);

    auto* column = new QVBoxLayout(body);
    column->addWidget(frame1);
    column->addWidget(frame2);
    column->addWidget(okButton, 0, Qt::AlignHCenter);

    // The controls stay where they are when the window is resized.
    auto* outer = new QGridLayout(this);
    // The body sits in cell (0, 0) without stretch, while the empty row 1 and column 1 take up the
    // extra space.
    outer->addWidget(body, 0, 0);
    outer->setRowStretch(1, 1);
    outer->setColumnStretch(1, 1);
}

// Runs for the user's typing as well as for changes from elsewhere. After typing, the field
// already equals the store's text, so only shownTitle_ and TitleChanged are updated; after a
// change from elsewhere the field is rewritten too.
void HTML_DocSet::TitleStoreChanged() {
    if (title_.Text() == shownTitle_) {
        return;
    }
    shownTitle_ = title_.Text();
    TitleChanged = true;
    const QString shown = ShownText(shownTitle_);
    // The user's own edit is already in the field; leave its cursor alone.
    if (titleField->text() != shown) {
        titleField->setText(shown);
    }
}

// The namespace qualifier is needed: inside this method the bare name would find the member
// itself. Entry i of the counts goes to label i, wherever BuildControls placed it.
void HTML_DocSet::CountElements() {
    const ElementCounts counts = quillfen::CountElements(buffer_.TextView());
    for (std::size_t i = 0; i < kCountedElementCount; ++i) {
        countLabels[i]->setText(QString::number(counts[i]));
    }
}

// The title goes into the store rather than the field, and TitleStoreChanged carries it on. If the
// store already has that text, the field shows it already.
void HTML_DocSet::ShowDocumentSettings() {
    CountElements();
    title_.SetText(GetTagContent(buffer_, "TITLE"));
    addressField->setText(ShownText(GetTagContent(buffer_, "ADDRESS")));
    // A page without a background gives an empty text. The same value is kept and shown, so Ok can
    // tell whether the field was changed.
    shownBackground_ = ShownText(BodyBackground(buffer_.TextView()).value_or(std::string()));
    backgroundField->setText(shownBackground_);
    // A line longer than the field shows from its beginning.
    addressField->setCursorPosition(0);
    titleField->setFocus();
    exec();
}

// The title is written before the address line is refreshed, and the refresh happens only when
// UpAddrChk is 1. Hiding the window ends the exec call in ShowDocumentSettings.
void HTML_DocSet::Ok() {
    if (TitleChanged) {
        SetTagContent(buffer_, "TITLE", title_.Text());
        if (settings_.UpAddrChk == 1) {
            updateAddressLine_();
        }
    }
    // Only an edit of the user's: the page's own spelling of an unchanged
    // colour stays as it is.
    if (backgroundField->text() != shownBackground_) {
        // A field the user has emptied also differs from the opening, so the empty text is passed
        // on as well.
        SetBodyBackground(buffer_, TypedText(backgroundField->text()));
    }
    hide();
}

// Only the field changes here; the page waits for Ok. Without a chosen colour the field stays as
// it was.
void HTML_DocSet::ChooseColour() {
    if (const std::optional<std::string> colour =
            prompts_.ChooseColour("Quillfen - Background", TypedText(backgroundField->text()))) {
        backgroundField->setText(ShownText(*colour));
    }
}

// Hiding also ends the running exec. The TITLE element and the background are not written, but a
// typed title is already in the store and stays there.
void HTML_DocSet::closeEvent(QCloseEvent* event) {
    // The window lives for the whole run; closing it only hides it.
    event->ignore();
    hide();
}

}  // namespace quillfen
