// LocalPath: file names between Qt's text and the 8-bit paths of the engine and the file helpers.
#pragma once

#include <QString>

#include <string>

namespace ide {

// The 8-bit form of a file name for the engine and the file helpers, and back.
std::string LocalPath(const QString& fileName);
QString FromLocalPath(const std::string& path);

}  // namespace ide
