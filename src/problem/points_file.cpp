#include "problem/points_file.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <locale.h>
#include <memory>

#include "runtime/error.h"
#include "runtime/fault.h"
#include "runtime/utf8.h"

namespace kurvo {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr int kFastDigits = 19;    // below 10^19 < 2^64 the significand is an exact extended value
constexpr int kFastExponent = 27;  // 10^27 = 5^27·2^27 is exact in extended, 5^27 < 2^64
// Beyond these decimal orders of magnitude a nonzero value overflows or rounds to zero.
constexpr int64_t kLargestOrder = 4933, kSmallestOrder = -4952;
constexpr int64_t kExponentCap = int64_t{1} << 40;  // an exponent text beyond it is out of range anyway

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    return c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if ((a[i] | 0x20) != b[i])
            return false;
    return true;
}

bool IsNonFinite(std::string_view field)
{
    if (!field.empty() && (field[0] == '+' || field[0] == '-'))
        field.remove_prefix(1);
    return EqualsIgnoringCase(field, "nan") || EqualsIgnoringCase(field, "inf") ||
           EqualsIgnoringCase(field, "infinity");
}

// A value of a line: where it starts in the line, and its text.
struct Field {
    size_t at;
    std::string_view text;
};

// What a field says, if it is a number.
enum class Reading { Number, NotANumber, NotFinite, OutOfRange };

class PointsParser {
public:
    PointsParser(std::string_view bytes, const std::string& name, const PointsSyntax& syntax)
        : bytes_(bytes), name_(name), separator_(syntax.decimalSeparator)
    {
        points_.name = name;
    }

    PointsData Parse()
    {
        size_t pos = bytes_.substr(0, kByteOrderMark.size()) == kByteOrderMark ? kByteOrderMark.size() : 0;
        Reserve(std::count(bytes_.begin(), bytes_.end(), '\n') + 1);
        for (bool first = true; pos < bytes_.size();) {
            size_t end = bytes_.find('\n', pos);
            if (end == std::string_view::npos)
                end = bytes_.size();
            line_ = bytes_.substr(pos, end - pos);
            pos = end + 1;
            ++lineNumber_;
            if (!line_.empty() && line_.back() == '\r')
                line_.remove_suffix(1);
            if (size_t bad = InvalidUtf8At(line_); bad != std::string_view::npos)
                Fail(kPointsNotUtf8, bad, "");
            line_ = line_.substr(0, line_.find('#'));
            SplitFields();
            if (fields_.empty())
                continue;
            if (first) {
                first = false;
                if (IsHeader())
                    continue;
            }
            ReadPair();
        }
        if (points_.x.empty())
            throw Error(kPointsNone, name_);
        return std::move(points_);
    }

private:
    void Reserve(size_t lines)
    {
        points_.x.reserve(lines);
        points_.y.reserve(lines);
        points_.xText.reserve(lines);
        points_.yText.reserve(lines);
    }

    bool SeparatesValues(char c) const
    {
        return (c == ',' || c == ';') && separator_ != std::string_view(&c, 1);
    }

    bool EndsValue(char c) const { return IsBlank(c) || SeparatesValues(c); }

    // The fields of the line: blanks around a value are no part of it; a comma or a semicolon
    // between two values may have blanks around it. An empty field stands where a separator has
    // no value on one side.
    void SplitFields()
    {
        fields_.clear();
        size_t i = 0;
        auto skipBlanks = [&] {
            while (i < line_.size() && IsBlank(line_[i]))
                ++i;
        };
        skipBlanks();
        if (i == line_.size())
            return;
        for (;;) {
            const size_t start = i;
            while (i < line_.size() && !EndsValue(line_[i]))
                ++i;
            fields_.push_back({start, line_.substr(start, i - start)});
            skipBlanks();
            if (i == line_.size())
                return;
            if (SeparatesValues(line_[i])) {
                ++i;
                skipBlanks();
                if (i == line_.size()) {
                    fields_.push_back({i, {}});
                    return;
                }
            }
        }
    }

    bool IsHeader()
    {
        for (const Field& field : fields_) {
            DecimalNumber exact;
            long double value;
            if (field.text.empty() || Read(field.text, exact, value) != Reading::NotANumber || IsNonFinite(field.text))
                return false;
        }
        return true;
    }

    void ReadPair()
    {
        for (size_t k = 0; k < 2 && k < fields_.size(); ++k)
            if (fields_[k].text.empty())
                Fail(kPointsMissingValue, fields_[k].at, "");
        if (fields_.size() == 1)
            Fail(kPointsOneValue, fields_[0].at + fields_[0].text.size(), "");
        if (fields_.size() > 2)
            Fail(kPointsThirdValue, fields_[2].at, "");
        points_.xText.emplace_back();
        points_.yText.emplace_back();
        points_.x.push_back(Value(fields_[0], points_.xText.back()));
        points_.y.push_back(Value(fields_[1], points_.yText.back()));
    }

    long double Value(const Field& field, DecimalNumber& exact)
    {
        long double value = 0;
        switch (Read(field.text, exact, value)) {
        case Reading::Number:
            return value;
        case Reading::NotANumber:
            Fail(IsNonFinite(field.text) ? kPointsNotFinite : kPointsNotANumber, field.at, field.text);
        case Reading::NotFinite:
            Fail(kPointsNotFinite, field.at, field.text);
        case Reading::OutOfRange:
            Fail(kPointsOutOfRange, field.at, field.text);
        }
        return value;
    }

    bool IsSeparatorAt(std::string_view text, size_t i) const
    {
        return text[i] == '.' || (!separator_.empty() && text.substr(i, separator_.size()) == separator_);
    }

    // The number of a field, exactly and rounded once to extended.
    Reading Read(std::string_view text, DecimalNumber& exact, long double& value) const
    {
        size_t i = 0;
        const bool negative = text[0] == '-';
        if (text[0] == '+' || text[0] == '-')
            ++i;
        std::string digits;  // without leading zeros
        int64_t mantissaDigits = 0, fractionDigits = 0;
        bool separatorSeen = false;
        for (; i < text.size(); ++i) {
            if (IsDigit(text[i])) {
                ++mantissaDigits;
                if (!(digits.empty() && text[i] == '0'))
                    digits += text[i];
                if (separatorSeen)
                    ++fractionDigits;
            } else if (!separatorSeen && IsSeparatorAt(text, i)) {
                separatorSeen = true;
                i += (text[i] == '.' ? 1 : separator_.size()) - 1;
            } else {
                break;
            }
        }
        if (mantissaDigits == 0)
            return Reading::NotANumber;
        int64_t exponent = 0;
        if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
            ++i;
            const bool negativeExponent = i < text.size() && text[i] == '-';
            if (i < text.size() && (text[i] == '+' || text[i] == '-'))
                ++i;
            const size_t exponentStart = i;
            for (; i < text.size() && IsDigit(text[i]); ++i)
                exponent = std::min(exponent * 10 + (text[i] - '0'), kExponentCap);
            if (i == exponentStart)
                return Reading::NotANumber;
            if (negativeExponent)
                exponent = -exponent;
        }
        if (i != text.size())
            return Reading::NotANumber;

        exponent -= fractionDigits;
        size_t significant = digits.size();
        while (significant > 0 && digits[significant - 1] == '0') {
            --significant;
            ++exponent;
        }
        digits.resize(significant);
        if (digits.empty()) {
            exact = {"0", 0};
            value = negative ? -0.0L : 0.0L;
            return Reading::Number;
        }
        const int64_t order = exponent + static_cast<int64_t>(digits.size());  // 10^(order−1) ≤ |v| < 10^order
        if (order > kLargestOrder || order < kSmallestOrder)
            return Reading::OutOfRange;
        value = Rounded(digits, exponent);
        if (std::isinf(value) || value == 0)
            return Reading::OutOfRange;
        if (negative)
            value = -value;
        exact = {negative ? "-" + digits : digits, exponent};
        return Reading::Number;
    }

    // digits · 10^exponent rounded to nearest extended: in one operation on exact values when the
    // digits and the power of ten are exact, else by the C library's correctly rounded conversion.
    static long double Rounded(const std::string& digits, int64_t exponent)
    {
        if (digits.size() <= kFastDigits && exponent >= -kFastExponent && exponent <= kFastExponent) {
            const long double significand = static_cast<long double>(std::strtoull(digits.c_str(), nullptr, 10));
            long double power = 1;
            for (int64_t k = 0; k < (exponent < 0 ? -exponent : exponent); ++k)
                power *= 10;
            return exponent < 0 ? significand / power : significand * power;
        }
        const std::string plain = digits + "e" + std::to_string(exponent);
        fault::Preserve keep;  // overflow and underflow are answered, not raised
        return strtold_l(plain.c_str(), nullptr, CLocale());
    }

    // The column of a byte of the line: characters counted from 1.
    int64_t Column(size_t at) const
    {
        int64_t column = 1;
        for (size_t i = 0; i < at && i < line_.size(); ++i)
            if ((static_cast<unsigned char>(line_[i]) & 0xC0) != 0x80)
                ++column;
        return column;
    }

    [[noreturn]] void Fail(const char* text, size_t at, std::string_view value) const
    {
        std::string where = name_ + ":" + std::to_string(lineNumber_) + ":" + std::to_string(Column(at));
        if (!value.empty())
            where += ": '" + std::string(value) + "'";
        throw Error(text, where);
    }

    std::string_view bytes_;
    const std::string& name_;
    std::string separator_;
    PointsData points_;
    std::string_view line_;
    int64_t lineNumber_ = 0;
    std::vector<Field> fields_;
};

}  // namespace

PointsData ParsePoints(std::string_view bytes, const std::string& name, const PointsSyntax& syntax)
{
    return PointsParser(bytes, name, syntax).Parse();
}

std::string PointsCaption(const PointsData& points)
{
    return "(x, y): " + std::filesystem::path(points.name).filename().string() + " (" +
           std::to_string(points.Count()) + ")";
}

std::string ReadFileBytes(const std::string& path)
{
    const bool standardInput = path == "-";
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(standardInput ? stdin : std::fopen(path.c_str(), "rb"),
                                                          standardInput ? [](std::FILE*) { return 0; } : std::fclose);
    if (!file)
        throw Error(kPointsUnreadable, path + ": " + std::strerror(errno));
    std::string bytes;
    char buffer[1 << 16];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        bytes.append(buffer, got);
    if (std::ferror(file.get()))
        throw Error(kPointsUnreadable, path + ": " + std::strerror(errno));
    return bytes;
}

}  // namespace kurvo
