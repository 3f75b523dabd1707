#pragma once

#include <QWidget>

#include "shell/window_geometry.h"

namespace quillfen {

// The window shown above all others while the program starts.
class HTML_Splash : public QWidget {
    Q_OBJECT

  public:
    // Its place and size, in twips.
    static constexpr TwipsRect kPlace{3000, 3720, 3132, 1560};

    explicit HTML_Splash(QWidget* parent = nullptr);
};

}  // namespace quillfen
