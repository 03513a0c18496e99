// The choice of the fit's method, on a row of its own below the language's and the basis's:
// "Метод:" and a box of the methods of the table (solver/method.h), each under its label in the
// window's language.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QObject>
#include <QPoint>
#include <QRect>

#include "solver/method.h"

namespace kurvo {

inline constexpr QPoint kMethodLabelPosition(16, 668);
inline constexpr QRect kMethodBoxPlace(80, 666, 256, 20);

class MethodChoice : public QObject {
    Q_OBJECT

public:
    // The row on the window, the first method chosen.
    explicit MethodChoice(QWidget* window);

    QLabel* Label;
    QComboBox* Box;

    Method Chosen() const;
    void Choose(Method method);

signals:
    void Changed();  // another method is chosen, by the user or by Choose

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;  // the language changes

private:
    void ShowCaptions();
};

}  // namespace kurvo
