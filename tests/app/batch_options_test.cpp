// The command line is read whole and exactly: every accepted form gives its entries, commands and
// outputs in order, and every line that cannot be understood is refused with its reason.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/batch/batch_options.h"
#include "runtime/convert.h"
#include "runtime/error.h"
#include "support/error_of.h"

namespace kurvo {
namespace {

using Args = std::vector<std::string>;

// The parsed line in one comparable text, e.g. "batch A1=1 eps=1e-6 draw start mouse=1,2 trace".
std::string Describe(const CommandLine& line)
{
    // Indexed by the numeric value of line.mode, so the words must stand in the order of its
    // enumerators; a mode added in the middle shifts the words after it.
    const char* modes[] = {"window", "batch", "help", "version"};
    // Indexed like line.entries: slot 0 is unused, 1 to 9 are A1 to A9, and 10 to 14 are eps, N,
    // C, D and n. kEditCount must not exceed 14, or the loop below reads past this array.
    const char* names[] = {"", "A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9", "eps", "N", "C", "D", "n"};
    std::string text = modes[static_cast<int>(line.mode)];
    // Entries come out in slot order, not as typed: --n 3 --A1 2 gives A1=2 before n=3. The test
    // is for presence, not content, so --A3 with an empty value still prints A3= and differs from
    // an absent one.
    for (int k = 1; k <= kEditCount; ++k)
        if (line.entries[k])
            text += std::string(" ") + names[k] + "=" + *line.entries[k];
    for (BatchCommand command : line.commands)
        text += command == BatchCommand::Draw ? " draw" : " start";
    // Moves follow the commands whatever their place among them, so the text does not show which
    // command a move came after. The numbers are printed from X and Y, which turns the typed
    // -0,007 into 0,7.
    for (MousePoint at : line.mouseMoves)
        text += " mouse=" + std::to_string(at.X) + "," + std::to_string(at.Y);
    if (line.trace)
        text += " trace";
    if (line.png)
        text += " png=" + *line.png;
    if (line.pngScale != 1)
        text += " scale=" + std::to_string(line.pngScale);
    if (line.svg)
        text += " svg=" + *line.svg;
    if (line.pdf)
        text += " pdf=" + *line.pdf;
    if (line.csv)
        text += " csv=" + *line.csv;
    if (line.report)
        text += " report=" + *line.report;
    if (line.decimalSeparator)
        text += " separator=" + *line.decimalSeparator;
    if (line.language)
        text += " lang=" + LanguageCode(*line.language);
    // Filled by --points, and also by a lone file argument with the extension csv, txt, tsv or dat
    // in any case: m/DATA.TXT lands here, while the bare word csv has no extension and is a
    // lesson.
    if (line.points)
        text += " points=" + *line.points;
    // Monomial is left out as the default, so --basis monomial and no --basis read the same. In
    // the rows with several --basis, value is the first one given and ofStarts tells the Starts
    // apart.
    if (line.basis.value != Basis::Monomial)
        text += std::string(" basis=") + BasisOption(line.basis.value);
    // One basis per Start, in order. A Start before the first --basis is monomial: start,
    // chebyshev, start, start, scaled, start gives monomial,chebyshev,chebyshev,scaled. With a
    // single --basis this list is expected to be empty and only basis= shows.
    for (size_t k = 0; k < line.basis.ofStarts.size(); ++k)
        text += (k == 0 ? " bases=" : ",") + std::string(BasisOption(line.basis.ofStarts[k]));
    // The default is the first entry of the method table, not a fixed name; the rows below leave
    // out fletcher-reeves, so they rely on it standing first there.
    if (line.method.value != Methods().front().method)
        text += std::string(" method=") + MethodOf(line.method.value).option;
    // Printed even when its methods are all the default: fletcher-reeves given twice around three
    // Starts yields methods= with the word three times and no method=.
    for (size_t k = 0; k < line.method.ofStarts.size(); ++k)
        text += (k == 0 ? " methods=" : ",") + std::string(MethodOf(line.method.ofStarts[k]).option);
    if (line.lesson)
        text += " lesson=" + *line.lesson;
    // Six significant digits print 1e-3 as 0.001, but two bounds that part only after the sixth
    // digit would look alike. The bounds are extended: 1e-4000, far below the smallest double,
    // must not come out as 0.
    if (line.view)
        text += " view=" + SignificantText(line.view->xmin, 6) + "," + SignificantText(line.view->xmax, 6) + "," +
                SignificantText(line.view->ymin, 6) + "," + SignificantText(line.view->ymax, 6);
    if (line.lecture)
        text += " lecture";
    return text;
}

// The line read and its outputs checked, as the program does before anything runs.
CommandLine CheckedLine(const Args& args)
{
    CommandLine line = ParseCommandLine(args);
    // This step looks at real folders. Accepted rows name files such as fit.png without a folder,
    // so the tests need a current folder that can be written.
    RefuseUnwritableOutputs(line);
    return line;
}

// Gives the reason as text, whichever of the two steps in CheckedLine refused the line; the parsed
// line is dropped, since the refusal tests compare only the reason.
std::string Refusal(const Args& args)
{
    return testing::ErrorOf([&] { CheckedLine(args); });
}

// One row of the table: the arguments without the program's name, so that {} is a bare start of
// the program, and the text Describe must give for them.
struct Accepted {
    Args args;
    const char* parsed;
};

class AcceptedLineTest : public ::testing::TestWithParam<Accepted> {};

TEST_P(AcceptedLineTest, GivesItsEntriesCommandsAndOutputs)
{
    EXPECT_EQ(Describe(CheckedLine(GetParam().args)), GetParam().parsed);
}

// GoogleTest numbers the rows by position, so a row put in the middle renames the tests after it.
// The expected texts carry defaults too: --batch alone means one start, while a lesson without
// --draw or --start expects no command. A value may begin with a single minus, as -7 and - do
// here, whereas the refused table has --draw after --A1 as a missing value.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, AcceptedLineTest,
    ::testing::Values(
        Accepted{{}, "window"},
        Accepted{{"--help"}, "help"},
        Accepted{{"--version"}, "version"},
        Accepted{{"--batch"}, "batch start"},
        Accepted{{"--batch", "--n", "3", "--A1", "2", "--N", "40", "--A9", "-7", "--eps", "1e-6", "--C", "0",
                  "--D", "1"},
                 "batch A1=2 A9=-7 eps=1e-6 N=40 C=0 D=1 n=3 start"},
        // Texts as typed, however odd: empty, blanks, a leading minus, hexadecimal, Cyrillic.
        Accepted{{"--batch", "--A3", "", "--A4", " 7 ", "--A5", "-", "--A7", "$1F", "--A8", "ж"},
                 "batch A3= A4= 7  A5=- A7=$1F A8=ж start"},
        // A byte-order mark, a character beyond the 16-bit plane, a noncharacter: kept as given.
        Accepted{{"--batch", "--A1", "\uFEFF5", "--A2", "\U0001D7D8", "--A3", "\uFFFF"},
                 "batch A1=\uFEFF5 A2=\U0001D7D8 A3=\uFFFF start"},
        Accepted{{"--batch", "--png", "\uFEFFpicture.png"}, "batch start png=\uFEFFpicture.png"},
        Accepted{{"--draw", "--batch", "--start", "--draw"}, "batch draw start draw"},
        Accepted{{"--batch", "--mouse", "630,186", "--draw", "--mouse", "-2147483648,2147483647", "--mouse", "-0,007"},
                 "batch draw mouse=630,186 mouse=-2147483648,2147483647 mouse=0,7"},
        Accepted{{"--batch", "--trace", "--png", "-", "--decimal-separator", ","},
                 "batch start trace png=- separator=,"},
        Accepted{{"--batch", "--report", "fit.json", "--png", "fit.png"}, "batch start png=fit.png report=fit.json"},
        Accepted{{"--batch", "--png-scale", "8", "--png", "fit.png"}, "batch start png=fit.png scale=8"},
        // A device and standard output are written in place.
        Accepted{{"--batch", "--png", "/dev/null", "--report", "-"}, "batch start png=/dev/null report=-"},
        Accepted{{"--batch", "--svg", "/dev/stdout"}, "batch start svg=/dev/stdout"},
        Accepted{{"--batch", "--csv", "fit.csv", "--pdf", "fit.pdf", "--svg", "fit.svg", "--png", "fit.png"},
                 "batch start png=fit.png svg=fit.svg pdf=fit.pdf csv=fit.csv"},
        // One character of two, three and four bytes.
        Accepted{{"--batch", "--decimal-separator", "\u066B"}, "batch start separator=\u066B"},
        Accepted{{"--batch", "--decimal-separator", "\u20AC"}, "batch start separator=\u20AC"},
        Accepted{{"--batch", "--decimal-separator", "\U0001D11E"}, "batch start separator=\U0001D11E"},
        Accepted{{"--lang", "en"}, "window lang=en"},
        Accepted{{"--lang", "ru"}, "window lang=ru"},
        Accepted{{"--batch", "--lang", "en", "--draw"}, "batch draw lang=en"},
        Accepted{{"--batch", "--points", "-", "--n", "2", "--eps", "0"}, "batch eps=0 n=2 start points=-"},
        Accepted{{"--batch", "--points", "pontius.txt", "--decimal-separator", ","},
                 "batch start separator=, points=pontius.txt"},
        Accepted{{"--batch", "--basis", "chebyshev"}, "batch start basis=chebyshev"},
        Accepted{{"--batch", "--basis", "scaled", "--draw"}, "batch draw basis=scaled"},
        Accepted{{"--batch", "--basis", "legendre"}, "batch start basis=legendre"},
        Accepted{{"--batch", "--basis", "monomial"}, "batch start"},  // the default
        // Given once, wherever it stands, the basis of every Start.
        Accepted{{"--batch", "--start", "--start", "--basis", "legendre"}, "batch start start basis=legendre"},
        // Given again, each the basis of the Starts after it; x^k before the first.
        Accepted{{"--batch", "--start", "--basis", "chebyshev", "--draw", "--start", "--start", "--basis", "scaled",
                  "--start"},
                 "batch start draw start start start basis=chebyshev bases=monomial,chebyshev,chebyshev,scaled"},
        Accepted{{"--batch", "--basis", "monomial", "--start", "--basis", "chebyshev", "--start", "--basis",
                  "legendre", "--start"},
                 "batch start start start bases=monomial,chebyshev,legendre"},
        // --method as --basis, each on its own: the first method is the default.
        Accepted{{"--batch", "--method", "fletcher-reeves"}, "batch start"},
        Accepted{{"--batch", "--method", "steepest-descent", "--draw"}, "batch draw method=steepest-descent"},
        Accepted{{"--batch", "--method", "fletcher-reeves", "--start", "--basis", "chebyshev", "--start",
                  "--method", "fletcher-reeves", "--start"},
                 "batch start start start basis=chebyshev methods=fletcher-reeves,fletcher-reeves,fletcher-reeves"},
        Accepted{{"--batch", "--start", "--method", "steepest-descent", "--start", "--start"},
                 "batch start start start method=steepest-descent"},
        Accepted{{"--batch", "--method", "fletcher-reeves", "--start", "--method", "steepest-descent", "--start",
                  "--start"},
                 "batch start start start methods=fletcher-reeves,steepest-descent,steepest-descent"},
        Accepted{{"--batch", "--basis", "legendre", "--start", "--method", "steepest-descent", "--basis", "scaled",
                  "--start", "--method", "fletcher-reeves", "--start"},
                 "batch start start start basis=legendre bases=legendre,scaled,scaled method=steepest-descent "
                 "methods=fletcher-reeves,steepest-descent,fletcher-reeves"},
        // A lesson file alone opens in the window; the batch mode runs the lesson's own runs unless
        // told to draw or start, with the options after it overriding the lesson.
        Accepted{{"sine.kurvo"}, "window lesson=sine.kurvo"},
        Accepted{{"--lang", "en", "lessons/sine.kurvo"}, "window lang=en lesson=lessons/sine.kurvo"},
        Accepted{{"--batch", "--lesson", "sine.kurvo"}, "batch lesson=sine.kurvo"},
        // A points file by its extension, in any case; anything else is a lesson.
        Accepted{{"data.csv"}, "window points=data.csv"},
        Accepted{{"--lang", "en", "m/DATA.TXT"}, "window lang=en points=m/DATA.TXT"},
        Accepted{{"t.tsv"}, "window points=t.tsv"},
        Accepted{{"p.Dat"}, "window points=p.Dat"},
        Accepted{{"csv"}, "window lesson=csv"},
        Accepted{{"--batch", "--trace", "--lesson", "a.kurvo", "--n", "5", "--basis", "legendre", "--draw"},
                 "batch n=5 draw trace basis=legendre lesson=a.kurvo"},
        Accepted{{"--batch", "--lesson", "a.kurvo", "--points", "p.txt", "--eps", "0"},
                 "batch eps=0 points=p.txt lesson=a.kurvo"},
        // Reals with a point whatever the separator, which the commas part.
        Accepted{{"--batch", "--view", "-0.5,2,1e-3,1.5", "--decimal-separator", ","},
                 "batch start separator=, view=-0.5,2,0.001,1.5"},
        Accepted{{"--batch", "--view", "0,1e-4000,-1,1", "--lecture"}, "batch start view=0,1e-4000,-1,1 lecture"}));

struct Refused {
    Args args;
    // Holds the complete message, so a change of wording in the parser or in the output check has
    // to be made here as well.
    std::string reason;
};

class RefusedLineTest : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedLineTest, GivesTheReason)
{
    EXPECT_EQ(Refusal(GetParam().args), GetParam().reason);
}

// Files that clash are named in a fixed order, however typed: --csv fit --png ./fit reports --png
// and --csv. One file is recognised under two names, as with fit and ./fit, or - and /dev/stdout.
// In the row with control characters, U+009B is the bytes C2 9B and is shown as \xC2\x9B, while
// U+00A0, just past the C1 range, stays as it is; the doubled backslashes in the expected text
// stand for visible ones.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, RefusedLineTest,
    ::testing::Values(
        Refused{{"--batch", "--foo"}, "unknown option --foo"},
        Refused{{"--batch", "--a1", "1"}, "unknown option --a1"},  // names are case-sensitive
        Refused{{"--batch", "-A1", "1"}, "unknown option -A1"},
        Refused{{"--batch", "--A1=1"}, "unknown option --A1=1"},
        Refused{{"--batch", "draw"}, "unexpected argument draw"},
        Refused{{"--batch", "--A1"}, "missing value for --A1"},
        Refused{{"--batch", "--A1", "--draw"}, "missing value for --A1"},
        Refused{{"--batch", "--png"}, "missing value for --png"},
        Refused{{"--batch", "--mouse", "--trace"}, "missing value for --mouse"},
        Refused{{"--batch", "--decimal-separator"}, "missing value for --decimal-separator"},
        Refused{{"--batch", "--A1", "1", "--A1", "1"}, "repeated option --A1"},
        Refused{{"--batch", "--n", "1", "--N", "2", "--n", "3"}, "repeated option --n"},
        Refused{{"--batch", "--batch"}, "repeated option --batch"},
        Refused{{"--batch", "--trace", "--trace"}, "repeated option --trace"},
        Refused{{"--batch", "--png", "a.png", "--png", "b.png"}, "repeated option --png"},
        Refused{{"--batch", "--report"}, "missing value for --report"},
        Refused{{"--batch", "--report", "a.json", "--report", "b.json"}, "repeated option --report"},
        Refused{{"--report", "a.json"}, "--report needs --batch"},
        Refused{{"--batch", "--decimal-separator", ",", "--decimal-separator", "."},
                "repeated option --decimal-separator"},
        Refused{{"--draw"}, "--draw needs --batch"},
        Refused{{"--lang", "EN"}, "--lang takes ru or en: 'EN'"},
        Refused{{"--batch", "--lang", "de"}, "--lang takes ru or en: 'de'"},
        Refused{{"--lang"}, "missing value for --lang"},
        Refused{{"--lang", "en", "--lang", "ru"}, "repeated option --lang"},
        Refused{{"--lang", "en", "--trace"}, "--trace needs --batch"},
        Refused{{"--help", "--lang", "en"}, "--help stands alone"},
        Refused{{"--batch", "--basis", "Chebyshev"}, "--basis takes monomial, scaled, chebyshev or legendre: 'Chebyshev'"},
        Refused{{"--batch", "--basis"}, "missing value for --basis"},
        // Each of several --basis needs a Start of its own.
        Refused{{"--batch", "--basis", "scaled", "--basis", "legendre"}, "--basis scaled is followed by no --start of its own"},
        Refused{{"--batch", "--basis", "scaled", "--start", "--basis", "legendre"},
                "--basis legendre is followed by no --start of its own"},
        Refused{{"--basis", "chebyshev"}, "--basis needs --batch"},
        Refused{{"--batch", "--method", "FR"}, "--method takes fletcher-reeves or steepest-descent: 'FR'"},
        Refused{{"--batch", "--method", "steepest_descent"},
                "--method takes fletcher-reeves or steepest-descent: 'steepest_descent'"},
        Refused{{"--batch", "--method"}, "missing value for --method"},
        Refused{{"--batch", "--method", "fletcher-reeves", "--method", "fletcher-reeves"},
                "--method fletcher-reeves is followed by no --start of its own"},
        Refused{{"--batch", "--method", "steepest-descent", "--start", "--method", "fletcher-reeves"},
                "--method fletcher-reeves is followed by no --start of its own"},
        Refused{{"--method", "fletcher-reeves"}, "--method needs --batch"},
        Refused{{"--A1", "1", "--png", "x.png"}, "--A1 needs --batch"},
        Refused{{"--help", "--batch"}, "--help stands alone"},
        Refused{{"--batch", "--version"}, "--version stands alone"},
        Refused{{"--help", "--version"}, "--help stands alone"},
        Refused{{"--help", "--help"}, "repeated option --help"},
        Refused{{"--batch", "--A1", "1\n2"}, "the value of --A1 must not contain a line break"},
        Refused{{"--batch", "--n", "1\r"}, "the value of --n must not contain a line break"},
        Refused{{"--batch", "--decimal-separator", "\n"},
                "the value of --decimal-separator must not contain a line break"},
        // Typed into a box, bytes that are not UTF-8 would become other characters.
        Refused{{"--batch", "--A1", "5\xFF"}, "the value of --A1 is not UTF-8 text"},
        Refused{{"--batch", "--eps", "1e-3\xC3"}, "the value of --eps is not UTF-8 text"},  // cut short
        Refused{{"--batch", "--n", "\xC0\xB1"}, "the value of --n is not UTF-8 text"},     // '1' in two bytes
        Refused{{"--batch", "--C", "\xED\xA0\x80"}, "the value of --C is not UTF-8 text"},  // a surrogate
        Refused{{"--batch", "--png", "picture\xFF.png"}, "the value of --png is not UTF-8 text"},
        Refused{{"--batch", "--report", "fit\xFF.json"}, "the value of --report is not UTF-8 text"},
        // An output that could only fail at the end of the run is refused before it.
        Refused{{"--batch", "--png", ""}, "--png needs a file name, not an empty text"},
        Refused{{"--batch", "--report", ""}, "--report needs a file name, not an empty text"},
        Refused{{"--batch", "--png", "/"}, "--png names a folder: /"},
        Refused{{"--batch", "--report", "."}, "--report names a folder: ."},
        Refused{{"--batch", "--png", "/no-such-folder-of-kurvo/fit.png"},
                "--png names a file in a folder that does not exist: /no-such-folder-of-kurvo/fit.png"},
        Refused{{"--batch", "--report", "/dev/null/fit.json"},
                "--report names a file in a folder that does not exist: /dev/null/fit.json"},
        Refused{{"--batch", "--png", "fit", "--report", "./fit"}, "--png and --report name the same file"},
        Refused{{"--batch", "--svg", "fit", "--pdf", "fit"}, "--svg and --pdf name the same file"},
        Refused{{"--batch", "--csv", "fit", "--png", "./fit"}, "--png and --csv name the same file"},
        Refused{{"--batch", "--report", "fit", "--csv", "fit"}, "--csv and --report name the same file"},
        // Two files on standard output would run into one another.
        Refused{{"--batch", "--png", "-", "--report", "/dev/stdout"}, "--png and --report name the same file"},
        Refused{{"--batch", "--csv", "-", "--svg", "-"}, "--svg and --csv name the same file"},
        // A control character of the name (C0, DEL, C1) is shown by its bytes; other characters as they are.
        Refused{{"--batch", "--png", "/no-such-folder-of-kurvo/a\nb\x1B[2J\x7F\u009B\u00A0ж.png"},
                "--png names a file in a folder that does not exist: "
                "/no-such-folder-of-kurvo/a\\x0Ab\\x1B[2J\\x7F\\xC2\\x9B\u00A0ж.png"},
        Refused{{"--batch", "--svg", ""}, "--svg needs a file name, not an empty text"},
        Refused{{"--batch", "--pdf", "/"}, "--pdf names a folder: /"},
        Refused{{"--batch", "--csv"}, "missing value for --csv"},
        Refused{{"--svg", "fit.svg"}, "--svg needs --batch"},
        Refused{{"--batch", "--png-scale", "2"}, "--png-scale needs --png"},
        Refused{{"--batch", "--png", "a.png", "--png-scale", "0"}, "--png-scale takes a whole number from 1 to 8: '0'"},
        Refused{{"--batch", "--png", "a.png", "--png-scale", "9"}, "--png-scale takes a whole number from 1 to 8: '9'"},
        Refused{{"--batch", "--png", "a.png", "--png-scale", "1.5"},
                "--png-scale takes a whole number from 1 to 8: '1.5'"},
        Refused{{"--png-scale", "2"}, "--png-scale needs --batch"},
        Refused{{"--batch", "--points", ""}, "--points needs a file name, not an empty text"},
        Refused{{"--batch", "--points", "p\xFF.txt"}, "the value of --points is not UTF-8 text"},
        Refused{{"--points", "p.txt"}, "--points needs --batch"},
        Refused{{"--batch", "--points"}, "missing value for --points"},
        // The points take the place of f and its grid.
        Refused{{"--batch", "--lesson", ""}, "--lesson needs a file name, not an empty text"},
        Refused{{"--lesson", "a.kurvo"}, "--lesson needs --batch"},
        Refused{{"--batch", "--lesson", "a.kurvo", "--lesson", "b.kurvo"}, "repeated option --lesson"},
        Refused{{"a.kurvo", "b.kurvo"}, "unexpected argument b.kurvo"},
        Refused{{"--batch", "a.kurvo"}, "unexpected argument a.kurvo"},
        Refused{{"a.kurvo", "--batch", "--lesson", "a.kurvo"}, "unexpected argument a.kurvo"},
        Refused{{"a.csv", "b.kurvo"}, "unexpected argument b.kurvo"},
        Refused{{"--batch", "a.csv"}, "unexpected argument a.csv"},
        Refused{{"a.csv", "--batch", "--lesson", "a.kurvo"}, "unexpected argument a.csv"},
        Refused{{"--help", "a.kurvo"}, "--help stands alone"},
        // The lesson sets them: given before it, they would be lost.
        Refused{{"--batch", "--n", "3", "--lesson", "a.kurvo"},
                "--n before --lesson would be overridden by the lesson; give it after --lesson"},
        Refused{{"--batch", "--points", "p.txt", "--lesson", "a.kurvo"},
                "--points before --lesson would be overridden by the lesson; give it after --lesson"},
        Refused{{"--batch", "--basis", "monomial", "--lesson", "a.kurvo"},
                "--basis before --lesson would be overridden by the lesson; give it after --lesson"},
        Refused{{"--batch", "--method", "fletcher-reeves", "--lesson", "a.kurvo"},
                "--method before --lesson would be overridden by the lesson; give it after --lesson"},
        Refused{{"--batch", "--points", "p.txt", "--A9", "1"},
                "--points excludes --A9: the points take the place of f and its grid"},
        Refused{{"--batch", "--N", "5", "--points", "p.txt", "--n", "2"},
                "--points excludes --N: the points take the place of f and its grid"},
        Refused{{"--batch", "--points", "p.txt", "--C", "0", "--A1", "1"},
                "--points excludes --A1: the points take the place of f and its grid"},
        Refused{{"--batch", "--points", "p.txt", "--D", "3"},
                "--points excludes --D: the points take the place of f and its grid"}));

// A folder that cannot be written refuses the outputs in it (root may write anywhere).
TEST(CommandLine, RefusesAnOutputInAFolderThatCannotBeWritten)
{
    // The skip returns at once, before the folder is made, so nothing is left to remove. The
    // effective user is asked because file permissions are checked against it.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into any folder";
    // An array, not a pointer to a literal, because mkdtemp writes the chosen name over the six
    // X's.
    char folder[] = "/tmp/kurvo-read-only-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    // Reading and searching stay allowed and only writing is taken away, so the folder is still
    // found and the expected reason is the one for writing, not the one for a missing folder.
    chmod(folder, 0555);
    const std::string file = std::string(folder) + "/fit.png";
    // Not fatal, so that a wrong reason still lets rmdir run. The test only names the file and
    // does not create it.
    EXPECT_EQ(Refusal({"--batch", "--png", file}), "--png names a file in a folder that cannot be written: " + file);
    // Works without restoring the mode: removing a folder needs write permission on its parent,
    // not on itself. The folder must be empty, which holds as no file was made in it.
    rmdir(folder);
}

// --mouse takes two decimal 32-bit integers and nothing else.
class MalformedMouseTest : public ::testing::TestWithParam<const char*> {};

TEST_P(MalformedMouseTest, IsRefused)
{
    const std::string value = GetParam();
    // The message quotes the value exactly as given, blanks included, so ' 1,2' and '1, 2' each
    // expect their own text. An empty value counts as malformed here, not as missing.
    EXPECT_EQ(Refusal({"--batch", "--mouse", value}), "--mouse takes X,Y, two 32-bit integers: '" + value + "'");
}

// The limits are tested one step outside: 2147483648 is 2³¹, one above the largest 32-bit integer,
// and -2147483649 is one below the smallest. The row of nines exceeds a signed 64-bit integer too,
// so reading into a wider type first would not be enough. A leading plus is refused although a
// leading minus is accepted.
INSTANTIATE_TEST_SUITE_P(CommandLine, MalformedMouseTest,
                         ::testing::Values("", "1", "1,", ",2", "1,2,3", "1;2", "+1,2", " 1,2", "1, 2", "1,2 ",
                                           "0x10,5", "1.5,2", "a,b", "2147483648,0", "0,-2147483649",
                                           "99999999999999999999,1"));

// --view takes four reals of the extended range, XMIN < XMAX and YMIN < YMAX, wide enough for the
// picture's pixels.
struct MalformedView {
    const char* value;
    const char* reason;
};

class MalformedViewTest : public ::testing::TestWithParam<MalformedView> {};

TEST_P(MalformedViewTest, IsRefusedWithItsReason)
{
    const std::string value = GetParam().value;
    // The row's reason is only the middle of the message: 1,0,0,1 expects --view takes XMIN < XMAX
    // and YMIN < YMAX: '1,0,0,1'. The leading std::string is needed because two const char* cannot
    // be added.
    EXPECT_EQ(Refusal({"--batch", "--view", value}), std::string("--view takes ") + GetParam().reason + ": '" + value + "'");
}

// The reason for a value of the wrong shape: too few or too many parts, another separator, a blank
// or a letter. Values that do read as four numbers get the other reasons, inf and nan among them.
constexpr const char* kFourReals = "XMIN,XMAX,YMIN,YMAX, four reals";

// The last two rows turn on the spacing of extended numbers just above 5, which is 2⁻⁶¹ or about
// 4.3e-19. Adding 1e-19 is less than half a step, so XMAX rounds to 5 and equals XMIN: the order
// is wrong. Adding 1e-18 is more than two steps, so XMAX is greater, but too few values lie
// between for the pixels. 1e5000 is beyond the largest extended number, about 1.19e4932.
INSTANTIATE_TEST_SUITE_P(CommandLine, MalformedViewTest,
                         ::testing::Values(MalformedView{"", kFourReals}, MalformedView{"0,1,0", kFourReals},
                                           MalformedView{"0,1,0,1,", kFourReals},
                                           MalformedView{"0,1,0,1,2", kFourReals},
                                           MalformedView{"0;1;0;1", kFourReals},
                                           MalformedView{"0,1, 0,1", kFourReals},
                                           MalformedView{"0,1,a,1", kFourReals},
                                           MalformedView{"0,1e5000,0,1", "bounds within the extended range"},
                                           MalformedView{"0,inf,0,1", "bounds within the extended range"},
                                           MalformedView{"nan,1,0,1", "bounds within the extended range"},
                                           MalformedView{"1,0,0,1", "XMIN < XMAX and YMIN < YMAX"},
                                           MalformedView{"0,1,2,2", "XMIN < XMAX and YMIN < YMAX"},
                                           MalformedView{"5,5.0000000000000000001,0,1",
                                                         "XMIN < XMAX and YMIN < YMAX"},
                                           MalformedView{"5,5.000000000000000001,0,1",
                                                         "a box wide enough for its pixels to show distinct values"}));

// --decimal-separator takes one character of valid UTF-8.
class MalformedSeparatorTest : public ::testing::TestWithParam<const char*> {};

TEST_P(MalformedSeparatorTest, IsRefused)
{
    const std::string value = GetParam();
    // Malformed bytes go into the expected message unchanged. The reason differs from that of the
    // entries: a cut-short \xC3 makes --eps not UTF-8 text, but here it is simply not one
    // character.
    EXPECT_EQ(Refusal({"--batch", "--decimal-separator", value}),
              "--decimal-separator takes one character: '" + value + "'");
}

// Covers both ways to miss one character: none or several, and bytes that do not form one. The
// last row starts with a complete character, so reading one is not enough; the value must also end
// there. The five bytes from \xF8 have a length that UTF-8 does not allow.
INSTANTIATE_TEST_SUITE_P(CommandLine, MalformedSeparatorTest,
                         ::testing::Values("", "ab", ",,", "\xC3",  // a character cut short
                                           "\xA9",                  // a continuation byte alone
                                           "\xC0\xAF",              // '/' in two bytes
                                           "\xED\xA0\x80",          // a surrogate
                                           "\xF4\x90\x80\x80",      // beyond U+10FFFF
                                           "\xF8\x88\x80\x80\x80", "\u066B,"));

TEST(CommandLineTexts, VersionAndHelpNameEveryOption)
{
    // The whole text is compared, final line break included, so a new version number or licence
    // line has to be changed here too.
    EXPECT_EQ(VersionText(), "kurvo 1.0.0\n"
                             "Copyright (C) 2026 Kurvo developers\n"
                             "License GPL-3.0-or-later: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
                             "This is free software: you are free to change and redistribute it.\n"
                             "There is NO WARRANTY, to the extent permitted by law.\n");
    const std::string help = HelpText();
    // rfind with position 0 can match only at the start, so this asks whether the help begins with
    // the usage. It is fatal because the next line cuts by the usage's length, which would
    // otherwise be an arbitrary place.
    ASSERT_EQ(help.rfind(UsageText(), 0), 0u);
    // Cut off so that an option named only in the usage does not pass as listed in the help.
    const std::string options = help.substr(UsageText().size());
    // The list is written by hand: a new option is looked for only once its name is added here.
    // The search appends a blank, without which --png would also be found inside --png-scale.
    for (const char* option : {"--batch", "--A1", "--A9", "--eps", "--N", "--C", "--D", "--n", "--draw", "--start",
                               "--mouse", "--trace", "--png", "--png-scale", "--svg", "--pdf", "--csv", "--report", "--decimal-separator", "--lang", "--view", "--lecture", "--help",
                               "--version", "--basis", "--method"})
        EXPECT_NE(options.find(std::string(option) + " "), std::string::npos) << option;
}

// The usage and the help list every method of the table by its word, and the help by its short name.
TEST(CommandLineTexts, UsageAndHelpListEveryMethod)
{
    const std::string help = HelpText();
    // Walks the method table itself, so a new method is tested without a change here, and the test
    // fails if either text leaves it out.
    for (const MethodEntry& method : Methods()) {
        EXPECT_NE(UsageText().find(method.option), std::string::npos) << method.option;
        // Two blanks after the word pick its row in the list, where a column gap follows, rather
        // than a mention with a single blank or another character after it.
        const size_t at = help.find(std::string(method.option) + "  ");
        // Fatal, as substr below throws std::out_of_range for a start of npos.
        ASSERT_NE(at, std::string::npos) << method.option;
        // Takes the text from the word to the end of its line: with at = 100 and the break at 140,
        // 40 characters. Should the help end without a line break, find gives npos, the length
        // stays huge and substr stops at the end of the text.
        const std::string line = help.substr(at, help.find('\n', at) - at);
        // Looking only in this line ties the short name to its own method; a search of the whole
        // help would also accept the name beside another one.
        EXPECT_NE(line.find(method.name), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace kurvo
