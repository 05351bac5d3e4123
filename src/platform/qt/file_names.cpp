// SPDX-License-Identifier: MIT
// File names between the program, which keeps them as the bytes the system uses, and Qt,
// which keeps them as text: always through Qt's own file-name encoding.
#include <QFile>
#include <QString>

#include "platform/qt/qt_backend.h"

QString PathToQt(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

std::string PathFromQt(const QString& path) { return QFile::encodeName(path).toStdString(); }

QString DeepestRepresentableDirectory(const std::string& directory) {
    std::string d = directory;
    while (!d.empty()) {
        QString name = PathToQt(d);
        if (PathFromQt(name) == d) return name;
        size_t end = d.find_last_not_of('/');
        if (end == std::string::npos) return QStringLiteral("/");
        size_t slash = d.rfind('/', end);
        if (slash == std::string::npos) return {};
        d.resize(slash + 1);
    }
    return {};
}
