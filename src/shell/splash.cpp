/*
 * Builds a small frameless window with two centred labels and moves it out of the band of windows
 * that stay on top and back into it. The band change goes through PlaceInBand, which can hide the
 * window and show it again, so the stacking order is set only after that.
 */
#include "shell/splash.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace quillfen {

HTML_Splash::HTML_Splash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("HTML_Splash");
    setAttribute(Qt::WA_ShowWithoutActivating);

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    auto* name = new QLabel("Quillfen", frame);
    name->setObjectName("Label1");
    QFont large = name->font();
    large.setPointSize(24);
    name->setFont(large);
    name->setAlignment(Qt::AlignCenter);
    auto* credit = new QLabel("Written By Ardwick", frame);
    credit->setObjectName("Label2");
    credit->setAlignment(Qt::AlignCenter);

    auto* inner = new QVBoxLayout(frame);
    inner->addStretch();
    inner->addWidget(name);
    inner->addWidget(credit);
    inner->addStretch();
}

void HTML_Splash::StepBack(bool back) {
    // The frame's place is read before the flags change, so the window is shown again where it
    // stood.
    PlaceInBand(*this, !back, frameGeometry());
    if (back) {
        lower();
    } else {
        raise();
    }
}

}  // namespace quillfen
