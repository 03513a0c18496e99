// ScanRange samples f by the running sum of DrawStep, ComputeView fits the integer view to the
// samples and the surface (bounding spans of enormous values instead of wrapping them) and takes
// the sound view where the integer one would lose the curve, and the cursor readout maps pixels
// back to rounded world coordinates.
#include <gtest/gtest.h>

#include <cfenv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "commands/commands.h"
#include "commands/session.h"
#include "plot/view.h"
#include "plot_test_support.h"
#include "runtime/convert.h"
#include "runtime/error.h"
#include "support/recording_observer.h"
#include "support/error_of.h"

namespace kurvo {
namespace {

using testing::kIdentity;
using testing::ErrorOf;
using testing::kSine;
using testing::PlotTest;
using testing::Problem9;

TEST(DrawStepTest, IsTheExtendedValueNearestToOneThousandth)
{
    EXPECT_EQ(kDrawStep, 0.001L);
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &kDrawStep, sizeof bytes);
    uint64_t significand;
    uint16_t exponent;
    std::memcpy(&significand, bytes, 8);
    std::memcpy(&exponent, bytes + 8, 2);
    EXPECT_EQ(significand, 0x83126E978D4FDF3BULL);
    EXPECT_EQ(exponent, 0x3FF5);
}

struct SampleCase {
    int32_t C, D;
    int count;
};

void PrintTo(const SampleCase& c, std::ostream* os)
{
    *os << "[" << c.C << "; " << c.D << "]";
}

class SamplingTest : public PlotTest, public ::testing::WithParamInterface<SampleCase> {};

// The running sum decides whether the last sample lies one step or a hair below D.
TEST_P(SamplingTest, VisitsCThenTheRunningSumBelowD)
{
    const SampleCase& c = GetParam();
    Scan({kIdentity, c.C, c.D});
    int count = 0;
    long double first = 0, last = 0;
    ForEachSample(view, [&](long double x) {
        if (count++ == 0)
            first = x;
        last = x;
    });
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(first, c.C);
    EXPECT_LT(last, c.C < c.D ? c.D : c.C + 1);
}

INSTANTIATE_TEST_SUITE_P(Intervals, SamplingTest,
                         ::testing::Values(SampleCase{-1, 1, 2000}, SampleCase{7, 17, 10001},
                                           SampleCase{3, 1, 1}, SampleCase{2, 2, 1}));

TEST_F(PlotTest, ScanRangeKeepsTheExtremesOfTheSamples)
{
    Scan({kSine, -1, 1});
    EXPECT_EQ(view.DrawStep, kDrawStep);
    EXPECT_EQ(view.FMin, std::sin(-1.0L));
    EXPECT_NEAR(view.FMax, std::sin(0.999L), 1e-15L);  // the last sample, not sin 1

    Scan({kIdentity, 7, 17});
    EXPECT_EQ(view.FMin, 7);
    EXPECT_GT(view.FMax, 17 - 1e-9L);  // a hair below 17: the 10001st sample
    EXPECT_LT(view.FMax, 17);
}

TEST_F(PlotTest, ScanRangeReportsAnOverflowOfF)
{
    // exp(12000x) leaves the extended range
    EXPECT_EQ(ErrorOf([&] { Scan({{0, 0, 0, 0, 1, 12000, 0, 0, 0}, 0, 1}); }), kFloatOverflow);
}

struct ViewCase {
    const char* name;
    Problem9 problem;
    int32_t XSpan, YSpan, KX, KY, X0, Y0;
};

void PrintTo(const ViewCase& c, std::ostream* os)
{
    *os << c.name;
}

class ComputeViewTest : public PlotTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(ComputeViewTest, FitsTheViewToTheSamplesAndTheSurface)
{
    const ViewCase& c = GetParam();
    ScanAndComputeView(c.problem);
    EXPECT_EQ(view.XSpan, c.XSpan);
    EXPECT_EQ(view.YSpan, c.YSpan);
    EXPECT_EQ(view.BoxW, kPaintBoxWidth);
    EXPECT_EQ(view.BoxH, kPaintBoxHeight);
    EXPECT_EQ(view.KX, c.KX);
    EXPECT_EQ(view.KY, c.KY);
    EXPECT_EQ(view.X0, c.X0);
    EXPECT_EQ(view.Y0, c.Y0);
}

constexpr int32_t kMaxSpan = INT32_MAX;

INSTANTIATE_TEST_SUITE_P(
    Cases, ComputeViewTest,
    ::testing::Values(
        ViewCase{"SineOnMinusOneOne", {kSine, -1, 1}, 2, 3, 310, 169, 320, 328},
        ViewCase{"Zero", {{}, -1, 1}, 2, 1, 310, 509, 320, 499},
        ViewCase{"PlusFive", {{0, 0, 0, 0, 0, 0, 0, 0, 5}, -1, 1}, 2, 6, 310, 84, 320, 494},
        ViewCase{"MinusThree", {{0, 0, 0, 0, 0, 0, 0, 0, -3}, -1, 1}, 2, 4, 310, 127, 320, -264},
        ViewCase{"XOnOneThree", {kIdentity, 1, 3}, 2, 4, 310, 127, -300, 498},
        ViewCase{"XOnMinusThreeMinusOne", {kIdentity, -3, -1}, 2, 4, 310, 127, 940, -10},
        // C > D: a single sample at C, the x axis mirrored.
        ViewCase{"XOnThreeOne", {kIdentity, 3, 1}, -2, 4, -310, 127, 940, 498},
        // A wide interval leaves no whole pixel per unit: every x on column 10.
        ViewCase{"WideInterval", {{}, -400, 400}, 800, 1, 0, 509, 10, 499},
        // Spans beyond the 32-bit range are bounded, not wrapped: KY becomes 0, every y row −10.
        ViewCase{"HugeAbove", {{0, 0, 0, 0, 0, 0, 0, 0, INT32_MAX}, -1, 1}, 2, kMaxSpan, 310, 0, 320, -10},
        ViewCase{"HugeBelow", {{0, 0, 0, 0, 0, 0, 0, 0, INT32_MIN}, -1, 1}, 2, kMaxSpan, 310, 0, 320, -10},
        ViewCase{"ExpBeyondInt64", {{0, 0, 0, 0, 1, 100, 0, 0, 0}, 0, 1}, 1, kMaxSpan, 621, 0, 10, -10},
        ViewCase{"BothSidesBeyondInt64", {{0, 0, 0, 0, 1, 100, 0, 0, -1}, -1, 1}, 2, kMaxSpan, 310, 0, 320, -10}),
    [](const auto& info) { return std::string(info.param.name); });

// Samples on both sides of 0 whose product and difference leave the extended range: the integer
// span is bounded, the sound view holds them, and no fault is left behind.
TEST_F(PlotTest, ViewOfValuesWhoseSpanOverflowsHoldsThem)
{
    Enter({kSine, -1, 1});
    view.shown = shown;
    view.FMax = 1e4932L;
    view.FMin = -1e4932L;
    ComputeView(view, canvas);
    EXPECT_EQ(view.YSpan, INT32_MAX);
    EXPECT_TRUE(view.Sound);
    EXPECT_EQ(PixelRow(view, view.FMax), 10);
    EXPECT_EQ(PixelRow(view, view.FMin), 518);
    EXPECT_EQ(PixelRow(view, 0), 264);
    EXPECT_EQ(std::fetestexcept(fault::kFaultFlags), 0);
}

struct MappingCase {
    const char* name;
    Problem9 problem;
    bool sound;  // the integer view would not hold the curve
};

void PrintTo(const MappingCase& c, std::ostream* os)
{
    *os << c.name;
}

class MappingTest : public PlotTest, public ::testing::WithParamInterface<MappingCase> {};

// Where the integer view fails, the sound one puts C and D on columns 10 and 630 and FMax and
// FMin on rows 10 and 518, without a fault; where it holds, it stays.
TEST_P(MappingTest, HoldsTheCurveOnTheSurface)
{
    const MappingCase& c = GetParam();
    ScanAndComputeView(c.problem);
    EXPECT_EQ(view.Sound, c.sound);
    EXPECT_EQ(std::fetestexcept(fault::kFaultFlags), 0);
    if (!c.sound)
        return;
    EXPECT_EQ(PixelColumn(view, shown.interval.C), 10);
    EXPECT_EQ(PixelColumn(view, shown.interval.D), 630);
    EXPECT_EQ(PixelRow(view, view.FMax), 10);
    EXPECT_EQ(PixelRow(view, view.FMin), 518);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MappingTest,
    ::testing::Values(
        // Round(FMax + 1) rounds up: the row of FMin, 537, lies below the surface.
        MappingCase{"TwoSin3xPlusXSquaredMinusX", {{2, 3, 0, 0, 0, 0, 1, -1, 0}, -1, 1}, true},
        MappingCase{"XSquaredOnMinus30To30", {{0, 0, 0, 0, 0, 0, 1, 0, 0}, -30, 30}, true},    // KY = 0
        MappingCase{"SixHundredXSquared", {{0, 0, 0, 0, 0, 0, 600, 0, 0}, -1, 1}, true},     // KY = 0
        MappingCase{"ExpOfTenXOnZeroToThree", {{0, 0, 0, 0, 1, 10, 0, 0, 0}, 0, 3}, true},   // KY = 0
        MappingCase{"XOnMinus400To400", {kIdentity, -400, 400}, true},                       // KX = 0
        MappingCase{"NearTheTopOfTheRange", {{0, 0, 0, 0, 1, 11000, 0, 0, 0}, 0, 1}, true},
        MappingCase{"SineRightOfZero", {kSine, 100, 800}, true},  // KX = 0
        MappingCase{"Sine", {kSine, -1, 1}, false},
        MappingCase{"Zero", {{}, -1, 1}, false},
        MappingCase{"PlusFive", {{0, 0, 0, 0, 0, 0, 0, 0, 5}, -1, 1}, false},
        MappingCase{"MinusThree", {{0, 0, 0, 0, 0, 0, 0, 0, -3}, -1, 1}, false},
        MappingCase{"XOnOneThree", {kIdentity, 1, 3}, false},
        MappingCase{"XOnMinusThreeMinusOne", {kIdentity, -3, -1}, false},
        MappingCase{"MirroredSingleSample", {{0, 0, 0, 0, 0, 0, 1000, 0, 0}, 3, 1}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A constant that the integer view cannot hold lies on the middle row, 0 on the bottom margin.
TEST_F(PlotTest, ConstantOnTheSoundViewLiesInTheMiddle)
{
    for (int32_t value : {1000, -1000, INT32_MIN}) {
        ScanAndComputeView({{0, 0, 0, 0, 0, 0, 0, 0, value}, -1, 1});
        ASSERT_TRUE(view.Sound) << value;
        EXPECT_EQ(PixelRow(view, value), 264);
        EXPECT_EQ(PixelRow(view, 0), value > 0 ? 518 : 10);
    }
}

// C = D passes data entry; the view stops at KX with the integer division by zero.
TEST_F(PlotTest, EqualEndsFailAfterTheSpansAndKeepTheRestOfTheView)
{
    ScanAndComputeView({kSine, -1, 1});
    Canvas other(100, 50, nullptr);
    Scan({kSine, 2, 2});
    EXPECT_EQ(ErrorOf([&] { ComputeView(view, other); }), kIntDivByZero);
    EXPECT_EQ(view.XSpan, 0);
    EXPECT_EQ(view.YSpan, 2);  // Round(sin 2 + 1)
    EXPECT_EQ(view.BoxW, 100);
    EXPECT_EQ(view.BoxH, 50);
    EXPECT_EQ(view.KX, 310);
    EXPECT_EQ(view.KY, 169);
    EXPECT_EQ(view.X0, 320);
    EXPECT_EQ(view.Y0, 328);
}

struct ReadoutCase {
    int32_t X, Y;
    const char* x;
    const char* y;
};

void PrintTo(const ReadoutCase& c, std::ostream* os)
{
    *os << "(" << c.X << ", " << c.Y << ")";
}

// The cursor readout of a session that has drawn the problem on the canvas.
class CursorTest : public PlotTest {
protected:
    EntryTexts texts = EntryTexts::Typed();
    testing::RecordingObserver readout;
    Session session;

    // The boxes of A1..A9, C and D typed, the data entered, then Draw.
    void Draw(const Problem9& problem)
    {
        for (int k = 0; k < 9; ++k)
            texts.Type(EntryBoxOf(k + 1).name, std::to_string(problem.A[k]));
        texts.Type("C", std::to_string(problem.C));
        texts.Type("D", std::to_string(problem.D));
        session.EnterData(texts, readout);
        session.Draw(session.Request(), canvas, readout);
    }
    const ViewState& SessionView() const { return session.Picture().f.view; }
};

class ReadoutTest : public CursorTest, public ::testing::WithParamInterface<ReadoutCase> {};

TEST_P(ReadoutTest, ShowsTheWorldCoordinatesUnderTheCursor)
{
    const ReadoutCase& c = GetParam();
    Draw({kSine, -1, 1});
    session.ShowCursor(canvas, c.X, c.Y, readout);
    EXPECT_EQ(readout.captions[CommandCaption::CursorX], c.x);
    EXPECT_EQ(readout.captions[CommandCaption::CursorY], c.y);
}

// xr = (X − 320)·2 / 621, yr = (328 − Y)·3 / 519, shown to two decimals.
INSTANTIATE_TEST_SUITE_P(SineView, ReadoutTest,
                         ::testing::Values(ReadoutCase{630, 186, "1", "0.82"},
                                           ReadoutCase{320, 328, "0", "0"},
                                           ReadoutCase{10, 470, "-1", "-0.82"},
                                           ReadoutCase{475, 0, "0.5", "1.9"},
                                           ReadoutCase{0, 528, "-1.03", "-1.16"}));

// Over a surface resized since the picture was drawn, the readout takes the new size: with
// BoxW = 700 and BoxH = 600, xr = (630 − 320)·2 / 680 and yr = (328 − 186)·3 / 590.
TEST_F(CursorTest, ReadoutUsesTheDecimalSeparatorAndRefreshesTheSurfaceSize)
{
    Draw({kSine, -1, 1});
    const Canvas resized(700, 600, nullptr);
    Format.DecimalSeparator = ",";
    session.ShowCursor(resized, 630, 186, readout);
    EXPECT_EQ(readout.captions[CommandCaption::CursorX], "0,91");
    EXPECT_EQ(readout.captions[CommandCaption::CursorY], "0,72");
    EXPECT_EQ(SessionView().BoxW, 700);
    EXPECT_EQ(SessionView().BoxH, 600);
    session.ShowCursor(canvas, 630, 186, readout);
    Format = FormatSettings{};
    EXPECT_EQ(readout.captions[CommandCaption::CursorY], "0,82");
    EXPECT_EQ(SessionView().BoxW, kPaintBoxWidth);
    EXPECT_EQ(SessionView().BoxH, kPaintBoxHeight);
}

TEST_F(CursorTest, ReadoutShowsZeroBeforeAnyViewAndXZeroAfterEqualEnds)
{
    session.ShowCursor(canvas, 123, 456, readout);
    EXPECT_EQ(readout.captions[CommandCaption::CursorX], "0");
    EXPECT_EQ(readout.captions[CommandCaption::CursorY], "0");

    Draw({kSine, -1, 1});
    EXPECT_THROW(Draw({kSine, 1, 1}), Error);
    session.ShowCursor(canvas, 630, 186, readout);
    EXPECT_EQ(readout.captions[CommandCaption::CursorX], "0");
}

class SoundReadoutTest : public CursorTest, public ::testing::WithParamInterface<ReadoutCase> {};

// x² on [−30; 30]: x = −30 + (X − 10)·60/620, y = 450 + (264 − Y)·900/508 (FMin is about 1e-30).
TEST_P(SoundReadoutTest, ShowsTheWorldCoordinatesUnderTheCursor)
{
    const ReadoutCase& c = GetParam();
    Draw({{0, 0, 0, 0, 0, 0, 1, 0, 0}, -30, 30});
    ASSERT_TRUE(SessionView().Sound);
    session.ShowCursor(canvas, c.X, c.Y, readout);
    EXPECT_EQ(readout.captions[CommandCaption::CursorX], c.x);
    EXPECT_EQ(readout.captions[CommandCaption::CursorY], c.y);
}

INSTANTIATE_TEST_SUITE_P(SquareView, SoundReadoutTest,
                         ::testing::Values(ReadoutCase{10, 10, "-30", "900"}, ReadoutCase{630, 518, "30", "0"},
                                           ReadoutCase{320, 264, "0", "450"}, ReadoutCase{165, 391, "-15", "225"},
                                           ReadoutCase{0, 528, "-30.97", "-17.72"}));

// On the sound view the readout inverts the drawing: the world point it reads maps back onto
// the pixel under the cursor, to within one pixel (before its text rounds it to hundredths).
TEST_F(PlotTest, SoundReadoutInvertsTheDrawing)
{
    for (const Problem9& problem : {Problem9{{2, 3, 0, 0, 0, 0, 1, -1, 0}, -1, 1},
                                    Problem9{{0, 0, 0, 0, 1, 10, 0, 0, 0}, 0, 3},
                                    Problem9{kIdentity, -400, 400}}) {
        ScanAndComputeView(problem);
        ASSERT_TRUE(view.Sound);
        for (int32_t X = 0; X < kPaintBoxWidth; X += 20)
            EXPECT_LE(std::abs(PixelColumn(view, ReadoutX(view, X)) - X), 1) << X;
        for (int32_t Y = 0; Y < kPaintBoxHeight; Y += 20)
            EXPECT_LE(std::abs(PixelRow(view, ReadoutY(view, Y)) - Y), 1) << Y;
    }
}

}  // namespace
}  // namespace kurvo
