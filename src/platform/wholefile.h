#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Writes the bytes as the file's new contents in one piece: a file already
// there is replaced only once the new one is complete, so a full disk or a
// failed write leaves it as it was. The system's reason when it cannot.
std::optional<QString> writeWholeFile(const QString &path, const QByteArray &bytes);
