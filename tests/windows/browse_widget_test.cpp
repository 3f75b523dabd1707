/*
 * Checks the Browse buttons of the image and link dialogs against a small site built on disk,
 * going through QtPrompts to a real QFileDialog. The fixture writes the site afresh in a temporary
 * folder, and its helpers script the next file dialog and record what that dialog offered. A
 * script has to be set before Browse is clicked, because the click does not return until the file
 * dialog has closed. The tests then look at the paths, sizes and kinds in the fields and at the
 * buffer.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <string>

#include "core/text_buffer.h"
#include "support/modal_script.h"
#include "support/temp_home.h"
#include "ui/qt_prompts.h"
#include "windows/anchor_dialog.h"
#include "windows/image_dialog.h"

namespace quillfen::testing {
namespace {

// Writes the low byte first, as GIF wants its numbers: 12 gives 0C 00 and 300 gives 2C 01. The
// value must lie between 0 and 65535 to fit the two bytes.
void Put16(std::string& bytes, int value) {
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>(value >> 8);
}

// A two-colour GIF of the given size, every pixel colour 0. The picture data
// is LZW with 3-bit codes, a clear code before every two pixels so that the
// code size never grows.
std::string Gif(int width, int height) {
    std::string bytes = "GIF89a";
    Put16(bytes, width);
    Put16(bytes, height);
    // The explicit length keeps the zero bytes; without it the string would end at the first one.
    bytes += std::string("\x80\x00\x00", 3);              // a global table of two colours
    bytes += std::string("\x00\x00\x00\xFF\xFF\xFF", 6);  // black, white
    bytes += ',';
    // The one picture starts at the top left corner and has the size of the whole canvas.
    Put16(bytes, 0);
    Put16(bytes, 0);
    Put16(bytes, width);
    Put16(bytes, height);
    bytes += '\0';
    bytes += '\x02';  // minimum code size
    std::vector<int> codes;
    // A 5 x 3 picture has 15 pixels, so it takes 8 clear codes, 15 pixel codes and the end code:
    // 24 codes, or 72 bits, which fill 9 bytes exactly.
    for (int pixel = 0; pixel < width * height; ++pixel) {
        if (pixel % 2 == 0) {
            codes.push_back(4);  // clear
        }
        codes.push_back(0);
    }
    codes.push_back(5);  // end of information
    std::string data;
    unsigned bits = 0;
    int filled = 0;
    for (const int code : codes) {
        // Codes are packed from the lowest bit up. The codes 4, 0, 4 make 4 + (4 << 6) = 260, so
        // the byte 04 goes out and one set bit waits for the next code. At most 7 bits wait, so
        // the accumulator stays within 10.
        bits |= static_cast<unsigned>(code) << filled;
        filled += 3;
        while (filled >= 8) {
            data += static_cast<char>(bits & 0xFF);
            bits >>= 8;
            filled -= 8;
        }
    }
    // Bits left over go out in a last byte padded with zeros. A 2 x 1 picture has 4 codes, 12
    // bits, and so ends with a half-filled second byte.
    if (filled > 0) {
        data += static_cast<char>(bits & 0xFF);
    }
    // The data goes out in blocks of at most 255 bytes, because the length in front of each block
    // is a single byte.
    for (std::size_t at = 0; at < data.size(); at += 255) {
        const std::string block = data.substr(at, 255);
        bytes += static_cast<char>(block.size());
        bytes += block;
    }
    // An empty block closes the picture data, and the semicolon closes the file.
    bytes += '\0';
    bytes += ';';
    return bytes;
}

// A small site: index.html, sub/page.html, img/logo.png (12 x 7), pic.gif
// (5 x 3) and notes.txt, which is no image.
class BrowseTest : public ::testing::Test {
  protected:
    // The folders have to exist before the files are written into them.
    BrowseTest() {
        QDir().mkpath(QString::fromStdString(site + "/sub"));
        QDir().mkpath(QString::fromStdString(site + "/img"));
        WriteAll(site + "/index.html", "<HTML></HTML>");
        WriteAll(site + "/sub/page.html", "<HTML></HTML>");
        // The pixels are left unset, as the tests look at nothing but the size.
        EXPECT_TRUE(QImage(12, 7, QImage::Format_RGB32)
                        .save(QString::fromStdString(site + "/img/logo.png")));
        WriteAll(site + "/pic.gif", Gif(5, 3));
        WriteAll(site + "/notes.txt", "just text\n");
        buffer.SetText("[]");
        EXPECT_TRUE(buffer.SetSelStart(1));
    }

    // Chooses `file` in the next file dialog, recording where it started and
    // what it offered.
    void ChooseInDialog(const std::string& file) {
        // The callback runs later, when the file dialog opens, so it keeps its own copy of the
        // file name.
        WhenShown<QFileDialog>([this, file](QFileDialog* dialog) {
            title = dialog->windowTitle();
            startedIn = dialog->directory().absolutePath();
            filters = dialog->nameFilters();
            // This is the name field inside Qt's own file dialog, found by its object name; a
            // native dialog would have no such child.
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(file));
            // QFileDialog keeps accept() protected, so it is called by name through the
            // meta-object.
            QMetaObject::invokeMethod(dialog, "accept");
        });
    }

    void CancelDialog() {
        WhenShown<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    }

    // The constructor body builds the site below this folder, so it must already be set by then.
    std::string site = MakeTempDir();
    QWidget window;
    // Takes the address of the window, which therefore has to be declared first.
    QtPrompts prompts{&window};
    TextBuffer buffer;
    Settings settings;
    // What the last file dialog chosen from looked like. CancelDialog leaves these three as they
    // were.
    QString title;
    QString startedIn;
    QStringList filters;
};

// The height comes before the width here, in the order of Text3 and Text4, so the 12 x 7 logo
// reads "7", "12".
struct Fields {
    QString path, height, width;
    friend bool operator==(const Fields&, const Fields&) = default;
    // Lets a failed comparison print the three values in readable form.
    friend std::ostream& operator<<(std::ostream& out, const Fields& f) {
        return out << f.path.toStdString() << " " << f.height.toStdString() << "x"
                   << f.width.toStdString();
    }
};

Fields Read(QDialog* dialog) {
    return {Find<QLineEdit>(*dialog, "Text1")->text(), Find<QLineEdit>(*dialog, "Text3")->text(),
            Find<QLineEdit>(*dialog, "Text4")->text()};
}

TEST_F(BrowseTest, ImageBrowseFillsThePathFromThePagesFolderAndTheSize) {
    struct Case {
        std::string page;  // empty: unnamed
        std::string chosen;
        Fields expected;
        QString startFolder;  // empty: wherever the last dialog was
    };
    const QString root = QString::fromStdString(site);
    // The path is relative to the page's folder: a page in sub reaches pic.gif one level up as
    // ../pic.gif. An unnamed page has no folder to start from, so the full path is kept.
    const Case cases[] = {
        {site + "/index.html", site + "/img/logo.png", {"img/logo.png", "7", "12"}, root},
        {site + "/sub/page.html", site + "/pic.gif", {"../pic.gif", "3", "5"}, root + "/sub"},
        {"", site + "/img/logo.png", {root + "/img/logo.png", "7", "12"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen + " from " + c.page);
        DriveModalThenClose([&] { ShowImageBuilder(&window, buffer, settings, prompts, c.page); },
                            [&](QDialog* dialog) {
                                ChooseInDialog(c.chosen);
                                Find<QPushButton>(*dialog, "Command1")->click();
                                EXPECT_EQ(Read(dialog), c.expected);
                            });
        EXPECT_EQ(title, "Quillfen - Choose Image");
        if (!c.startFolder.isEmpty()) {
            EXPECT_EQ(startedIn, c.startFolder);
        }
        // Stops the test here if there is no filter, since the next check reads the first one.
        ASSERT_EQ(filters.size(), 1);
        EXPECT_TRUE(filters[0].startsWith("Images (*.png *.gif *.jpg *.jpeg"))
            << filters[0].toStdString();
    }
    EXPECT_EQ(buffer.Text(), "[]") << "Browse inserts nothing";
}

TEST_F(BrowseTest, ImageBrowseRefusesAFileThatIsNoImageAndCancelKeepsTheFields) {
    // None of these values matches notes.txt or a picture of the site, so any overwriting would
    // show.
    const Fields typed{"old.png", "40", "60"};
    QString refusalTitle;
    QString refusalText;
    DriveModalThenClose(
        [&] { ShowImageBuilder(&window, buffer, settings, prompts, site + "/index.html"); },
        [&](QDialog* dialog) {
            Find<QLineEdit>(*dialog, "Text1")->setText(typed.path);
            Find<QLineEdit>(*dialog, "Text3")->setText(typed.height);
            Find<QLineEdit>(*dialog, "Text4")->setText(typed.width);
            ChooseInDialog(site + "/notes.txt");
            // Both the file dialog and the refusal come up during the one click below, so both are
            // scripted beforehand.
            WhenShown<QMessageBox>([&](QMessageBox* box) {
                refusalTitle = box->windowTitle();
                refusalText = box->text();
                box->accept();
            });
            Find<QPushButton>(*dialog, "Command1")->click();
            EXPECT_EQ(Read(dialog), typed);

            // The second round leaves the file dialog without a choice; it must keep the same
            // values.
            CancelDialog();
            Find<QPushButton>(*dialog, "Command1")->click();
            EXPECT_EQ(Read(dialog), typed);
        });
    EXPECT_EQ(refusalTitle, "Quillfen - Image");
    EXPECT_TRUE(refusalText.contains("notes.txt")) << refusalText.toStdString();
}

TEST_F(BrowseTest, LinkBrowseMakesARelativeLinkFromEitherMode) {
    const std::string page = site + "/sub/page.html";
    // From anchor mode, and from a link of another kind.
    for (const char* before : {"Anchor", "Http"}) {
        SCOPED_TRACE(before);
        // The previous round inserted a link, so each round starts again with empty brackets.
        buffer.SetText("[]");
        ASSERT_TRUE(buffer.SetSelStart(1));
        DriveModal([&] { ShowLinkAnchor(&window, buffer, prompts, page); },
                   [&](QDialog& dialog) {
                       Find<QRadioButton>(dialog, before)->click();
                       ChooseInDialog(site + "/index.html");
                       Find<QPushButton>(dialog, "Command1")->click();
                       // The page lies in sub, so the chosen file is one level up.
                       EXPECT_EQ(Find<QLineEdit>(dialog, "Text1")->text(), "../index.html");
                       EXPECT_TRUE(Find<QRadioButton>(dialog, "Link")->isChecked());
                       EXPECT_TRUE(Find<QRadioButton>(dialog, "Relative")->isChecked());
                       // Anchor mode disables the other kinds; an enabled Http shows that link
                       // mode is fully back.
                       EXPECT_TRUE(Find<QRadioButton>(dialog, "Http")->isEnabled());
                       Find<QLineEdit>(dialog, "Text2")->setText("Home");
                       Find<QPushButton>(dialog, "Command2")->click();
                   });
        EXPECT_EQ(buffer.Text(), "[<A HREF=\"../index.html\"> Home </A>]");
        EXPECT_EQ(title, "Quillfen - Choose Page");
        EXPECT_EQ(startedIn, QString::fromStdString(site + "/sub"));
        EXPECT_EQ(filters, (QStringList{"HTML pages (*.htm *.html)", "All files (*)"}));
    }
}

TEST_F(BrowseTest, LinkBrowseCancelledChangesNothing) {
    DriveModal([&] { ShowLinkAnchor(&window, buffer, prompts, site + "/index.html"); },
               [&](QDialog& dialog) {
                   // A successful Browse would switch to Relative, so another kind is picked to
                   // make that visible.
                   Find<QRadioButton>(dialog, "Ftp")->click();
                   Find<QLineEdit>(dialog, "Text1")->setText("archive");
                   CancelDialog();
                   Find<QPushButton>(dialog, "Command1")->click();
                   EXPECT_EQ(Find<QLineEdit>(dialog, "Text1")->text(), "archive");
                   EXPECT_TRUE(Find<QRadioButton>(dialog, "Ftp")->isChecked());
                   // Ends the dialog without inserting, which leaves the buffer check to show what
                   // Browse alone did.
                   dialog.reject();
               });
    EXPECT_EQ(buffer.Text(), "[]");
}

}  // namespace
}  // namespace quillfen::testing
