#pragma once

// A file fetched over HTTP straight to disk, for downloads that are no REST call (the program's
// installer, later reports and catalogue images): a client of its own, so the REST client's
// headers and token never go to a download host.

#include <QString>
#include <QUrl>

#include <functional>

#include <qcoro/qcorotask.h>

struct FileDownloadOptions final {
    // A download that receives nothing for this long fails.
    int stallTimeoutMs = 60'000;
    // After every piece written: the bytes written so far and the answer's length. Never called
    // when the answer gives no length.
    std::function<void(qint64 received, qint64 total)> progress;
};

struct FileDownloadResult final {
    enum class Outcome {
        done,
        // Not a valid http or https address; no request was made.
        invalidAddress,
        // The final answer (after the redirects the client follows, those within the origin of
        // the address) was not 200: see httpStatus.
        httpStatus,
        // The target could not be created or written: see errorText.
        writeFailed,
        // Nothing came for stallTimeoutMs.
        stalled,
        // No answer, or one that broke off: see errorText.
        networkFailed,
    };

    Outcome outcome = Outcome::done;
    // The final answer's status; 0 when none came.
    int httpStatus = 0;
    // The file's or the network's own words for the failure.
    QString errorText;
    qint64 bytesWritten = 0;

    bool ok() const { return outcome == Outcome::done; }
};

// Downloads url to targetPath. The target is written only for a 200 answer, and never through
// whatever stands under its name (a file, a link): that is removed and the file created anew. A
// failed download may leave part of the file behind.
QCoro::Task<FileDownloadResult> downloadFile(QUrl url, QString targetPath,
                                             FileDownloadOptions options = {});
