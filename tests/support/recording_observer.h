// What the session's commands showed, recorded for tests: the captions by label, the warnings in
// their order, and whether a data entry began.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "commands/session_observer.h"

namespace kurvo::testing {

class RecordingObserver : public SessionObserver {
public:
    std::map<CommandCaption, std::string> captions;
    std::vector<std::string> warnings;
    bool dataEntered = false;

    void ShowCaption(CommandCaption caption, const std::string& text) override { captions[caption] = text; }
    void ShowWarning(const std::string& text) override { warnings.push_back(text); }
    void SetDataEntered() override { dataEntered = true; }
};

}  // namespace kurvo::testing
