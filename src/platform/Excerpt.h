// Cuts a value for an error line: a hand-edited file can hold a 50 MB string, and a log line
// that echoes it whole is worse than useless. Used by every reader of the game's files.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

constexpr std::size_t kExcerptBytes = 80;

// `value` itself when it is at most `maxBytes` long; otherwise its start (never splitting a
// UTF-8 sequence) followed by "... (N bytes)".
std::string excerpt(std::string_view value, std::size_t maxBytes = kExcerptBytes);

}  // namespace platform
