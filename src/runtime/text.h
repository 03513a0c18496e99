// The texts that the user reads and that are made below the window: named constants, each marked
// with KURVO_TEXT so that Qt's lupdate collects it (the build tells lupdate that KURVO_TEXT is
// QT_TRANSLATE_NOOP). The program keeps the text as written; the window translates it when it
// shows it, in the context kTextContext.
#pragma once

#define KURVO_TEXT(context, text) text

namespace kurvo {

inline constexpr const char* kTextContext = "kurvo";

}  // namespace kurvo
