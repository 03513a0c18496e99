// The main window: the input panel on the left, the drawing surface PaintBox1 on the right.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <functional>

#include "app/paint_box.h"
#include "problem/form.h"
#include "problem/problem_state.h"

namespace kurvo {

inline constexpr int kLabelCount = 15;

class TForm1 : public QWidget, public Form {
    Q_OBJECT

public:
    TForm1();

    // The controls, under their names (Edit[k] is Edit k, Label[k] is Label k; index 0 is unused).
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    std::array<QLineEdit*, kEditCount + 1> Edit{};
    std::array<QLabel*, kLabelCount + 1> Label{};
    TPaintBox* PaintBox1;

    // Form
    std::string EditText(int k) const override;
    bool EditModified(int k) const override;
    bool DataEntered() const override;
    void SetDataEntered() override;
    void SetLabelCaption(int k, const std::string& caption) override;
    void ShowWarning(const std::string& text) override;

public slots:
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void PaintBox1MouseMove(int X, int Y);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void CreateControls();
    void SetTabOrder();
    void ConnectEvents();
    void RunCommand(const std::function<void()>& command);
    void FitOuterSize();

    std::array<bool, kEditCount + 1> modified_{};
    bool commandRunning_ = false;
    bool closeRequested_ = false;
    bool outerSizeFitted_ = false;
};

}  // namespace kurvo
