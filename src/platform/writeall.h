#pragma once

#include <QByteArray>

// Writes all of `bytes` to a file descriptor, going on after interrupted
// writes; false as soon as one write fails or takes nothing (a full disk, a
// reader gone, a non-blocking pipe that is full).
bool writeAll(int fd, const QByteArray &bytes);
