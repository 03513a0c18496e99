// Opens the main window as the program does, from a fresh problem state and view, with the point
// as decimal separator whatever the locale of the test run; types into it as the user does.
#pragma once

#include <QtTest>
#include <memory>

#include "app/application.h"
#include "app/window/form1.h"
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

}  // namespace kurvo::testing
