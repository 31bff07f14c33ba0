#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <cstddef>
#include <cstdint>

// The fuzzer's input as Qt bytes (copied: the input buffer is only lent).
inline QByteArray fuzzBytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Fails the run, so the fuzzer keeps the input that broke a property.
#define FUZZ_ASSERT(condition)                                                                                         \
    do {                                                                                                               \
        if (!(condition))                                                                                              \
            qFatal("property broken: %s", #condition);                                                                 \
    } while (false)
