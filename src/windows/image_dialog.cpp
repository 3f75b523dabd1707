/*
 * Collects the path, description, size and border choice of a picture and hands them to
 * InsertImage, which works on the editor's buffer. The constructor builds the controls first and
 * only then connects the buttons, since the connections need the button pointers. Browse and Ok
 * meet only in the fields: Browse writes path, height and width into them, and Ok reads whatever
 * they hold at that moment, typed or filled in. ShowImageBuilder makes a new window for each call,
 * so nothing typed carries over to the next.
 */
#include "windows/image_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/page_paths.h"
#include "core/qt_text.h"
#include "windows/builder_widgets.h"

namespace quillfen {
namespace {

QLabel* Prompt(const char* text, const char* name, QWidget* parent) {
    auto* label = Named(new QLabel(QString::fromLatin1(text), parent), name);
    label->setAlignment(Qt::AlignCenter);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// Converts to UTF-8 explicitly, so characters outside ASCII in a path or description reach the
// builder whole.
std::string Bytes(const QLineEdit* field) {
    return field->text().toUtf8().toStdString();
}

// The kinds of picture a browser shows that this installation can also read.
std::string ImageFilter() {
    // Qt's list depends on the image plugins present, so the pattern list can differ between
    // installations. If only png and gif were readable, the result would be "Images (*.png
    // *.gif)"; the space goes in front of every pattern but the first.
    const QList<QByteArray> readable = QImageReader::supportedImageFormats();
    std::string patterns;
    for (const char* suffix : {"png", "gif", "jpg", "jpeg", "webp", "svg", "bmp"}) {
        if (readable.contains(QByteArray(suffix))) {
            patterns.append(patterns.empty() ? "" : " ").append("*.").append(suffix);
        }
    }
    return "Images (" + patterns + ")";
}

}  // namespace

// The buffer, settings and prompts are kept as references and must outlive the window; the page's
// path is the window's own copy.
HTML_Image::HTML_Image(EditorBuffer& buffer, const Settings& settings, Prompts& prompts,
                       QWidget* parent, std::string pageFile)
    : BuilderDialog(parent, EscKey::DoesNothing, EnterKey::ClicksDefault),
      buffer_(buffer),
      settings_(settings),
      prompts_(prompts),
      pageFile_(std::move(pageFile)) {
    setObjectName(QStringLiteral("HTML_Image"));
    setWindowTitle(QStringLiteral("Quillfen - Image"));
    // CustomizeWindowHint turns off the default title bar decorations, so each one wanted has to
    // be named here, the close button included.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    BuildControls();

    connect(browseButton_, &QPushButton::clicked, this, &HTML_Image::Browse);
    connect(okButton_, &QPushButton::clicked, this, &HTML_Image::Ok);
    connect(cancelButton_, &QPushButton::clicked, this, &HTML_Image::reject);

    pathField_->setFocus();
    AllowAnyLength(*this);
}

void HTML_Image::BuildControls() {
    pathLabel_ = Prompt("Enter path and name of the Image", "Label1", this);
    pathField_ = Named(new QLineEdit(this), "Text1");
    browseButton_ = Named(new QPushButton(QStringLiteral("Browse"), this), "Command1");
    descriptionLabel_ = Prompt("Enter a brief description", "Label2", this);
    descriptionField_ = Named(new QLineEdit(this), "Text2");

    sizeFrame_ = Named(new QGroupBox(QStringLiteral("Dimensions (Pixels)"), this), "Frame1");
    heightLabel_ = Named(new QLabel(QStringLiteral("Height"), sizeFrame_), "Label3");
    heightField_ = Named(new QLineEdit(sizeFrame_), "Text3");
    widthLabel_ = Named(new QLabel(QStringLiteral("Width"), sizeFrame_), "Label4");
    widthField_ = Named(new QLineEdit(sizeFrame_), "Text4");
    // These captions have no mnemonic letter, but the buddy link still lets accessibility tools
    // name each field by its label.
    pathLabel_->setBuddy(pathField_);
    descriptionLabel_->setBuddy(descriptionField_);
    heightLabel_->setBuddy(heightField_);
    widthLabel_->setBuddy(widthField_);
    auto* sizes = new QGridLayout(sizeFrame_);
    sizes->addWidget(heightLabel_, 0, 0);
    sizes->addWidget(heightField_, 0, 1);
    sizes->addWidget(widthLabel_, 1, 0);
    sizes->addWidget(widthField_, 1, 1);

    borderFrame_ = Named(new QGroupBox(QStringLiteral("Netscape Options"), this), "Frame2");
    noBorderBox_ = Named(new QCheckBox(QStringLiteral("No Border"), borderFrame_), "NoBrChk");
    auto* border = new QVBoxLayout(borderFrame_);
    border->addWidget(noBorderBox_);
    border->addStretch();

    okButton_ = Named(new QPushButton(QStringLiteral("&Ok"), this), "Command2");
    okButton_->setDefault(true);
    cancelButton_ = Named(new QPushButton(QStringLiteral("&Cancel"), this), "Command3");

    auto* layout = new QGridLayout(this);
    // Holds the window at the layout's size hint, so the user cannot resize it. A wider path
    // field, as set by the minimum width below, therefore widens the whole window.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(pathLabel_, 0, 0, 1, 3);
    layout->addWidget(pathField_, 1, 0, 1, 2);
    layout->addWidget(browseButton_, 1, 2);
    layout->addWidget(descriptionLabel_, 2, 0, 1, 3);
    layout->addWidget(descriptionField_, 3, 0, 1, 3);
    layout->addWidget(sizeFrame_, 4, 0);
    layout->addWidget(borderFrame_, 4, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    buttons->addStretch();
    layout->addLayout(buttons, 4, 2);
    pathField_->setMinimumWidth(260);

    // Each call starts from the widget the previous one ended on. A control added to the chain
    // needs both of its neighbours' calls changed, or Tab will skip past it or visit it out of
    // turn.
    setTabOrder(pathField_, browseButton_);
    setTabOrder(browseButton_, descriptionField_);
    setTabOrder(descriptionField_, heightField_);
    setTabOrder(heightField_, widthField_);
    setTabOrder(widthField_, noBorderBox_);
    setTabOrder(noBorderBox_, okButton_);
    setTabOrder(okButton_, cancelButton_);
}

// The values are matched to ImageFields by position, so their order here must follow that struct's
// members. Texts go through exactly as typed, with no trimming and no check that height and width
// are numbers.
ImageFields HTML_Image::Fields() const {
    return ImageFields{Bytes(pathField_), Bytes(descriptionField_), Bytes(heightField_),
                       Bytes(widthField_), noBorderBox_->isChecked()};
}

void HTML_Image::Browse() {
    const std::optional<std::string> chosen =
        prompts_.ChooseFile({"Quillfen - Choose Image", PageFolder(pageFile_), {ImageFilter()}});
    if (!chosen) {
        return;
    }
    // The size comes from the file's header; the picture is not decoded.
    QImageReader reader(PathForQt(*chosen));
    // Returning here leaves the fields as they were, so a wrong choice does not overwrite a path
    // already entered.
    if (!reader.canRead()) {
        prompts_.Inform("Quillfen - Image", *chosen + " is not an image Quillfen can read.");
        return;
    }
    const QSize size = reader.size();
    pathField_->setText(ShownText(PathFromPage(pageFile_, *chosen)));
    // Some formats cannot report a size without decoding, and QImageReader then returns an invalid
    // one. The path is still filled in, while height and width keep what they held.
    if (size.isValid()) {
        heightField_->setText(QString::number(size.height()));
        widthField_->setText(QString::number(size.width()));
    }
}

void HTML_Image::Ok() {
    // Inserted or stopped by a tip, the window stays open with its fields as
    // they are; a tip the user wants to act on puts the focus where it points.
    const std::optional<ImageField> fix =
        InsertImage(buffer_, prompts_, Fields(), settings_.ScanChk);
    if (fix) {
        // Anything other than Path or Description is taken to concern the size, and the focus goes
        // to height if that is empty, otherwise to width. With height "120" and width empty, width
        // gets it; with both empty, height does.
        QLineEdit* field = *fix == ImageField::Path          ? pathField_
                           : *fix == ImageField::Description ? descriptionField_
                           : heightField_->text().isEmpty()  ? heightField_
                                                             : widthField_;
        field->setFocus();
    }
}

void ShowImageBuilder(QWidget* parent, EditorBuffer& buffer, const Settings& settings,
                      Prompts& prompts, const std::string& pageFile) {
    // The window is a local object, so it must be finished with by the time RunBuilderWindow
    // returns.
    HTML_Image dialog(buffer, settings, prompts, parent, pageFile);
    RunBuilderWindow(dialog, buffer);
}

}  // namespace quillfen
