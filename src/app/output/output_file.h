// How every file that Kurvo writes reaches its place. What a name stands for decides the way: a
// regular file (or a name where nothing exists yet) is replaced whole; a stream (standard output,
// a FIFO, a character device) is written in place and stays what it was.
#pragma once

#include <QByteArray>
#include <optional>
#include <string>

#include "runtime/text.h"

namespace kurvo {

// "-" and "/dev/stdout" stand for the program's standard output, whatever it is (a terminal, a
// pipe, a file the shell opened); "./-" is a file named "-".
bool NamesStandardOutput(const std::string& name);

// Why writing `name` at the end of a run could only fail, or nothing: an empty name, a folder,
// something that is neither a regular file nor a stream (a socket, a block device), a stream that
// cannot be written, a file in a folder that does not exist or cannot be written. The reason names
// the file as ShownName shows it.
std::optional<std::string> UnwritableReason(const std::string& name);

// The name as a line shows it: every control character (a line break, an escape that a terminal
// would obey) as \xHH, so that a name can neither break the line nor act on the terminal.
std::string ShownName(const std::string& name);

// Writes bytes as the file `path`. A regular file, or a path where nothing exists yet, is replaced
// only once the new file is complete: a failed write leaves the old file whole and nothing else
// behind; a symbolic link is followed and stays a link. A stream is written in place, never
// replaced; a FIFO waits for its reader, as long as no signal stops the run (CommandStopped).
// Anything else (a folder, a socket, a block device) is refused and left as it is. A failure is
// an Error kCannotWrite.
void WriteOutputFile(const std::string& path, const QByteArray& bytes);

inline constexpr const char* kCannotWrite = KURVO_TEXT("kurvo", "Cannot write %s");

}  // namespace kurvo
