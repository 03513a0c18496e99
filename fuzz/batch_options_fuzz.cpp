// libFuzzer target for the command line, argv to the parsed options, without a window: the input
// cut at NUL bytes (which no argument can hold) is the arguments. Either the line is refused with
// a reason, or its options hold the texts as given and, written out again as arguments, parse to
// the same options. The line is checked as the program checks it, its outputs too: that check looks
// at the file system (folders, writability) but writes nothing: the target runs in a scratch folder
// of its own and checks that it stays empty.
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/batch/batch_options.h"
#include "fuzz_check.h"
#include "problem/entry_boxes.h"
#include "runtime/convert.h"
#include "runtime/error.h"

namespace {

using kurvo::fuzz::Require;

std::string scratch;  // the working folder of the run

void AddOption(std::vector<std::string>& args, const char* option, const std::optional<std::string>& value)
{
    if (value)
        args.insert(args.end(), {option, *value});
}

const char* Word(kurvo::Basis basis)
{
    return kurvo::BasisOption(basis);
}

const char* Word(kurvo::Method method)
{
    return kurvo::MethodOf(method).option;
}

// A choice of the Starts given once: before the commands.
template <class Choice>
void AddChoice(std::vector<std::string>& args, const char* option, const kurvo::StartChoice<Choice>& choice)
{
    if (choice.given && choice.ofStarts.empty())
        args.insert(args.end(), {option, Word(choice.value)});
}

// A choice given for each Start: before the first Start and before every Start whose choice differs
// from the last one's.
template <class Choice>
void AddChoiceOfStart(std::vector<std::string>& args, const char* option, const kurvo::StartChoice<Choice>& choice,
                      size_t start)
{
    const std::vector<Choice>& of = choice.ofStarts;
    if (!of.empty() && (start == 0 || of[start] != of[start - 1]))
        args.insert(args.end(), {option, Word(of[start])});
}

// The options as arguments in the order that the parser takes them, each file name and entry text
// as it is held, each number in its shortest exact text.
std::vector<std::string> Arguments(const kurvo::CommandLine& line)
{
    std::vector<std::string> args;
    if (line.mode == kurvo::RunMode::Help || line.mode == kurvo::RunMode::Version)
        return {line.mode == kurvo::RunMode::Help ? "--help" : "--version"};
    if (line.mode == kurvo::RunMode::Batch) {
        args.push_back("--batch");
        AddOption(args, "--lesson", line.lesson);
    } else if (line.lesson || line.points) {
        args.push_back(line.lesson ? *line.lesson : *line.points);  // the window's file, lesson or points
    }
    if (line.language)
        args.insert(args.end(), {"--lang", kurvo::LanguageCode(*line.language)});
    for (const kurvo::EntryBox& box : kurvo::kEntryBoxes)
        AddOption(args, box.Option().c_str(), line.entries[box.number]);
    if (line.mode == kurvo::RunMode::Batch)
        AddOption(args, "--points", line.points);
    AddChoice(args, "--basis", line.basis);
    AddChoice(args, "--method", line.method);
    size_t starts = 0;
    for (kurvo::BatchCommand command : line.commands) {
        const bool start = command == kurvo::BatchCommand::Start;
        if (start) {
            AddChoiceOfStart(args, "--basis", line.basis, starts);
            AddChoiceOfStart(args, "--method", line.method, starts);
        }
        args.push_back(start ? "--start" : "--draw");
        starts += start;
    }
    for (const kurvo::MousePoint& point : line.mouseMoves)
        args.insert(args.end(), {"--mouse", std::to_string(point.X) + "," + std::to_string(point.Y)});
    if (line.trace)
        args.push_back("--trace");
    AddOption(args, "--png", line.png);
    if (line.pngScale != 1)
        args.insert(args.end(), {"--png-scale", std::to_string(line.pngScale)});
    AddOption(args, "--svg", line.svg);
    AddOption(args, "--pdf", line.pdf);
    AddOption(args, "--csv", line.csv);
    AddOption(args, "--report", line.report);
    AddOption(args, "--decimal-separator", line.decimalSeparator);
    if (line.view)
        args.insert(args.end(), {"--view", kurvo::SignificantText(line.view->xmin) + "," +
                                               kurvo::SignificantText(line.view->xmax) + "," +
                                               kurvo::SignificantText(line.view->ymin) + "," +
                                               kurvo::SignificantText(line.view->ymax)});
    if (line.lecture)
        args.push_back("--lecture");
    return args;
}

// The choice of every Start, as the fit takes it.
template <class Choice>
std::vector<Choice> OfStarts(const kurvo::CommandLine& line, const kurvo::StartChoice<Choice>& choice)
{
    std::vector<Choice> of;
    for (kurvo::BatchCommand command : line.commands)
        if (command == kurvo::BatchCommand::Start)
            of.push_back(choice.OfStart(of.size(), choice.value));
    return of;
}

// Given alike, and alike for every Start; given once, the same.
template <class Choice>
bool SameChoice(const kurvo::CommandLine& a, const kurvo::StartChoice<Choice>& x, const kurvo::CommandLine& b,
                const kurvo::StartChoice<Choice>& y)
{
    return x.given == y.given && OfStarts(a, x) == OfStarts(b, y) &&
           (!x.ofStarts.empty() || !y.ofStarts.empty() || x.value == y.value);
}

void CheckSameOptions(const kurvo::CommandLine& a, const kurvo::CommandLine& b)
{
    Require(a.mode == b.mode && a.entries == b.entries && a.commands == b.commands && a.mouseMoves == b.mouseMoves &&
            a.trace == b.trace && a.png == b.png && a.pngScale == b.pngScale && a.svg == b.svg && a.pdf == b.pdf &&
            a.csv == b.csv && a.report == b.report && a.decimalSeparator == b.decimalSeparator &&
            a.language == b.language && a.points == b.points && SameChoice(a, a.basis, b, b.basis) &&
            SameChoice(a, a.method, b, b.method) && a.view == b.view && a.lecture == b.lecture && a.lesson == b.lesson);
}

// Each text that an option names (an entry, a file, the separator) is held byte for byte.
void CheckTextsAsGiven(const std::vector<std::string>& args, const kurvo::CommandLine& line)
{
    std::map<std::string, const std::optional<std::string>*> texts{
        {"--png", &line.png},   {"--svg", &line.svg},       {"--pdf", &line.pdf},
        {"--csv", &line.csv},   {"--report", &line.report}, {"--decimal-separator", &line.decimalSeparator},
        {"--points", &line.points}, {"--lesson", &line.lesson}};
    for (const kurvo::EntryBox& box : kurvo::kEntryBoxes)
        texts[box.Option()] = &line.entries[box.number];
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (auto held = texts.find(args[i]); held != texts.end())
            Require(*held->second == args[i + 1]);
}

bool ScratchIsEmpty()
{
    DIR* folder = opendir(scratch.c_str());
    Require(folder != nullptr);
    size_t entries = 0;
    while (readdir(folder))
        ++entries;
    closedir(folder);
    return entries == 2;  // "." and ".."
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    char folder[] = "/tmp/kurvo-batch-options-fuzz-XXXXXX";
    Require(mkdtemp(folder) != nullptr && chdir(folder) == 0);
    scratch = folder;
    std::atexit([] { rmdir(scratch.c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> args;
    const std::string input(reinterpret_cast<const char*>(data), size);
    for (size_t start = 0; start <= input.size();) {
        const size_t end = std::min(input.find('\0', start), input.size());
        args.push_back(input.substr(start, end - start));
        start = end + 1;
    }
    if (size == 0)
        args.clear();
    kurvo::CommandLine line;
    try {
        line = kurvo::ParseCommandLine(args);
        kurvo::RefuseUnwritableOutputs(line);
    } catch (const kurvo::Error& e) {
        Require(!e.Message().empty());
        Require(ScratchIsEmpty());
        return 0;
    }
    CheckTextsAsGiven(args, line);
    kurvo::CommandLine again;
    try {
        again = kurvo::ParseCommandLine(Arguments(line));
        kurvo::RefuseUnwritableOutputs(again);
    } catch (const kurvo::Error&) {
        Require(false);  // the options that were taken, written out again, are refused
    }
    CheckSameOptions(line, again);
    Require(ScratchIsEmpty());
    return 0;
}
