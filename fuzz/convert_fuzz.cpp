// libFuzzer target for the texts of the entry boxes, from the command line to the problem state:
// - the conversions' properties (conversion_properties.h) hold for each text, as conversions_fuzz
//   checks them without the widgets;
// - a text given as a command-line argument is either refused with the right reason or reaches
//   its box and SavedText byte for byte, through the same parsing, typing and reading of the box
//   as the batch mode and the window.
#include <QApplication>
#include <QStringDecoder>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/batch/batch_options.h"
#include "app/window/entry_box.h"
#include "commands/data_entry.h"
#include "commands/form.h"
#include "problem/problem_state.h"
#include "runtime/convert.h"
#include "runtime/error.h"
#include "runtime/fault.h"

#include "conversion_properties.h"
#include "fuzz_check.h"

namespace {

using kurvo::fuzz::CheckConversions;
using kurvo::fuzz::Require;

const char* const kEntryOptions[kurvo::kEditCount + 1] = {
    "", "--A1", "--A2", "--A3", "--A4", "--A5", "--A6", "--A7", "--A8", "--A9", "--eps", "--N", "--C", "--D", "--n"};

// The fourteen entry boxes, made as the window makes them, behind the commands' view of the window.
class BoxForm : public kurvo::Form {
public:
    BoxForm()
    {
        for (int k = 1; k <= kurvo::kEditCount; ++k)
            boxes_[k] = kurvo::MakeEntryBox("0", nullptr);
    }
    QLineEdit* Box(int k) { return boxes_[k]; }

    std::string EditText(int k) const override { return kurvo::BoxText(boxes_[k]); }
    bool EditModified(int) const override { return true; }
    bool DataEntered() const override { return true; }
    void SetDataEntered() override {}
    void SetLabelCaption(int, const std::string&) override {}
    void ShowWarning(const std::string&) override {}

private:
    std::array<QLineEdit*, kurvo::kEditCount + 1> boxes_{};
};

BoxForm* form;

// Qt's own view of UTF-8, independent of the parser's.
bool IsUtf8(const std::string& text)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);  // a text cut short is an error
    (void)QString(utf8(QByteArrayView(text.data(), static_cast<qsizetype>(text.size()))));
    return !utf8.hasError();
}

// Why the command line refuses the first of these entry texts that it must refuse, or "".
std::string ExpectedRefusal(const std::vector<std::string>& texts)
{
    for (size_t i = 0; i < texts.size(); ++i) {
        const std::string option = kEntryOptions[i + 1];
        if (texts[i].starts_with("--"))
            return "missing value for " + option;
        if (!IsUtf8(texts[i]))
            return "the value of " + option + " is not UTF-8 text";
        if (texts[i].find_first_of("\r\n") != std::string::npos)
            return "the value of " + option + " must not contain a line break";
    }
    return "";
}

// The entry texts as arguments after --batch, typed into their boxes as the batch mode does and
// entered: SavedText holds each of them as given, the others keep the preset text.
void CheckCommandLineToSavedText(const std::vector<std::string>& texts)
{
    std::vector<std::string> args{"--batch"};
    for (size_t i = 0; i < texts.size(); ++i) {
        args.push_back(kEntryOptions[i + 1]);
        args.push_back(texts[i]);
    }
    kurvo::CommandLine line;
    try {
        line = kurvo::ParseCommandLine(args);
    } catch (const kurvo::Error& e) {
        Require(e.Message() == ExpectedRefusal(texts));
        return;
    }
    Require(ExpectedRefusal(texts).empty());

    for (int k = 1; k <= kurvo::kEditCount; ++k) {
        form->Box(k)->setText("0");
        if (line.entries[k])
            kurvo::TypeOver(form->Box(k), *line.entries[k]);
    }
    kurvo::fault::Clear();
    kurvo::ProblemState problem;
    try {
        kurvo::EnterData(*form, problem, nullptr);
    } catch (const kurvo::Error&) {
        // a refused number or a fault of the grid step: the texts are saved before
    }
    for (int k = 1; k <= kurvo::kEditCount; ++k)
        Require(problem.SavedText[k] == (static_cast<size_t>(k) <= texts.size() ? texts[k - 1] : "0"));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static int argc = 3;
    static char name[] = "convert_fuzz", platform[] = "-platform", offscreen[] = "offscreen";
    static char* argv[] = {name, platform, offscreen, nullptr};
    new QApplication(argc, argv);  // lives as long as the process
    form = new BoxForm;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first byte picks the decimal separator; the rest, cut at NUL bytes (which no argument can
    // hold), is the texts of Edit1, Edit2, … in order, at most fourteen.
    if (size == 0)
        return 0;
    kurvo::Format.DecimalSeparator = data[0] % 2 ? "," : ".";
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::vector<std::string> texts;
    for (size_t start = 0; texts.size() < kurvo::kEditCount;) {
        const size_t end = std::min(rest.find('\0', start), rest.size());
        texts.push_back(rest.substr(start, end - start));
        if (end == rest.size())
            break;
        start = end + 1;
    }

    CheckConversions(rest);  // any text, NUL bytes included
    if (texts.size() > 1)
        for (const std::string& text : texts)
            CheckConversions(text);
    CheckCommandLineToSavedText(texts);
    return 0;
}
