// The window's contents scaled as one, so that a window too large for its screen, or one that the
// user resizes or maximises, shows all of them: every control at its place and size times the
// scale, the window's font that many times as large. At scale 1 the controls stand exactly where
// the layout puts them.
#pragma once

#include <QFont>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <vector>

namespace kurvo {

// Scales go in steps of one pixel of the window's font, so that texts keep a whole pixel size and
// grow exactly as their boxes do.
inline constexpr int kSmallestFontPixels = 5;

// The largest scale, in steps of 1 / fontPixels, at which a client area of the size `design` fits
// into `room`; never below kSmallestFontPixels / fontPixels.
double FittingScale(QSize design, QSize room, int fontPixels);

class FormScale {
public:
    explicit FormScale(QWidget& form) : form_(form) {}

    double Factor() const { return factor_; }

    // Places and sizes the form's controls, and sizes its font, for `factor`; returns whether
    // anything changed. Leaving scale 1, it takes the controls' places at that moment as the
    // layout's, so that controls made or sized since are scaled too.
    bool Apply(double factor);

    // `length` pixels of the layout at the current scale.
    int Scaled(int length) const;

private:
    struct Place {
        QPointer<QWidget> control;
        QRect rect;
        bool sizedToCaption;  // a label of one line whose size follows its caption
    };
    void TakeLayout();
    QRect Scaled(const QRect& rect) const;

    QWidget& form_;
    std::vector<Place> layout_;
    QFont font_;
    double factor_ = 1;
};

}  // namespace kurvo
