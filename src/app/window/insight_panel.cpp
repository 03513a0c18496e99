#include "app/window/insight_panel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

#include "runtime/convert.h"
#include "runtime/fault.h"

namespace kurvo {

namespace {

constexpr int kShownDigits = 4;
// 2^64: the reciprocal of the unit roundoff of the 80-bit format. Where κ₂ reaches it, the fit
// cannot tell some directions of the coefficients apart.
constexpr long double kExtendedResolution = 18446744073709551616.0L;
// Below this κ₂ conjugate gradients need about the n + 1 steps of exact arithmetic; above it
// rounding makes them take more.
constexpr long double kWellConditioned = 1e3L;
// A fit whose E stays this far above E* (relatively) has not found the optimum.
constexpr long double kFarFromOptimum = 1e-6L;

QPushButton* PanelButton(QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setFocusPolicy(Qt::NoFocus);  // the tab order is the window's controls'
    return button;
}

}  // namespace

QString FourDigits(long double v)
{
    if (std::isinf(v))
        return v < 0 ? "−∞" : "∞";
    QString text = QString::fromStdString(SignificantText(v, kShownDigits));
    return text.replace('.', QString::fromStdString(Format.DecimalSeparator));
}

InsightPanel::InsightPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName("InsightPanel");
    setFrameShape(QFrame::StyledPanel);
    setGeometry(kInsightPanelPlace);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(1);
    for (QLabel*& label : lines_) {
        label = new QLabel(this);
        label->setTextFormat(Qt::PlainText);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setWordWrap(true);  // the words are written out in full
        label->hide();
        layout->addWidget(label);
    }
    layout->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    CopyButton = PanelButton(this);
    OptimumButton = PanelButton(this);
    OptimumButton->setCheckable(true);
    ChartButton = PanelButton(this);
    SaveButton = PanelButton(this);
    SaveButton->setEnabled(false);
    for (QPushButton* b : {CopyButton, OptimumButton, ChartButton, SaveButton})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    ShowCaptions();
    ShowStart();
}

void InsightPanel::ShowCaptions()
{
    CopyButton->setText(tr("Копировать"));
    CopyButton->setToolTip(tr("Коэффициенты p и p* с 21 значащей цифрой — для Python и Octave"));
    OptimumButton->setText(tr("Оптимум"));
    OptimumButton->setToolTip(tr("Показать на рисунке оптимальный многочлен p*"));
    ChartButton->setText(tr("График"));
    ChartButton->setToolTip(tr("Сходимость: E − E*, |∇E| и m по итерациям"));
    SaveButton->setText(tr("Сохранить"));
    SaveButton->setToolTip(pictureToSave_ ? tr("Сохранить рисунок как PNG (Ctrl+S)")
                                          : tr("Сохранять пока нечего: рисунок появится после «рисовать» или «Пуск»"));
}

void InsightPanel::SetPictureToSave(bool picture)
{
    if (picture == pictureToSave_)
        return;
    pictureToSave_ = picture;
    SaveButton->setEnabled(picture);
    ShowCaptions();
}

// The lines in the new language, from what they showed.
void InsightPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ShowCaptions();
        if (lastIteration_)
            ShowIteration(*lastIteration_);
        if (lastResult_)
            ShowResult(*lastResult_);
        ShowStatus();
    }
    QFrame::changeEvent(event);
}

void InsightPanel::SetLine(Line line, const QString& text)
{
    lines_[line]->setText(text);
    lines_[line]->setVisible(!text.isEmpty());
}

QStringList InsightPanel::Lines() const
{
    QStringList texts;
    for (const QLabel* label : lines_)
        texts.append(label->text());
    return texts;
}

void InsightPanel::ShowStart()
{
    fault::Preserve keep;
    for (int line = 0; line < kLines; ++line)
        SetLine(static_cast<Line>(line), "");
    lastIteration_.reset();
    lastResult_ = nullptr;
    status_ = Status::Current;
    ShowStatus();
    EnableActions(nullptr);
}

void InsightPanel::ShowStopped()
{
    status_ = Status::Stopped;
    ShowStatus();
}

void InsightPanel::ShowOutdated()
{
    if (!lastIteration_ && !lastResult_ && status_ == Status::Current)
        return;  // nothing shown that could be outdated
    status_ = Status::Outdated;
    ShowStatus();
    EnableActions(nullptr);
}

// The status line, and the other lines greyed while they are outdated.
void InsightPanel::ShowStatus()
{
    fault::Preserve keep;
    switch (status_) {
    case Status::Current: SetLine(StatusLine, ""); break;
    case Status::Stopped: SetLine(StatusLine, tr("Остановлено пользователем")); break;
    case Status::Outdated: SetLine(StatusLine, tr("Устарело: данные или рисунок изменились после пуска")); break;
    }
    for (int line = StatusLine + 1; line < kLines; ++line)
        lines_[line]->setEnabled(status_ != Status::Outdated);
}

// Copy and the optimum's curve need a result that the window still shows.
void InsightPanel::EnableActions(const FitInsight* insight)
{
    const bool current = insight && status_ == Status::Current;
    CopyButton->setEnabled(current && insight->Statistics());
    OptimumButton->setEnabled(current && insight->Optimum());
    if (!OptimumButton->isEnabled())
        OptimumButton->setChecked(false);
}

void InsightPanel::ShowIteration(const IterationRecord& r)
{
    fault::Preserve keep;
    lastIteration_ = r;
    SetLine(Progress, tr("Итерация K = %1   сумма квадратов отклонений E = %2").arg(r.Iter).arg(FourDigits(r.E)));
    SetLine(Gradient, tr("норма градиента |∇E| = %1   изменение m = %2").arg(FourDigits(r.gradientNorm), FourDigits(r.m)));
}

QString InsightPanel::StopText(const FitStatistics& s) const
{
    switch (s.stop) {
    case StopReason::Converged: return tr("Остановка: m < eps, итераций: %1").arg(s.iterations);
    case StopReason::IterationLimit: return tr("Остановка: 101 итерация, m ≥ eps");
    case StopReason::NoChange: return tr("Остановка: в 80 битах шаг ничего не меняет (K = %1)").arg(s.iterations);
    }
    return {};
}

QString InsightPanel::OptimumText(const FitInsight& insight) const
{
    if (const auto& o = insight.Optimum()) {
        if (insight.OfPoints())  // E* of the texts, E of the 80-bit values
            return tr("минимум E* данных, как они записаны, = %1   (E − E*)/E* = %2").arg(FourDigits(o->E), FourDigits(o->excess));
        return tr("минимум E* = %1   (E − E*)/E* = %2").arg(FourDigits(o->E), FourDigits(o->excess));
    }
    if (insight.OptimumPending())
        return tr("E*: вычисляется…");
    if (insight.OptimumMissing() == kOptimumTooLarge)
        return tr("E*: не вычисляется для такой сетки или степени");
    return tr("E*: не вычислено");
}

QString InsightPanel::MeaningText(long double kappa) const
{
    if (kappa < kWellConditioned)
        return tr("κ мало: метод сопряжённых градиентов сходится почти за n + 1 шагов");
    if (kappa < kExtendedResolution)
        return tr("κ велико: округление тормозит метод сопряжённых градиентов, шагов больше n + 1");
    return tr("κ ≥ 2⁶⁴: в 80 битах часть направлений не видна");
}

// x^k, the basis the fit has always used, goes unnamed.
QString InsightPanel::ConditionText(const FitStatistics& s, const OptimumSummary& o) const
{
    if (s.basis == Basis::Monomial)
        return tr("число обусловленности κ₂(VᵀV) = %1").arg(FourDigits(o.kappa));
    return tr("число обусловленности κ₂(VᵀV) в базисе %1 = %2").arg(BasisName(s.basis), FourDigits(o.kappa));
}

// The cure for a fit that stopped far from the optimum: an orthogonal basis, or, in one, a
// smaller eps, which lets the iteration go on. Where E* = 0 the excess tells nothing: it is ∞ for
// every E above 0, rounding noise included.
QString InsightPanel::AdviceText(const FitStatistics& s, const OptimumSummary& o) const
{
    if (o.E == 0 || !(o.excess > kFarFromOptimum))
        return {};
    if (!BasisOf(s.basis).orthogonal)
        return tr("Далеко от оптимума: поможет базис %1").arg(BasisName(AdvisedBasis()));
    return tr("Далеко от оптимума: поможет меньшее eps");
}

void InsightPanel::ShowResult(const FitInsight& insight)
{
    fault::Preserve keep;
    const std::optional<FitStatistics>& s = insight.Statistics();
    if (!s)
        return;  // the fit ended with an error: its last iteration stays shown
    lastResult_ = &insight;
    SetLine(Stop, StopText(*s));
    SetLine(Error, tr("E = %1   среднеквадратичное отклонение = %2").arg(FourDigits(s->E), FourDigits(s->rms)));
    SetLine(Deviation, (insight.OfPoints() ? tr("max|y − p| = %1   E с коэффициентами, округлёнными до сотых, = %2")
                                           : tr("max|f − p| = %1   E с коэффициентами, округлёнными до сотых, = %2"))
                           .arg(FourDigits(s->maxDeviation), FourDigits(s->roundedE)));
    SetLine(Optimum, OptimumText(insight));
    if (const auto& o = insight.Optimum()) {
        SetLine(Condition, ConditionText(*s, *o));
        SetLine(Meaning, MeaningText(o->kappa));
        SetLine(Advice, AdviceText(*s, *o));
    }
    EnableActions(&insight);
}

}  // namespace kurvo
