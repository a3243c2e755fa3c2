/*
 * Carries the steps of a print job over one HTTP connection per opened queue, kept in a Session
 * that is found again by a numeric handle. Opening asks for the queue's attributes to prove it
 * exists, starting the document creates the job, starting the page opens the stream that the
 * writes fill, and ending the document closes it and reads the server's verdict. Page, write and
 * document end need the step before them and otherwise fail with errorInvalidHandle. One error
 * number is shared by all handles, and listing uses a short connection of its own.
 */
#include "platform/print_queue.h"

#include <QHash>
#include <QUrl>

#include <cups/cups.h>

#include <array>

// The system queue on Linux is CUPS. A RAW job goes in as Create-Job and one Send-Document of
// format application/vnd.cups-raw, so the bytes reach the device untouched by any filter. The
// queue's state and reasons are read as the Windows state bits the writers test.
namespace {

// The progress of one opened queue. jobId stays 0 until the server has given a job,
// documentStarted holds while the data stream is open, and finished is set once the server
// accepted the document. Copies share the bare connection pointer; the entry in _sessions is the
// one that gets it closed.
struct Session {
    QString queue;
    http_t* http = nullptr;
    int jobId = 0;
    QString documentName;
    bool documentStarted = false;
    bool finished = false;
};

// The spooler numbers the writers know, for what CUPS answered.
std::uint32_t errorForIpp(ipp_status_t status) {
    switch (status) {
        case IPP_STATUS_ERROR_NOT_FOUND:
            return PrintQueue::errorFileNotFound;
        case IPP_STATUS_ERROR_FORBIDDEN:
        case IPP_STATUS_ERROR_NOT_AUTHORIZED:
        case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
        case IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED:
            return PrintQueue::errorAccessDenied;
        case IPP_STATUS_ERROR_BUSY:
            return PrintQueue::errorBusy;
        case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
        case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        case IPP_STATUS_ERROR_INTERNAL:
        case IPP_STATUS_ERROR_TIMEOUT:
            return PrintQueue::errorSpoolerUnavailable;
        // Success codes land here too, so callers pass a status only after they know that the step
        // failed.
        default:
            return PrintQueue::errorNotFunctioning;
    }
}

// IPP numbers its successes lowest, with redirections and errors above them, so one comparison
// also accepts successes with remarks, such as ignored attributes.
bool ippOk(ipp_status_t status) {
    return status <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

// A reason as CUPS words it ("media-empty-error") without its severity suffix.
QString bareReason(QString reason) {
    // At most one suffix goes: "media-empty-error" loses six characters and becomes "media-empty",
    // while "paused" matches none and comes back unchanged.
    for (const char* suffix : {"-error", "-warning", "-report"}) {
        if (reason.endsWith(QLatin1String(suffix))) {
            reason.chop(static_cast<int>(qstrlen(suffix)));
            break;
        }
    }
    return reason;
}

// A device URI that names a local device file ("parallel:/dev/usb/lp0", "usb:/dev/usb/lp0",
// "file:///dev/usb/lp0") is given as that file: it is the port the USB printer of that file is
// known by. A URI with a host ("usb://EPSON/TM-T20", "socket://10.0.0.5") stays as it is.
QString portOfDeviceUri(const QString& uri) {
    const qsizetype colon = uri.indexOf(QLatin1Char(':'));
    // Without a scheme in front of a colon there is nothing to take apart; an empty text ends here
    // as well.
    if (colon <= 0) return uri;
    static const QStringList local{QStringLiteral("file"), QStringLiteral("parallel"),
                                   QStringLiteral("serial"), QStringLiteral("usb")};
    if (!local.contains(uri.left(colon))) return uri;
    const QString rest = uri.mid(colon + 1);
    if (rest.startsWith(QLatin1String("///"))) return rest.mid(2);
    if (rest.startsWith(QLatin1String("//")) || !rest.startsWith(QLatin1Char('/'))) return uri;
    return rest;
}

class CupsPrintQueue final : public PrintQueue {
public:
    explicit CupsPrintQueue(const QString& server) {
        if (server.isEmpty()) {
            _host = QString::fromUtf8(cupsServer());
            _port = ippPort();
        } else {
            const qsizetype colon = server.lastIndexOf(QLatin1Char(':'));
            bool ok = false;
            // "printhost:8631" gives host "printhost" and port 8631. With no colon, or no number
            // behind it, ok stays false and the whole text is the host, on the library's default
            // port.
            const int port = colon > 0 ? server.mid(colon + 1).toInt(&ok) : 0;
            _host = ok ? server.left(colon) : server;
            _port = ok ? port : ippPort();
        }
    }
    // Only the connections are released here; cancelling an unfinished job is the work of close().
    ~CupsPrintQueue() override {
        for (Session& session : _sessions) httpClose(session.http);
    }
    // The sessions own raw connection pointers, which a copy would close a second time.
    CupsPrintQueue(const CupsPrintQueue&) = delete;
    CupsPrintQueue& operator=(const CupsPrintQueue&) = delete;

    std::optional<Handle> open(const QString& queueName) override {
        http_t* http = connect();
        if (!http) return std::nullopt;
        Session session;
        session.queue = queueName;
        session.http = http;
        // A connection proves only that the server answers; this request shows whether the queue
        // exists there.
        ipp_t* answer = printerAttributes(session);
        // The library keeps just the latest request's status, so it is read before another call
        // can replace it.
        const ipp_status_t status = cupsLastError();
        ippDelete(answer);
        if (!ippOk(status)) {
            httpClose(http);
            _lastError = errorForIpp(status);
            return std::nullopt;
        }
        // Counting starts at 1, and a closed handle's number is not given to the next session, so
        // a stale handle is simply not found.
        const Handle handle = ++_nextHandle;
        _sessions.insert(handle, session);
        return handle;
    }

    // Asks the server anew at each call and gathers the bits from three attributes. A stopped
    // queue with the reasons "paused" and "media-empty-error" gives 0x80 | 0x10 = 0x90.
    std::optional<std::uint32_t> status(Handle handle) override {
        Session* session = find(handle);
        if (!session) return std::nullopt;
        ipp_t* answer = printerAttributes(*session);
        // An answer can arrive and still carry an error status, so both are tested; ippDelete()
        // accepts null.
        if (!answer || !ippOk(cupsLastError())) {
            ippDelete(answer);
            return std::nullopt;
        }
        std::uint32_t bits = 0;
        // A missing printer-state reads as 0, which is not the stopped state, so it sets no bit.
        if (ippGetInteger(ippFindAttribute(answer, "printer-state", IPP_TAG_ENUM), 0) ==
            IPP_PSTATE_STOPPED)
            bits |= statusOffline;
        // The attribute must be present before its value counts: a missing one would read as false
        // and look like a queue that refuses jobs.
        if (ipp_attribute_t* accepting =
                ippFindAttribute(answer, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
            accepting && !ippGetBoolean(accepting, 0))
            bits |= statusNotAvailable;
        ipp_attribute_t* reasons =
            ippFindAttribute(answer, "printer-state-reasons", IPP_TAG_KEYWORD);
        // Severity is dropped before comparing, so a warning sets the same bit as an error.
        // Reasons not named below are passed over.
        for (int i = 0; reasons && i < ippGetCount(reasons); ++i) {
            const QString reason = bareReason(QString::fromUtf8(ippGetString(reasons, i, nullptr)));
            if (reason == QLatin1String("offline") || reason == QLatin1String("paused"))
                bits |= statusOffline;
            else if (reason == QLatin1String("media-empty") ||
                     reason == QLatin1String("media-needed"))
                bits |= statusPaperOut;
            else if (reason == QLatin1String("media-jam"))
                bits |= statusPaperJam;
            else if (reason == QLatin1String("door-open") || reason == QLatin1String("cover-open"))
                bits |= statusDoorOpen;
        }
        ippDelete(answer);
        return bits;
    }

    std::uint32_t startDocument(Handle handle, const QString& documentName) override {
        Session* session = find(handle);
        if (!session) return 0;
        // Create-Job by hand: the library's own form looks the queue up on the default server,
        // not on the one this layer was given.
        ipp_t* request = ippNewRequest(IPP_OP_CREATE_JOB);
        const QByteArray uri = printerUri(session->queue);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                     uri.constData());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                     cupsUser());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr,
                     documentName.toUtf8().constData());
        // cupsDoRequest() takes the request over and frees it, so only the answer is left to
        // delete.
        ipp_t* answer =
            cupsDoRequest(session->http, request, resourceOf(session->queue).constData());
        const ipp_status_t status = cupsLastError();
        const int job = ippOk(status)
                            ? ippGetInteger(ippFindAttribute(answer, "job-id", IPP_TAG_INTEGER), 0)
                            : 0;
        ippDelete(answer);
        if (job <= 0) {
            // A success without a usable job id is still a failure here. It is passed on as an
            // internal error, giving errorSpoolerUnavailable, because the success code itself
            // would fall to the default number.
            _lastError = errorForIpp(ippOk(status) ? IPP_STATUS_ERROR_INTERNAL : status);
            return 0;
        }
        session->jobId = job;
        // Kept for startPage(), where the document is sent under this name.
        session->documentName = documentName;
        return static_cast<std::uint32_t>(job);
    }

    // Opens the one data stream of the job rather than a printed page. The final 1 in the call
    // marks the document as the job's last, so a job fits one startPage().
    bool startPage(Handle handle) override {
        Session* session = find(handle);
        if (!session || session->jobId == 0) return failWith(errorInvalidHandle);
        const http_status_t status =
            cupsStartDocument(session->http, session->queue.toUtf8().constData(), session->jobId,
                              session->documentName.toUtf8().constData(), CUPS_FORMAT_RAW, 1);
        // HTTP "continue" is the server's word that it is ready for the document's bytes; any
        // other status means that no stream is open.
        if (status != HTTP_STATUS_CONTINUE) return failWith(errorForIpp(cupsLastError()));
        session->documentStarted = true;
        return true;
    }

    // Either the whole block is taken or the call fails, so a short write is not reported here.
    // The comma expressions record the error first and then yield nullopt.
    std::optional<qint64> write(Handle handle, const QByteArray& bytes) override {
        Session* session = find(handle);
        if (!session || !session->documentStarted)
            return failWith(errorInvalidHandle), std::nullopt;
        if (cupsWriteRequestData(session->http, bytes.constData(),
                                 static_cast<size_t>(bytes.size())) != HTTP_STATUS_CONTINUE)
            return failWith(errorSpoolerUnavailable), std::nullopt;
        return bytes.size();
    }

    // There is nothing to send, as the stream stays open until endDocument(); only the handle is
    // checked, and find() records the error for an unknown one.
    bool endPage(Handle handle) override { return find(handle) != nullptr; }

    bool endDocument(Handle handle) override {
        Session* session = find(handle);
        if (!session || !session->documentStarted) return failWith(errorInvalidHandle);
        // Cleared before the outcome is known, so that close() does not finish the same stream
        // twice. On a refusal finished stays false, and close() still cancels the job.
        session->documentStarted = false;
        const ipp_status_t status =
            cupsFinishDocument(session->http, session->queue.toUtf8().constData());
        if (!ippOk(status)) return failWith(errorForIpp(status));
        session->finished = true;
        return true;
    }

    void close(Handle handle) override {
        const auto it = _sessions.find(handle);
        // Closing an unknown or already closed handle does nothing and leaves the last error as it
        // was, which is why find() is not used here.
        if (it == _sessions.end()) return;
        // A job that was begun and never finished would wait in the queue for ever.
        if (it->jobId > 0 && !it->finished) {
            // The open stream has to end before the cancel request can use the same connection.
            if (it->documentStarted) cupsFinishDocument(it->http, it->queue.toUtf8().constData());
            // The last argument, 0, cancels the job without purging it.
            cupsCancelJob2(it->http, it->queue.toUtf8().constData(), it->jobId, 0);
        }
        httpClose(it->http);
        _sessions.erase(it);
    }

    std::uint32_t lastError() const override { return _lastError; }

    std::optional<QList<PrintQueueEntry>> list() override {
        http_t* http = connect();
        if (!http) return std::nullopt;
        ipp_t* request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
        static const std::array<const char*, 2> wanted{"printer-name", "device-uri"};
        ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                      static_cast<int>(wanted.size()), nullptr, wanted.data());
        ipp_t* answer = cupsDoRequest(http, request, "/");
        const ipp_status_t status = cupsLastError();
        // The answer is held in memory apart from the connection, so it can still be read below.
        httpClose(http);
        // No queue at all is an answer too ("not found"), not a failed listing.
        if (!answer && status == IPP_STATUS_ERROR_NOT_FOUND) return QList<PrintQueueEntry>{};
        if (!answer || !ippOk(status)) {
            ippDelete(answer);
            _lastError = errorForIpp(status);
            return std::nullopt;
        }
        QList<PrintQueueEntry> entries;
        PrintQueueEntry entry;
        // The answer is one flat run of attributes, so a printer's fields are gathered in entry
        // until a separator comes; their order within a printer does not matter.
        for (ipp_attribute_t* a = ippFirstAttribute(answer); a; a = ippNextAttribute(answer)) {
            const char* name = ippGetName(a);
            if (!name) {  // the separator between two printers
                // A group without a printer name, such as the general attributes at the front,
                // adds no entry.
                if (!entry.name.isEmpty()) entries.append(entry);
                entry = {};
                continue;
            }
            if (qstrcmp(name, "printer-name") == 0)
                entry.name = QString::fromUtf8(ippGetString(a, 0, nullptr));
            else if (qstrcmp(name, "device-uri") == 0)
                entry.portName = portOfDeviceUri(QString::fromUtf8(ippGetString(a, 0, nullptr)));
        }
        // No separator follows the last printer, so it is added here.
        if (!entry.name.isEmpty()) entries.append(entry);
        ippDelete(answer);
        return entries;
    }

private:
    http_t* connect() {
        // Either IP version will do, and an unreachable server costs at most 5000 ms. The 1 makes
        // later transfers on the connection blocking.
        http_t* http = httpConnect2(_host.toUtf8().constData(), _port, nullptr, AF_UNSPEC,
                                    HTTP_ENCRYPTION_IF_REQUESTED, 1, 5000, nullptr);
        if (!http) _lastError = errorSpoolerUnavailable;
        return http;
    }

    // The queue's name is one path segment, whatever characters it holds.
    static QByteArray resourceOf(const QString& queue) {
        // A queue named "Bar 1/2" becomes "/printers/Bar%201%2F2"; left bare, its slash would
        // split the path.
        return "/printers/" + QUrl::toPercentEncoding(queue);
    }
    static QByteArray printerUri(const QString& queue) {
        // The host part is fixed: the connection decides which server is asked, and the path names
        // the queue.
        return "ipp://localhost" + resourceOf(queue);
    }

    // The caller owns the answer, which may be null, and reads the outcome from cupsLastError()
    // straight afterwards.
    ipp_t* printerAttributes(const Session& session) {
        const QByteArray uri = printerUri(session.queue);
        ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                     uri.constData());
        static const std::array<const char*, 3> wanted{"printer-state", "printer-state-reasons",
                                                       "printer-is-accepting-jobs"};
        ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                      static_cast<int>(wanted.size()), nullptr, wanted.data());
        return cupsDoRequest(session.http, request, "/");
    }

    // The pointer leads into the hash and holds only until a session is added or removed, so
    // callers use it within one call and do not store it.
    Session* find(Handle handle) {
        const auto it = _sessions.find(handle);
        if (it == _sessions.end()) {
            _lastError = errorInvalidHandle;
            return nullptr;
        }
        return &*it;
    }

    // Returns false so that a failing step can record its reason and return in one statement.
    bool failWith(std::uint32_t code) {
        _lastError = code;
        return false;
    }

    QString _host;
    int _port = 0;
    QHash<Handle, Session> _sessions;
    Handle _nextHandle = 0;
    // Successful calls do not reset it, so it means something only right after a failure.
    std::uint32_t _lastError = 0;
};

}  // namespace

// The one symbol the program looks up when it loads this module (print_queue_loader_linux.cpp).
extern "C" Q_DECL_EXPORT PrintQueue* quellixCreatePrintQueue(const QString* server) {
    // The pointer to the server text must not be null, though the text may be empty. Nothing here
    // keeps the new object, so the caller has to delete it.
    return new CupsPrintQueue(*server);
}
