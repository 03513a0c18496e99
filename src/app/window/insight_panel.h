// The insight panel below the cursor readout: during a Start the iteration K, E, |∇E| and m after
// every iteration; after it, why the iteration ended, what the result achieves, and how far it
// stays from the least-squares optimum. Its buttons copy the coefficients, show the optimum on the
// plot, open the convergence chart and save the picture.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <array>
#include <optional>

#include "solver/fit_insight.h"

namespace kurvo {

inline constexpr QRect kInsightPanelPlace(8, 432, 328, 176);  // the points' row below it

class InsightPanel : public QFrame {
    Q_OBJECT

public:
    explicit InsightPanel(QWidget* parent);

    void ShowStart();  // a Start begins: the lines of the last fit go
    void ShowIteration(const IterationRecord& r);
    void ShowResult(const FitInsight& insight);  // after the fit, or after its error
    void ShowStopped();  // the user stopped the Start: no result
    // New data or a new picture: the lines no longer describe what the window shows. They stay,
    // greyed under a line that says so, and the fit's actions wait for the next Start.
    void ShowOutdated();
    bool Outdated() const { return status_ == Status::Outdated; }

    // The texts of the lines, from the top; an empty line is hidden.
    QStringList Lines() const;

    // Save waits for a picture, and its tooltip says so.
    void SetPictureToSave(bool picture);

    QPushButton* CopyButton;
    QPushButton* OptimumButton;  // checkable: the optimum's curve on the plot
    QPushButton* ChartButton;
    QPushButton* SaveButton;

protected:
    void changeEvent(QEvent* event) override;

private:
    void ShowCaptions();
    enum Line { StatusLine, Progress, Gradient, Stop, Error, Deviation, Optimum, Condition, Meaning, Advice, kLines };
    enum class Status { Current, Stopped, Outdated };
    void ShowStatus();
    void EnableActions(const FitInsight* insight);
    void SetLine(Line line, const QString& text);
    QString StopText(const FitStatistics& s) const;
    QString OptimumText(const FitInsight& insight) const;
    QString MeaningText(long double kappa) const;
    QString ConditionText(const FitStatistics& s, const OptimumSummary& o) const;
    QString AdviceText(const FitStatistics& s, const OptimumSummary& o) const;

    std::array<QLabel*, kLines> lines_{};
    std::optional<IterationRecord> lastIteration_;
    const FitInsight* lastResult_ = nullptr;  // the window's, which lives as long as the panel
    Status status_ = Status::Current;
    bool pictureToSave_ = false;
};

// v with 4 significant digits and the window's decimal separator.
QString FourDigits(long double v);

}  // namespace kurvo
