// The application of a benchmark of the window, on the offscreen platform, made once.
#pragma once

#include <QApplication>

#include "app/application.h"

namespace kurvo::bench {

inline QApplication& OffscreenApplication()
{
    static int argc = 3;
    static char name[] = "kurvo_bench", platform[] = "-platform", offscreen[] = "offscreen";
    static char* argv[] = {name, platform, offscreen, nullptr};
    static QApplication application(argc, argv);
    static const bool setUp = [] {
        SetUpApplication();
        return true;
    }();
    (void)setUp;
    return application;
}

}  // namespace kurvo::bench
