#include "app/output/output_file.h"

#include <QSaveFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>

#include "app/text/utf8_text.h"
#include "runtime/command_control.h"
#include "runtime/error.h"

namespace kurvo {

namespace {

// What a name stands for now, a symbolic link followed.
enum class Kind { StandardOutput, Absent, Regular, Fifo, Device, Folder, Other };

Kind KindOf(const std::string& name)
{
    if (NamesStandardOutput(name))
        return Kind::StandardOutput;
    struct stat status {};
    if (stat(name.c_str(), &status) != 0)
        return Kind::Absent;
    if (S_ISREG(status.st_mode))
        return Kind::Regular;
    if (S_ISFIFO(status.st_mode))
        return Kind::Fifo;
    if (S_ISCHR(status.st_mode))
        return Kind::Device;
    return S_ISDIR(status.st_mode) ? Kind::Folder : Kind::Other;
}

// A new file is renamed into the folder of the name: the folder must exist and take it.
std::optional<std::string> ReplacingReason(const std::string& name, const std::string& shown)
{
    namespace fs = std::filesystem;
    const fs::path path(name);
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    std::error_code error;
    if (!fs::is_directory(folder, error))
        return "names a file in a folder that does not exist: " + shown;
    if (access(folder.c_str(), W_OK) != 0)
        return "names a file in a folder that cannot be written: " + shown;
    return std::nullopt;
}

[[noreturn]] void CannotWrite(const std::string& path, const std::string& reason)
{
    throw Error(kCannotWrite, ShownName(path) + ": " + reason);
}

// Through a temporary file in the target's folder that is renamed over the target once complete.
// QSaveFile follows a symbolic link and replaces what it points to. Unbuffered, a short write (a
// full disk, the limit of a file's size) shows at once, and the next write gives its reason: Qt's
// buffer would let a file cut short be committed.
void WriteReplacing(const std::string& path, const QByteArray& bytes)
{
    QSaveFile file(FromUtf8(path));  // QFile::encodeName gives back the bytes of `path`
    const auto fail = [&] { CannotWrite(path, file.errorString().toStdString()); };
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail();
    for (qint64 written = 0; written < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0)
            fail();
        written += n;
    }
    if (!file.commit())
        fail();
}

// A FIFO's open would wait for a reader where no signal reaches it (the batch mode's handlers
// restart it): it is opened without waiting, and tried again while no reader has come and no
// signal has stopped the run.
int OpenInPlace(const std::string& path, Kind kind)
{
    constexpr std::chrono::milliseconds kReaderPoll{20};
    for (;;) {
        const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd >= 0) {
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);  // the writes wait for a slow reader
            return fd;
        }
        if (errno != ENXIO || kind != Kind::Fifo)
            CannotWrite(path, std::strerror(errno));
        if (StopSignal)
            throw CommandStopped{};
        std::this_thread::sleep_for(kReaderPoll);
    }
}

// Every byte, a short write going on where it stopped: 0, or the error that ended the write.
int WriteAll(int fd, const QByteArray& bytes)
{
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t n = write(fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        if (n < 0 && errno != EINTR)
            return errno;
        written += std::max<ssize_t>(n, 0);
    }
    return 0;
}

// Standard output is the program's own descriptor: written where it stands, never closed.
void WriteInPlace(const std::string& path, Kind kind, const QByteArray& bytes)
{
    const bool own = kind != Kind::StandardOutput;
    const int fd = own ? OpenInPlace(path, kind) : STDOUT_FILENO;
    int error = WriteAll(fd, bytes);
    if (own && close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0)
        CannotWrite(path, std::strerror(error));
}

}  // namespace

bool NamesStandardOutput(const std::string& name)
{
    return name == "-" || name == "/dev/stdout";
}

std::optional<std::string> UnwritableReason(const std::string& name)
{
    if (name.empty())
        return "needs a file name, not an empty text";
    const std::string shown = ShownName(name);
    switch (KindOf(name)) {
    case Kind::StandardOutput:
        return std::nullopt;
    case Kind::Fifo:
    case Kind::Device:
        if (access(name.c_str(), W_OK) != 0)
            return "names a FIFO or device that cannot be written: " + shown;
        return std::nullopt;
    case Kind::Folder:
        return "names a folder: " + shown;
    case Kind::Other:
        return "names something that is neither a regular file, a FIFO nor a character device: " + shown;
    case Kind::Absent:
    case Kind::Regular:
        break;
    }
    return ReplacingReason(name, shown);
}

std::string ShownName(const std::string& name)
{
    const auto escaped = [](char c) {
        char text[5];
        std::snprintf(text, sizeof text, "\\x%02X", static_cast<unsigned char>(c));
        return std::string(text);
    };
    std::string shown;
    for (size_t i = 0; i < name.size(); ++i) {
        const auto byte = static_cast<unsigned char>(name[i]);
        const bool c0 = byte < 0x20 || byte == 0x7F;
        // U+0080 … U+009F, the C1 controls, are the bytes C2 80 … C2 9F.
        const bool c1 = byte == 0xC2 && i + 1 < name.size() && (static_cast<unsigned char>(name[i + 1]) & 0xE0) == 0x80;
        if (c1)
            shown += escaped(name[i++]);
        shown += c0 || c1 ? escaped(name[i]) : std::string(1, name[i]);
    }
    return shown;
}

void WriteOutputFile(const std::string& path, const QByteArray& bytes)
{
    switch (const Kind kind = KindOf(path)) {
    case Kind::Absent:
    case Kind::Regular:
        return WriteReplacing(path, bytes);
    case Kind::StandardOutput:
    case Kind::Fifo:
    case Kind::Device:
        return WriteInPlace(path, kind, bytes);
    case Kind::Folder:
    case Kind::Other:
        break;
    }
    // Renaming a file over it would destroy it, and it is not written in place.
    CannotWrite(path, "neither a regular file, a FIFO nor a character device");
}

}  // namespace kurvo
