// The program's texts are UTF-8 (std::string); Qt's are QString.
#pragma once

#include <QString>
#include <string_view>

namespace kurvo {

// UTF-8 as a QString, every character kept, a leading byte-order mark included: QString::fromUtf8
// (and with it QString::fromStdString and QFile::decodeName) would drop it.
QString FromUtf8(std::string_view text);

}  // namespace kurvo
