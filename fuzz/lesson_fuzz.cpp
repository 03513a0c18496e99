// libFuzzer target for the lesson file, on bytes: a lesson is refused with a message that names
// the file and a place in it (a line and column within the file, or the path of a JSON value), or
// it is accepted, and then written and read again it is the same lesson, and written again the
// same bytes.
#include <QByteArray>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/lesson/lesson_file.h"
#include "fuzz_check.h"
#include "runtime/error.h"

namespace {

using kurvo::fuzz::Require;

const std::string kName = "in.kurvo";

bool SameValues(const std::vector<long double>& a, const std::vector<long double>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!(a[i] == b[i] && std::signbit(a[i]) == std::signbit(b[i])))
            return false;
    return true;
}

bool SamePoints(const kurvo::PointsData* a, const kurvo::PointsData* b)
{
    if (!a || !b)
        return a == b;
    return a->name == b->name && a->sha256 == b->sha256 && SameValues(a->x, b->x) && SameValues(a->y, b->y) &&
           a->xText == b->xText && a->yText == b->yText;
}

void CheckSameLesson(const kurvo::Lesson& a, const kurvo::Lesson& b)
{
    Require(a.typed == b.typed && SamePoints(a.points.get(), b.points.get()) && a.pointsFitted == b.pointsFitted &&
            a.basis == b.basis && a.method == b.method && a.pause == b.pause && a.view == b.view &&
            a.title == b.title && a.note == b.note && a.runs == b.runs);
}

// "in.kurvo:LINE:COLUMN: …" with the line one of the file's, or "in.kurvo: PATH…" / "in.kurvo …".
void CheckRefused(const QByteArray& bytes, const std::string& message)
{
    Require(message.starts_with(kName));
    if (message.size() == kName.size() || message[kName.size()] != ':' || message[kName.size() + 1] == ' ')
        return;
    char* end = nullptr;
    const long line = std::strtol(message.c_str() + kName.size() + 1, &end, 10);
    Require(*end == ':' && line >= 1 && line <= bytes.count('\n') + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    kurvo::Lesson lesson;
    try {
        lesson = kurvo::ParseLesson(bytes, kName);
    } catch (const kurvo::Error& e) {
        CheckRefused(bytes, e.Message());
        return 0;
    }
    const QByteArray written = kurvo::LessonBytes(lesson);
    kurvo::Lesson again;
    try {
        again = kurvo::ParseLesson(written, kName);
    } catch (const kurvo::Error&) {
        Require(false);  // a lesson that was taken, written out, is refused
    }
    CheckSameLesson(lesson, again);
    Require(kurvo::LessonBytes(again) == written);
    return 0;
}
