// The language of the captions, warnings and errors, chosen in the free area below the cursor
// readout and remembered for the next start.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QObject>

namespace kurvo {

class LanguageChoice : public QObject {
    Q_OBJECT

public:
    // The row on the window, showing the current language.
    explicit LanguageChoice(QWidget* window);

    QComboBox* Box;  // each language under its own name

    void ShowCaptions();

private:
    QLabel* label_;
};

}  // namespace kurvo
