// The lesson file (.kurvo): a JSON document of format 1.
//
//   {"format": 1,
//    "title": TEXT, "note": TEXT,           TEXT: "…" for both languages, or {"ru": "…", "en": "…"}
//    "entries": {"A1": "1", …, "n": "9"},    the texts typed into the boxes, by the boxes' names
//    "points": {"file": "pontius.txt", "sha256": "…", "fitted": true, "lines": ["x y", …]},
//    "basis": "chebyshev", "method": "fletcher-reeves", "pause_ms": 200,
//    "view": [XMIN, XMAX, YMIN, YMAX],        numbers or their texts
//    "runs": [{"basis": "monomial", "method": "fletcher-reeves", "n": "9", "eps": "1e-9"}, …]}
//
// Only "format" is required, and a run's "basis". A lesson without a method is fitted by the first
// of the table (solver/method.h), a run without one by the lesson's. A lesson is read whole and
// checked before anything uses it: a fault is an Error naming the file and the place (line and
// column, or the path of the JSON value).
#pragma once

#include <QByteArray>
#include <string>

#include "commands/lesson.h"
#include "runtime/text.h"

namespace kurvo {

// The lesson of a file's bytes; `name` is the file's name for the messages.
Lesson ParseLesson(const QByteArray& bytes, const std::string& name);
// The lesson of a file ("-": standard input), or of a shipped lesson's resource (":/lessons/…").
Lesson ReadLesson(const std::string& path);

QByteArray LessonBytes(const Lesson& lesson);
// Replaced whole, as every output file is.
void WriteLesson(const std::string& path, const Lesson& lesson);

inline constexpr int kLessonFormat = 1;

inline constexpr const char* kLessonNotJson = KURVO_TEXT("kurvo", "%s: the lesson is not JSON");
inline constexpr const char* kLessonNotObject = KURVO_TEXT("kurvo", "%s: a lesson is a JSON object");
inline constexpr const char* kLessonFormatUnknown =
    KURVO_TEXT("kurvo", "%s: an unknown format of lesson files; this Kurvo reads format 1");
inline constexpr const char* kLessonMissing = KURVO_TEXT("kurvo", "%s is missing");
inline constexpr const char* kLessonUnknownField = KURVO_TEXT("kurvo", "%s: an unknown field");
inline constexpr const char* kLessonNotString = KURVO_TEXT("kurvo", "%s must be a text");
inline constexpr const char* kLessonNotText =
    KURVO_TEXT("kurvo", "%s must be a text, or an object of texts \"ru\" and \"en\"");
inline constexpr const char* kLessonNotObjectField = KURVO_TEXT("kurvo", "%s must be an object");
inline constexpr const char* kLessonNotList = KURVO_TEXT("kurvo", "%s must be a list");
inline constexpr const char* kLessonNotBool = KURVO_TEXT("kurvo", "%s must be true or false");
inline constexpr const char* kLessonNotPause =
    KURVO_TEXT("kurvo", "%s must be a whole number of milliseconds from 0 to 2000");
inline constexpr const char* kLessonNotBasis =
    KURVO_TEXT("kurvo", "%s is not a basis: monomial, scaled, chebyshev or legendre");
inline constexpr const char* kLessonNotMethod = KURVO_TEXT("kurvo", "%s is not a method; kurvo --help lists them");
inline constexpr const char* kLessonLineBreak =
    KURVO_TEXT("kurvo", "%s: the text has a line break; it must be one line");
inline constexpr const char* kLessonNotView =
    KURVO_TEXT("kurvo", "%s must be four numbers XMIN, XMAX, YMIN, YMAX with XMIN < XMAX and YMIN < YMAX");

}  // namespace kurvo
