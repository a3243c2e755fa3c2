#pragma once

#include <csignal>

#include <sys/resource.h>

// A full disk for this process while the object lives: no file may grow beyond `bytes`, and a
// write past it fails with EFBIG instead of raising SIGXFSZ. Needs no root and no mount; files
// already larger stay readable. The limit binds every thread of the process, so nothing else may
// be writing a large file meanwhile.
class FileSizeLimit final {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        _oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        if (getrlimit(RLIMIT_FSIZE, &_old) != 0) return;
        rlimit limited = _old;
        limited.rlim_cur = bytes;
        _armed = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit() {
        if (_armed) setrlimit(RLIMIT_FSIZE, &_old);
        std::signal(SIGXFSZ, _oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // False when the limit could not be set: the test must fail, not pass without a full disk.
    bool armed() const { return _armed; }

private:
    rlimit _old{};
    void (*_oldHandler)(int) = SIG_DFL;
    bool _armed = false;
};
