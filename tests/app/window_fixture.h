// Opens the main window as the program does, from a fresh problem state and view, with the point
// as decimal separator whatever the locale of the test run; types into it as the user does; opens
// it afresh for each test function with its message boxes recorded.
#pragma once

#include <QtTest>
#include <chrono>
#include <memory>
#include <optional>

#include "app/application.h"
#include "app/window/form1.h"
#include "box_recorder.h"
#include "plot/view.h"
#include "runtime/convert.h"

namespace kurvo::testing {

// Types a text into an entry box as the user would, replacing what it held.
inline void TypeInto(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

inline std::unique_ptr<TForm1> OpenWindow()
{
    static const bool setUp = [] {
        SetUpApplication();
        return true;
    }();
    (void)setUp;
    Format = FormatSettings{};
    auto form = std::make_unique<TForm1>();
    form->show();
    if (!QTest::qWaitForWindowActive(form.get()))
        return nullptr;
    return form;
}

// A test's window and the message boxes it would show, for the test class to inherit: its init()
// opens them, its cleanup() closes them.
struct WindowFixture {
    std::unique_ptr<TForm1> form;
    std::unique_ptr<BoxRecorder> boxes;

    // With `pause` between the iterates of a Start; the window's own without one.
    bool OpenForm(std::optional<std::chrono::milliseconds> pause = std::nullopt)
    {
        form = OpenWindow();
        if (!form)
            return false;
        if (pause)
            form->SetPause(*pause);
        boxes = std::make_unique<BoxRecorder>();
        return true;
    }

    void CloseForm()
    {
        boxes.reset();
        form.reset();
    }
};

}  // namespace kurvo::testing
