// The choice of the user's points, in the free area below the cursor readout: the button "Точки…"
// (and Ctrl+O) that opens a file, a file dropped onto the window, and the box that switches the fit
// between the formula of f and the points last read, which it names with their count. The Open
// dialog also asks for the decimal separator: guessed from the file, the point, or the comma.
#pragma once

#include <QCheckBox>
#include <QObject>
#include <QPushButton>
#include <QRect>
#include <string>

#include "problem/points_file.h"

namespace kurvo {

inline constexpr QRect kPointsButtonPlace(16, 612, 100, 24);
inline constexpr QRect kPointsBoxPlace(124, 614, 212, 20);

class PointsControls : public QObject {
    Q_OBJECT

public:
    // The controls on the window, which also takes dropped files from now on.
    explicit PointsControls(QWidget* window);

    QPushButton* OpenButton;  // "Точки…"
    QCheckBox* UseBox;        // checked while the points are fitted; disabled before any are read

    // The points last read (none: null) and whether they are fitted.
    void ShowPoints(const PointsData* points, bool used);
    void ShowCaptions();
    // The Open dialog; the file chosen is told by FileChosen.
    void ChooseFile();

signals:
    // By the button, Ctrl+O or a drop; decimalSeparator as in PointsSyntax (a drop: guessed).
    void FileChosen(const QString& path, const std::string& decimalSeparator);
    void UseChanged(bool used);            // by the user

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    const PointsData* points_ = nullptr;
};

// "NAME (COUNT)": how the window names a points file, the folders of its name left out.
QString PointsName(const PointsData& points);

}  // namespace kurvo
