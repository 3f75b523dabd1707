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

    // Steps out of the band of windows that stay on top and beneath every
    // other window (`back`), so that a message box shown at start-up is
    // never covered by it, or back into the band where it was; it stays
    // shown either way, and never takes the focus.
    void StepBack(bool back);
};

}  // namespace quillfen
