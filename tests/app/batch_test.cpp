// The kurvo executable, run as a script runs it on a machine without a display: the events of
// the batch mode in order, its trace to the last bit of the window's own fit, its picture pixel
// for pixel that of the window, the decimal separator, its exit statuses, and the command lines
// it refuses without running anything.
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <csignal>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <sys/resource.h>
#include <QtTest>
#include <charconv>
#include <cmath>
#include <chrono>
#include <fcntl.h>
#include <memory>
#include <string>
#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

#include "app/batch/batch_options.h"
#include "app/output/picture_file.h"
#include "plot/vector_picture.h"
#include "runtime/error.h"
#include "app/window/form1.h"
#include "solver/basis_exact.h"
#include "app/window/qt_canvas.h"
#include "plot/points_picture.h"
#include "box_recorder.h"
#include "scratch_file.h"
#include "window_fixture.h"

using namespace kurvo;
using kurvo::testing::BoxRecorder;
using kurvo::testing::OpenWindow;
using kurvo::testing::WriteFile;

namespace {

constexpr int kRunTimeout = 60000;  // ms; a batch takes a fraction of a second
constexpr const char* kPontius = KURVO_TEST_DATA "/nist/pontius.txt";

// The exact text of a report's real, read back into an extended value.
long double ExactOf(const QJsonValue& real)
{
    return std::strtold(real["exact"].toString().toStdString().c_str(), nullptr);
}

// How soon a signal ends a long run. Under the sanitizers a Draw over [−10^5; 10^5] can go more
// than ten seconds between two polls, so only the plain build measures the promptness.
#ifdef KURVO_SANITIZED
constexpr std::chrono::milliseconds kPromptStop{kRunTimeout};
#else
constexpr std::chrono::milliseconds kPromptStop{5000};
#endif

// Whether the process holds the file open.
bool HoldsOpen(qint64 pid, const QString& path)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    const QDir fds(QString("/proc/%1/fd").arg(pid));
    for (const QFileInfo& fd : fds.entryInfoList(QDir::System | QDir::NoDotAndDotDot))
        if (fd.symLinkTarget() == target)
            return true;
    return false;
}

struct Run {
    int status = -1;  // -1: crashed or hung
    QStringList lines;
    QString errors;
    QByteArray output;  // standard output byte for byte, for a file written there
};

// Who runs the program: the test's own user, or a user whom the permissions of files bind (where
// the test runs as root, the run gives way to nobody).
enum class RunAs { Tester, User };

// A machine without a display: no DISPLAY, no platform chosen, a locale with the decimal point
// unless another is given.
QProcessEnvironment NoDisplay(const QString& locale = "C.UTF-8")
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANG", "LANGUAGE", "LC_NUMERIC"})
        env.remove(name);
    env.insert("LC_ALL", locale);
    return env;
}

Run Kurvo(const QStringList& args, const QProcessEnvironment& env = NoDisplay(), RunAs as = RunAs::Tester)
{
    QProcess process;
    process.setProcessEnvironment(env);
    if (as == RunAs::User)
        process.setChildProcessModifier([] {
            constexpr uid_t kNobody = 65534;
            if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
                _exit(126);
        });
    process.start(KURVO_EXECUTABLE, args);
    Run run;
    if (!process.waitForFinished(kRunTimeout) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        run.errors = QString::fromUtf8(process.readAllStandardError());
        return run;
    }
    run.status = process.exitCode();
    run.output = process.readAllStandardOutput();
    run.lines = QString::fromUtf8(run.output).split('\n');
    run.lines.removeLast();  // after the last newline
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The pieces of the red pixels of a picture that touch one another, corners included.
int RedPieces(const QImage& picture)
{
    const QColor red(Qt::red);
    std::vector<bool> seen(size_t(picture.width()) * picture.height());
    int pieces = 0;
    for (int y0 = 0; y0 < picture.height(); ++y0)
        for (int x0 = 0; x0 < picture.width(); ++x0) {
            if (seen[size_t(y0) * picture.width() + x0] || picture.pixelColor(x0, y0) != red)
                continue;
            ++pieces;
            std::vector<QPoint> todo{{x0, y0}};
            seen[size_t(y0) * picture.width() + x0] = true;
            while (!todo.empty()) {
                const QPoint p = todo.back();
                todo.pop_back();
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int x = p.x() + dx, y = p.y() + dy;
                        if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height())
                            continue;
                        const size_t i = size_t(y) * picture.width() + x;
                        if (!seen[i] && picture.pixelColor(x, y) == red) {
                            seen[i] = true;
                            todo.push_back({x, y});
                        }
                    }
            }
        }
    return pieces;
}

// The batch command line of the arguments that follow --batch.
CommandLine ParseBatch(const QStringList& args)
{
    std::vector<std::string> words{"--batch"};
    for (const QString& arg : args)
        words.push_back(arg.toStdString());
    return ParseCommandLine(words);
}

// Opens the window and does by hand what the arguments after --batch ask: types the entries,
// enters the data, clicks Draw and Start in order.
std::unique_ptr<TForm1> ClickThroughTheWindow(const QStringList& args)
{
    const CommandLine line = ParseBatch(args);
    auto form = OpenWindow();
    if (!form)
        return nullptr;
    form->SetPause(std::chrono::milliseconds::zero());
    for (int k = 1; k <= kEditCount; ++k)
        if (line.entries[k])
            kurvo::testing::TypeInto(form->Edit[k], QString::fromStdString(*line.entries[k]));
    form->Button1->click();
    for (BatchCommand command : line.commands)
        (command == BatchCommand::Draw ? form->Button2 : form->Button3)->click();
    return form;
}

// One line of the trace: "iter K alpha A beta B m M P p0 … pn".
struct Traced {
    int32_t Iter = 0;
    long double alpha = 0, beta = 0, m = 0;
    std::vector<long double> P;
    bool operator==(const Traced&) const = default;
};

std::optional<long double> ReadReal(const QString& word)
{
    const std::string text = word.toStdString();
    long double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<Traced> ReadTraceLine(const QString& line)
{
    const QStringList w = line.split(' ');
    if (w.size() < 10 || w[0] != "iter" || w[2] != "alpha" || w[4] != "beta" || w[6] != "m" || w[8] != "P")
        return std::nullopt;
    Traced it;
    bool whole = false;
    it.Iter = w[1].toInt(&whole);
    auto alpha = ReadReal(w[3]), beta = ReadReal(w[5]), m = ReadReal(w[7]);
    if (!whole || !alpha || !beta || !m)
        return std::nullopt;
    it.alpha = *alpha;
    it.beta = *beta;
    it.m = *m;
    for (qsizetype k = 9; k < w.size(); ++k) {
        auto c = ReadReal(w[k]);
        if (!c)
            return std::nullopt;
        it.P.push_back(*c);
    }
    return it;
}

// The exact text of a real of the report, {"value": number, "exact": text}.
long double ExactReal(const QJsonValue& real)
{
    return ReadReal(real["exact"].toString()).value_or(std::numeric_limits<long double>::quiet_NaN());
}

QString SixDigits(long double v)
{
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, v, std::chars_format::general, 6);
    return QString::fromLatin1(text, end - text);
}

QStringList FileNames(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

QByteArray Contents(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The key paths of the report's schema in the README ("fit/iterations[]/P[]/exact"): the block
// after "The document in full". A REAL stands for its own object, a run "A1", …, "A9" for every
// key between, and a text in parentheses is a comment.
QSet<QString> SchemaPaths()
{
    QFile readme(KURVO_README);
    if (!readme.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(readme.readAll());
    text = text.mid(text.indexOf("The document in full"));
    text = text.mid(text.indexOf("```") + 3);
    text = text.left(text.indexOf("```"));
    text.remove(QRegularExpression("\\([^()]*\\)"));
    const QString realObject = text.mid(text.indexOf("REAL ="));
    text = text.left(text.indexOf("REAL ="));
    QStringList realKeys;
    for (const auto& m : QRegularExpression("\"(\\w+)\":").globalMatch(realObject))
        realKeys << m.captured(1);

    QSet<QString> paths;
    QStringList stack{""};  // the paths of the objects and arrays being read, "" the document's
    QString key;            // the key whose value is being read
    QString runFrom;        // the key before a "…" that runs on to the next key
    const auto path = [&](const QString& k) { return stack.last().isEmpty() ? k : stack.last() + '/' + k; };
    static const QRegularExpression token("\"(\\w+)\"\\s*:|[{}\\[\\]]|REAL|…");
    static const QRegularExpression numbered("^(\\D+)(\\d+)$");
    for (const auto& m : token.globalMatch(text.mid(text.indexOf('{') + 1))) {
        const QString t = m.captured(0);
        if (!m.captured(1).isEmpty()) {
            if (!runFrom.isEmpty()) {
                const auto from = numbered.match(runFrom), to = numbered.match(m.captured(1));
                for (int i = from.captured(2).toInt() + 1; i < to.captured(2).toInt(); ++i)
                    paths.insert(path(from.captured(1) + QString::number(i)));
                runFrom.clear();
            }
            key = m.captured(1);
            paths.insert(path(key));
        } else if (t == "…") {
            runFrom = key;
        } else if (t == "{" || t == "[") {  // an object in an array has the array's path
            stack << (key.isEmpty() ? stack.last() : path(key) + (t == "[" ? "[]" : ""));
            key.clear();
        } else if (t == "}" || t == "]") {
            stack.removeLast();
            key.clear();
            runFrom.clear();
        } else {  // REAL: the value of the key, or an element of the array
            for (const QString& r : realKeys)
                paths.insert(key.isEmpty() ? path(r) : path(key) + '/' + r);
        }
    }
    return paths;
}

// The key paths of a JSON value, as SchemaPaths writes them.
void AddPaths(const QJsonValue& value, const QString& at, QSet<QString>& paths)
{
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            const QString key = at.isEmpty() ? it.key() : at + '/' + it.key();
            paths.insert(key);
            AddPaths(it.value(), key, paths);
        }
    } else if (value.isArray()) {
        for (const QJsonValue& element : value.toArray())
            AddPaths(element, at + "[]", paths);
    }
}

// The bytes of a file without the time a PDF gives for its making, which two runs may not share.
QByteArray Undated(const QByteArray& bytes)
{
    static const QRegularExpression date("/CreationDate \\(D:\\d+Z\\)");
    return QString::fromLatin1(bytes).remove(date).toLatin1();
}

// The PNG bytes that a run with these arguments writes into a new regular file.
QByteArray PictureOfARun(const QStringList& args)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("picture.png");
    Kurvo(QStringList{"--batch", "--png", file} + args);
    return Contents(file);
}

// What a path names, the link itself not followed.
mode_t FileType(const QString& path)
{
    struct stat status {};
    return lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

// A character device that acts as the system's `device` (/dev/null, /dev/full), or nothing where
// there is none. A program that replaced its target would, as root, replace the system's own
// device; so root makes a node of its own in `folder` (which a user other than root cannot do).
QString CharacterDevice(const QString& device, const QString& folder)
{
    struct stat system {};
    if (stat(QFile::encodeName(device).constData(), &system) != 0 || !S_ISCHR(system.st_mode))
        return {};
    if (geteuid() != 0)
        return device;
    const QString own = folder + "/" + QFileInfo(device).fileName();
    const QByteArray name = QFile::encodeName(own);
    if (mknod(name.constData(), S_IFCHR | 0600, system.st_rdev) != 0)
        return {};
    const int probe = open(name.constData(), O_WRONLY);  // fails where the folder's mount has nodev
    if (probe < 0)
        return {};
    close(probe);
    return own;
}

// A Unix socket bound at `path`: the name stays a socket once the socket is closed.
bool MakeSocket(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const int socketFd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (socketFd < 0 || size_t(name.size()) >= sizeof address.sun_path)
        return false;
    std::copy(name.begin(), name.end(), address.sun_path);
    const bool bound = bind(socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(socketFd);
    return bound;
}

// f = x on [0; 1] with N = 2 and n = 1: the worked example of the fit.
const QStringList kLineFit = {"--A8", "1", "--N", "2", "--C", "0", "--D", "1", "--n", "1"};

// A path of an SVG with the stroke colour and width of its group, in runs from each "M" on.
struct SvgPath {
    QString stroke;
    double width = 0;
    QList<QPolygonF> runs;
};

QList<QPolygonF> PathRuns(const QString& d)
{
    static const QRegularExpression vertex("([ML])\\s*([-0-9.e+]+)\\s*,\\s*([-0-9.e+]+)");
    QList<QPolygonF> runs;
    for (const QRegularExpressionMatch& m : vertex.globalMatch(d)) {
        if (m.captured(1) == "M" || runs.isEmpty())
            runs.append(QPolygonF());
        runs.back() << QPointF(m.captured(2).toDouble(), m.captured(3).toDouble());
    }
    return runs;
}

// The paths of the document; a group's transform must leave the coordinates as they are.
QList<SvgPath> SvgPaths(const QByteArray& svg)
{
    QXmlStreamReader xml(svg);
    QList<SvgPath> paths;
    QList<SvgPath> strokes{{"none", 0, {}}};
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"g") {
            const QString transform = xml.attributes().value("transform").toString();
            if (!transform.isEmpty() && transform != "matrix(1,0,0,1,0,0)")
                return {};
            strokes.append({xml.attributes().value("stroke").toString(),
                            xml.attributes().value("stroke-width").toDouble(), {}});
        } else if (xml.isEndElement() && xml.name() == u"g") {
            strokes.removeLast();
        } else if (xml.isStartElement() && xml.name() == u"path") {
            paths.append({strokes.back().stroke, strokes.back().width, PathRuns(xml.attributes().value("d").toString())});
        }
    }
    return xml.hasError() ? QList<SvgPath>() : paths;
}

// The paths of the document in the stroke colour.
QList<SvgPath> SvgPathsOf(const QByteArray& svg, const QString& stroke)
{
    QList<SvgPath> paths;
    for (const SvgPath& path : SvgPaths(svg))
        if (path.stroke == stroke)
            paths << path;
    return paths;
}

// The texts of the document, in order.
QStringList SvgTexts(const QByteArray& svg)
{
    QXmlStreamReader xml(svg);
    QStringList texts;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"text")
            texts << xml.readElementText();
    }
    return texts;
}

// The message of the error that writing the file raises; empty when it is written.
QString WritingError(const std::string& path, const QByteArray& bytes)
{
    try {
        WriteOutputFile(path, bytes);
    } catch (const Error& error) {
        return QString::fromStdString(error.Message());
    }
    return {};
}

constexpr double kSvgDigits = 0.002;  // the SVG's numbers have six significant digits

double DistanceToPolyline(const QPolygonF& line, QPointF p)
{
    double nearest = std::numeric_limits<double>::infinity();
    for (qsizetype i = 1; i < line.size(); ++i) {
        const QPointF a = line[i - 1], ab = line[i] - a;
        const double length2 = QPointF::dotProduct(ab, ab);
        const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0) : 0.0;
        nearest = std::min(nearest, QLineF(a + t * ab, p).length());
    }
    return nearest;
}

}  // namespace

class BatchTest : public QObject {
    Q_OBJECT

private slots:
    void printsTheEventsInOrder_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("status");
        const QStringList presetStart = {"Warning: not modified func_y", "Label9: f(x) = ", "Label10: p(x) = 0x^1 + 0"};
        QTest::newRow("preset entries, one Start") << QStringList{"--batch"} << presetStart << 0;
        QTest::newRow("Draw, then Start twice")
            << QStringList{"--batch", "--draw", "--start", "--start"}
            << presetStart + QStringList{"Label10: p(x) = 0x^1 + 0"} << 0;
        // A coefficient typed counts as changed even when it is the preset text again; other boxes do not.
        QTest::newRow("a coefficient typed as it was")
            << QStringList{"--batch", "--A5", "0"} << presetStart.mid(1) << 0;
        QTest::newRow("only the tolerance typed")
            << QStringList{"--batch", "--eps", "1e-6", "--draw"} << presetStart.mid(0, 2) << 0;
        QTest::newRow("doubtful entries")
            << QStringList{"--batch", "--C", "3", "--D", "1", "--N", "1", "--n", "12", "--draw"}
            << QStringList{"Warning: not modified func_y", "Warning: C > D", "Warning: N < n", "Warning: n > 9",
                           "Label9: f(x) = "}
            << 0;
        // f = e^(41x) on [0; 1]: its coefficients are too large for two decimals, not an error.
        QTest::newRow("coefficients beyond two decimals")
            << QStringList{"--batch", "--A5", "1", "--A6", "41", "--C", "0", "--D", "1", "--draw", "--start"}
            << QStringList{"Label9: f(x) =  + exp41",
                           "Label10: p(x) = 1.87930754901705E17x^1 + -5.89946918207112E16"}
            << 0;
        // The step rule meets a zero denominator at the end of this fit: no warning, status 0.
        QTest::newRow("f = x^2 on [-1; 1], the quiet end")
            << QStringList{"--batch", "--A7", "1"} << QStringList{"Label9: f(x) =  + x^2 ", "Label10: p(x) = 0x^1 + 0.37"}
            << 0;
        QTest::newRow("f = x on [0; 1]") << QStringList{"--batch", "--draw"} + kLineFit + QStringList{"--start"}
                                         << QStringList{"Label9: f(x) =  + x ", "Label10: p(x) = 1x^1 + 0"} << 0;
        // After a failed conversion both commands refuse: the data are not entered.
        QTest::newRow("a failed conversion, then Draw and Start")
            << QStringList{"--batch", "--A1", "1.5", "--draw", "--start"}
            << QStringList{"Error: '1.5' is not a valid integer value.", "Warning: Данные не введены",
                           "Warning: Данные не введены"}
            << 1;
        QTest::newRow("C = D") << QStringList{"--batch", "--A8", "1", "--C", "1", "--D", "1"}
                               << QStringList{"Label9: f(x) =  + x ", "Error: Division by zero."} << 1;
        QTest::newRow("N = 0") << QStringList{"--batch", "--A8", "1", "--N", "0", "--draw"}
                               << QStringList{"Error: Floating point division by zero.", "Warning: Данные не введены"}
                               << 1;
        QTest::newRow("N = 0, C = D") << QStringList{"--batch", "--A8", "1", "--N", "0", "--D", "-1", "--draw"}
                                      << QStringList{"Error: Invalid floating point operation.",
                                                     "Warning: Данные не введены"}
                                      << 1;
        QTest::newRow("negative degree")
            << QStringList{"--batch", "--n", "-1"} << presetStart.mid(0, 2) + QStringList{"Error: Range check error."}
            << 1;
        // Texts beyond the 32767 characters of a QLineEdit's default reach the conversions whole.
        const QString zeros(39999, '0');
        QTest::newRow("40,000 characters in A9")
            << QStringList{"--batch", "--A9", zeros + "5", "--draw"} << QStringList{"Label9: f(x) =  + " + zeros + "5"}
            << 0;
        QTest::newRow("a blank and 40,000 characters in C")
            << QStringList{"--batch", "--C", " " + zeros + "5", "--draw"}
            << QStringList{"Warning: not modified func_y", "Warning: C > D", "Label9: f(x) = "} << 0;
        // A byte-order mark is a character like any other: not a blank, so the entry fails and Draw
        // refuses. (Built from its code: a QString made from UTF-8 would drop it.)
        const QString bom(QChar(0xFEFF));
        QTest::newRow("a byte-order mark before A1")
            << QStringList{"--batch", "--A1", bom + "5", "--draw"}
            << QStringList{"Error: '" + bom + "5' is not a valid integer value.", "Warning: Данные не введены"} << 1;
        QTest::newRow("a byte-order mark alone in A9")
            << QStringList{"--batch", "--A9", bom, "--draw"}
            << QStringList{"Error: '" + bom + "' is not a valid integer value.", "Warning: Данные не введены"} << 1;
        QTest::newRow("a byte-order mark before eps")
            << QStringList{"--batch", "--eps", bom + "1e-3", "--draw"}
            << QStringList{"Error: '" + bom + "1e-3' is not a valid floating point value.", "Warning: Данные не введены"}
            << 1;
        // x² on [−30; 30] in the sound view: the pixel (165, 391) lies on the curve at (−15, 225).
        QTest::newRow("readout of the sound view")
            << QStringList{"--batch", "--A7", "1", "--C", "-30", "--D", "30", "--draw", "--mouse", "165,391"}
            << QStringList{"Warning: D - C > 10", "Label9: f(x) =  + x^2 ", "Label11: -15", "Label12: 225"} << 0;
        // f = sin x on [−1; 1]: the pixel (630, 186) reads back as (1, 0.82).
        QTest::newRow("readout of the sine")
            << QStringList{"--batch", "--A1", "1", "--A2", "1", "--draw", "--mouse", "630,186"}
            << QStringList{"Label9: f(x) = sin1 ", "Label11: 1", "Label12: 0.82"} << 0;
        QTest::newRow("readouts in order, off the surface too")
            << QStringList{"--batch", "--A1", "1", "--A2", "1", "--draw", "--mouse", "10,328", "--mouse", "-301,-10"}
            << QStringList{"Label9: f(x) = sin1 ", "Label11: -1", "Label12: 0", "Label11: -2", "Label12: 1.95"}
            << 0;
    }

    void printsTheEventsInOrder()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, lines);
        QFETCH(int, status);
        const Run run = Kurvo(args);
        QCOMPARE(run.lines, lines);
        QCOMPARE(run.status, status);
    }

    // A run that writes no picture leaves out the frames of the fit that cannot fault: its lines
    // and status are those of the same run writing a picture, also where a frame ends the fit with
    // an overflow (an iterate in T_k(t) near x = 10^9, whose powers of x leave the range).
    void theLinesDoNotDependOnAPictureWritten_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        const QStringList grid = {"--A1", "1", "--A2", "3", "--A5", "1", "--A6", "1", "--C", "-2", "--D", "2"};
        for (const char* basis : {"monomial", "chebyshev"})
            QTest::newRow(basis) << grid + QStringList{"--N", "300", "--n", "9", "--eps", "0", "--basis", basis} << 0;
        QTest::newRow("a frame overflows")
            << QStringList{"--A8", "1", "--C", "1000000000", "--D", "1000000001", "--N", "20", "--n", "500",
                           "--eps", "0", "--basis", "chebyshev"}
            << 1;
    }

    void theLinesDoNotDependOnAPictureWritten()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QTemporaryDir folder;
        const QStringList traced = QStringList{"--batch", "--trace"} + args;
        const Run unseen = Kurvo(traced);
        const Run seen = Kurvo(traced + QStringList{"--png", folder.filePath("picture.png")});
        QCOMPARE(unseen.status, status);
        QCOMPARE(seen.status, status);
        QCOMPARE(unseen.lines, seen.lines);
        QVERIFY(unseen.lines.size() > 3);
    }

    // The trace of the batch is the fit of the window, value for value; its first line is the
    // worked first iteration.
    void traceGivesBackTheWindowsFitExactly()
    {
        const QStringList args = QStringList{"--trace"} + kLineFit;
        const Run run = Kurvo(QStringList{"--batch"} + args);
        QCOMPARE(run.status, 0);
        QVERIFY(run.lines.size() >= 3);
        QCOMPARE(run.lines.first(), QString("Label9: f(x) =  + x "));
        QCOMPARE(run.lines.last(), QString("Label10: p(x) = 1x^1 + 0"));
        std::vector<Traced> batch;
        for (const QString& line : run.lines.mid(1, run.lines.size() - 2)) {
            auto it = ReadTraceLine(line);
            QVERIFY2(it, qPrintable(line));
            QCOMPARE(it->Iter, int32_t(batch.size() + 1));
            batch.push_back(*it);
        }

        BoxRecorder boxes;
        auto form = ClickThroughTheWindow(args);
        QVERIFY(form);
        std::vector<Traced> window;
        for (const IterationRecord& r : form->WindowSession().MeasuredFit()->Iterations())
            window.push_back({r.Iter, r.alpha, r.beta, r.m, r.P});
        QVERIFY(window == batch);

        // α = 30.5 / 229.25, P = α·(3, 2.5), m = P[0] / 1; β only to six digits.
        const Traced& first = batch.front();
        QCOMPARE(SixDigits(first.alpha), QString("0.133043"));
        QCOMPARE(SixDigits(first.beta), QString("0.0246596"));
        QCOMPARE(SixDigits(first.m), QString("0.399128"));
        QCOMPARE(SixDigits(first.P[0]), QString("0.399128"));
        QCOMPARE(SixDigits(first.P[1]), QString("0.332606"));
        QVERIFY(first.alpha == 30.5L / 229.25L);
        QVERIFY(first.P[0] == 3 * first.alpha);
        QVERIFY(first.P[1] == 2.5L * first.alpha);
        QVERIFY(first.m == first.P[0]);
    }

    // The report holds the iterations of the trace, value for value, and adds nothing to the
    // output; its optimum is no worse than the fit.
    void reportHoldsTheTracedIterations_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("stop");
        QTest::newRow("the line, reached") << kLineFit << "converged";
        QTest::newRow("sin x + cos x on [0; 10], n = 9")
            << QStringList{"--A1", "1", "--A2", "1", "--A3", "1", "--A4", "1", "--C", "0", "--D", "10", "--N", "100",
                           "--n", "9"}
            << "converged";
        QTest::newRow("101 iterations") << QStringList{"--A1", "1", "--A2", "3", "--A3", "2", "--A4", "5", "--A5", "1",
                                                       "--A6", "1", "--C", "-2", "--D", "2", "--N", "400", "--n", "9",
                                                       "--eps", "1e-30"}
                                        << "iteration_limit";
        QTest::newRow("f = 0: nothing moves") << QStringList{} << "no_change";
        QTest::newRow("sin x + cos x on [0; 10], n = 9, in T_k(t)")
            << QStringList{"--A1", "1", "--A2", "1", "--A3", "1", "--A4", "1", "--C", "0", "--D", "10", "--N", "100",
                           "--n", "9", "--basis", "chebyshev"}
            << "converged";
        QTest::newRow("sin x + cos x on [0; 10], n = 9, in P_k(t)")
            << QStringList{"--A1", "1", "--A2", "1", "--A3", "1", "--A4", "1", "--C", "0", "--D", "10", "--N", "100",
                           "--n", "9", "--basis", "legendre"}
            << "converged";
        QTest::newRow("sin x + cos x on [0; 10], n = 9, by steepest descent in T_k(t)")
            << QStringList{"--A1", "1", "--A2", "1", "--A3", "1", "--A4", "1", "--C", "0", "--D", "10", "--N", "100",
                           "--n", "9", "--eps", "1e-9", "--method", "steepest-descent", "--basis", "chebyshev"}
            << "converged";
    }

    void reportHoldsTheTracedIterations()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, stop);
        QTemporaryDir folder;
        const QString file = folder.filePath("fit.json");
        const Run plain = Kurvo(QStringList{"--batch", "--trace"} + args);
        const Run reported = Kurvo(QStringList{"--batch", "--trace", "--report", file} + args);
        QCOMPARE(reported.status, plain.status);
        QCOMPARE(reported.lines, plain.lines);
        QCOMPARE(reported.errors, plain.errors);

        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(Contents(file), &error);
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
        const QJsonObject fit = document["fit"].toObject();
        std::vector<Traced> traced;
        for (const QString& line : plain.lines)
            if (auto it = ReadTraceLine(line))
                traced.push_back(*it);
        std::vector<Traced> inReport;
        long double previousE = 0;
        for (const QJsonValue& v : fit["iterations"].toArray()) {
            Traced it{v["K"].toInt(), ExactReal(v["alpha"]), ExactReal(v["beta"]), ExactReal(v["m"]), {}};
            for (const QJsonValue& c : v["P"].toArray())
                it.P.push_back(ExactReal(c));
            QCOMPARE(v["m"]["value"].toDouble(), static_cast<double>(it.m));
            // α is the vertex of the parabola through the three errors of its line search, the
            // middle one E of the previous iterate; with the optimum there, α* is given too.
            const QJsonValue search = v["line_search"];
            const long double Em = ExactReal(search["E_minus"]), E0 = ExactReal(search["E_0"]),
                              Ep = ExactReal(search["E_plus"]), den = 2 * ((Em - 2 * E0) + Ep);
            QVERIFY(it.alpha == (den == 0 ? 0 : (Em - Ep) / den));
            if (it.Iter > 1)
                QVERIFY(E0 == previousE);
            QVERIFY(std::isfinite(ExactReal(search["alpha_exact"])));
            previousE = ExactReal(v["E"]);
            inReport.push_back(it);
        }
        QVERIFY(!traced.empty());
        QVERIFY(inReport == traced);

        QCOMPARE(fit["stop"].toString(), stop);
        QCOMPARE(document["entries"]["n"].toString(), args.contains("--n") ? args[args.indexOf("--n") + 1] : "1");
        QCOMPARE(document["state"]["n"].toInt(), int(traced.back().P.size()) - 1);
        const long double E = ExactReal(fit["statistics"]["E"]);
        QVERIFY(ExactReal(fit["iterations"].toArray().last()["E"]) == E);
        // The fit's own 80-bit E may fall below E* by its rounding; the exact excess cannot.
        QVERIFY(ExactReal(fit["optimum"]["E"]) <= E * (1 + 1e-15L));
        QVERIFY(ExactReal(fit["optimum"]["excess"]) >= 0);
        // No polynomial, the printed one included, lies below the optimum.
        QVERIFY(ExactReal(fit["statistics"]["E_printed"]) >= ExactReal(fit["optimum"]["E"]));
        QCOMPARE(fit["optimum"]["coefficients"].toArray().size(), qsizetype(traced.back().P.size()));
        QVERIFY(ExactReal(fit["kappa"]) >= 1);
    }

    // x^k is the default: --basis monomial changes no line, no trace and no pixel.
    void monomialBasisIsTheDefault_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("the line") << kLineFit;
        QTest::newRow("sin x + cos x on [0; 10], n = 9")
            << QStringList{"--A1", "1", "--A2", "1", "--A3", "1", "--A4", "1", "--C", "0", "--D", "10", "--N", "100",
                           "--n", "9", "--eps", "1e-30", "--mouse", "300,200"};
        QTest::newRow("f = 0") << QStringList{};
    }

    void monomialBasisIsTheDefault()
    {
        QFETCH(QStringList, args);
        QTemporaryDir folder;
        const QString plainPng = folder.filePath("plain.png"), monomialPng = folder.filePath("monomial.png");
        const Run plain = Kurvo(QStringList{"--batch", "--trace", "--png", plainPng} + args);
        const Run monomial = Kurvo(QStringList{"--batch", "--trace", "--png", monomialPng, "--basis", "monomial"} + args);
        QCOMPARE(monomial.status, plain.status);
        QCOMPARE(monomial.lines, plain.lines);
        QCOMPARE(Contents(monomialPng), Contents(plainPng));
    }

    // With --basis chebyshev or legendre the same iteration reaches the optimum (an excess of at
    // most 1e-9 with eps = 1e-9) within 3(n + 1) iterations where x^k stalls; the report names the
    // basis and gives p in powers of x beside the coefficients in the basis.
    void orthogonalBasisReachesTheOptimum_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("basis");
        const QStringList sinCos = {"--A1", "1", "--A2", "1", "--A3", "1", "--A4", "1", "--C", "0", "--D", "10", "--N",
                                    "100", "--n", "9"};
        const QStringList wide = {"--A1", "1", "--A2", "1", "--A7", "1", "--A8", "-1", "--C", "-1000", "--D", "1000",
                                  "--N", "2000", "--n", "3"};
        for (const char* basis : {"chebyshev", "legendre"}) {
            QTest::addRow("sin x + cos x on [0; 10], N = 100, n = 9, %s", basis) << sinCos << QString(basis);
            QTest::addRow("sin x + x² − x on [−1000; 1000], N = 2000, n = 3, %s", basis) << wide << QString(basis);
        }
    }

    void orthogonalBasisReachesTheOptimum()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, basis);
        QTemporaryDir folder;
        const QString file = folder.filePath("fit.json");
        const Run run = Kurvo(QStringList{"--batch", "--eps", "1e-9", "--basis", basis, "--report", file} + args);
        QCOMPARE(run.status, 0);
        const QJsonObject fit = QJsonDocument::fromJson(Contents(file))["fit"].toObject();
        const int n = args[args.indexOf("--n") + 1].toInt();
        QCOMPARE(fit["basis"].toString(), basis);
        QVERIFY(fit["iterations"].toArray().size() <= 3 * (n + 1));
        QVERIFY(ExactReal(fit["optimum"]["excess"]) <= 1e-9L);
        QVERIFY(ExactReal(fit["kappa"]) < 1e6L);
        std::vector<long double> P, inBasis;
        for (const QJsonValue& c : fit["statistics"]["P"].toArray())
            P.push_back(ExactReal(c));
        for (const QJsonValue& c : fit["statistics"]["P_in_basis"].toArray())
            inBasis.push_back(ExactReal(c));
        const long double C = args[args.indexOf("--C") + 1].toInt(), D = args[args.indexOf("--D") + 1].toInt();
        QVERIFY(P == PowersOfX(*BasisFromOption(basis.toStdString()), ScaledAxis::Of(C, D), inBasis));
    }

    // sin x + cos x on [0; 10] with N = 100 and n = 9, started in x^k, then in t^k, then in T_k(t):
    // the report's runs give each Start its basis and the figures that a run of that Start alone
    // reports as its fit, and fit is the last of them.
    void reportKeepsEveryStart()
    {
        const QStringList sinCos = {"--A1", "1", "--A2", "1", "--A3", "1", "--A4", "1", "--C", "0", "--D", "10",
                                    "--N", "100", "--n", "9", "--eps", "1e-9"};
        QTemporaryDir folder;
        const QString file = folder.filePath("runs.json");
        const Run run = Kurvo(QStringList{"--batch", "--report", file, "--start", "--basis", "scaled", "--start",
                                          "--basis", "chebyshev", "--start"} + sinCos);
        QCOMPARE(run.status, 0);
        const QJsonObject report = QJsonDocument::fromJson(Contents(file)).object();
        const QJsonArray runs = report["runs"].toArray();
        QCOMPARE(runs.size(), 3);
        QCOMPARE(report["fit"]["basis"].toString(), QString("chebyshev"));
        const QString bases[] = {"monomial", "scaled", "chebyshev"};
        for (int k = 0; k < 3; ++k) {
            const QJsonValue r = runs[k];
            QCOMPARE(r["basis"].toString(), bases[k]);
            QCOMPARE(r["data"].toString(), QString("f(x) = sin1 +cos1"));
            QCOMPARE(r["n"].toInt(), 9);
            QCOMPARE(ExactOf(r["eps"]), 1e-9L);
            const QString alone = folder.filePath(bases[k] + ".json");
            QCOMPARE(Kurvo(QStringList{"--batch", "--report", alone, "--basis", bases[k]} + sinCos).status, 0);
            const QJsonValue fit = QJsonDocument::fromJson(Contents(alone))["fit"];
            QCOMPARE(r["iterations"].toInt(), fit["iterations"].toArray().size());
            QCOMPARE(r["stop"], fit["stop"]);
            QCOMPARE(r["E"], fit["statistics"]["E"]);
            QCOMPARE(r["kappa"], fit["kappa"]);
            // E − E*, exact, against E − E* of the rounded figures.
            const long double above = ExactOf(r["E_above_optimum"]), E = ExactOf(fit["statistics"]["E"]);
            const long double optimum = ExactOf(fit["optimum"]["E"]);
            QVERIFY2(std::fabs(above - (E - optimum)) <= 1e-15L * E, qPrintable(r["E_above_optimum"]["exact"].toString()));
        }
        QCOMPARE(runs[0]["iterations"].toInt(), 1);  // x^k stops at once, far from the optimum
        QVERIFY(ExactOf(runs[0]["E_above_optimum"]) > 90);
    }

    // sin x + cos x on [0; 10] (N = 100, n = 9, eps = 1e-9) in T_k(t), started by Fletcher–Reeves,
    // the default, then by steepest descent: the first Start traces what a run without --method
    // does, bit for bit; the second has β = 0 in every iteration, never raises E, and converges
    // within the iteration limit. The report names each Start's method, and the fit's.
    void methodOfEachStart()
    {
        const QStringList sinCos = {"--A1", "1", "--A2", "1", "--A3", "1", "--A4", "1", "--C", "0", "--D", "10",
                                    "--N", "100", "--n", "9", "--eps", "1e-9", "--basis", "chebyshev", "--trace"};
        QTemporaryDir folder;
        const QString file = folder.filePath("runs.json");
        const Run run = Kurvo(QStringList{"--batch", "--report", file, "--method", "fletcher-reeves", "--start",
                                          "--method", "steepest-descent", "--start"} + sinCos);
        const Run plain = Kurvo(QStringList{"--batch"} + sinCos);
        QCOMPARE(run.status, 0);
        const qsizetype firstEnds = run.lines.indexOf(plain.lines.last()) + 1;
        QCOMPARE(run.lines.first(firstEnds), plain.lines);
        std::vector<Traced> descent;
        for (const QString& line : run.lines.sliced(firstEnds))
            if (auto it = ReadTraceLine(line))
                descent.push_back(*it);
        QVERIFY(!descent.empty() && descent.size() < size_t(kLastIteration));
        for (const Traced& it : descent)
            QVERIFY2(it.beta == 0 && !std::signbit(it.beta), qPrintable(QString::number(it.Iter)));

        const QJsonObject report = QJsonDocument::fromJson(Contents(file)).object();
        const QJsonObject fit = report["fit"].toObject();
        QCOMPARE(fit["method"].toString(), QString("steepest-descent"));
        QCOMPARE(fit["stop"].toString(), QString("converged"));
        for (const QJsonValue& v : fit["iterations"].toArray())
            QVERIFY2(ExactReal(v["E"]) <= ExactReal(v["line_search"]["E_0"]), qPrintable(QString::number(v["K"].toInt())));
        const QJsonArray runs = report["runs"].toArray();
        QCOMPARE(runs.size(), 2);
        QCOMPARE(runs[0]["method"].toString(), QString("fletcher-reeves"));
        QCOMPARE(runs[1]["method"].toString(), QString("steepest-descent"));
        QCOMPARE(runs[1]["iterations"].toInt(), int(descent.size()));
    }

    // The report quotes the entries as typed, every character kept: here a leading byte-order
    // mark, which the data entry refuses, so no fit follows.
    void reportKeepsTheEntriesAsTyped()
    {
        QTemporaryDir folder;
        const QString file = folder.filePath("fit.json");
        const QString typed = QString(QChar(0xFEFF)) + "5";
        const Run run = Kurvo({"--batch", "--A1", typed, "--report", file});
        QCOMPARE(run.status, 1);
        // Qt's JSON reader decodes a string as fromUtf8 does, dropping a leading byte-order mark:
        // the bytes of the file tell.
        const QByteArray contents = Contents(file);
        QVERIFY(contents.contains("\"A1\": \"" + typed.toUtf8() + "\""));
        QVERIFY(QJsonDocument::fromJson(contents)["fit"].isNull());
    }

    // Every key of the report, at every level, is one the README's schema names, and every key
    // the schema names is in the report of a fit with an optimum, of one without, or of points.
    void reportHasTheKeysOfTheReadmesSchema()
    {
        const QSet<QString> schema = SchemaPaths();
        QVERIFY(schema.contains("entries/A5"));
        QVERIFY(schema.contains("fit/iterations[]/gradient_norm/exact"));
        QVERIFY(schema.contains("fit/statistics/P[]/value"));
        QVERIFY(schema.contains("fit/iterations[]/line_search/alpha_exact/exact"));
        QVERIFY(schema.contains("fit/iterations[]/residual_rms/value"));
        QVERIFY(schema.contains("fit/statistics/E_printed/exact"));
        QSet<QString> reported;
        QTemporaryDir folder;
        for (const QStringList& args : {kLineFit, QStringList{"--A8", "1", "--n", "51"}, QStringList{},
                                        QStringList{"--points", kPontius, "--n", "2"}}) {
            const QString file = folder.filePath("fit.json");
            Kurvo(QStringList{"--batch", "--report", file} + args + (args.isEmpty() ? QStringList{} : QStringList{"--start"}));
            QSet<QString> paths;
            AddPaths(QJsonDocument::fromJson(Contents(file)).object(), "", paths);
            const QSet<QString> unknown = paths - schema;
            QVERIFY2(unknown.isEmpty(), qPrintable(QStringList(unknown.begin(), unknown.end()).join(", ")));
            reported += paths;
        }
        const QSet<QString> missing = schema - reported;
        QVERIFY2(missing.isEmpty(), qPrintable(QStringList(missing.begin(), missing.end()).join(", ")));
    }

    // --png replaces a regular file by a new one: a hard link to the old file keeps the old bytes.
    void pngReplacesARegularFile()
    {
        QTemporaryDir folder;
        const QString file = folder.filePath("picture.png"), other = folder.filePath("other.png");
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old bytes");
        old.close();
        QCOMPARE(::link(QFile::encodeName(file).constData(), QFile::encodeName(other).constData()), 0);
        const Run run = Kurvo({"--batch", "--A8", "1", "--draw", "--png", file});
        QCOMPARE(run.status, 0);
        QCOMPARE(Contents(other), QByteArray("old bytes"));
        QCOMPARE(Contents(file), PictureOfARun({"--A8", "1", "--draw"}));
    }

    void pngHoldsThePictureOfTheWindow_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("the sine, Draw") << QStringList{"--A1", "1", "--A2", "1", "--draw"};
        QTest::newRow("a cubic fit, Start")
            << QStringList{"--A1", "2", "--A2", "3", "--A7", "1", "--A8", "-1", "--n", "3", "--start"};
        QTest::newRow("Start, then Draw") << kLineFit + QStringList{"--start", "--draw"};
        QTest::newRow("C = D: nothing drawn") << QStringList{"--C", "1", "--D", "1", "--draw"};
    }

    // The window runs with its own pause: the batch must end on the same pixels all the same.
    void pngHoldsThePictureOfTheWindow()
    {
        QFETCH(QStringList, args);
        QTemporaryDir folder;
        const QString file = folder.filePath("picture.png");
        const Run run = Kurvo(QStringList{"--batch", "--png", file} + args);
        QVERIFY(run.status == 0 || run.status == 1);
        QCOMPARE(FileNames(folder.path()), QStringList{"picture.png"});
        QImage picture(file);
        QCOMPARE(picture.size(), QSize(641, 529));

        BoxRecorder boxes;
        auto form = ClickThroughTheWindow(args);
        QVERIFY(form);
        QCOMPARE(picture.convertToFormat(QImage::Format_RGBA8888), CanvasImage(form->PaintBox1->Canvas()));
    }

    void anOutputThatCouldOnlyFailIsRefusedAtOnce_data()
    {
        QTest::addColumn<QStringList>("outputs");  // FOLDER stands for the test's folder
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("usage");  // a line that cannot be read is followed by its forms
        QTest::newRow("--png, an empty name")
            << QStringList{"--png", ""} << "--png needs a file name, not an empty text" << false;
        QTest::newRow("--report, an empty name")
            << QStringList{"--report", ""} << "--report needs a file name, not an empty text" << false;
        QTest::newRow("--png, in a missing folder") << QStringList{"--png", "FOLDER/missing/picture.png"}
                                                   << "--png names a file in a folder that does not exist: "
                                                      "FOLDER/missing/picture.png"
                                                   << false;
        QTest::newRow("--png, over a folder")
            << QStringList{"--png", "FOLDER/folder"} << "--png names a folder: FOLDER/folder" << false;
        QTest::newRow("--report, over a folder")
            << QStringList{"--report", "FOLDER/folder"} << "--report names a folder: FOLDER/folder" << false;
        QTest::newRow("--csv, in a folder that cannot be written")
            << QStringList{"--csv", "FOLDER/locked/fit.csv"}
            << "--csv names a file in a folder that cannot be written: FOLDER/locked/fit.csv" << false;
        QTest::newRow("--pdf, a FIFO that cannot be written")
            << QStringList{"--pdf", "FOLDER/fifo"} << "--pdf names a FIFO or device that cannot be written: FOLDER/fifo"
            << false;
        QTest::newRow("--svg, a socket")
            << QStringList{"--svg", "FOLDER/socket"}
            << "--svg names something that is neither a regular file, a FIFO nor a character device: FOLDER/socket"
            << false;
        QTest::newRow("a name with control characters")
            << QStringList{"--png", "FOLDER/missing/\x1B]0;title\x07\n.png"}
            << "--png names a file in a folder that does not exist: FOLDER/missing/\\x1B]0;title\\x07\\x0A.png"
            << false;
        QTest::newRow("one file for both") << QStringList{"--png", "FOLDER/fit", "--report", "FOLDER/folder/../fit"}
                                           << "--png and --report name the same file" << false;
        QTest::newRow("standard output for both")
            << QStringList{"--png", "-", "--csv", "/dev/stdout"} << "--png and --csv name the same file" << false;
        QTest::newRow("--png-scale 0") << QStringList{"--png", "FOLDER/fit.png", "--png-scale", "0"}
                                       << "--png-scale takes a whole number from 1 to 8: '0'" << true;
        QTest::newRow("--png-scale without --png")
            << QStringList{"--png-scale", "2"} << "--png-scale needs --png" << true;
    }

    // Refused before anything runs, by a user whom permissions bind: no data entry, no line, no
    // file; a long fit on the same line does not delay the refusal. An output is refused in one
    // line with its reason, a line that cannot be read with the usage after it.
    void anOutputThatCouldOnlyFailIsRefusedAtOnce()
    {
        QFETCH(QStringList, outputs);
        QFETCH(QString, reason);
        QFETCH(bool, usage);
        QTemporaryDir folder;
        QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                         QFile::ReadOther | QFile::WriteOther | QFile::ExeOther));
        const QDir dir(folder.path());
        QVERIFY(dir.mkdir("folder") && dir.mkdir("locked"));
        QVERIFY(QFile::setPermissions(dir.filePath("locked"), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                                                  QFile::ExeOther));
        QCOMPARE(mkfifo(QFile::encodeName(dir.filePath("fifo")).constData(), 0444), 0);
        QVERIFY(MakeSocket(dir.filePath("socket")));
        outputs.replaceInStrings("FOLDER", folder.path());
        reason.replace("FOLDER", folder.path());
        QElapsedTimer clock;
        clock.start();
        const Run run =
            Kurvo(QStringList{"--batch", "--N", "20000000", "--n", "9", "--eps", "0"} + outputs, NoDisplay(), RunAs::User);
        QCOMPARE(run.status, kExitBadCommandLine);
        QCOMPARE(run.lines, QStringList());
        if (usage)
            QCOMPARE(run.errors, "kurvo: " + reason + "\n" + QString::fromStdString(UsageText()));
        else
            QCOMPARE(run.errors, "kurvo: " + reason + " (see kurvo --help)\n");
        QCOMPARE(FileNames(folder.path()), (QStringList{"fifo", "folder", "locked", "socket"}));
        QVERIFY(FileNames(dir.filePath("folder")).isEmpty() && FileNames(dir.filePath("locked")).isEmpty());
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    }

    // --png-scale 2 draws the picture afresh at twice the size: at the same places, as the
    // picture of 1 shows them, but with f one thin joined line where the single pixels of the
    // canvas stand apart; --png-scale 1 is the picture of --png.
    void pngScaleDrawsThePictureAfresh()
    {
        const QStringList draw = {"--A1", "2", "--A2", "30", "--A7", "1", "--draw"};
        QTemporaryDir folder;
        const auto picture = [&](const QString& name, const QStringList& scale) {
            const Run run = Kurvo(QStringList{"--batch", "--png", folder.filePath(name)} + scale + draw);
            return run.status == 0 ? QImage(folder.filePath(name)) : QImage();
        };
        const QImage one = picture("one.png", {});
        const QImage two = picture("two.png", {"--png-scale", "2"});
        QCOMPARE(picture("scale1.png", {"--png-scale", "1"}), one);
        QCOMPARE(Contents(folder.filePath("scale1.png")), Contents(folder.filePath("one.png")));
        QCOMPARE(two.size(), QSize(1282, 1058));
        const QColor red(Qt::red);
        // Every red pixel of the picture has red within a pixel of twice its place.
        for (int y = 0; y < one.height(); ++y)
            for (int x = 0; x < one.width(); ++x) {
                if (one.pixelColor(x, y) != red)
                    continue;
                bool near = false;
                for (int dy = -1; dy <= 2 && !near; ++dy)
                    for (int dx = -1; dx <= 2 && !near; ++dx)
                        near = two.pixelColor(std::clamp(2 * x + dx, 0, 1281), std::clamp(2 * y + dy, 0, 1057)) == red;
                QVERIFY2(near, qPrintable(QString("%1,%2").arg(x).arg(y)));
            }
        // The steep sine of the picture of 1 falls apart into dots; twice as large it is one line,
        // one pixel thin: no red pixel has red on all four sides.
        QCOMPARE(RedPieces(two), 1);
        QVERIFY(RedPieces(one) > 100);
        const auto isRed = [&two, &red](int x, int y) { return two.pixelColor(x, y) == red; };
        for (int y = 1; y + 1 < two.height(); ++y)
            for (int x = 1; x + 1 < two.width(); ++x)
                QVERIFY(!(isRed(x, y) && isRed(x - 1, y) && isRed(x + 1, y) && isRed(x, y - 1) && isRed(x, y + 1)));
    }

    // --view draws the finished picture in the zoom's box: f passes where the zoom's mapping puts
    // it, at 1 and drawn afresh at 2, and the readout of --mouse reads the zoom.
    void viewDrawsTheZoomedPicture()
    {
        const ViewBox box{0, 1, 0.8L, 1.6L};
        QTemporaryDir folder;
        const QStringList sinCos = {"--batch", "--A1", "1", "--A2", "1", "--A3", "1", "--A4", "1", "--C", "0",
                                    "--D", "10", "--N", "100", "--n", "9", "--view", "0,1,0.8,1.6"};
        const Run one = Kurvo(sinCos + QStringList{"--png", folder.filePath("one.png"), "--mouse", "320,264"});
        const Run two = Kurvo(sinCos + QStringList{"--png", folder.filePath("two.png"), "--png-scale", "2"});
        QCOMPARE(one.status, 0);
        QCOMPARE(two.status, 0);
        QCOMPARE(one.lines.mid(one.lines.size() - 2), QStringList({"Label11: 0.5", "Label12: 1.2"}));
        const QImage pictures[] = {QImage(folder.filePath("one.png")), QImage(folder.filePath("two.png"))};
        for (int k : {1, 2}) {
            const QImage& picture = pictures[k - 1];
            const PointsView zoom = ZoomedView(box, 641 * k, 529 * k, 10 * k);
            for (long double x : {0.05L, 0.3L, 0.5L, 0.95L}) {
                const int column = PointsColumn(zoom, x), row = PointsRow(zoom, std::sin(x) + std::cos(x));
                bool near = false;
                for (int dy = -1; dy <= 1 && !near; ++dy)
                    near = picture.pixelColor(column, row + dy) == QColor(Qt::red);
                QVERIFY2(near, qPrintable(QString("x = %1 at %2").arg(double(x)).arg(k)));
            }
        }
    }

    // A zoom in which f overflows is reported, and the picture is the specified one.
    void viewInWhichFOverflowsLeavesTheSpecifiedPicture()
    {
        QTemporaryDir folder;
        const QStringList exp = {"--batch", "--A5", "1", "--A6", "1", "--draw"};
        const Run specified = Kurvo(exp + QStringList{"--png", folder.filePath("specified.png")});
        const Run zoomed = Kurvo(exp + QStringList{"--view", "11350,11360,0,1", "--png", folder.filePath("zoomed.png")});
        QCOMPARE(specified.status, 0);
        QCOMPARE(zoomed.status, 1);
        QVERIFY(zoomed.lines.contains("Error: Floating point overflow."));
        QCOMPARE(Contents(folder.filePath("zoomed.png")), Contents(folder.filePath("specified.png")));
    }

    // A fit of points drawn afresh at twice the size shows the points, each a mark of its own, and
    // the fit over them, as the picture of 1 does.
    void pngScaleDrawsThePointsAfresh()
    {
        QTemporaryDir folder;
        QFile data(folder.filePath("p.txt"));
        QVERIFY(data.open(QIODevice::WriteOnly));
        data.write("1 1\n2 3\n3 2\n");
        data.close();
        const auto picture = [&](const QString& name, const QStringList& scale) {
            const Run run = Kurvo(QStringList{"--batch", "--points", data.fileName(), "--n", "1", "--png",
                                              folder.filePath(name)} + scale);
            return run.status == 0 ? QImage(folder.filePath(name)) : QImage();
        };
        const QImage one = picture("one.png", {});
        const QImage two = picture("two.png", {"--png-scale", "2"});
        QCOMPARE(two.size(), QSize(1282, 1058));
        const auto count = [](const QImage& image, QColor colour) {
            int pixels = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    pixels += image.pixelColor(x, y) == colour;
            return pixels;
        };
        for (const QImage& image : {one, two}) {
            QCOMPARE(RedPieces(image), 3);
            QVERIFY(count(image, Qt::yellow) >= image.width() / 2);  // a column at least for every other
        }
    }

    void pngFollowsALink_data()
    {
        QTest::addColumn<QString>("linkTo");  // where the link picture.png points
        QTest::addColumn<QString>("holder");  // the regular file in the folder that gets the picture, if any
        QTest::addColumn<QString>("reason");  // of the error line, if one is expected
        QTest::newRow("to a regular file") << "old.png" << "old.png" << "";
        QTest::newRow("to nothing yet") << "new.png" << "new.png" << "";
        // A device behind the link is written in place, and its failure is the run's error.
        QTest::newRow("to a character device") << "/dev/null" << "" << "";
        QTest::newRow("to a full device") << "/dev/full" << "" << "No space left on device";
    }

    // The link stays a link; a regular file behind it is replaced whole, a device stays a device.
    void pngFollowsALink()
    {
        QFETCH(QString, linkTo);
        QFETCH(QString, holder);
        QFETCH(QString, reason);
        QTemporaryDir devices;
        if (linkTo.startsWith("/dev/")) {
            linkTo = CharacterDevice(linkTo, devices.path());
            if (linkTo.isEmpty())
                QSKIP("no such device here");
        }
        const QStringList args = {"--A8", "1", "--draw"};
        const QByteArray picture = PictureOfARun(args);
        QVERIFY(picture.startsWith("\x89PNG"));

        QTemporaryDir folder;
        const QString link = folder.filePath("picture.png");
        QFile old(folder.filePath("old.png"));
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        old.close();
        QVERIFY(QFile::link(linkTo, link));
        const Run run = Kurvo(QStringList{"--batch", "--png", link} + args);

        if (reason.isEmpty()) {
            QCOMPARE(run.status, 0);
            QCOMPARE(run.lines.last(), QString("Label9: f(x) =  + x "));
        } else {
            QCOMPARE(run.status, 1);
            QCOMPARE(run.lines.last(), "Error: Cannot write " + link + ": " + reason + ".");
        }
        QCOMPARE(FileType(link), mode_t(S_IFLNK));
        QCOMPARE(QFileInfo(link).symLinkTarget(), QFileInfo(folder.path(), linkTo).absoluteFilePath());
        QStringList names = {"old.png", "picture.png"};
        if (!holder.isEmpty()) {
            QCOMPARE(Contents(folder.filePath(holder)), picture);
            names << holder;
        }
        names.removeDuplicates();
        names.sort();
        QCOMPARE(FileNames(folder.path()), names);
        if (holder != "old.png")
            QCOMPARE(Contents(old.fileName()), QByteArray("old"));
        if (holder.isEmpty())
            QCOMPARE(FileType(linkTo), mode_t(S_IFCHR));
    }

    // The file gets the name given, byte for byte, a leading byte-order mark included.
    void pngKeepsEveryCharacterOfItsName()
    {
        QTemporaryDir folder;
        const QString name = QChar(0xFEFF) + QString("picture.png");  // from its code: UTF-8 would drop it
        const Run run = Kurvo({"--batch", "--A8", "1", "--draw", "--png", folder.filePath(name)});
        QCOMPARE(run.status, 0);
        QCOMPARE(FileType(folder.filePath(name)), mode_t(S_IFREG));
        QCOMPARE(FileType(folder.filePath("picture.png")), mode_t(0));
    }

    void everyOutputStreams_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("into");  // FIFO: a FIFO that a reader empties; else a name of standard output
        for (const char* option : {"--png", "--svg", "--pdf", "--csv", "--report"})
            for (const char* into : {"FIFO", "-", "/dev/stdout"})
                QTest::addRow("%s into %s", option, into) << option << into;
    }

    // A stream gets in place the very bytes that a regular file gets, and a FIFO stays a FIFO. When
    // the file takes standard output, the lines (the trace's among them) go to standard error.
    void everyOutputStreams()
    {
        QFETCH(QString, option);
        QFETCH(QString, into);
        QTemporaryDir folder;
        const QStringList args = {"--batch", "--A8", "1", "--n", "2", "--trace"};
        const Run toFile = Kurvo(args + QStringList{option, folder.filePath("file")});
        QCOMPARE(toFile.status, 0);
        const QByteArray bytes = Contents(folder.filePath("file"));
        QVERIFY(!bytes.isEmpty());
        if (into != "FIFO") {
            const Run run = Kurvo(args + QStringList{option, into});
            QCOMPARE(run.status, 0);
            QCOMPARE(Undated(run.output), Undated(bytes));
            QCOMPARE(run.errors, toFile.lines.join('\n') + '\n');
            return;
        }
        const QString fifo = folder.filePath("fifo");
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QProcess reader;  // there before the writer or after it: the writer waits for it
        reader.setStandardOutputFile(folder.filePath("received"));
        reader.start("cat", {fifo});
        const Run run = Kurvo(args + QStringList{option, fifo});
        QVERIFY(reader.waitForFinished(kRunTimeout));
        QCOMPARE(run.status, 0);
        QCOMPARE(run.lines, toFile.lines);
        QCOMPARE(run.errors, QString());
        QCOMPARE(Undated(Contents(folder.filePath("received"))), Undated(bytes));
        QCOMPARE(FileType(fifo), mode_t(S_IFIFO));
    }

    void reportThroughAPipeIsWholeJson_data()
    {
        QTest::addColumn<QString>("into");
        QTest::newRow("a FIFO") << "FIFO";
        QTest::newRow("standard output") << "-";
    }

    // A JSON reader at the other end of a pipe, as jq would be, parses the whole report.
    void reportThroughAPipeIsWholeJson()
    {
        QFETCH(QString, into);
        QTemporaryDir folder;
        const QStringList args = {"--batch", "--A1", "1", "--A2", "1", "--n", "5", "--start", "--report"};
        const QString file = folder.filePath("fit.json");
        QCOMPARE(Kurvo(args + QStringList{file}).status, 0);
        QProcess parser, kurvo;
        kurvo.setProcessEnvironment(NoDisplay());
        if (into == "FIFO") {
            into = folder.filePath("fit.fifo");
            QCOMPARE(mkfifo(QFile::encodeName(into).constData(), 0600), 0);
            parser.start("python3", {"-m", "json.tool", into});
        } else {
            kurvo.setStandardOutputProcess(&parser);
            parser.start("python3", {"-m", "json.tool"});
        }
        if (!parser.waitForStarted())
            QSKIP("no python3 here");
        kurvo.start(KURVO_EXECUTABLE, args + QStringList{into});
        QVERIFY(kurvo.waitForFinished(kRunTimeout) && parser.waitForFinished(kRunTimeout));
        QCOMPARE(kurvo.exitCode(), 0);
        QCOMPARE(parser.exitCode(), 0);
        const QJsonDocument parsed = QJsonDocument::fromJson(parser.readAllStandardOutput());
        QVERIFY(!parsed["fit"]["iterations"].toArray().isEmpty());
        QCOMPARE(parsed, QJsonDocument::fromJson(Contents(file)));
    }

    void aStreamThatFailsIsAnError_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("name");   // a name in the test's folder is a link to /dev/full
        QTest::addColumn<QString>("shown");  // the name as the error line shows it; FOLDER for the folder
        QTest::newRow("--png into /dev/full") << "--png" << "/dev/full" << "/dev/full";
        QTest::newRow("--report through a link") << "--report" << "full.json" << "FOLDER/full.json";
        QTest::newRow("--svg through a link with control characters")
            << "--svg" << "full\x1B[2J\n.svg" << "FOLDER/full\\x1B[2J\\x0A.svg";
        QTest::newRow("--csv on a full standard output") << "--csv" << "-" << "-";
    }

    // A write that fails on the way is an Error line after the run's own lines, naming the file
    // safely, and the status 1.
    void aStreamThatFailsIsAnError()
    {
        QFETCH(QString, option);
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QTemporaryDir folder;
        QProcess process;
        process.setProcessEnvironment(NoDisplay());
        if (name == "-")
            process.setStandardOutputFile("/dev/full");
        if (!name.startsWith('/') && name != "-") {
            name = folder.filePath(name);
            QVERIFY(QFile::link("/dev/full", name));
        }
        process.start(KURVO_EXECUTABLE, {"--batch", "--A8", "1", option, name});
        QVERIFY(process.waitForFinished(kRunTimeout));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 1);
        const QByteArray lines = name == "-" ? process.readAllStandardError() : process.readAllStandardOutput();
        QCOMPARE(QString::fromUtf8(lines), "Label9: f(x) =  + x \nLabel10: p(x) = 1x^1 + 0\nError: Cannot write " +
                                               shown.replace("FOLDER", folder.path()) +
                                               ": No space left on device.\n");
    }

    void writingRefusesWhatIsNeitherAFileNorAStream_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a socket") << "socket";
        QTest::newRow("a folder") << "folder";
    }

    // What became a socket or a folder after the command line was read is refused all the same,
    // by name, and stays as it is.
    void writingRefusesWhatIsNeitherAFileNorAStream()
    {
        QFETCH(QString, kind);
        QTemporaryDir folder;
        const QString path = folder.filePath("picture.svg");
        QVERIFY(kind == "socket" ? MakeSocket(path) : QDir(folder.path()).mkdir("picture.svg"));
        const mode_t type = FileType(path);
        QCOMPARE(WritingError(QFile::encodeName(path).toStdString(), "<svg/>"),
                 "Cannot write " + path + ": neither a regular file, a FIFO nor a character device");
        QCOMPARE(FileType(path), type);
        QCOMPARE(FileNames(folder.path()), QStringList{"picture.svg"});
    }

    // A write that fails on the way (here the size limit of a process's files, which binds root
    // too) leaves the old file whole and nothing beside it.
    void aFailedWriteKeepsTheOldFile()
    {
        QTemporaryDir folder;
        const QString file = folder.filePath("fit.csv");
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        old.close();
        rlimit limit{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &limit), 0);
        const rlimit small{16, limit.rlim_max};
        const auto ignored = std::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        const QString error = WritingError(file.toStdString(), QByteArray(4096, 'x'));
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, ignored);
        QVERIFY2(error.startsWith("Cannot write " + file + ": "), qPrintable(error));
        QCOMPARE(Contents(file), QByteArray("old"));
        QCOMPARE(FileNames(folder.path()), QStringList{"fit.csv"});
    }

    void svgCurvesLieAtTheirPlacesInTheView_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("colour");  // of the curve in the SVG
        QTest::addColumn<double>("a");  // the curve is a·sin x + b·x²
        QTest::addColumn<double>("b");
        // The sine of the view's worked example: KX = 310, KY = 169, X0 = 320, Y0 = 328 on [−1; 1].
        QTest::newRow("f = sin x") << QStringList{"--A1", "1", "--A2", "1", "--draw"} << "#ff0000" << 1.0 << 0.0;
        // f = x² on [−1; 1], N = 2, n = 2: the fit is p = x² itself, in yellow.
        QTest::newRow("p = x^2") << QStringList{"--A7", "1", "--N", "2", "--n", "2", "--eps", "1e-12"} << "#ffff00"
                                 << 0.0 << 1.0;
    }

    // Each curve is one path; its vertices lie on the view's mapping column = x·KX + X0,
    // row = Y0 − y·KY at their exact, unrounded places, half a pixel into the pixel they name.
    void svgCurvesLieAtTheirPlacesInTheView()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, colour);
        QFETCH(double, a);
        QFETCH(double, b);
        QTemporaryDir folder;
        const QString file = folder.filePath("picture.svg");
        const Run run = Kurvo(QStringList{"--batch", "--svg", file} + args);
        QCOMPARE(run.status, 0);
        const QList<SvgPath> curves = SvgPathsOf(Contents(file), colour);
        QCOMPARE(curves.size(), 1);
        const QList<QPolygonF>& runs = curves.front().runs;
        QCOMPARE(runs.size(), 1);  // on the surface all along
        // On [−1; 1] both views have KX = 310 and X0 = 320; sin x has KY = 169 and Y0 = 328, x² (whose
        // top value is Round(2) = 2 over a span of 2) KY = 254 and Y0 = 498.
        const double KY = a != 0 ? 169 : 254, Y0 = a != 0 ? 328 : 498;
        const auto at = [&](long double x) {
            const long double y = a * std::sin(x) + b * x * x;
            return QPointF(double(x * 310 + 320 + 0.5L), double(Y0 - y * KY + 0.5L));
        };
        // The first sample, x = C, is the path's first vertex; every sample lies on the path.
        QVERIFY(QLineF(runs.front().front(), at(-1)).length() < kSvgDigits);
        for (long double x : {-0.75L, -0.5L, 0.0L, 0.25L, 0.5L, 0.9L})
            QVERIFY2(DistanceToPolyline(runs.front(), at(x)) < kCurveTolerance + kSvgDigits,
                     qPrintable(QString::number(double(x))));
        QVERIFY(QLineF(runs.front().back(), at(0.999L)).length() < 0.2);  // the last sample, a hair below D
    }

    void svgOfAZoomFollowsItsMapping_data()
    {
        QTest::addColumn<QStringList>("ink");
        QTest::addColumn<QString>("colour");  // of f in the SVG
        QTest::addColumn<double>("width");
        QTest::newRow("plain") << QStringList() << "#ff0000" << 1.0;
        QTest::newRow("lecture: wider and deep red") << QStringList{"--lecture"} << "#c80000" << 3.0;
    }

    // --svg with --view: f = sin x + cos x is one path in the zoom's box, its vertices on the
    // zoom's mapping half a pixel in, sampled to the box's right end; the labels are the box's.
    void svgOfAZoomFollowsItsMapping()
    {
        QFETCH(QStringList, ink);
        QFETCH(QString, colour);
        QFETCH(double, width);
        QTemporaryDir folder;
        const QString file = folder.filePath("zoom.svg");
        const Run run = Kurvo(QStringList{"--batch", "--A1", "1", "--A2", "1", "--A3", "1", "--A4", "1", "--C", "0",
                                          "--D", "10", "--N", "100", "--view", "0,1,0.8,1.6", "--svg", file} + ink);
        QCOMPARE(run.status, 0);
        const QByteArray svg = Contents(file);
        const QList<SvgPath> curves = SvgPathsOf(svg, colour);
        QCOMPARE(curves.size(), 1);
        QCOMPARE(curves.front().width, width);
        const QList<QPolygonF>& runs = curves.front().runs;
        QCOMPARE(runs.size(), 1);  // within the box all along
        const PointsView zoom = ZoomedView(ViewBox{0, 1, 0.8L, 1.6L}, 641, 529);
        const auto at = [&zoom](long double x) {
            return QPointF(double(PointsExactColumn(zoom, x) + 0.5L),
                           double(PointsExactRow(zoom, std::sin(x) + std::cos(x)) + 0.5L));
        };
        QVERIFY(QLineF(runs.front().front(), at(0)).length() < kSvgDigits);
        QVERIFY(QLineF(runs.front().back(), at(1)).length() < kSvgDigits);
        for (long double x : {0.05L, 0.3L, 0.5L, 0.77L, 0.95L})
            QVERIFY2(DistanceToPolyline(runs.front(), at(x)) < kCurveTolerance + kSvgDigits,
                     qPrintable(QString::number(double(x))));
        QCOMPARE(SvgTexts(svg), (QStringList{"0", "1", "1.6", "0.8"}));
    }

    // The PDF is one page of the picture's size, a point for each pixel.
    void pdfIsOnePageOfThePicturesSize()
    {
        QTemporaryDir folder;
        const QString file = folder.filePath("picture.pdf");
        const Run run = Kurvo(QStringList{"--batch", "--pdf", file} + kLineFit);
        QCOMPARE(run.status, 0);
        const QString pdf = QString::fromLatin1(Contents(file));  // its dictionaries are text
        QVERIFY(pdf.startsWith("%PDF-"));
        QCOMPARE(pdf.count(QRegularExpression("/Type\\s*/Page\\b")), 1);
        const QRegularExpressionMatch box = QRegularExpression("/MediaBox\\s*\\[0 0 ([0-9.]+) ([0-9.]+)\\]").match(pdf);
        QVERIFY(box.hasMatch());
        QCOMPARE(box.captured(1).toDouble(), 641.0);
        QCOMPARE(box.captured(2).toDouble(), 529.0);
    }

    // The CSV gives back every iteration of the report to the last bit, with E − E* from the
    // optimum; without a fit it is the header alone.
    void csvHoldsTheIterationsOfTheReport()
    {
        QTemporaryDir folder;
        const QString csv = folder.filePath("fit.csv"), report = folder.filePath("fit.json");
        const QStringList sine = {"--A1", "1", "--A2", "1", "--A3", "1", "--A4", "1", "--N", "100", "--C", "0",
                                  "--D", "10", "--n", "5"};
        const Run run = Kurvo(QStringList{"--batch", "--csv", csv, "--report", report} + sine);
        QCOMPARE(run.status, 0);
        QStringList lines = QString::fromUtf8(Contents(csv)).split('\n');
        QCOMPARE(lines.takeLast(), QString());  // the last line ends too
        QCOMPARE(lines.takeFirst(), QString::fromUtf8("K,alpha,beta,m,E,|∇E|,E − E*"));
        const QJsonObject fit = QJsonDocument::fromJson(Contents(report))["fit"].toObject();
        const QJsonArray iterations = fit["iterations"].toArray();
        const long double Estar = ExactReal(fit["optimum"]["E"]);
        QCOMPARE(lines.size(), iterations.size());
        QVERIFY(lines.size() > 1);
        for (qsizetype k = 0; k < lines.size(); ++k) {
            const QStringList cells = lines[k].split(',');
            const QJsonValue it = iterations[k];
            QCOMPARE(cells.size(), 7);
            QCOMPARE(cells[0].toInt(), it["K"].toInt());
            const char* names[] = {"alpha", "beta", "m", "E", "gradient_norm"};
            for (int column = 1; column <= 5; ++column)
                QCOMPARE(ReadReal(cells[column]).value_or(-1), ExactReal(it[names[column - 1]]));
            const long double excess = ReadReal(cells[6]).value_or(-1);
            QVERIFY(std::fabs(excess - (ExactReal(it["E"]) - Estar)) <= 1e-15L * ExactReal(it["E"]));
        }
        const Run drawn = Kurvo({"--batch", "--csv", csv, "--draw"});
        QCOMPARE(drawn.status, 0);
        QCOMPARE(QString::fromUtf8(Contents(csv)), QString::fromUtf8("K,alpha,beta,m,E,|∇E|,E − E*\n"));
    }

    void theDecimalSeparator_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("option");
        QTest::addColumn<QString>("eps");
        QTest::addColumn<QString>("refusedEps");
        QTest::addColumn<QString>("label");
        const QStringList none;
        QTest::newRow("point of the locale")
            << "C.UTF-8" << none << "0.000001" << "0,000001" << "p(x) = 1x^1 + -0.08";
        QTest::newRow("comma of the locale")
            << "de_DE.UTF-8" << none << "0,000001" << "0.000001" << "p(x) = 1x^1 + -0,08";
        QTest::newRow("point over the locale's comma") << "de_DE.UTF-8" << QStringList{"--decimal-separator", "."}
                                                       << "0.000001" << "0,000001" << "p(x) = 1x^1 + -0.08";
        QTest::newRow("comma") << "C.UTF-8" << QStringList{"--decimal-separator", ","} << "0,000001" << "0.000001"
                               << "p(x) = 1x^1 + -0,08";
        QTest::newRow("Arabic separator") << "C.UTF-8" << QStringList{"--decimal-separator", "\u066B"}
                                          << "0\u066B000001" << "0.000001" << "p(x) = 1x^1 + -0\u066B08";
    }

    // f = x² on [0; 1], N = 2: p = x − 1/12. The trace keeps the C library's point in any case.
    void theDecimalSeparator()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, option);
        QFETCH(QString, eps);
        QFETCH(QString, refusedEps);
        QFETCH(QString, label);
        const QStringList f = {"--A7", "1", "--N", "2", "--C", "0", "--D", "1"};
        const Run run = Kurvo(QStringList{"--batch", "--trace", "--eps", eps} + option + f, NoDisplay(locale));
        QCOMPARE(run.status, 0);
        QCOMPARE(run.lines.last(), "Label10: " + label);
        int traced = 0;
        for (const QString& line : run.lines)
            traced += ReadTraceLine(line).has_value();
        QVERIFY(traced >= 1);

        const Run refused = Kurvo(QStringList{"--batch", "--draw", "--eps", refusedEps} + option + f, NoDisplay(locale));
        QCOMPARE(refused.lines.value(0), "Error: '" + refusedEps + "' is not a valid floating point value.");
        QCOMPARE(refused.status, 1);
    }

    void runsWithoutADisplayWhateverThePlatformSetting_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::newRow("none") << "";
        QTest::newRow("xcb, with no X server") << "xcb";
        QTest::newRow("offscreen") << "offscreen";
    }

    void runsWithoutADisplayWhateverThePlatformSetting()
    {
        QFETCH(QString, platform);
        QProcessEnvironment env = NoDisplay();
        if (!platform.isEmpty())
            env.insert("QT_QPA_PLATFORM", platform);
        const Run run = Kurvo({"--batch", "--A1", "1", "--A2", "1", "--draw", "--mouse", "630,186"}, env);
        QCOMPARE(run.status, 0);
        QCOMPARE(run.lines.value(2), QString("Label12: 0.82"));
    }

    void refusesACommandLineItCannotUnderstand_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("reason");
        QTest::newRow("unknown option") << QStringList{"--batch", "--Draw"} << "unknown option --Draw";
        QTest::newRow("missing value") << QStringList{"--batch", "--draw", "--A1"} << "missing value for --A1";
        QTest::newRow("malformed --mouse")
            << QStringList{"--batch", "--mouse", "630;186"} << "--mouse takes X,Y, two 32-bit integers: '630;186'";
        QTest::newRow("repeated option") << QStringList{"--batch", "--A1", "1", "--A1", "2"} << "repeated option --A1";
        QTest::newRow("without --batch") << QStringList{"--draw"} << "--draw needs --batch";
        QTest::newRow("--help with more") << QStringList{"--help", "--batch"} << "--help stands alone";
    }

    // Nothing runs: no line on standard output, no picture; the reason and the usage on standard error.
    void refusesACommandLineItCannotUnderstand()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        const Run run = Kurvo(args + QStringList{"--png", folder.filePath("picture.png")});
        QCOMPARE(run.status, 2);
        QCOMPARE(run.lines, QStringList());
        QCOMPARE(run.errors, "kurvo: " + reason + "\n" + QString::fromStdString(UsageText()));
        QVERIFY(FileNames(folder.path()).isEmpty());
    }

    void helpAndVersion()
    {
        const Run help = Kurvo({"--help"});
        QCOMPARE(help.status, 0);
        QCOMPARE(help.lines.join('\n') + '\n', QString::fromStdString(HelpText()));
        QVERIFY(help.errors.isEmpty());
        const Run version = Kurvo({"--version"});
        QCOMPARE(version.status, 0);
        QCOMPARE(version.lines.join('\n') + '\n', QString::fromStdString(VersionText()));
        QCOMPARE(version.lines.value(0), "kurvo 1.0.0");
        QVERIFY(version.lines.join('\n').contains("GPL-3.0-or-later"));
    }

    void qtWarningsPassButTheRuntimeDirNotice_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("warning");  // expected on standard error; none when empty
        QTest::newRow("batch") << QStringList{"--batch", "--A8", "1"} << "" << "";
        QTest::newRow("a platform plugin that does not exist")
            << QStringList() << "nonexistent" << "Could not find the Qt platform plugin \"nonexistent\"";
    }

    // Without a session manager XDG_RUNTIME_DIR is unset; Qt's notice about it is no news to the user.
    void qtWarningsPassButTheRuntimeDirNotice()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, platform);
        QFETCH(QString, warning);
        QProcessEnvironment env = NoDisplay();
        env.remove("XDG_RUNTIME_DIR");
        if (!platform.isEmpty())
            env.insert("QT_QPA_PLATFORM", platform);
        const Run run = Kurvo(args, env);
        QVERIFY2(!run.errors.contains("XDG_RUNTIME_DIR"), qPrintable(run.errors));
        if (warning.isEmpty())
            QCOMPARE(run.errors, QString());
        else
            QVERIFY2(run.errors.contains(warning), qPrintable(run.errors));
    }

    // Lines that cannot be written make a failed run, not a silent success.
    void aLostOutputIsAFailure()
    {
        QProcess process;
        process.setProcessEnvironment(NoDisplay());
        process.setStandardOutputFile("/dev/full");
        process.start(KURVO_EXECUTABLE, {"--batch", "--A8", "1"});
        QVERIFY(process.waitForFinished(kRunTimeout));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 1);
        QVERIFY(process.readAllStandardError().contains("kurvo: the output could not be written\n"));
    }

    void aSignalEndsTheRunCleanly_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        // A long Draw (on [−10^5; 10^5]) or Start (eps = 0, a wide grid).
        const QStringList wide = {"--A1", "1", "--A2", "1", "--C", "-100000", "--D", "100000", "--N", "2000000",
                                  "--eps", "0", "--n", "5"};
        QTest::newRow("SIGINT during Draw") << SIGINT << wide + QStringList{"--draw"} << 130;
        QTest::newRow("SIGTERM during Draw") << SIGTERM << wide + QStringList{"--draw"} << 143;
        QTest::newRow("SIGINT during Start") << SIGINT << wide + QStringList{"--start"} << 130;
        // f = x, N = 20, n = 10^6: each pass and each curve of the fit is long work, and the fit
        // would take minutes.
        QTest::newRow("SIGTERM during a Start of degree 10^6")
            << SIGTERM << QStringList{"--A8", "1", "--N", "20", "--n", "1000000", "--eps", "0", "--start"} << 143;
    }

    // A long command stopped by a signal: the run ends at once with 128 + the signal, and writes no
    // picture.
    void aSignalEndsTheRunCleanly()
    {
        QFETCH(int, signal);
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QTemporaryDir folder;
        QProcess process;
        process.setProcessEnvironment(NoDisplay());
        process.start(KURVO_EXECUTABLE,
                      QStringList{"--batch"} + arguments + QStringList{"--png", folder.filePath("picture.png")});
        QVERIFY(process.waitForStarted());
        // The first line comes from the data entry, once the signals are handled: the signal then
        // reaches the long command however slowly a busy machine started the program.
        QVERIFY(process.waitForReadyRead(kRunTimeout));
        QVERIFY(!process.waitForFinished(1000));
        QElapsedTimer clock;
        clock.start();
        ::kill(static_cast<pid_t>(process.processId()), signal);
        QVERIFY(process.waitForFinished(kRunTimeout));
        QVERIFY2(clock.elapsed() < kPromptStop.count(), qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), status);
        QVERIFY(FileNames(folder.path()).isEmpty());
    }

    void aSignalEndsAReadThatWaits_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<int>("status");
        QTest::newRow("SIGINT") << SIGINT << 130;
        QTest::newRow("SIGTERM") << SIGTERM << 143;
    }

    // Points from a FIFO that nobody writes: the read waits until a signal ends it, within 0.2 s,
    // with 128 + the signal and no line.
    void aSignalEndsAReadThatWaits()
    {
        QFETCH(int, signal);
        QFETCH(int, status);
        QTemporaryDir folder;
        const QString fifo = folder.filePath("points.fifo");
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QProcess process;
        process.setProcessEnvironment(NoDisplay());
        process.start(KURVO_EXECUTABLE, {"--batch", "--points", fifo});
        QVERIFY(process.waitForStarted());
        // The FIFO is opened once the signals are handled.
        QTRY_VERIFY_WITH_TIMEOUT(HoldsOpen(process.processId(), fifo), kRunTimeout);
        QElapsedTimer clock;
        clock.start();
        ::kill(static_cast<pid_t>(process.processId()), signal);
        QVERIFY(process.waitForFinished(kRunTimeout));
        QVERIFY2(clock.elapsed() < 200, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), status);
        QCOMPARE(process.readAllStandardOutput(), QByteArray());
    }

    void aSignalEndsAWaitForTheReader_data() { aSignalEndsAReadThatWaits_data(); }

    // A FIFO that nobody reads: the write waits for a reader until a signal ends the run, with
    // 128 + the signal and no file after it.
    void aSignalEndsAWaitForTheReader()
    {
        QFETCH(int, signal);
        QFETCH(int, status);
        QTemporaryDir folder;
        const QString fifo = folder.filePath("picture.fifo");
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QProcess process;
        process.setProcessEnvironment(NoDisplay());
        process.start(KURVO_EXECUTABLE, {"--batch", "--A8", "1", "--png", fifo, "--report", folder.filePath("fit.json")});
        // The lines come before the files: the run then waits for a reader.
        QVERIFY(process.waitForReadyRead(kRunTimeout));
        QVERIFY(!process.waitForFinished(1000));
        QElapsedTimer clock;
        clock.start();
        ::kill(static_cast<pid_t>(process.processId()), signal);
        QVERIFY(process.waitForFinished(kRunTimeout));
        QVERIFY2(clock.elapsed() < kPromptStop.count(), qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), status);
        QCOMPARE(FileNames(folder.path()), QStringList{"picture.fifo"});
    }

    // A file that never ends is refused at the limit of 1 GiB, naming the file and the limit, in
    // the memory of the limit and not twice it.
    void aFileThatNeverEndsIsRefusedAtTheLimit()
    {
#ifdef KURVO_SANITIZED
        QSKIP("a gibibyte through the sanitizers' allocator is slow");
#endif
        const Run run = Kurvo({"--batch", "--points", "/dev/zero"});
        QCOMPARE(run.lines,
                 QStringList{"Error: /dev/zero: 1073741824 bytes is the limit of a points file; the file goes on past it."});
        QCOMPARE(run.status, 1);
        rusage children{};
        QCOMPARE(getrusage(RUSAGE_CHILDREN, &children), 0);
        QVERIFY2(children.ru_maxrss < 1536 * 1024, qPrintable(QString::number(children.ru_maxrss)));  // KiB
    }

    void separatorsGuessedOrChosen_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("line");  // the first, after "FILE"
        QTest::newRow("guessed") << QStringList{} << "Label9: (x, y): ru.csv (3)";
        QTest::newRow("comma chosen") << QStringList{"--decimal-separator", ","} << "Label9: (x, y): ru.csv (3)";
        QTest::newRow("point chosen") << QStringList{"--decimal-separator", "."}
                                      << "Error: %1:2:5: a third value; a line holds x and y.";
    }

    // A spreadsheet's semicolons and decimal commas, read as the guess or --decimal-separator says.
    void separatorsGuessedOrChosen()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, line);
        QTemporaryDir folder;
        const QString path = WriteFile(folder, "ru.csv", "x;y\n0,5;1,25\n1,5;2\n2,5;3,5\n");
        const Run run = Kurvo(QStringList{"--batch", "--points", path, "--n", "1"} + options);
        QCOMPARE(run.lines.value(0), line.arg(path));
    }

    // Pontius (NIST StRD) read from its file as written: the report names the file and gives the
    // optimum of the data as written, each coefficient and E* within 1e-14 of the certified values.
    void pointsGiveTheCertifiedOptimum()
    {
        QTemporaryDir folder;
        const QString report = folder.filePath("r.json");
        const Run run = Kurvo({"--batch", "--points", kPontius, "--n", "2", "--report", report});
        QCOMPARE(run.status, 0);
        // Once when the file is read, once by the data entry.
        QCOMPARE(run.lines.mid(0, 2), QStringList(2, "Label9: (x, y): pontius.txt (40)"));
        QVERIFY2(run.lines.value(2).startsWith("Label10: p(x) = "), qPrintable(run.lines.join('\n')));
        QFile file(report);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonObject document = QJsonDocument::fromJson(file.readAll()).object();
        const QJsonObject points = document["points"].toObject();
        QCOMPARE(points["file"].toString(), QString(kPontius));
        QCOMPARE(points["count"].toInt(), 40);
        QCOMPARE(points["sha256"].toString(), QString("a7d2cc5e1d3e31accbc1ceaa64683fb3c34524c81435dec68035810ef09eed06"));
        const QJsonObject optimum = document["fit"]["optimum"].toObject();
        const long double certified[] = {0.673565789473684E-03L, 0.732059160401003E-06L, -0.316081871345029E-14L};
        const QJsonArray c = optimum["coefficients"].toArray();
        QCOMPARE(c.size(), 3);
        for (int j = 0; j < 3; ++j)
            QVERIFY2(std::fabs(ExactOf(c[j]) - certified[j]) <= 1e-14L * std::fabs(certified[j]), qPrintable(QString::number(j)));
        QVERIFY(std::fabs(ExactOf(optimum["E"]) - 0.155761768796992E-05L) <= 1e-14L * 0.155761768796992E-05L);
        QVERIFY(document["fit"]["iterations"].toArray().size() >= 1);
    }

    // The points from standard input, the readout over the data, and a picture of the points.
    void pointsFromStandardInput()
    {
        QTemporaryDir folder;
        QProcess process;
        process.setProcessEnvironment(NoDisplay());
        process.start(KURVO_EXECUTABLE, {"--batch", "--points", "-", "--n", "1", "--draw", "--mouse", "10,518",
                                         "--png", folder.filePath("p.png")});
        process.write("x;y\n1;1\n2;3\n3;2\n");
        process.closeWriteChannel();
        QVERIFY(process.waitForFinished(kRunTimeout));
        QCOMPARE(process.exitCode(), 0);
        const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split('\n');
        QCOMPARE(lines.mid(0, 4),
                 (QStringList{"Label9: (x, y): - (3)", "Label9: (x, y): - (3)", "Label11: 1", "Label12: 1"}));
        QImage picture(folder.filePath("p.png"));
        QCOMPARE(picture.pixelColor(10, 518), QColor(Qt::red));  // the mark of (1, 1)
    }

    void badPointsFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");  // after "FILE"
        QTest::newRow("not UTF-8") << QByteArray("1 2\n3 \xC3\x28\n") << ":2:3: the text is not UTF-8";
        QTest::newRow("not a number") << QByteArray("1 2\n3 4.5.6\n") << ":2:3: '4.5.6' is not a number";
        QTest::newRow("after blank and comment lines")
            << QByteArray("x y\n1 2\n\n# comment\n\n3 abc\n") << ":6:3: 'abc' is not a number";
        QTest::newRow("UTF-16 cut short") << QByteArray("\xFF\xFE" "1\0 \0" "2\0\n\0" "3", 11)
                                          << ":2:1: the text is not UTF-16";
        QTest::newRow("NaN") << QByteArray("1 nan\n") << ":1:3: 'nan' is not a finite number";
        QTest::newRow("infinity") << QByteArray("inf 1\n") << ":1:1: 'inf' is not a finite number";
        QTest::newRow("one value") << QByteArray("1 2\n3\n") << ":2:2: the line holds one value, not x and y";
        QTest::newRow("three values") << QByteArray("1 2 3\n") << ":1:5: a third value; a line holds x and y";
        QTest::newRow("no points") << QByteArray("x y\n") << " holds no points";
        QTest::newRow("beyond long double") << QByteArray("1 1e5000\n") << ":1:3: '1e5000' is beyond the range of 80-bit numbers";
    }

    // A file that cannot be fitted: one Error line naming the file, line and column; nothing runs
    // after it and nothing is written; the status is 1.
    void badPointsFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QTemporaryDir folder;
        const QString path = folder.filePath("bad.txt");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        const Run run = Kurvo({"--batch", "--points", path, "--report", folder.filePath("r.json")});
        QCOMPARE(run.lines, QStringList{"Error: " + path + message + "."});
        QCOMPARE(run.status, 1);
        QCOMPARE(FileNames(folder.path()), QStringList{"bad.txt"});
    }

    void anUnreadablePointsFile()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("missing.txt");
        const Run run = Kurvo({"--batch", "--points", path});
        QCOMPARE(run.lines, QStringList{"Error: Cannot read " + path + ": No such file or directory."});
        QCOMPARE(run.status, 1);
    }

    // The points take the place of f: the formula's options with them are a usage error.
    void pointsWithTheFormulaAreRefused()
    {
        const Run run = Kurvo({"--batch", "--points", kPontius, "--A1", "1"});
        QCOMPARE(run.status, 2);
        QCOMPARE(run.lines, QStringList());
        QVERIFY(run.errors.startsWith("kurvo: --points excludes --A1: the points take the place of f and its grid\n"));
    }

    void aLessonRunsWithTheOptionsAfterIt_data()
    {
        QTest::addColumn<QStringList>("args");  // after --lesson FILE
        QTest::addColumn<QStringList>("lines");
        const QString sine = "Label9: f(x) = sin1 ";
        const QString cubic = "Label10: p(x) = -0.16x^3 + 0x^2 + 1x^1 + 0";
        const QString quintic = "Label10: p(x) = 0.01x^5 + 0x^4 + -0.17x^3 + 0x^2 + 1x^1 + 0";
        // Each run a Start, the second with its own n (and eps) typed and entered first.
        QTest::newRow("its runs") << QStringList() << QStringList{sine, cubic, sine, quintic};
        QTest::newRow("an entry overrides the lesson's in every run")
            << QStringList{"--A1", "2"}
            << QStringList{"Label9: f(x) = 2sin1", "Label10: p(x) = -0.31x^3 + 0x^2 + 2x^1 + 0", "Label9: f(x) = 2sin1",
                           "Label10: p(x) = 0.02x^5 + 0x^4 + -0.33x^3 + 0x^2 + 2x^1 + 0"};
        QTest::newRow("commands take the place of its runs")
            << QStringList{"--n", "1", "--start"} << QStringList{sine, "Label10: p(x) = 0.89x^1 + 0"};
        QTest::newRow("draw and the readout") << QStringList{"--draw", "--mouse", "630,186"}
                                              << QStringList{sine, "Label11: 1", "Label12: 0.82"};
        QTest::newRow("points in place of its f")
            << QStringList{"--points", kPontius, "--start"}
            << QStringList{"Label9: (x, y): pontius.txt (40)", "Label9: (x, y): pontius.txt (40)",
                           "Label10: p(x) = 0x^3 + 0x^2 + 0x^1 + 0"};
    }

    // --batch --lesson FILE: the lesson's boxes, data, basis and runs, the options after it
    // overriding them.
    void aLessonRunsWithTheOptionsAfterIt()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, lines);
        QTemporaryDir folder;
        const QString path =
            WriteFile(folder, "sine.kurvo", R"({"format": 1, "entries": {"A1": "1", "A2": "1", "n": "3"}, "basis": "scaled",
                      "runs": [{"basis": "monomial"}, {"basis": "chebyshev", "n": "5", "eps": "1e-9"}]})");
        const Run run = Kurvo(QStringList{"--batch", "--lesson", path} + args);
        QCOMPARE(run.lines, lines);
        QCOMPARE(run.status, 0);
    }

    // The lesson's basis for a Start of the command line, unless --basis after it says otherwise;
    // the report's entries are the lesson's texts.
    void aLessonsBasisAndItsOverride()
    {
        QTemporaryDir folder;
        const QString path =
            WriteFile(folder, "sine.kurvo", R"({"format": 1, "entries": {"A1": "1", "A2": "1", "n": "3"}, "basis": "legendre"})");
        for (const QString basis : {"legendre", "scaled"}) {
            const QString report = folder.filePath(basis + ".json");
            QStringList args{"--batch", "--lesson", path, "--report", report};
            if (basis != "legendre")
                args << "--basis" << basis;
            QCOMPARE(Kurvo(args).status, 0);
            QFile written(report);
            QVERIFY(written.open(QIODevice::ReadOnly));
            const QJsonObject document = QJsonDocument::fromJson(written.readAll()).object();
            QCOMPARE(document["fit"]["basis"].toString(), basis);
            QCOMPARE(document["entries"]["n"].toString(), QString("3"));
        }
    }

    void aLessonsViewIsTheZoomOfItsPicture_data()
    {
        QTest::addColumn<QStringList>("after");  // the options after --lesson FILE
        QTest::addColumn<QString>("view");       // whose --view draws the same picture
        QTest::newRow("the lesson's view") << QStringList() << "0,1,0.8,1.6";
        QTest::newRow("--view after it outranks it") << QStringList{"--view", "2,4,-1.5,0.5"} << "2,4,-1.5,0.5";
    }

    // The lesson's view zooms the picture of --png as --view does, unless --view is given.
    void aLessonsViewIsTheZoomOfItsPicture()
    {
        QFETCH(QStringList, after);
        QFETCH(QString, view);
        QTemporaryDir folder;
        const QString lesson = WriteFile(folder, "zoom.kurvo", R"({"format": 1, "entries": {"A1": "1", "A2": "1",
            "A3": "1", "A4": "1", "C": "0", "D": "10", "N": "100"}, "view": ["0", "1", "0.8", "1.6"]})");
        const QStringList sinCos = {"--A1", "1", "--A2", "1", "--A3", "1", "--A4", "1", "--C", "0", "--D", "10", "--N", "100"};
        const auto picture = [&folder](const QString& name, const QStringList& args) {
            const QString file = folder.filePath(name);
            const Run run = Kurvo(QStringList{"--batch"} + args + QStringList{"--draw", "--png", file});
            return run.status == 0 ? Contents(file) : QByteArray();
        };
        const QByteArray ofLesson = picture("lesson.png", QStringList{"--lesson", lesson} + after);
        QVERIFY(!ofLesson.isEmpty());
        QCOMPARE(ofLesson, picture("view.png", sinCos + QStringList{"--view", view}));
        QVERIFY(ofLesson != picture("specified.png", sinCos));
    }

    // A lesson that cannot be read runs nothing and writes nothing: one Error line, status 1.
    void aBadLessonRunsNothing()
    {
        QTemporaryDir folder;
        const QString path = WriteFile(folder, "bad.kurvo", R"({"format": 1, "runs": [{"basis": "chebyshev"}, {"basis": "cubic"}]})");
        const Run run = Kurvo({"--batch", "--lesson", path, "--report", folder.filePath("r.json")});
        QCOMPARE(run.lines, QStringList{"Error: " + path +
                                        ": runs[1].basis: 'cubic' is not a basis: monomial, scaled, chebyshev or legendre."});
        QCOMPARE(run.status, 1);
        QCOMPARE(FileNames(folder.path()), QStringList{"bad.kurvo"});
    }

    // Without an argument the program opens its window and waits for the user.
    void withoutAnArgumentTheWindowOpens()
    {
        QProcessEnvironment env = NoDisplay();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(KURVO_EXECUTABLE, QStringList());
        QVERIFY(process.waitForStarted());
        QVERIFY(!process.waitForFinished(1000));
        QVERIFY(process.readAllStandardOutput().isEmpty());
        process.kill();
        process.waitForFinished();
    }

    void coefficientsBeyondTwoDecimalsEndTheFitWell_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("points");  // the file's bytes, for --points
        QTest::addColumn<QString>("label");      // Label10, where it is pinned here
        QTest::addColumn<bool>("asFitted");      // every coefficient beyond two decimals: rounded_E is E
        QTest::newRow("e^x on [40; 41], n = 0")
            << QStringList{"--A5", "1", "--A6", "1", "--C", "40", "--D", "41", "--n", "0"} << QByteArray()
            << "Label10: p(x) = 4.06117337449581E17" << true;
        QTest::newRow("sin x on [990; 1000] in T_k(t), N = 100, n = 8")
            << QStringList{"--A1", "1", "--A2", "1", "--C", "990", "--D", "1000", "--N", "100", "--n", "8", "--basis",
                           "chebyshev"}
            << QByteArray() << QString() << false;
        QTest::newRow("five points at 1e17, n = 0")
            << QStringList{"--n", "0"} << QByteArray("1 1e17\n2 1e17\n3 1e17\n4 1e17\n5 1e17\n")
            << "Label10: p(x) = 1E17" << true;
    }

    // A coefficient whose hundredfold is beyond the 64-bit integers is written whole in Label10,
    // and the statistics measure the polynomial with that same coefficient: the fit ends with
    // status 0 and a report whose every part is there.
    void coefficientsBeyondTwoDecimalsEndTheFitWell()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, points);
        QFETCH(QString, label);
        QFETCH(bool, asFitted);
        QTemporaryDir folder;
        if (!points.isEmpty()) {
            QFile file(folder.filePath("points.txt"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(points);
            args += QStringList{"--points", file.fileName()};
        }
        const QString report = folder.filePath("r.json");
        const Run run = Kurvo(QStringList{"--batch", "--report", report} + args + QStringList{"--start"});
        QVERIFY2(run.status == 0, qPrintable(run.lines.join('\n')));
        QVERIFY(run.lines.last().startsWith("Label10: p(x) = "));
        if (!label.isEmpty())
            QCOMPARE(run.lines.last(), label);
        const QJsonObject fit = QJsonDocument::fromJson(Contents(report))["fit"].toObject();
        QCOMPARE(fit["stop"].toString(), QString("converged"));
        QVERIFY(fit["statistics"].isObject());
        QVERIFY(fit["optimum"].isObject());
        QVERIFY(fit["kappa"].isObject());
        const long double E = ExactReal(fit["statistics"]["E"]), roundedE = ExactReal(fit["statistics"]["rounded_E"]);
        QVERIFY2(std::isfinite(roundedE), qPrintable(fit["statistics"]["rounded_E"]["exact"].toString()));
        if (asFitted)
            QVERIFY2(std::fabs(roundedE - E) <= 1e-15L * E, qPrintable(SixDigits(roundedE) + " " + SixDigits(E)));
    }
};

QTEST_MAIN(BatchTest)
#include "batch_test.moc"
