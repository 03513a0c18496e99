#include "problem/points_file.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <locale.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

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

constexpr std::string_view kUtf16LittleMark = "\xFF\xFE", kUtf16BigMark = "\xFE\xFF";

// The characters of UTF-8 text: its bytes that do not continue a character.
int64_t Characters(std::string_view text)
{
    return std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

// "LINE:COLUMN" of the place just past a text: lines counted by their line feeds, columns in
// characters, both from 1.
std::string PlaceAfter(std::string_view text)
{
    const size_t lineStart = text.rfind('\n') + 1;  // 0 on the first line
    return std::to_string(std::count(text.begin(), text.begin() + lineStart, '\n') + 1) + ":" +
           std::to_string(Characters(text.substr(lineStart)) + 1);
}

void AppendUtf8(std::string& out, uint32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
        return;
    }
    if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
    } else {
        if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        }
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    }
    out += static_cast<char>(0x80 | (c & 0x3F));
}

// UTF-16 (after its byte-order mark) as UTF-8, character for character, so that every line and
// column stays the file's. A unit cut short or a surrogate without its pair is an Error at its place.
std::string Utf8OfUtf16(std::string_view units, bool bigEndian, const std::string& name)
{
    std::string out;
    out.reserve(units.size() + units.size() / 2);
    size_t i = 0;
    auto next = [&]() -> uint32_t {
        if (i + 1 >= units.size())
            throw Error(kPointsNotUtf16, name + ":" + PlaceAfter(out));
        const auto first = static_cast<unsigned char>(units[i]), second = static_cast<unsigned char>(units[i + 1]);
        i += 2;
        return bigEndian ? first << 8 | second : second << 8 | first;
    };
    while (i < units.size()) {
        uint32_t c = next();
        if (c >= 0xD800 && c < 0xE000) {
            const uint32_t low = c < 0xDC00 ? next() : 0;
            if (low < 0xDC00 || low >= 0xE000)
                throw Error(kPointsNotUtf16, name + ":" + PlaceAfter(out));
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(out, c);
    }
    return out;
}

// How the commas of a line outside quotes read.
enum class CommaUse { None, Decimal, Separator };

// Decimal: a comma between two digits in a line whose values a semicolon or a tab separates.
// Separator: commas alone between the values of a line with digits. None: no comma, or a header's.
CommaUse CommaUseOf(std::string_view line)
{
    bool quoted = false, comma = false, otherSeparator = false, digit = false, decimalComma = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"')
            quoted = !quoted;
        if (quoted || c == '"')
            continue;
        digit = digit || IsDigit(c);
        otherSeparator = otherSeparator || c == ';' || c == '\t';
        if (c == ',') {
            comma = true;
            decimalComma = decimalComma || (i > 0 && i + 1 < line.size() && IsDigit(line[i - 1]) && IsDigit(line[i + 1]));
        }
    }
    if (!comma)
        return CommaUse::None;
    if (otherSeparator)
        return decimalComma ? CommaUse::Decimal : CommaUse::None;
    return digit ? CommaUse::Separator : CommaUse::None;
}

// The decimal comma where the lines show it and none contradicts it, else the point alone.
std::string GuessedDecimalSeparator(std::string_view text)
{
    bool decimal = false;
    for (size_t pos = 0; pos < text.size();) {
        const size_t end = std::min(text.find('\n', pos), text.size());
        const std::string_view line = text.substr(pos, end - pos);
        switch (CommaUseOf(line.substr(0, line.find('#')))) {
        case CommaUse::Separator:
            return "";
        case CommaUse::Decimal:
            decimal = true;
            break;
        case CommaUse::None:
            break;
        }
        pos = end + 1;
    }
    return decimal ? "," : "";
}

// A value of a line: where its text starts in the line, the text, and whether it stood in quotes.
struct Field {
    size_t at;
    std::string_view text;
    bool quoted = false;
};

// What a field says, if it is a number.
enum class Reading { Number, NotANumber, NotFinite, OutOfRange };

class PointsParser {
public:
    PointsParser(std::string_view bytes, const std::string& name, const PointsSyntax& syntax)
        : bytes_(bytes), name_(name), syntax_(syntax)
    {
        points_.name = name;
    }

    PointsData Parse()
    {
        const std::string_view text = Text();
        decimal_ = syntax_.decimalSeparator.empty() ? GuessedDecimalSeparator(text) : syntax_.decimalSeparator;
        quotedDecimal_ = syntax_.decimalSeparator.empty() ? "," : syntax_.decimalSeparator;
        Reserve(std::min<int64_t>(std::count(text.begin(), text.end(), '\n') + 1, syntax_.mostPoints + 1));
        bool first = true;
        for (size_t pos = 0; pos < text.size();) {
            size_t end = text.find('\n', pos);
            if (end == std::string_view::npos)
                end = text.size();
            line_ = text.substr(pos, end - pos);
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
    // The file's text in UTF-8 without a byte-order mark.
    std::string_view Text()
    {
        for (const auto& [mark, bigEndian] : {std::pair{kUtf16LittleMark, false}, std::pair{kUtf16BigMark, true}})
            if (bytes_.starts_with(mark)) {
                decoded_ = Utf8OfUtf16(bytes_.substr(mark.size()), bigEndian, name_);
                return decoded_;
            }
        return bytes_.starts_with(kByteOrderMark) ? bytes_.substr(kByteOrderMark.size()) : bytes_;
    }

    void Reserve(size_t lines)
    {
        points_.x.reserve(lines);
        points_.y.reserve(lines);
        points_.xText.reserve(lines);
        points_.yText.reserve(lines);
    }

    bool SeparatesValues(char c) const
    {
        return (c == ',' || c == ';') && decimal_ != std::string_view(&c, 1);
    }

    bool EndsValue(char c) const { return IsBlank(c) || SeparatesValues(c); }

    // The field that starts at i, i moved past it: a value in quotes followed by the end of its
    // field is the text between them; anything else runs to the first blank or separator.
    Field NextField(size_t& i) const
    {
        const size_t start = i;
        if (line_[i] == '"') {
            const size_t close = line_.find('"', i + 1);
            if (close != std::string_view::npos && (close + 1 == line_.size() || EndsValue(line_[close + 1]))) {
                i = close + 1;
                return {start + 1, line_.substr(start + 1, close - start - 1), true};
            }
        }
        while (i < line_.size() && !EndsValue(line_[i]))
            ++i;
        return {start, line_.substr(start, i - start)};
    }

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
            fields_.push_back(NextField(i));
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
            if (field.text.empty() || Read(field, exact, value) != Reading::NotANumber || IsNonFinite(field.text))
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
        if (points_.Count() == syntax_.mostPoints)
            throw Error(kPointsTooLarge, name_ + ":" + std::to_string(lineNumber_) + ": " +
                                             std::to_string(syntax_.mostPoints) + " points");
        points_.xText.emplace_back();
        points_.yText.emplace_back();
        points_.x.push_back(Value(fields_[0], points_.xText.back()));
        points_.y.push_back(Value(fields_[1], points_.yText.back()));
    }

    long double Value(const Field& field, DecimalNumber& exact)
    {
        long double value = 0;
        switch (Read(field, exact, value)) {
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

    // The number of a field, exactly and rounded once to extended.
    Reading Read(const Field& field, DecimalNumber& exact, long double& value) const
    {
        const std::string_view text = field.text, separator = field.quoted ? quotedDecimal_ : decimal_;
        auto isSeparatorAt = [&](size_t i) {
            return text[i] == '.' || (!separator.empty() && text.substr(i, separator.size()) == separator);
        };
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
            } else if (!separatorSeen && isSeparatorAt(i)) {
                separatorSeen = true;
                i += (text[i] == '.' ? 1 : separator.size()) - 1;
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
    int64_t Column(size_t at) const { return Characters(line_.substr(0, at)) + 1; }

    [[noreturn]] void Fail(const char* text, size_t at, std::string_view value) const
    {
        std::string where = name_ + ":" + std::to_string(lineNumber_) + ":" + std::to_string(Column(at));
        if (!value.empty())
            where += ": '" + std::string(value) + "'";
        throw Error(text, where);
    }

    std::string_view bytes_;
    const std::string& name_;
    const PointsSyntax& syntax_;
    std::string decoded_;        // the text converted from UTF-16
    std::string decimal_;        // the decimal separator besides the point, outside quotes; or none
    std::string quotedDecimal_;  // and in quotes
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

namespace {

// A file descriptor closed when it goes, unless it is standard input.
class OpenFile {
public:
    explicit OpenFile(const std::string& path)
        // O_NONBLOCK: opening a FIFO does not wait for a writer; the reads wait in poll().
        : fd_(path == "-" ? STDIN_FILENO : open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC))
    {
    }
    ~OpenFile()
    {
        if (fd_ > STDIN_FILENO)
            close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int Fd() const { return fd_; }

private:
    int fd_;
};

[[noreturn]] void FailReading(const std::string& path)
{
    throw Error(kPointsUnreadable, path + ": " + std::strerror(errno));
}

// Whether the file has input (or its end) to read, after waiting for it at most one poll interval.
bool InputReady(int fd, const std::string& path)
{
    pollfd ready{fd, POLLIN, 0};
    const int got = poll(&ready, 1, kReadPollInterval);
    if (got < 0 && errno != EINTR)
        FailReading(path);
    return got > 0;
}

// The capacity that holds `needed` bytes: the most halved as long as that still holds them and
// doubles the capacity. The steps double as a string's own growth does, but the last one ends at
// the most, reached from half of it: a file that never ends takes the memory of the limit, where
// the string's growth would take twice as much.
size_t GrownCapacity(size_t capacity, int64_t needed, int64_t most)
{
    int64_t grown = most;
    while ((grown + 1) / 2 >= std::max(needed, 2 * static_cast<int64_t>(capacity)))
        grown = (grown + 1) / 2;
    return static_cast<size_t>(grown);
}

}  // namespace

std::string ReadFileBytes(const std::string& path, const ReadWatch& watch)
{
    const OpenFile file(path);
    if (file.Fd() < 0)
        FailReading(path);
    constexpr int64_t kBlock = 1 << 20;
    std::string bytes;
    if (struct stat status; fstat(file.Fd(), &status) == 0 && S_ISREG(status.st_mode))
        bytes.reserve(static_cast<size_t>(std::min<int64_t>(status.st_size, watch.mostBytes) + kBlock));
    for (int64_t size = 0;;) {
        if (watch.progress)
            watch.progress(size);
        watch.stop->PollWork();
        if (!InputReady(file.Fd(), path))
            continue;
        if (bytes.capacity() < static_cast<size_t>(size + kBlock))
            bytes.reserve(GrownCapacity(bytes.capacity(), size + kBlock, watch.mostBytes + kBlock));
        bytes.resize(static_cast<size_t>(size + kBlock));
        const ssize_t got = read(file.Fd(), bytes.data() + size, kBlock);
        if (got < 0 && errno != EAGAIN && errno != EINTR)
            FailReading(path);
        size += std::max<ssize_t>(got, 0);
        bytes.resize(static_cast<size_t>(size));
        if (got == 0)
            break;
        if (size > watch.mostBytes)
            throw Error(kPointsTooLarge, path + ": " + std::to_string(watch.mostBytes) + " bytes");
    }
    return bytes;
}

}  // namespace kurvo
