/*
 * Turns a lesson's JSON into a Lesson and back. Reading goes from bytes to a JSON document and
 * then through LessonReader, whose readers each check one top-level field and fill their part of
 * the Lesson. The first fault throws an Error with the lesson's name and the place, so a caller
 * gets a complete lesson or none. The lesson's method has to be read before its runs, because a
 * run without a method copies it. Writing builds the same fields from a Lesson, in forms that the
 * reader accepts.
 */
#include "app/lesson/lesson_file.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <cmath>
#include <functional>

#include "app/output/picture_file.h"
#include "plot/view.h"
#include "problem/entry_boxes.h"
#include "runtime/error.h"

namespace kurvo {

namespace {

using Path = std::string;  // where a value stands in the document: "runs[1].basis"

// At the top level the object's path is empty, so "basis" stays "basis"; inside a run, "runs[1]"
// and "basis" give "runs[1].basis".
Path Field(const Path& object, const char* key)
{
    return object.empty() ? key : object + "." + key;
}

Path Item(const Path& list, qsizetype index)
{
    return list + "[" + std::to_string(index) + "]";
}

// The line and column (from 1) of a byte offset of the document.
std::string LineAndColumn(const QByteArray& bytes, qsizetype offset)
{
    int64_t line = 1;
    int64_t column = 1;
    for (qsizetype i = 0; i < offset && i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80) {
            // UTF-8 continuation bytes (10xxxxxx) don't come here, so a letter of two bytes moves
            // the column by one, as a reader counts it.
            ++column;
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}

// Reads the document's values into a lesson, each checked where it stands.
class LessonReader {
public:
    explicit LessonReader(const std::string& name) : name_(name) {}

    Lesson Read(const QJsonObject& document)
    {
        // Unknown names are refused before any value is read, so a misspelt optional field is an
        // error and not a silent default.
        KnownFields(document, "",
                    {"format", "title", "note", "entries", "points", "basis", "method", "pause_ms", "view", "runs"});
        ReadFormat(document);
        Lesson lesson;
        lesson.title = Text(document, "", "title");
        lesson.note = Text(document, "", "note");
        ReadEntries(document, lesson);
        ReadPoints(document, lesson);
        if (document.contains("basis"))
            lesson.basis = BasisOf(document["basis"], "basis");
        if (document.contains("method"))
            lesson.method = MethodFrom(document["method"], "method");
        ReadPause(document, lesson);
        ReadView(document, lesson);
        ReadRuns(document, lesson);
        return lesson;
    }

private:
    // Never returns, which lets the checks below convert the value straight after the test: once
    // past Fail, its JSON type is certain.
    [[noreturn]] void Fail(const char* text, const Path& path) const { throw Error(text, name_ + ": " + path); }

    void KnownFields(const QJsonObject& object, const Path& path, const QSet<QString>& known) const
    {
        for (auto it = object.begin(); it != object.end(); ++it)
            if (!known.contains(it.key()))
                Fail(kLessonUnknownField, Field(path, it.key().toUtf8().constData()));
    }

    void ReadFormat(const QJsonObject& document) const
    {
        if (!document.contains("format"))
            Fail(kLessonMissing, "format");
        // JSON values are compared, not their texts, so "1" in quotes is refused just as the
        // number 2 is.
        if (document["format"] != QJsonValue(kLessonFormat))
            Fail(kLessonFormatUnknown, "format");
    }

    std::string String(const QJsonValue& value, const Path& path) const
    {
        if (!value.isString())
            Fail(kLessonNotString, path);
        return value.toString().toStdString();
    }

    QJsonObject Object(const QJsonValue& value, const Path& path) const
    {
        if (!value.isObject())
            Fail(kLessonNotObjectField, path);
        return value.toObject();
    }

    QJsonArray List(const QJsonValue& value, const Path& path) const
    {
        if (!value.isArray())
            Fail(kLessonNotList, path);
        return value.toArray();
    }

    // A text for both languages, or {"ru": …, "en": …}, one of them standing for both when alone.
    LessonText Text(const QJsonObject& object, const Path& path, const char* key) const
    {
        const Path at = Field(path, key);
        const QJsonValue value = object[key];
        // Only an absent field is undefined and gives empty texts. An explicit null gets past this
        // test and fails below as not being a text.
        if (value.isUndefined())
            return {};
        if (value.isString())
            return {value.toString().toStdString(), value.toString().toStdString()};
        if (!value.isObject() || value.toObject().isEmpty())
            Fail(kLessonNotText, at);
        const QJsonObject languages = value.toObject();
        // With the empty object already refused and other names refused here, at least one of the
        // two languages is present from here on.
        KnownFields(languages, at, {"ru", "en"});
        LessonText text;
        if (languages.contains("ru"))
            text.ru = String(languages["ru"], Field(at, "ru"));
        if (languages.contains("en"))
            text.en = String(languages["en"], Field(at, "en"));
        // The choice goes by presence, not by content: {"ru": "x"} gives "x" for both, while
        // {"ru": "x", "en": ""} keeps the English text empty.
        return {languages.contains("ru") ? text.ru : text.en, languages.contains("en") ? text.en : text.ru};
    }

    // A text of one line: an entry box's, or a line of the points.
    std::string Line(const QJsonValue& value, const Path& path) const
    {
        std::string text = String(value, path);
        if (!FitsEntryBox(text))
            Fail(kLessonLineBreak, path);
        return text;
    }

    void ReadEntries(const QJsonObject& document, Lesson& lesson) const
    {
        if (!document.contains("entries"))
            return;
        const QJsonObject entries = Object(document["entries"], "entries");
        QSet<QString> names;
        for (const EntryBox& box : kEntryBoxes)
            names.insert(box.name);
        KnownFields(entries, "entries", names);
        // A box that isn't named stays unset, which differs from a box given as "": LessonBytes
        // leaves out the first and writes the second.
        for (const EntryBox& box : kEntryBoxes)
            if (entries.contains(box.name))
                lesson.typed[box.number] = Line(entries[box.name], Field("entries", box.name));
    }

    bool Bool(const QJsonValue& value, const Path& path) const
    {
        if (!value.isBool())
            Fail(kLessonNotBool, path);
        return value.toBool();
    }

    // The embedded lines are read as a points file: a fault names its line in "points.lines".
    void ReadPoints(const QJsonObject& document, Lesson& lesson) const
    {
        if (!document.contains("points"))
            return;
        const QJsonObject points = Object(document["points"], "points");
        KnownFields(points, "points", {"file", "sha256", "fitted", "lines"});
        // These two are checked before any conversion, so an absent one is reported as missing and
        // not as a value of the wrong type.
        for (const char* required : {"file", "lines"})
            if (!points.contains(required))
                Fail(kLessonMissing, Field("points", required));
        const std::string file = String(points["file"], "points.file");
        const QJsonArray lines = List(points["lines"], "points.lines");
        std::string text;
        // Line refuses a break inside an item, so item i becomes line i + 1 of the joined text and
        // a line number in a parse fault leads back to the item.
        for (qsizetype i = 0; i < lines.size(); ++i)
            text += Line(lines[i], Item("points.lines", i)) + "\n";
        // The name passed here serves the fault messages. On success it is replaced by the file
        // name recorded in the lesson, which PointsValue writes back.
        auto data = std::make_shared<PointsData>(ParsePoints(text, name_ + ": points.lines"));
        data->name = file;
        // The digest is taken as recorded. It can't be computed here, because the lesson holds the
        // lines and not the original file's bytes.
        if (points.contains("sha256"))
            data->sha256 = String(points["sha256"], "points.sha256");
        lesson.points = std::move(data);
        // A missing "fitted" counts as true, and the short circuit keeps Bool from being called on
        // an absent value.
        lesson.pointsFitted = !points.contains("fitted") || Bool(points["fitted"], "points.fitted");
    }

    Basis BasisOf(const QJsonValue& value, const Path& path) const
    {
        const std::string option = String(value, path);
        if (auto basis = BasisFromOption(option))
            return *basis;
        // Throws directly instead of through Fail, so that the message can also quote the option
        // that wasn't recognised.
        throw Error(kLessonNotBasis, name_ + ": " + path + ": '" + option + "'");
    }

    Method MethodFrom(const QJsonValue& value, const Path& path) const
    {
        const std::string option = String(value, path);
        if (auto method = MethodFromOption(option))
            return *method;
        throw Error(kLessonNotMethod, name_ + ": " + path + ": '" + option + "'");
    }

    void ReadPause(const QJsonObject& document, Lesson& lesson) const
    {
        if (!document.contains("pause_ms"))
            return;
        const QJsonValue pause = document["pause_ms"];
        const double ms = pause.toDouble(-1);
        if (!pause.isDouble() || ms != std::floor(ms) || ms < 0 || ms > static_cast<double>(kLongestPause.count()))
            Fail(kLessonNotPause, "pause_ms");
        lesson.pause = std::chrono::milliseconds(static_cast<int64_t>(ms));
    }

    // Numbers or their texts; kept as texts, numbers written as the shortest text that reads back.
    void ReadView(const QJsonObject& document, Lesson& lesson) const
    {
        if (!document.contains("view"))
            return;
        const QJsonValue value = document["view"];
        if (!value.isArray() || value.toArray().size() != 4)
            Fail(kLessonNotView, "view");
        std::array<std::string, 4> texts;
        for (qsizetype i = 0; i < 4; ++i) {
            const QJsonValue end = value.toArray()[i];
            // Seventeen significant digits are enough for a double to read back unchanged. An end
            // that is neither a number nor a text becomes an empty text here, and the check that
            // follows decides on it.
            texts[i] = (end.isDouble() ? QString::number(end.toDouble(), 'g', 17) : end.toString()).toStdString();
            const std::optional<long double> number = ViewEnd(texts[i]);  // as the zoom reads it
            if (!number || !std::isfinite(*number))
                Fail(kLessonNotView, Item("view", i));
        }
        // Has to be stored before the check below, since ViewOf takes the view from the lesson. If
        // the check fails, the exception discards the lesson with it.
        lesson.view = texts;
        try {  // beyond the range, empty or inverted, or too narrow for its pixels to tell its values apart
            // Called only for its exception; the view it makes is dropped. The handler replaces
            // that error with one that names the field in the lesson.
            ZoomedView(*ViewOf(lesson), kPaintBoxWidth, kPaintBoxHeight);
        } catch (const Error&) {
            Fail(kLessonNotView, "view");
        }
    }

    void ReadRuns(const QJsonObject& document, Lesson& lesson) const
    {
        if (!document.contains("runs"))
            return;
        const QJsonArray runs = List(document["runs"], "runs");
        for (qsizetype i = 0; i < runs.size(); ++i) {
            const Path at = Item("runs", i);
            const QJsonObject run = Object(runs[i], at);
            KnownFields(run, at, {"basis", "method", "n", "eps"});
            LessonRun made;
            if (!run.contains("basis"))
                Fail(kLessonMissing, Field(at, "basis"));
            made.basis = BasisOf(run["basis"], Field(at, "basis"));
            // Copies the lesson's method at this moment, so the run carries a definite method and
            // needs no later lookup.
            made.method = run.contains("method") ? MethodFrom(run["method"], Field(at, "method")) : lesson.method;
            // When left out, n and eps stay unset instead of being filled from the entries, and
            // RunsValue then leaves them out again.
            if (run.contains("n"))
                made.n = Line(run["n"], Field(at, "n"));
            if (run.contains("eps"))
                made.eps = Line(run["eps"], Field(at, "eps"));
            lesson.runs.push_back(made);
        }
    }

    // A reference, not a copy: the string must outlive the reader. ParseLesson keeps to this by
    // using the reader as a temporary within one expression.
    const std::string& name_;
};

QJsonValue TextValue(const LessonText& text)
{
    // Equal texts are written as one plain text, which Text reads back into both languages.
    // Otherwise both are written, even if one is empty, so that the fallback to the other language
    // doesn't fill it on reading.
    if (text.ru == text.en)
        return QString::fromStdString(text.ru);
    return QJsonObject{{"ru", QString::fromStdString(text.ru)}, {"en", QString::fromStdString(text.en)}};
}

QJsonObject PointsValue(const PointsData& points, bool fitted)
{
    QJsonArray lines;
    for (const std::string& line : PointsLines(points))
        lines.append(QString::fromStdString(line));
    QJsonObject value{{"file", QString::fromStdString(points.name)}, {"fitted", fitted}, {"lines", lines}};
    // Left out when empty, so that reading gives an empty digest again; the field is optional to
    // ReadPoints.
    if (!points.sha256.empty())
        value["sha256"] = QString::fromStdString(points.sha256);
    return value;
}

QJsonArray RunsValue(const std::vector<LessonRun>& runs)
{
    QJsonArray list;
    for (const LessonRun& run : runs) {
        QJsonObject value{{"basis", BasisOption(run.basis)}, {"method", MethodOf(run.method).option}};
        if (run.n)
            value["n"] = QString::fromStdString(*run.n);
        if (run.eps)
            value["eps"] = QString::fromStdString(*run.eps);
        list.append(value);
    }
    return list;
}

}  // namespace

Lesson ParseLesson(const QByteArray& bytes, const std::string& name)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        throw Error(kLessonNotJson,
                    name + ":" + LineAndColumn(bytes, error.offset) + ": " + error.errorString().toStdString());
    // A list such as [1] is valid JSON and gets this far, but it has no fields to read.
    if (!document.isObject())
        throw Error(kLessonNotObject, name);
    return LessonReader(name).Read(document.object());
}

// A shipped lesson is a resource, which only Qt's files read.
Lesson ReadLesson(const std::string& path)
{
    if (path.starts_with(":/")) {
        QFile file(QString::fromStdString(path));
        if (!file.open(QIODevice::ReadOnly))
            throw Error(kPointsUnreadable, path + ": " + file.errorString().toStdString());
        return ParseLesson(file.readAll(), path);
    }
    // The length is passed on explicitly, so a zero byte in the file doesn't cut the text short
    // before the JSON parser sees it.
    const std::string bytes = ReadFileBytes(path);
    return ParseLesson(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), path);
}

QByteArray LessonBytes(const Lesson& lesson)
{
    // These four are written even when they equal the defaults, so reading the file back doesn't
    // depend on what the defaults are.
    QJsonObject document{{"format", kLessonFormat},
                         {"basis", BasisOption(lesson.basis)},
                         {"method", MethodOf(lesson.method).option},
                         {"pause_ms", static_cast<qint64>(lesson.pause.count())}};
    if (!lesson.title.Empty())
        document["title"] = TextValue(lesson.title);
    if (!lesson.note.Empty())
        document["note"] = TextValue(lesson.note);
    QJsonObject entries;
    for (const EntryBox& box : kEntryBoxes)
        if (lesson.typed[box.number])
            entries[box.name] = QString::fromStdString(*lesson.typed[box.number]);
    // Written even when no box is set; ReadEntries takes the empty object the same way as an
    // absent one.
    document["entries"] = entries;
    if (lesson.points)
        document["points"] = PointsValue(*lesson.points, lesson.pointsFitted);
    if (lesson.view) {
        QJsonArray view;
        // The ends go out as texts, not numbers. ReadView keeps texts as they are, so saving and
        // reading again doesn't round them to a double.
        for (const std::string& end : *lesson.view)
            view.append(QString::fromStdString(end));
        document["view"] = view;
    }
    if (!lesson.runs.empty())
        document["runs"] = RunsValue(lesson.runs);
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

void WriteLesson(const std::string& path, const Lesson& lesson)
{
    WriteOutputFile(path, LessonBytes(lesson));
}

}  // namespace kurvo
