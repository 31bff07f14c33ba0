#pragma once

#include <csignal>
#include <sys/resource.h>

// While it lives, writes of this process beyond one byte of a file fail with
// "File too large", as they would on a full disk, also for the superuser; the
// programs it starts meanwhile inherit the limit. Files already larger stay
// readable.
class FileSizeLimit
{
public:
    FileSizeLimit()
    {
        ::getrlimit(RLIMIT_FSIZE, &m_previous);
        // Ignored, the signal a write past the limit sends leaves the write
        // failing instead of ending the process (and is ignored after exec too).
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_previous;
        limited.rlim_cur = 1;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
};
