// A points file as the window and the batch mode read it: the bytes through the file layer, the
// points from them, and the SHA-256 of the bytes for the report.
#pragma once

#include <memory>
#include <string>

#include "problem/points_file.h"

namespace kurvo {

// The points of the file at path ("-" for standard input), read as `syntax` says and watched by
// `watch`. A file that cannot be read or parsed is an Error naming it; nothing else changes.
std::shared_ptr<const PointsData> ReadPoints(const std::string& path, const PointsSyntax& syntax = {},
                                             const ReadWatch& watch = {});

}  // namespace kurvo
