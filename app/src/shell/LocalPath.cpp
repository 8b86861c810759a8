// LocalPath: converting file names with Qt's file name encoding.
#include "shell/LocalPath.h"

#include <QFile>

namespace ide {

std::string LocalPath(const QString& fileName) { return QFile::encodeName(fileName).toStdString(); }

QString FromLocalPath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

}  // namespace ide
