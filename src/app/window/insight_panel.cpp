#include "app/window/insight_panel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextDocument>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/window/shown_text.h"
#include "runtime/convert.h"
#include "runtime/fault.h"

namespace kurvo {

namespace {

// A relative change of E beyond the rounding of its sum: the printed polynomial is another one.
constexpr long double kPrintedEChange = 1e-10L;

constexpr int kShownDigits = 4;
// 2^64: the reciprocal of the unit roundoff of the 80-bit format. Where κ₂ reaches it, the fit
// cannot tell some directions of the coefficients apart.
constexpr long double kExtendedResolution = 18446744073709551616.0L;
// Below this κ₂ conjugate gradients need about the n + 1 steps of exact arithmetic; above it
// rounding makes them take more.
constexpr long double kWellConditioned = 1e3L;
// A fit whose E stays this far above E* (relatively) has not found the optimum.
constexpr long double kFarFromOptimum = 1e-6L;

// Between the quantities of one line.
const QString kQuantitySeparator = "   ";
constexpr int kToolTipCharacters = 60;  // the width of a tooltip

// The text of a wrapped line with no-break spaces around "=" and "−", so that it breaks between
// the words of a name, never within "(E − E*)/E*" or between "=" and its value.
QString Bound(QString text)
{
    for (QChar sign : {QChar('='), QChar(0x2212)})
        text.replace(QString(' ') + sign + ' ', QString(QChar::Nbsp) + sign + QChar::Nbsp);
    return text;
}

QPushButton* PanelButton(QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setFocusPolicy(Qt::NoFocus);  // the tab order is the window's controls'
    return button;
}

// Rows of rich text, wrapped at about kToolTipCharacters, where a plain tooltip would run across
// the screen.
QString ToolTipText(const QStringList& rows)
{
    const int width = QFontMetrics(QToolTip::font()).averageCharWidth() * kToolTipCharacters;
    return QString("<table width=%1><tr><td>%2</td></tr></table>")
        .arg(width)
        .arg(Qt::convertFromPlainText(rows.join('\n'), Qt::WhiteSpaceNormal));
}

// φ_k under the basis's name with k written out; empty for φ_0 = 1 of a power.
QString TermName(Basis basis, size_t k)
{
    QString name = BasisName(basis);
    if (k == 0 && name.endsWith("^k"))
        return {};
    return name.replace('k', QString::number(k));
}

// Where E* = 0 the relative excess is ∞ for every E above 0, rounding noise included: E − E* itself
// says how close the fit came, as the chart shows it.
QString ExcessText(FitInsight& insight, const OptimumSummary& o)
{
    if (o.E != 0)
        return "(E − E*)/E* = " + FourDigits(o.excess);
    return "E − E* = " + FourDigits(insight.ErrorAboveOptimum(insight.Iterations().back()).value());
}

}  // namespace

// A line of the panel. Its words wrap within its width, and it takes the height of all its rows;
// a polynomial, whose terms would fill row after row, keeps to one row cut with "…" instead.
class PanelLine : public QLabel {
public:
    PanelLine(bool cut, QWidget* parent) : QLabel(parent), cut_(cut)
    {
        setTextFormat(Qt::PlainText);
        if (cut) {
            setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);  // the panel's width, whatever the text
        } else {
            setTextInteractionFlags(Qt::TextSelectableByMouse);
            setWordWrap(true);
        }
        hide();
    }

    void Show(const QString& text)
    {
        whole_ = text;
        if (cut_)
            Cut();
        else
            setText(Bound(LabelShownText(text)));
        setVisible(!text.isEmpty());
    }

    const QString& WholeText() const { return whole_; }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        if (cut_)
            Cut();
    }

    void changeEvent(QEvent* event) override
    {
        QLabel::changeEvent(event);
        if (cut_ && event->type() == QEvent::FontChange)
            Cut();
    }

private:
    void Cut() { setText(fontMetrics().elidedText(LabelShownText(whole_), Qt::ElideRight, contentsRect().width())); }

    bool cut_;
    QString whole_;
};

QString FourDigits(long double v)
{
    if (std::isinf(v))
        return v < 0 ? "−∞" : "∞";
    QString text = QString::fromStdString(SignificantText(v, kShownDigits));
    return text.replace('.', QString::fromStdString(Format.DecimalSeparator));
}

QString PolynomialText(const std::vector<long double>& a, Basis basis)
{
    QString text = "p(x) =";
    for (size_t k = a.size(); k-- > 0;) {
        if (k + 1 == a.size())
            text += a[k] < 0 ? " −" : " ";
        else
            text += a[k] < 0 ? " − " : " + ";
        text += FourDigits(std::fabs(a[k]));
        if (const QString name = TermName(basis, k); !name.isEmpty())
            text += "·" + name;
    }
    return text;
}

InsightPanel::InsightPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName("InsightPanel");
    setFrameShape(QFrame::StyledPanel);
    setGeometry(kInsightPanelPlace);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(4);
    CreateLines();
    layout->addWidget(LinesArea, 1);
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

// The lines one below the other, in an area that scrolls when they need more height than the
// panel has.
void InsightPanel::CreateLines()
{
    auto* lines = new QWidget;
    auto* column = new QVBoxLayout(lines);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);
    for (int line = 0; line < kLines; ++line) {
        lines_[line] = new PanelLine(line >= Powers, lines);
        lines_[line]->setObjectName(QString("InsightLine%1").arg(line));
        column->addWidget(lines_[line]);
    }
    column->addStretch();
    LinesArea = new QScrollArea(this);
    LinesArea->setObjectName("InsightLines");
    LinesArea->setFrameShape(QFrame::NoFrame);
    LinesArea->setFocusPolicy(Qt::NoFocus);  // the tab order is the window's controls'
    LinesArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // the lines wrap or are cut instead
    LinesArea->setWidgetResizable(true);
    LinesArea->setWidget(lines);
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

void InsightPanel::SetLine(Line line, const QString& text, std::initializer_list<Quantity> shown)
{
    lines_[line]->Show(text);
    QStringList meanings;
    for (Quantity quantity : shown)
        meanings << QuantityMeaning(quantity);
    lines_[line]->setToolTip(meanings.isEmpty() ? QString() : ToolTipText(meanings));
}

QString InsightPanel::QuantityMeaning(Quantity quantity) const
{
    switch (quantity) {
    case Quantity::K: return tr("K — номер итерации, их не больше %1").arg(kLastIteration);
    case Quantity::E:
        return tr("E — сумма квадратов отклонений p от приближаемых значений по всем точкам: её и делает малой итерация");
    case Quantity::Gradient: return tr("|∇E| — длина градиента E по коэффициентам; в оптимуме она равна нулю");
    case Quantity::Change:
        return tr("m — насколько сдвинулись коэффициенты за итерацию, относительно их нормы; итерации идут, пока m ≥ eps");
    case Quantity::Rms: return tr("среднеквадратичное отклонение — √(E / число точек)");
    case Quantity::MaxDeviation:
        return tr("max|f − p|, max|y − p| — наибольшее по точкам отклонение p от приближаемых значений");
    case Quantity::RoundedE:
        return tr("E с коэффициентами, округлёнными до сотых, — E многочлена, как его пишет строка p(x) над панелью");
    case Quantity::OptimalE:
        return tr("E* — наименьшее E, какое даёт многочлен степени n на тех же точках: оптимум МНК, вычисленный точно");
    case Quantity::Excess: return tr("(E − E*)/E* — на какую долю E* сумма E выше оптимума; 0 — оптимум достигнут");
    case Quantity::Above:
        return tr("E − E* — на сколько E выше оптимума, точно по коэффициентам; при E* = 0 доля (E − E*)/E* ничего не говорит");
    case Quantity::Kappa:
        return tr("κ₂(VᵀV) — число обусловленности нормальной матрицы, отношение наибольшей кривизны E к наименьшей: "
                  "чем оно больше, тем сильнее округление мешает итерации");
    case Quantity::Powers:
        return tr("p — многочлен в степенях x, коэффициенты с 4 значащими цифрами; «Копировать» даёт их все с 21 цифрой");
    case Quantity::PrintedE:
        return tr("E напечатанного p — E многочлена в степенях x, как его печатают и копируют: каждый коэффициент "
                  "округлён до 80 бит, E вычислено точно");
    case Quantity::InBasis:
        return tr("p — тот же многочлен в базисе итерации, t = (2x − C − D)/(D − C); «Копировать» даёт его коэффициенты "
                  "с 21 цифрой");
    }
    return {};
}

QStringList InsightPanel::Lines() const
{
    QStringList texts;
    for (const PanelLine* line : lines_)
        texts.append(line->WholeText());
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
    SetLine(Progress, tr("Итерация K = %1   сумма квадратов отклонений E = %2").arg(r.Iter).arg(FourDigits(r.E)),
            {Quantity::K, Quantity::E});
    SetLine(Gradient, tr("норма градиента |∇E| = %1   изменение m = %2").arg(FourDigits(r.gradientNorm), FourDigits(r.m)),
            {Quantity::Gradient, Quantity::Change});
}

QString InsightPanel::StopText(const FitStatistics& s) const
{
    switch (s.stop) {
    case StopReason::Converged: return tr("Остановка: m < eps, итераций: %1").arg(s.iterations);
    case StopReason::IterationLimit: return tr("Остановка: %1 итерация, m ≥ eps").arg(kLastIteration);
    case StopReason::NoChange: return tr("Остановка: в 80 битах шаг ничего не меняет (K = %1)").arg(s.iterations);
    }
    return {};
}

QString InsightPanel::OptimumText(FitInsight& insight) const
{
    if (const auto& o = insight.Optimum()) {
        const QString optimum = insight.OfPoints()  // E* of the texts, E of the 80-bit values
                                    ? tr("минимум E* данных, как они записаны, = %1")
                                    : tr("минимум E* = %1");
        return optimum.arg(FourDigits(o->E)) + kQuantitySeparator + ExcessText(insight, *o);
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

void InsightPanel::ShowResult(FitInsight& insight)
{
    fault::Preserve keep;
    const std::optional<FitStatistics>& s = insight.Statistics();
    if (!s)
        return;  // the fit ended with an error: its last iteration stays shown
    lastResult_ = &insight;
    SetLine(Stop, StopText(*s), {Quantity::Change});
    SetLine(Error, tr("E = %1   среднеквадратичное отклонение = %2").arg(FourDigits(s->E), FourDigits(s->rms)),
            {Quantity::E, Quantity::Rms});
    SetLine(Deviation,
            (insight.OfPoints() ? tr("max|y − p| = %1   E с коэффициентами, округлёнными до сотых, = %2")
                                : tr("max|f − p| = %1   E с коэффициентами, округлёнными до сотых, = %2"))
                .arg(FourDigits(s->maxDeviation), FourDigits(s->roundedE)),
            {Quantity::MaxDeviation, Quantity::RoundedE});
    if (const auto& o = insight.Optimum()) {
        SetLine(Optimum, OptimumText(insight), {Quantity::OptimalE, o->E != 0 ? Quantity::Excess : Quantity::Above});
        SetLine(Condition, ConditionText(*s, *o), {Quantity::Kappa});
        SetLine(Meaning, MeaningText(o->kappa), {Quantity::Kappa});
        SetLine(Advice, AdviceText(*s, *o), {Quantity::Excess});
    } else {
        SetLine(Optimum, OptimumText(insight), {Quantity::OptimalE});
    }
    ShowPolynomial(*s);
    EnableActions(&insight);
}

// On an interval far from 0 the powers of x are nearly dependent, and rounding each coefficient to
// 80 bits can undo a fit made in a basis of t: said only where it changes E beyond its rounding.
// A fit in powers of x prints its own coefficients.
QString InsightPanel::PrintedText(const FitStatistics& s) const
{
    if (!s.printedE || s.basis == Basis::Monomial)
        return {};
    const long double printed = *s.printedE;
    if (!(std::fabs(printed - s.E) > kPrintedEChange * std::max(std::fabs(printed), std::fabs(s.E))))
        return {};
    return tr("E напечатанного p = %1 (E подбора = %2): округление коэффициентов при степенях x до 80 бит "
              "меняет многочлен")
        .arg(FourDigits(printed), FourDigits(s.E));
}

// Label10 rounds p to hundredths, which leaves nothing of small coefficients; these lines give
// four significant digits of every one.
void InsightPanel::ShowPolynomial(const FitStatistics& s)
{
    SetLine(Printed, PrintedText(s), {Quantity::PrintedE, Quantity::E});
    SetLine(Powers, PolynomialText(s.P, Basis::Monomial), {Quantity::Powers});
    SetLine(InBasis, s.basis == Basis::Monomial ? QString() : PolynomialText(s.inBasis, s.basis), {Quantity::InBasis});
}

}  // namespace kurvo
