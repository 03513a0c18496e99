#include "plot/vector_picture.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "runtime/int32.h"

namespace kurvo {

namespace {

// The canvas's lines are one pixel wide.
constexpr double kLineWidth = 1;

// A point is left out of a curve only while the points left out before it are few: each new point
// is checked against all of them.
constexpr size_t kMostSkipped = 64;

bool SamePoint(VectorPoint a, VectorPoint b)
{
    return a.x == b.x && a.y == b.y;
}

}  // namespace

void VectorSurface::MoveTo(int x, int y)
{
    x_ = x;
    y_ = y;
}

void VectorSurface::LineTo(int x, int y)
{
    if (x != x_ || y != y_) {
        const VectorPoint from = PixelCentre(x_, y_), to = PixelCentre(x, y);
        auto* path = picture_.shapes.empty() ? nullptr : std::get_if<VectorPath>(&picture_.shapes.back());
        if (!path || path->color != pen_) {
            picture_.shapes.push_back(VectorPath{pen_, kLineWidth, {}});
            path = &std::get<VectorPath>(picture_.shapes.back());
        }
        if (path->runs.empty() || !SamePoint(path->runs.back().back(), from))
            path->runs.push_back({from});
        path->runs.back().push_back(to);
    }
    MoveTo(x, y);
}

// A text that cannot reach the surface (a label of a far-off value, anywhere in the 32-bit plane)
// is left out; no text is taller than the surface.
void VectorSurface::TextOut(int x, int y, const std::string& text)
{
    const int width = TextWidth(text);
    const bool reaches = x < picture_.width && int64_t{x} + width > 0 && y < picture_.height &&
                         int64_t{y} + picture_.height > 0;
    if (reaches)
        picture_.shapes.push_back(VectorText{{static_cast<double>(x), static_cast<double>(y)}, text});
    MoveTo(Add32(x, width), y);
}

CurvePathBuilder::CurvePathBuilder(Color color, double width, int surfaceHeight)
    : path_{color, width, {}}, top_(-surfaceHeight), bottom_(2.0L * surfaceHeight)
{
}

namespace {

// The share [t0; t1] of the way from y0 to y1 that lies within [top; bottom]; false when none does.
bool ClipToBand(long double y0, long double y1, long double top, long double bottom, long double& t0,
                long double& t1)
{
    const long double dy = y1 - y0;
    if (dy == 0) {
        t0 = 0, t1 = 1;
        return top <= y0 && y0 <= bottom;
    }
    long double a = (top - y0) / dy, b = (bottom - y0) / dy;
    if (a > b)
        std::swap(a, b);
    t0 = std::max(a, 0.0L);
    t1 = std::min(b, 1.0L);
    return t0 <= t1;
}

}  // namespace

void CurvePathBuilder::Add(long double x, long double y)
{
    const Point p{x, y};
    if (!std::isfinite(x) || !std::isfinite(y)) {
        EndRun();
        hasPrevious_ = false;
        return;
    }
    if (!std::exchange(hasPrevious_, true)) {
        previous_ = p;
        if (top_ <= y && y <= bottom_)
            AddInBand(p, true);
        return;
    }
    const Point a = std::exchange(previous_, p);
    long double t0, t1;
    if (!ClipToBand(a.y, p.y, top_, bottom_, t0, t1)) {
        EndRun();
        return;
    }
    // Where the curve crosses an edge of the band it lies on that edge exactly: y from the far end
    // would lose all its digits to the difference.
    const auto onEdge = [&](long double t, long double y) {
        return Point{a.x + t * (p.x - a.x), y < top_ ? top_ : bottom_};
    };
    if (t0 > 0)  // entering the band
        AddInBand(onEdge(t0, a.y), true);
    AddInBand(t1 < 1 ? onEdge(t1, p.y) : p, false);
    if (t1 < 1)  // leaving it
        EndRun();
}

void CurvePathBuilder::AddInBand(Point p, bool startsRun)
{
    if (startsRun)
        EndRun();
    if (kept_.empty()) {
        kept_.push_back(p);
    } else if (!std::exchange(hasCandidate_, true)) {
        candidate_ = p;
    } else if (skipped_.size() < kMostSkipped && Covers(p)) {
        skipped_.push_back(candidate_);
        candidate_ = p;
    } else {
        kept_.push_back(candidate_);
        skipped_.clear();
        candidate_ = p;
    }
}

// Whether the candidate and the points left out before it lie within the tolerance of the line
// from the last point kept to `to`.
bool CurvePathBuilder::Covers(Point to) const
{
    const Point from = kept_.back();
    const long double dx = to.x - from.x, dy = to.y - from.y;
    const long double length2 = dx * dx + dy * dy;
    const auto near = [&](Point p) {
        const long double t =
            length2 > 0 ? std::clamp(((p.x - from.x) * dx + (p.y - from.y) * dy) / length2, 0.0L, 1.0L) : 0.0L;
        const long double ex = from.x + t * dx - p.x, ey = from.y + t * dy - p.y;
        return ex * ex + ey * ey <= kCurveTolerance * kCurveTolerance;
    };
    return near(candidate_) && std::all_of(skipped_.begin(), skipped_.end(), near);
}

void CurvePathBuilder::EndRun()
{
    if (hasCandidate_)
        kept_.push_back(candidate_);
    if (kept_.size() >= 2) {
        std::vector<VectorPoint> run;
        run.reserve(kept_.size());
        for (const Point& p : kept_)
            run.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
        path_.runs.push_back(std::move(run));
    }
    kept_.clear();
    skipped_.clear();
    hasCandidate_ = false;
}

VectorPath CurvePathBuilder::Finish()
{
    EndRun();
    return std::move(path_);
}

}  // namespace kurvo
