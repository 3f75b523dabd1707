#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <filesystem>

namespace quillfen {
namespace {

// The window icon is an SVG file: drawing it takes Qt's SVG plugins.
TEST(ProgramIcon, IsDrawnFromItsSvgFile) {
    const auto file = std::filesystem::path(__FILE__).parent_path() / "../../data/quillfen.svg";
    ASSERT_TRUE(std::filesystem::exists(file));
    const QIcon icon(QString::fromStdString(file.string()));
    const QImage image = icon.pixmap(32, 32).toImage();
    ASSERT_FALSE(image.isNull()) << "no SVG icon engine";
    bool drawn = false;
    for (int y = 0; y < image.height() && !drawn; ++y) {
        for (int x = 0; x < image.width() && !drawn; ++x) {
            drawn = qAlpha(image.pixel(x, y)) != 0;
        }
    }
    EXPECT_TRUE(drawn) << "the icon came out blank";
}

}  // namespace
}  // namespace quillfen
