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

std::string Bytes(const QLineEdit* field) {
    return field->text().toUtf8().toStdString();
}

// The kinds of picture a browser shows that this installation can also read.
std::string ImageFilter() {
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

HTML_Image::HTML_Image(EditorBuffer& buffer, const Settings& settings, Prompts& prompts,
                       QWidget* parent, std::string pageFile)
    : BuilderDialog(parent, EscKey::DoesNothing, EnterKey::ClicksDefault),
      buffer_(buffer),
      settings_(settings),
      prompts_(prompts),
      pageFile_(std::move(pageFile)) {
    setObjectName(QStringLiteral("HTML_Image"));
    setWindowTitle(QStringLiteral("Quillfen - Image"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    BuildControls();

    connect(Command1, &QPushButton::clicked, this, &HTML_Image::Command1Click);
    connect(Command2, &QPushButton::clicked, this, &HTML_Image::Command2Click);
    connect(Command3, &QPushButton::clicked, this, &HTML_Image::reject);

    Text1->setFocus();
    AllowAnyLength(*this);
}

void HTML_Image::BuildControls() {
    Label1 = Prompt("Enter path and name of the Image", "Label1", this);
    Text1 = Named(new QLineEdit(this), "Text1");
    Command1 = Named(new QPushButton(QStringLiteral("Browse"), this), "Command1");
    Label2 = Prompt("Enter a brief description", "Label2", this);
    Text2 = Named(new QLineEdit(this), "Text2");

    Frame1 = Named(new QGroupBox(QStringLiteral("Dimensions (Pixels)"), this), "Frame1");
    Label3 = Named(new QLabel(QStringLiteral("Height"), Frame1), "Label3");
    Text3 = Named(new QLineEdit(Frame1), "Text3");
    Label4 = Named(new QLabel(QStringLiteral("Width"), Frame1), "Label4");
    Text4 = Named(new QLineEdit(Frame1), "Text4");
    Label3->setBuddy(Text3);
    Label4->setBuddy(Text4);
    auto* sizes = new QGridLayout(Frame1);
    sizes->addWidget(Label3, 0, 0);
    sizes->addWidget(Text3, 0, 1);
    sizes->addWidget(Label4, 1, 0);
    sizes->addWidget(Text4, 1, 1);

    Frame2 = Named(new QGroupBox(QStringLiteral("Netscape Options"), this), "Frame2");
    NoBrChk = Named(new QCheckBox(QStringLiteral("No Border"), Frame2), "NoBrChk");
    auto* border = new QVBoxLayout(Frame2);
    border->addWidget(NoBrChk);
    border->addStretch();

    Command2 = Named(new QPushButton(QStringLiteral("&Ok"), this), "Command2");
    Command2->setDefault(true);
    Command3 = Named(new QPushButton(QStringLiteral("&Cancel"), this), "Command3");

    auto* layout = new QGridLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(Label1, 0, 0, 1, 3);
    layout->addWidget(Text1, 1, 0, 1, 2);
    layout->addWidget(Command1, 1, 2);
    layout->addWidget(Label2, 2, 0, 1, 3);
    layout->addWidget(Text2, 3, 0, 1, 3);
    layout->addWidget(Frame1, 4, 0);
    layout->addWidget(Frame2, 4, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(Command2);
    buttons->addWidget(Command3);
    buttons->addStretch();
    layout->addLayout(buttons, 4, 2);
    Text1->setMinimumWidth(260);

    setTabOrder(Text1, Command1);
    setTabOrder(Command1, Text2);
    setTabOrder(Text2, Text3);
    setTabOrder(Text3, Text4);
    setTabOrder(Text4, NoBrChk);
    setTabOrder(NoBrChk, Command2);
    setTabOrder(Command2, Command3);
}

ImageFields HTML_Image::Fields() const {
    return ImageFields{Bytes(Text1), Bytes(Text2), Bytes(Text3), Bytes(Text4),
                       NoBrChk->isChecked()};
}

void HTML_Image::Command1Click() {
    const std::optional<std::string> chosen =
        prompts_.ChooseFile({"Quillfen - Choose Image", PageFolder(pageFile_), {ImageFilter()}});
    if (!chosen) {
        return;
    }
    // The size comes from the file's header; the picture is not decoded.
    QImageReader reader(PathForQt(*chosen));
    if (!reader.canRead()) {
        prompts_.Inform("Quillfen - Image", *chosen + " is not an image Quillfen can read.");
        return;
    }
    const QSize size = reader.size();
    Text1->setText(ShownText(PathFromPage(pageFile_, *chosen)));
    if (size.isValid()) {
        Text3->setText(QString::number(size.height()));
        Text4->setText(QString::number(size.width()));
    }
}

void HTML_Image::Command2Click() {
    // Inserted or stopped by a tip, the window stays open with its fields as they are.
    InsertImage(buffer_, prompts_, Fields(), settings_.ScanChk);
}

void ShowImageBuilder(QWidget* parent, EditorBuffer& buffer, const Settings& settings,
                      Prompts& prompts, const std::string& pageFile) {
    HTML_Image dialog(buffer, settings, prompts, parent, pageFile);
    RunBuilderWindow(dialog, buffer);
}

}  // namespace quillfen
