/*
 * Turns the program's arguments into a CommandLine, or refuses them by throwing an Error that
 * tells the reason. One pass looks each argument up in a static option table; the kind found there
 * decides whether a value follows, whether a repeat is allowed and which parser checks the value.
 * Rules that tie several options together wait until the pass is over, except the one on what may
 * stand before --lesson. Basis and method choices are collected with the number of Starts before
 * them and spread over the Starts last. A separate check, run on the finished CommandLine, looks
 * at the output files.
 */
#include "app/batch/batch_options.h"

#include <QList>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <set>
#include <span>
#include <string_view>
#include <vector>

#include "app/output/output_file.h"
#include "plot/points_picture.h"
#include "problem/entry_boxes.h"
#include "runtime/error.h"

namespace kurvo {

namespace {

// What an option means to the parser. A new kind needs a row in Options(), a case in the switch of
// ParseCommandLine, a place in TakesValue when a value follows it, and its lines in the usage and
// help texts, which are written by hand.
enum class Kind {
    Batch, Help, Version, Entry, Draw, Start, Mouse, Trace, Png, PngScale, Svg, Pdf, Csv, Report, Separator, Lang,
    Points, Basis, Method, Lesson, View, Lecture
};

// One row of the option table. The name carries its two dashes and is compared whole, so
// "--png=a.png" matches no row and is refused as unknown.
struct Option {
    std::string name;
    Kind kind;
    const EntryBox* box = nullptr;  // the entry box that an Entry option types into
};

// The options, one for every entry box of its table among them.
const std::vector<Option>& Options()
{
    // Built on the first call and kept until the program ends: FindOption hands out pointers into
    // this vector, and ParseCommandLine keeps pointers to the characters of its names.
    static const std::vector<Option> options = [] {
        std::vector<Option> all{{"--batch", Kind::Batch}, {"--help", Kind::Help}, {"--version", Kind::Version}};
        // Taken by reference because the address of the box is stored: it must point into
        // kEntryBoxes, not at a copy that ends with the loop step.
        for (const EntryBox& box : kEntryBoxes)
            all.push_back({box.Option(), Kind::Entry, &box});
        all.insert(all.end(), {{"--draw", Kind::Draw},
                               {"--start", Kind::Start},
                               {"--mouse", Kind::Mouse},
                               {"--trace", Kind::Trace},
                               {"--png", Kind::Png},
                               {"--png-scale", Kind::PngScale},
                               {"--svg", Kind::Svg},
                               {"--pdf", Kind::Pdf},
                               {"--csv", Kind::Csv},
                               {"--report", Kind::Report},
                               {"--decimal-separator", Kind::Separator},
                               {"--lang", Kind::Lang},
                               {"--points", Kind::Points},
                               {"--basis", Kind::Basis},
                               {"--method", Kind::Method},
                               {"--lesson", Kind::Lesson},
                               {"--view", Kind::View},
                               {"--lecture", Kind::Lecture}});
        return all;
    }();
    return options;
}

// Returns the row for a name spelled exactly so, case included, or null. The pointer stays valid,
// as the table is static and const.
const Option* FindOption(const std::string& name)
{
    for (const Option& option : Options())
        if (name == option.name)
            return &option;
    return nullptr;
}

// Tells whether the argument after the option belongs to it. A kind left out here is read with an
// empty value, and the argument after it is parsed as an option of its own.
bool TakesValue(Kind kind)
{
    return kind == Kind::Entry || kind == Kind::Mouse || kind == Kind::Png || kind == Kind::PngScale ||
           kind == Kind::Svg || kind == Kind::Pdf || kind == Kind::Csv || kind == Kind::Report || kind == Kind::Separator || kind == Kind::Lang || kind == Kind::Points ||
           kind == Kind::Basis || kind == Kind::Method || kind == Kind::Lesson || kind == Kind::View;
}

// The clicks and the mouse moves may be given many times; every other option once.
bool MayRepeat(Kind kind)
{
    // --basis and --method repeat as well, since each may speak for the Starts after it;
    // SetChoices sorts them out. For the other kinds a second value would silently replace the
    // first.
    return kind == Kind::Draw || kind == Kind::Start || kind == Kind::Mouse || kind == Kind::Basis ||
           kind == Kind::Method;
}

// These two must be the single argument. ParseCommandLine enforces it after its loop, so an
// earlier error on the line, such as an unknown option, is reported first.
bool StandsAlone(Kind kind)
{
    return kind == Kind::Help || kind == Kind::Version;
}

// Every refusal goes through here. Being [[noreturn]], it lets functions such as ParseMousePoint
// and ParseChoice end with it and return no value.
[[noreturn]] void Refuse(const std::string& reason)
{
    throw Error(reason);
}

// Every output line is one event: a text that reaches the output may not break its line.
std::string OneLine(const std::string& option, const std::string& value)
{
    // Returns the value unchanged when it fits, so that the check can wrap an assignment, as it
    // does for the entry texts.
    if (!FitsEntryBox(value))
        Refuse("the value of " + option + " must not contain a line break");
    return value;
}

// A decimal 32-bit integer, with an optional minus sign and nothing else.
std::optional<int32_t> ParseInt32(std::string_view text)
{
    int32_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars ignores the locale and skips no spaces. It stops at the first character that does
    // not fit, so for "12px" stop is short of end and the text is refused; "3000000000" is refused
    // through the error code.
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

MousePoint ParseMousePoint(const std::string& value)
{
    const size_t comma = value.find(',');
    // Split at the first comma: "12,-3" gives X = 12 and Y = -3. For "1,2,3" the second part is
    // "2,3", which ParseInt32 refuses, so a third number is not dropped unnoticed.
    if (comma != std::string::npos) {
        std::string_view text(value);
        auto X = ParseInt32(text.substr(0, comma));
        auto Y = ParseInt32(text.substr(comma + 1));
        if (X && Y)
            return {*X, *Y};
    }
    Refuse("--mouse takes X,Y, two 32-bit integers: '" + value + "'");
}

// The number of characters of a text in UTF-8, or nothing when it is not UTF-8: Qt's decoder
// refuses what is not in its shortest encoding, a surrogate and anything beyond U+10FFFF, and,
// being stateless, a character cut short at the end.
std::optional<qsizetype> Utf8Length(std::string_view text)
{
    // Without ConvertInitialBom the decoder would swallow a byte order mark at the start, and the
    // count would be one short.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    // The type must be QString: the call on the decoder returns a lazy object, and the conversion
    // to QString does the decoding. hasError() tells nothing about this text before that.
    const QString decoded = utf8(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    if (utf8.hasError())
        return std::nullopt;
    // Counted in UCS-4, where a character beyond U+FFFF is one unit; the size of the QString would
    // count its surrogate pair as two.
    return decoded.toUcs4().size();
}

// What is typed into a box, and the name of a file, go through Qt's UTF-16 strings: bytes that
// are not UTF-8 could only arrive changed.
std::string Utf8Text(const std::string& option, const std::string& value)
{
    // Tests whether there is a length, not whether it is zero: an empty text has length 0 and
    // passes, so a box can be typed empty.
    if (!Utf8Length(value))
        Refuse("the value of " + option + " is not UTF-8 text");
    return value;
}

// The value of an option that names a file to read: an empty name could only fail; whether the file
// can be read is told by the reading, with the file's own message.
std::string InputFileName(const std::string& option, const std::string& value)
{
    // The encoding is checked before the emptiness. Nothing here touches the disk.
    const std::string name = Utf8Text(option, value);
    if (name.empty())
        Refuse(option + " needs a file name, not an empty text");
    return name;
}

// The files that the run writes at its end, each with its option, in the order of the options.
std::vector<std::pair<const char*, const std::string*>> OutputFiles(const CommandLine& line)
{
    // Pointers to the optionals rather than copies, so the result points into the given
    // CommandLine, which must outlive it and stay unchanged while it is used. An output option
    // added to CommandLine has to be listed here too, or the checks on writability, on shared
    // names and on standard output pass it by.
    const std::pair<const char*, const std::optional<std::string>*> outputs[] = {
        {"--png", &line.png}, {"--svg", &line.svg}, {"--pdf", &line.pdf}, {"--csv", &line.csv}, {"--report", &line.report}};
    std::vector<std::pair<const char*, const std::string*>> files;
    for (const auto& [option, name] : outputs)
        if (*name)
            files.emplace_back(option, &**name);
    return files;
}

// Two outputs that name one file would overwrite each other; two on standard output would run
// into one another.
bool SameFile(const std::string& a, const std::string& b)
{
    // Standard output has more than one spelling, so it is settled before any paths are compared:
    // one such name and one ordinary file differ, two such names are the same.
    if (NamesStandardOutput(a) || NamesStandardOutput(b))
        return NamesStandardOutput(a) && NamesStandardOutput(b);
    std::error_code error;
    // The absolute path is needed for names whose leading part does not exist yet, and
    // weakly_canonical accepts a file still to be written. "out.png" and "./out.png" thus compare
    // equal, as do two routes through a symbolic link. The error_code overloads report a failed
    // lookup in error instead of throwing a filesystem_error.
    const auto canonical = [&error](const std::string& name) {
        return std::filesystem::weakly_canonical(std::filesystem::absolute(name, error), error);
    };
    return a == b || canonical(a) == canonical(b);
}

int ParsePictureScale(const std::string& value)
{
    // The absent value is tested first, so the two range tests read a number. "0", "2.5" and an
    // empty text are all refused with the same message.
    const auto scale = ParseInt32(value);
    if (!scale || *scale < 1 || *scale > kMaxPictureScale)
        Refuse("--png-scale takes a whole number from 1 to " + std::to_string(kMaxPictureScale) + ": '" + value + "'");
    return *scale;
}

std::string ParseSeparator(const std::string& value)
{
    // An optional without a value also differs from 1, so this one test refuses text that is not
    // UTF-8, an empty text and two characters. A character of several bytes counts as one and is
    // accepted.
    if (Utf8Length(value) != 1)
        Refuse("--decimal-separator takes one character: '" + value + "'");
    // A line break is one character and passes the count above; it is stopped here.
    return OneLine("--decimal-separator", value);
}

Language ParseLanguage(const std::string& value)
{
    // The accepted codes are decided by LanguageOfCode, while the message spells them out: a
    // further language needs both.
    if (auto language = LanguageOfCode(value))
        return *language;
    Refuse("--lang takes ru or en: '" + value + "'");
}

// The points take the place of f and its grid: the boxes of f, C, D and N have nothing to say.
void RefuseFormulaWithPoints(const CommandLine& line)
{
    // The kind is tested first because box is null for the other options. The option named in the
    // message is the first in table order, not the first typed.
    for (const Option& option : Options())
        if (option.kind == Kind::Entry && !option.box->readForPoints && line.entries[option.box->number])
            Refuse(std::string("--points excludes ") + option.name + ": the points take the place of f and its grid");
}

// The choices that the command line makes for the Starts, each an entry of its table, named by
// its option word.
std::span<const BasisEntry> Table(Basis)
{
    // The argument serves to pick the overload; its value is not read. The templates below call
    // Table(Choice{}) and OptionOf(Choice{}) and so work for both enumerations without a
    // specialisation.
    return Bases();
}

std::span<const MethodEntry> Table(Method)
{
    return Methods();
}

// What chooses among the entries of a table: --basis or --method.
const char* OptionOf(Basis)
{
    return "--basis";
}

const char* OptionOf(Method)
{
    return "--method";
}

template <class Choice>
const char* WordOf(Choice choice)
{
    // The enumerator's number is the index of its row, so the order of the enumeration and the
    // order of its table must agree. ParseChoice relies on the same rule in the other direction.
    return Table(choice)[static_cast<size_t>(choice)].option;
}

// The option words of a table in its order, between separators: "a|b|c", "a, b or c".
template <class Choice>
std::string OptionWords(const std::string& separator, const std::string& last)
{
    std::string text;
    const auto entries = Table(Choice{});
    // The last word gets its own separator. With ", " and " or ", three words give "a, b or c",
    // two give "a or b", and one stands without a separator.
    for (size_t i = 0; i < entries.size(); ++i)
        text += (i == 0 ? "" : i + 1 < entries.size() ? separator : last) + entries[i].option;
    return text;
}

// A line for each entry of a table under its option: its word and its name.
template <class Choice>
std::string ChoiceHelp()
{
    const auto entries = Table(Choice{});
    // The longest word sets the column, so a longer word added to a table moves the names of its
    // rows along with it.
    size_t width = 0;
    for (const auto& entry : entries)
        width = std::max(width, std::string_view(entry.option).size());
    std::string text;
    for (const auto& entry : entries) {
        std::string option = entry.option;
        // Pads with spaces to two beyond the longest word: with a longest word of 8 characters,
        // each name starts 10 characters after its word.
        option.resize(width + 2, ' ');
        // The first row is marked as the default, in keeping with Choice{}, the enumerator of
        // value 0. The comparison is by address, so entry must be a reference.
        text += "                              " + option + entry.name +
                (&entry == &entries.front() ? ", the default" : "") + "\n";
    }
    return text;
}

template <class Choice>
Choice ParseChoice(const std::string& value)
{
    // The distance of the matching row from the start of the table is its index, which is the
    // enumerator's value: a match on the third row gives the choice numbered 2. This holds because
    // both calls of Table give the same storage and entry is a reference into it.
    for (const auto& entry : Table(Choice{}))
        if (value == entry.option)
            return static_cast<Choice>(&entry - Table(Choice{}).data());
    Refuse(std::string(OptionOf(Choice{})) + " takes " + OptionWords<Choice>(", ", " or ") + ": '" + value + "'");
}

// A --basis or --method and the number of Starts given before it.
template <class Choice>
struct ChoiceGiven {
    // Also the index, from 0, of the first Start that the choice applies to.
    size_t startsBefore;
    Choice choice;
};

// Called during the pass it counts the Starts read so far; called after it, all of them. Draws are
// left out, so the numbers match the Start indices that StepsOf hands to OfStart.
size_t StartCount(const CommandLine& line)
{
    return std::count(line.commands.begin(), line.commands.end(), BatchCommand::Start);
}

// One choice is that of every Start. Several give each Start the one last given before it, and each
// of them must be followed by a Start of its own.
template <class Choice>
void SetChoices(StartChoice<Choice>& choice, const std::vector<ChoiceGiven<Choice>>& given, size_t starts)
{
    if (given.empty())
        return;
    // Marks the choice as the user's own, which keeps LoadLesson from putting the lesson's basis
    // or method in its place.
    choice.given = true;
    // With a single choice this value is the whole answer: ofStarts stays empty, and the choice
    // also holds for Starts that stand before it on the line.
    choice.value = given.front().choice;
    if (given.size() == 1)
        return;
    // A choice is useless when no Start lies between it and the next choice, or between the last
    // choice and the end. For "--basis a --basis b --start" both counts are 0, so the first choice
    // is refused.
    for (size_t k = 0; k < given.size(); ++k)
        if (given[k].startsBefore == (k + 1 < given.size() ? given[k + 1].startsBefore : starts))
            Refuse(std::string(OptionOf(Choice{})) + " " + WordOf(given[k].choice) +
                   " is followed by no --start of its own");
    auto next = given.begin();
    // The default, used for Starts that stand before the first of several choices.
    Choice current{};
    // Example: --start, choice a, --start, --start, choice b, --start. The choices carry the
    // counts 1 and 3, and there are 4 Starts. Start 0 gets the default, Starts 1 and 2 get a,
    // Start 3 gets b, so ofStarts ends with one choice for each Start.
    for (size_t k = 0; k < starts; ++k) {
        // The counts never fall along the list, because the choices were collected in the order of
        // the line; one forward walk therefore suffices.
        for (; next != given.end() && next->startsBefore <= k; ++next)
            current = next->choice;
        choice.ofStarts.push_back(current);
    }
}

// A lesson sets every box, the data, the basis and the method: an option for them given before --lesson
// would be lost, and given after it overrides the lesson.
void RefuseBeforeLesson(const CommandLine& line, const std::set<std::string>& given)
{
    // Holds the first offender found, and stays empty while there is none. The order of search is
    // boxes, points, basis, method, so one option is named even if several were given.
    std::string before;
    for (const Option& option : Options())
        if (option.kind == Kind::Entry && line.entries[option.box->number] && before.empty())
            before = option.name;
    if (before.empty() && line.points)
        before = "--points";
    // The basis and the method are looked up in the set of options seen, since line.basis and
    // line.method are filled after the pass.
    for (const char* option : {OptionOf(Basis{}), OptionOf(Method{})})
        if (before.empty() && given.contains(option))
            before = option;
    if (!before.empty())
        Refuse(before + " before --lesson would be overridden by the lesson; give it after --lesson");
}

// A real in the C locale's form, whatever the decimal separator: the commas part the values.
std::optional<long double> ParseBound(std::string_view text, bool& outOfRange)
{
    long double value = 0;
    const char* end = text.data() + text.size();
    // from_chars reads a point as the decimal sign in every locale, which leaves the comma free to
    // part the bounds. It takes no leading plus sign.
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || stop != end || (error != std::errc() && error != std::errc::result_out_of_range))
        return std::nullopt;
    // The flag gathers over the calls, so the caller can first complain about the form of the
    // whole value and then about its range. The words "inf" and "nan" are accepted by from_chars,
    // which is why finiteness is tested too. After an overflow the returned value is a mere 0 and
    // must not be used.
    outOfRange = outOfRange || error == std::errc::result_out_of_range || !std::isfinite(value);
    return value;
}

ViewBox ParseView(const std::string& value)
{
    std::vector<long double> bounds;
    bool outOfRange = false;
    for (size_t from = 0;;) {
        const size_t comma = value.find(',', from);
        // For "-1,1,-2,2" the first comma is at 2, giving "-1", and the next part starts at 3. At
        // the last part comma is npos; the length then is far too large and substr cuts it to the
        // end of the text.
        const auto bound = ParseBound(std::string_view(value).substr(from, comma - from), outOfRange);
        if (!bound)
            break;
        bounds.push_back(*bound);
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
    const std::string quoted = ": '" + value + "'";
    if (bounds.size() != 4 || value.back() == ',')
        Refuse("--view takes XMIN,XMAX,YMIN,YMAX, four reals" + quoted);
    // Must come before the bounds are compared: a bound that overflowed holds 0 in its place and
    // could pass for a real one.
    if (outOfRange)
        Refuse("--view takes bounds within the extended range" + quoted);
    const ViewBox box{bounds[0], bounds[1], bounds[2], bounds[3]};
    // Strict on both axes, so a box without width or height, such as "1,1,0,2", is refused as well
    // as a reversed one.
    if (!(box.xmin < box.xmax && box.ymin < box.ymax))
        Refuse("--view takes XMIN < XMAX and YMIN < YMAX" + quoted);
    try {
        // Called for its refusal alone, the result being dropped. A box too narrow for the
        // surface's pixels is thus found while the line is parsed, and the Error is replaced by
        // one that names --view and quotes its value.
        ZoomedView(box, kPaintBoxWidth, kPaintBoxHeight);
    } catch (const Error&) {
        Refuse("--view takes a box wide enough for its pixels to show distinct values" + quoted);
    }
    return box;
}

// The options that the window takes as well as the batch mode.
bool ForTheWindowToo(Kind kind)
{
    // Kinds not listed here, apart from --help and --version, make ParseCommandLine demand
    // --batch.
    return kind == Kind::Batch || kind == Kind::Lang;
}

// A text file of points by its extension, in any case: .csv, .tsv, .txt, .dat.
bool IsPointsFileName(const std::string& name)
{
    // The extension includes its dot. A name without one, or with an unlisted one, is taken by
    // ParseCommandLine for a lesson.
    const std::string extension = std::filesystem::path(name).extension().string();
    return std::ranges::any_of(std::array{".csv", ".tsv", ".txt", ".dat"}, [&](std::string_view known) {
        // The lengths are compared first, since this form of std::equal reads as many characters
        // of the known extension as the name's has. The known ones must be written in lower case,
        // because only the name's side is lowered: "DATA.CSV" matches. The cast is needed as
        // tolower is undefined for negative char values.
        return extension.size() == known.size() &&
               std::equal(extension.begin(), extension.end(), known.begin(),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    });
}

}  // namespace

// Expects the arguments without the program's name, as the first element is already parsed as an
// option. It throws at the first problem it meets, so no half-filled CommandLine is returned.
CommandLine ParseCommandLine(const std::vector<std::string>& args)
{
    CommandLine line;
    // The option names seen so far. It answers what the fields cannot: pngScale, for one, has a
    // value even when --png-scale was not given.
    std::set<std::string> given;
    const char* alone = nullptr;       // the first --help or --version
    const char* batchOnly = nullptr;   // the first option that needs --batch
    std::vector<ChoiceGiven<Basis>> bases;
    std::vector<ChoiceGiven<Method>> methods;
    std::string opened;                // the lesson file to open in the window
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const Option* option = FindOption(arg);
        // A lesson file or a points file, the one argument that is not an option, opens in the window.
        if (!option && !arg.starts_with('-') && !arg.empty() && !line.lesson && opened.empty()) {
            (IsPointsFileName(arg) ? line.points : line.lesson) = Utf8Text("FILE", arg);
            // Kept because the mode is not known yet: --batch may still follow, and with it a bare
            // file name is refused. It also makes a second bare name an unexpected argument.
            opened = arg;
            continue;
        }
        if (!option)
            Refuse((arg.starts_with('-') ? "unknown option " : "unexpected argument ") + arg);
        // The insertion stands first so that it happens for repeatable options as well;
        // RefuseBeforeLesson looks for --basis and --method in this set.
        if (!given.insert(arg).second && !MayRepeat(option->kind))
            Refuse("repeated option " + arg);
        std::string value;
        // Two dashes count as an option, one does not: "--A1 -5" types a negative number and
        // "--png -" names standard output, while "--png --svg" lacks its value.
        if (TakesValue(option->kind)) {
            // A value that looks like an option is one the user forgot to give.
            if (i + 1 == args.size() || args[i + 1].starts_with("--"))
                Refuse("missing value for " + arg);
            // Steps over the value, so the loop does not read it as an argument of its own.
            value = args[++i];
        }
        // --help and --version are kept out of batchOnly: they need no --batch. Both pointers
        // remember the first such option for the message and point into the static table.
        if (StandsAlone(option->kind)) {
            if (!alone)
                alone = option->name.c_str();
        } else if (!ForTheWindowToo(option->kind) && !batchOnly) {
            batchOnly = option->name.c_str();
        }

        // Each value is checked before it is stored. An entry is checked twice: first that it is
        // UTF-8, then that it has no line break.
        switch (option->kind) {
        case Kind::Batch: line.mode = RunMode::Batch; break;
        case Kind::Help: line.mode = RunMode::Help; break;
        case Kind::Version: line.mode = RunMode::Version; break;
        case Kind::Entry: line.entries[option->box->number] = OneLine(arg, Utf8Text(arg, value)); break;
        case Kind::Draw: line.commands.push_back(BatchCommand::Draw); break;
        case Kind::Start: line.commands.push_back(BatchCommand::Start); break;
        case Kind::Mouse: line.mouseMoves.push_back(ParseMousePoint(value)); break;
        case Kind::Trace: line.trace = true; break;
        case Kind::Png: line.png = Utf8Text(arg, value); break;
        case Kind::PngScale: line.pngScale = ParsePictureScale(value); break;
        case Kind::Svg: line.svg = Utf8Text(arg, value); break;
        case Kind::Pdf: line.pdf = Utf8Text(arg, value); break;
        case Kind::Csv: line.csv = Utf8Text(arg, value); break;
        case Kind::Report: line.report = Utf8Text(arg, value); break;
        case Kind::Separator: line.decimalSeparator = ParseSeparator(value); break;
        case Kind::Lang: line.language = ParseLanguage(value); break;
        case Kind::Points: line.points = InputFileName(arg, value); break;
        // The count is taken now, in the middle of the pass, and so records where the choice
        // stands among the Starts. This relies on --start adding its command as soon as it is
        // read.
        case Kind::Basis: bases.push_back({StartCount(line), ParseChoice<Basis>(value)}); break;
        case Kind::Method: methods.push_back({StartCount(line), ParseChoice<Method>(value)}); break;
        case Kind::Lesson:
            if (!opened.empty())
                Refuse("unexpected argument " + opened);
            // Has to run during the pass: at this point line and given hold what stood before
            // --lesson and nothing of what follows, which is allowed to override the lesson.
            RefuseBeforeLesson(line, given);
            line.lesson = InputFileName(arg, value);
            break;
        case Kind::View: line.view = ParseView(value); break;
        case Kind::Lecture: line.lecture = true; break;
        }
    }

    // Tested after the loop so that "FILE --batch" and "--batch FILE" are refused alike.
    if (!opened.empty() && line.mode == RunMode::Batch)
        Refuse("unexpected argument " + opened);
    // Counts the arguments rather than the options, so "--help --help" does not reach this line:
    // the repeat is refused earlier.
    if (alone && args.size() > 1)
        Refuse(std::string(alone) + " stands alone");
    if (batchOnly && line.mode != RunMode::Batch)
        Refuse(std::string(batchOnly) + " needs --batch");
    // The scale may come before --png on the line, so the pair is checked once both have had their
    // chance.
    if (given.contains("--png-scale") && !line.png)
        Refuse("--png-scale needs --png");
    if (line.points)
        RefuseFormulaWithPoints(line);
    // A lesson's own runs stand in for the one Start.
    if (line.mode == RunMode::Batch && line.commands.empty() && !line.lesson)
        line.commands.push_back(BatchCommand::Start);
    // The counts now cover the whole line, with the default Start added above among them. A lesson
    // whose own runs are used adds none, so a single --basis or --method suits it, while several
    // find no Start to follow them and are refused.
    SetChoices(line.basis, bases, StartCount(line));
    SetChoices(line.method, methods, StartCount(line));
    return line;
}

// The part of the checking that looks at the output files themselves; ParseCommandLine does not do
// it. Each file is tested alone before any two are compared, so an unwritable name is reported
// ahead of a shared one.
void RefuseUnwritableOutputs(const CommandLine& line)
{
    const auto files = OutputFiles(line);
    for (const auto& [option, name] : files)
        if (auto reason = UnwritableReason(*name))
            Refuse(option + (" " + *reason));
    // Starting j after i compares each pair once and no file with itself; with all five outputs
    // given that makes 10 comparisons.
    for (size_t i = 0; i < files.size(); ++i)
        for (size_t j = i + 1; j < files.size(); ++j)
            if (SameFile(*files[i].second, *files[j].second))
                Refuse(std::string(files[i].first) + " and " + files[j].first + " name the same file");
}

// RunBatch asks this before it prints a line: when it is true, the lines go to standard error so
// that they do not mix with the bytes of the file.
bool OutputTakesStandardOutput(const CommandLine& line)
{
    return std::ranges::any_of(OutputFiles(line), [](const auto& file) { return NamesStandardOutput(*file.second); });
}

std::string UsageText()
{
    // The words come from the tables that ParseChoice searches, so a new basis or method appears
    // here by itself. Both batch forms of the usage share the two lines.
    const std::string choices = "                     [--basis " + OptionWords<Basis>("|", "|") + "]…\n" +
                                "                     [--method " + OptionWords<Method>("|", "|") + "]…\n";
    return "usage: kurvo [--lang ru|en] [FILE.kurvo | FILE.csv]\n"
           "       kurvo --batch [--A1 TEXT] … [--A9 TEXT] [--eps TEXT] [--N TEXT] [--C TEXT] [--D TEXT] [--n TEXT]\n"
           "                     [--draw] [--start] [--mouse X,Y]… [--trace] [--png FILE [--png-scale K]]\n"
           "                     [--svg FILE] [--pdf FILE] [--csv FILE] [--view XMIN,XMAX,YMIN,YMAX] [--lecture]\n"
           "                     [--report FILE] [--decimal-separator CHAR] [--lang ru|en]\n" +
           choices +
           "       kurvo --batch --points FILE [--eps TEXT] [--n TEXT] [--draw] [--start] [--mouse X,Y]… [--trace]\n"
           "                     [--png FILE [--png-scale K]] [--svg FILE] [--pdf FILE] [--csv FILE]\n"
           "                     [--view XMIN,XMAX,YMIN,YMAX] [--lecture] [--report FILE] [--decimal-separator CHAR]\n"
           "                     [--lang ru|en]\n" +
           choices +
           "       kurvo --batch --lesson FILE.kurvo [any option above, overriding the lesson's]\n"
           "       kurvo --help | --version\n";
}

// The usage followed by a line or more for each option. The rows for the bases and methods are
// built from their tables; the rest, limits such as the largest --png-scale included, is plain
// text to be kept in step with the parser.
std::string HelpText()
{
    return UsageText() +
           "\n"
           "Without an argument Kurvo opens its window; with a lesson file FILE.kurvo it opens the window\n"
           "with the lesson (its boxes filled, its data entered, its title and note shown), and with a\n"
           "points file FILE.csv (.tsv, .txt, .dat) with those points to fit. --batch runs\n"
           "the same window and commands without a display and prints what the window shows, one line per\n"
           "event, in the order of the events: \"Warning: TEXT\", \"Error: MESSAGE\", \"LabelK: CAPTION\"\n"
           "and, with --trace, \"iter K alpha A beta B m M P p0 … pn\".\n"
           "\n"
           "  --batch                   run without a window, on Qt's offscreen platform\n"
           "  --A1 TEXT … --A9 TEXT     type TEXT into the coefficient boxes A1 … A9 (Edit1 … Edit9)\n"
           "  --eps TEXT                type TEXT into the box of the tolerance eps (Edit10)\n"
           "  --N TEXT                  type TEXT into the box of the number of grid intervals N (Edit11)\n"
           "  --C TEXT                  type TEXT into the box of the left end C (Edit12)\n"
           "  --D TEXT                  type TEXT into the box of the right end D (Edit13)\n"
           "  --n TEXT                  type TEXT into the box of the degree n (Edit14)\n"
           "  --points FILE             fit the x, y pairs of FILE (- for standard input) in place of f; not\n"
           "                            with --A1 … --A9, --C, --D or --N\n"
           "  --draw                    click \"рисовать\" (draw) after the data entry, in the order given\n"
           "  --start                   click \"Пуск\" (start), in the order given; one start without --draw or --start\n"
           "  --mouse X,Y               then move the mouse over the drawing surface to the pixel X,Y (may repeat)\n"
           "  --trace                   print every iteration of the fit, each real to 21 significant digits\n"
           "  --png FILE                write the drawing surface (641 × 529) at the end as a PNG file\n"
           "  --png-scale K             write it K times as large (K = 1 … 8), drawn afresh at that size\n"
           "  --svg FILE                write the drawing surface at the end as an SVG picture: lines and texts,\n"
           "                            each curve one path at its exact place, sharp at any size\n"
           "  --pdf FILE                write it as a PDF of one page of its size (a point for each pixel)\n"
           "  --csv FILE                write the iterations of the last fit at the end as CSV: K, alpha, beta,\n"
           "                            m, E, |∇E| and E − E*, each real to 21 significant digits\n"
           "  --view XMIN,XMAX,YMIN,YMAX  show the finished picture zoomed into this box of x and y (reals with a\n"
           "                            point, whatever the separator): f, the fit, the axes and the labels are\n"
           "                            drawn afresh for it, and the cursor readout reads it\n"
           "  --lecture                 draw the finished picture for a projector: lines 3 pixels wide in deep\n"
           "                            red, deep blue and black\n"
           "  --report FILE             write the last fit at the end as a JSON document: the entries, every\n"
           "                            iteration, the stop reason, the statistics and the least-squares optimum\n"
           "  --decimal-separator CHAR  read and write numbers with CHAR (default: the locale's separator; the\n"
           "                            points of --points: the point, and the comma where the file shows it)\n"
           "  --lang ru|en              the language of the captions, warnings and errors: Russian (the\n"
           "                            default in batch) or English; the window's default is the language\n"
           "                            last chosen in it, Russian at first\n"
           "  --basis B                 the basis of the fit's coefficients, with t = (2x - C - D)/(D - C), C and D\n"
           "                            the ends of the points' x with --points; p(x) is shown in powers of x\n"
           "                            whatever the basis:\n" +
           ChoiceHelp<Basis>() +
           "                            Given once, it applies to every start; given again, each applies to\n"
           "                            the starts after it (those before the first are fitted in x^k)\n"
           "  --method M                the method of the fit: each steps to the minimum of E along the direction,\n"
           "                            then takes −∇E + β·(the direction) as the next, β by its own rule;\n"
           "                            after its word, its short name in the runs table:\n" +
           ChoiceHelp<Method>() +
           "                            Given once or again, as --basis (those before the first: " +
           Methods().front().option + ")\n"
           "  --lesson FILE             run the lesson FILE.kurvo: its entries, its data (f or points), its\n"
           "                            basis and method, then its runs, one start each, when neither --draw\n"
           "                            nor --start is given; --A1 … --n, --points, --basis and --method after\n"
           "                            it override the lesson's (before it they are refused)\n"
           "  --help                    print this help and exit (given alone)\n"
           "  --version                 print the version and exit (given alone)\n"
           "\n"
           "The data entry (\"Ввести данные\") always runs first; boxes not named keep their preset texts.\n"
           "The FILE of an output may be - (or /dev/stdout): the file then goes to standard output and the\n"
           "lines to standard error. A FIFO or a device is written in place; a regular file is replaced whole\n"
           "or not at all.\n"
           "Exit status: 0 when no error was reported, 1 when one was (a file that could not be written among\n"
           "them), 2 for a command line that cannot be understood (an output that could only fail, such as an\n"
           "empty name, a folder or a file in a missing folder, is refused then, before anything runs), 130 or\n"
           "143 when SIGINT or SIGTERM stopped the run (no further file is then written).\n";
}

std::string VersionText()
{
    // KURVO_VERSION must be a string literal, as it is joined with its neighbours at compile time.
    // The std::string in the middle makes each + a string concatenation rather than an addition of
    // pointers.
    return "kurvo " KURVO_VERSION "\n" + std::string(kCopyrightLine) + "\n" + kLicenceNotice + "\n";
}

}  // namespace kurvo
