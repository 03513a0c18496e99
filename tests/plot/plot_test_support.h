// Shared pieces of the plotting tests: a text painter that records, and a fixture with a picture
// of its own and a surface of PaintBox1's size.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "plot/canvas.h"
#include "plot/samples.h"
#include "plot/view.h"
#include "problem/target.h"
#include "runtime/command_control.h"
#include "runtime/fault.h"
#include "runtime/workers.h"

namespace kurvo::testing {

struct TextRecord {
    int x, y;
    std::string text;
    bool operator==(const TextRecord&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const TextRecord& t)
{
    return os << "\"" << t.text << "\" at (" << t.x << ", " << t.y << ")";
}

// The labels of the sine on [−1; 1] as the axes write them, at kCharWidth pixels a character; the
// ends of [C; D] fall on the ticks of −1 and 1 and are written again.
inline const std::vector<TextRecord> kSineLabels{{312, 10, "y"},   {623, 308, "x"}, {310, 186, "0.84"},
                                                 {310, 470, "-0.84"}, {10, 338, "-1"}, {630, 338, "1"},
                                                 {10, 338, "-1"},   {630, 338, "1"}};

// Records every text with its position and draws nothing; a text is kCharWidth pixels a character.
class RecordingTextPainter : public TextPainter {
public:
    static constexpr int kCharWidth = 6;
    std::vector<TextRecord> texts;

    int DrawText(Canvas&, int x, int y, const std::string& text) override
    {
        texts.push_back({x, y, text});
        return TextWidth(text);
    }
    int TextWidth(const std::string& text) const override { return kCharWidth * static_cast<int>(text.size()); }
};

using Point = std::pair<int, int>;  // (column, row)

inline std::set<Point> PixelsOfColor(const Canvas& canvas, Color color)
{
    std::set<Point> found;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            if (canvas.Pixel(x, y) == color)
                found.insert({x, y});
    return found;
}

// f = A1·sin(A2·x) + A3·cos(A4·x) + A5·exp(A6·x) + A7·x² + A8·x + A9 on [C; D].
struct Problem9 {
    std::array<int32_t, 9> A;
    int32_t C, D;
};

inline constexpr std::array<int32_t, 9> kSine{1, 1, 0, 0, 0, 0, 0, 0, 0};
inline constexpr std::array<int32_t, 9> kIdentity{0, 0, 0, 0, 0, 0, 0, 1, 0};
inline constexpr std::array<int32_t, 9> kNegation{0, 0, 0, 0, 0, 0, 0, -1, 0};

inline PlottedTarget Shown(const Problem9& problem)
{
    const auto& a = problem.A;
    const TargetFunction f{a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8]};
    return {Target::Formula(f, "f"), {static_cast<long double>(problem.C), static_cast<long double>(problem.D)}};
}

class PlotTest : public ::testing::Test {
protected:
    RecordingTextPainter painter;
    PlottedTarget shown;
    Canvas canvas{kPaintBoxWidth, kPaintBoxHeight, &painter};
    FunctionPicture picture;  // fresh for every test
    ViewState& view = picture.view;
    const StopToken& unwatched = StopToken::Unwatched();

    void SetUp() override { fault::Clear(); }
    void TearDown() override { SetWorkerSettings({}); }

    void Enter(const Problem9& problem) { shown = Shown(problem); }

    // The problem becomes the picture's function, sampled.
    void Scan(const Problem9& problem)
    {
        Enter(problem);
        ScanRange(picture, shown.target, shown.interval, canvas, unwatched);
    }

    // What the Draw command does before it plots f.
    void ScanAndComputeView(const Problem9& problem)
    {
        Scan(problem);
        ComputeView(view, canvas);
    }
};

}  // namespace kurvo::testing
