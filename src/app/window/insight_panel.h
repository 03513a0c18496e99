// The insight panel below the cursor readout: during a Start the iteration K, E, |∇E| and m after
// every iteration; after it, why the iteration ended, what the result achieves, how far it stays
// from the least-squares optimum, and p with its significant digits. Its buttons copy the
// coefficients, show the optimum on the plot, open the convergence chart and save the picture.
#pragma once

#include <QFrame>
#include <QPushButton>
#include <QScrollArea>
#include <array>
#include <initializer_list>
#include <optional>

#include "solver/fit_insight.h"

namespace kurvo {

inline constexpr QRect kInsightPanelPlace(8, 432, 328, 176);  // the points' row below it

class PanelLine;

class InsightPanel : public QFrame {
    Q_OBJECT

public:
    explicit InsightPanel(QWidget* parent);

    void ShowStart();  // a Start begins: the lines of the last fit go
    void ShowIteration(const IterationRecord& r);
    // After the fit, or after its error; the insight gives E − E* where E* = 0.
    void ShowResult(FitInsight& insight);
    void ShowStopped();  // the user stopped the Start: no result
    // New data or a new picture: the lines no longer describe what the window shows. They stay,
    // greyed under a line that says so, and the fit's actions wait for the next Start.
    void ShowOutdated();
    bool Outdated() const { return status_ == Status::Outdated; }

    // The whole texts of the lines, from the top; an empty line is hidden.
    QStringList Lines() const;

    // Save waits for a picture, and its tooltip says so.
    void SetPictureToSave(bool picture);

    // The lines scroll within the panel when they need more room than it has.
    QScrollArea* LinesArea;
    QPushButton* CopyButton;
    QPushButton* OptimumButton;  // checkable: the optimum's curve on the plot
    QPushButton* ChartButton;
    QPushButton* SaveButton;

protected:
    void changeEvent(QEvent* event) override;

private:
    enum Line {
        StatusLine, Progress, Gradient, Stop, Error, Deviation, Optimum, Condition, Meaning, Advice,
        Printed,  // E of p as printed, where rounding its coefficients to powers of x has changed it
        Powers, InBasis,  // p in powers of x and in the fit's basis: one row each, cut with "…"
        kLines
    };
    // What a tooltip explains: the quantities the lines show.
    enum class Quantity { K, E, Gradient, Change, Rms, MaxDeviation, RoundedE, OptimalE, Excess, Above, Kappa, PrintedE, Powers, InBasis };
    enum class Status { Current, Stopped, Outdated };
    void CreateLines();
    void ShowCaptions();
    void ShowStatus();
    void EnableActions(const FitInsight* insight);
    void SetLine(Line line, const QString& text, std::initializer_list<Quantity> shown = {});
    QString QuantityMeaning(Quantity quantity) const;
    QString StopText(const FitStatistics& s) const;
    QString OptimumText(FitInsight& insight) const;
    QString MeaningText(long double kappa) const;
    QString ConditionText(const FitStatistics& s, const OptimumSummary& o) const;
    QString AdviceText(const FitStatistics& s, const OptimumSummary& o) const;
    void ShowPolynomial(const FitStatistics& s);
    QString PrintedText(const FitStatistics& s) const;

    std::array<PanelLine*, kLines> lines_{};
    std::optional<IterationRecord> lastIteration_;
    FitInsight* lastResult_ = nullptr;  // the window's, which lives as long as the panel
    Status status_ = Status::Current;
    bool pictureToSave_ = false;
};

// v with 4 significant digits and the window's decimal separator.
QString FourDigits(long double v);

// "p(x) = " and the terms a[k]·φ_k from the highest k down, each coefficient to 4 significant
// digits, φ_k named after the basis ("x^k" gives x^2, "T_k(t)" gives T_2(t)); a power's φ_0 = 1
// goes unwritten.
QString PolynomialText(const std::vector<long double>& a, Basis basis);

}  // namespace kurvo
