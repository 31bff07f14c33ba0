#include "log.h"

#include <atomic>
#include <cstdio>

namespace Log {
namespace {

// Failures on standard error, where a terminal or the journal shows them
// apart from the running commentary.
void writeToStandardStreams(Kind kind, const QString &line)
{
    FILE *stream = kind == Kind::failure ? stderr : stdout;
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

std::atomic<Sink> currentSink{&writeToStandardStreams};

} // namespace

void info(const QString &line) { currentSink.load()(Kind::info, line); }
void failure(const QString &line) { currentSink.load()(Kind::failure, line); }

Sink setSink(Sink sink) { return currentSink.exchange(sink ? sink : &writeToStandardStreams); }

} // namespace Log
