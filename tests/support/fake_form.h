// A window stand-in for command tests: entry texts and flags to set, captions and warnings to read.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "commands/form.h"

namespace kurvo::testing {

class FakeForm : public Form {
public:
    // The preset texts of Edit1..Edit14.
    std::array<std::string, 15> texts{"", "0", "0", "0", "0", "0", "0", "0", "0", "0", "1e-6", "20", "-1", "1", "1"};
    std::array<bool, 15> modified{};
    bool dataEntered = false;
    std::map<int, std::string> captions;
    std::vector<std::string> warnings;

    // Sets the text of Edit k as if the user had typed it.
    void Type(int k, const std::string& text)
    {
        texts[k] = text;
        modified[k] = true;
    }

    std::string EditText(int k) const override { return texts[k]; }
    bool EditModified(int k) const override { return modified[k]; }
    bool DataEntered() const override { return dataEntered; }
    void SetDataEntered() override { dataEntered = true; }
    void SetLabelCaption(int k, const std::string& caption) override { captions[k] = caption; }
    void ShowWarning(const std::string& text) override { warnings.push_back(text); }
};

}  // namespace kurvo::testing
