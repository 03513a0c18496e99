// Records the message boxes that the program would show, instead of showing them modally.
#pragma once

#include <QMessageBox>
#include <QString>
#include <vector>

#include "app/window/message_boxes.h"

namespace kurvo::testing {

struct RecordedBox {
    QMessageBox::Icon icon;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
};

class BoxRecorder {
public:
    BoxRecorder()
    {
        SetMessageBoxHook([this](QMessageBox& box) {
            boxes.push_back({box.icon(), box.windowTitle(), box.text(), box.standardButtons()});
        });
    }
    ~BoxRecorder() { SetMessageBoxHook(nullptr); }
    BoxRecorder(const BoxRecorder&) = delete;
    BoxRecorder& operator=(const BoxRecorder&) = delete;

    // The texts of the boxes so far, in the order they were shown.
    QStringList Texts() const
    {
        QStringList texts;
        for (const RecordedBox& box : boxes)
            texts << box.text;
        return texts;
    }

    std::vector<RecordedBox> boxes;
};

}  // namespace kurvo::testing
