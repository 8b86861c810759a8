// ModelText: text pieces shared by the model's display forms and its placeholder persistence operations.
#pragma once

#include <string>

namespace gello {

// Line break of the display texts.
inline constexpr const char* kLineBreak = "\r\n";

inline std::string Blanks(int count) { return std::string(count > 0 ? std::size_t(count) : 0, ' '); }

// The file formats are provided with the readers and writers of those formats; until then
// their operations raise util::Exception(format + " not available").
[[noreturn]] void FormatNotAvailable(const std::string& format);

inline constexpr const char* kJSONFormat = "JSON format";

}  // namespace gello
