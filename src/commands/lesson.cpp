/*
 * Converts between a lesson's texts and the values a session works with. Points are written from
 * the decimal texts kept beside their values, not from the values themselves, while the bounds of
 * a view are parsed by from_chars and written by SignificantText. ApplyToSession hands over the
 * points before it sets whether they are fitted.
 */
#include "commands/lesson.h"

#include <charconv>
#include <cmath>

#include "runtime/convert.h"

namespace kurvo {

namespace {

// Plain notation up to this many zeros beside the digits; an exponent beyond.
constexpr int64_t kPlainZeros = 6;

std::string ValueText(const DecimalNumber& text, long double value)
{
    // The significand "0" carries no sign, so the sign of a zero is taken from the value.
    if (text.significand == "0")
        return std::signbit(value) ? "-0" : "0";
    return DecimalText(text);
}

}  // namespace

std::string DecimalText(const DecimalNumber& number)
{
    const bool negative = number.significand.starts_with('-');
    const std::string digits = number.significand.substr(negative ? 1 : 0);
    const std::string sign = negative ? "-" : "";
    const auto count = static_cast<int64_t>(digits.size());
    const int64_t e = number.exponent;
    if (digits == "0" || e == 0)
        return number.significand;
    // 12 with exponent 3 becomes "12000"; a seventh zero would switch to the exponent form.
    if (e > 0 && e <= kPlainZeros)
        return sign + digits + std::string(static_cast<size_t>(e), '0');
    // The point falls inside the digits: 125 with exponent -2 keeps count + e = 1 digit before it,
    // "1.25".
    if (e < 0 && -e < count)
        return sign + digits.substr(0, static_cast<size_t>(count + e)) + "." + digits.substr(static_cast<size_t>(count + e));
    // The point falls before the digits: 125 with exponent -4 needs 4 - 3 = 1 zero, "0.0125".
    if (e < 0 && -e - count <= kPlainZeros)
        return sign + "0." + std::string(static_cast<size_t>(-e - count), '0') + digits;
    return number.significand + "e" + std::to_string(e);
}

std::vector<std::string> PointsLines(const PointsData& points)
{
    std::vector<std::string> lines;
    lines.reserve(points.x.size());
    for (size_t i = 0; i < points.x.size(); ++i)
        lines.push_back(ValueText(points.xText[i], points.x[i]) + " " + ValueText(points.yText[i], points.y[i]));
    return lines;
}

std::optional<long double> ViewEnd(const std::string& text)
{
    long double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops without an error at the first character it cannot use, so the end is
    // checked too: "1.5x" is refused.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The texts were checked as numbers when the file was read; one that is not reads as 0.
std::optional<ViewBox> ViewOf(const Lesson& lesson)
{
    if (!lesson.view)
        return std::nullopt;
    std::array<long double, 4> ends{};
    for (size_t i = 0; i < ends.size(); ++i)
        ends[i] = ViewEnd((*lesson.view)[i]).value_or(0);
    return ViewBox{ends[0], ends[1], ends[2], ends[3]};
}

std::array<std::string, 4> ViewTexts(const ViewBox& box)
{
    return {SignificantText(box.xmin), SignificantText(box.xmax), SignificantText(box.ymin), SignificantText(box.ymax)};
}

void ApplyToSession(const Lesson& lesson, Session& session)
{
    // A lesson without points leaves those the session already has.
    if (lesson.points)
        session.ChoosePoints(lesson.points);
    session.SetPointsFitted(lesson.pointsFitted);
    session.Run().SetPause(lesson.pause);
}

}  // namespace kurvo
