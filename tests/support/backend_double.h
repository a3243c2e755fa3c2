#pragma once

// A small HTTP/1.1 server on loopback that stands in for the platform's back end: it records every
// request and answers from scripted responses, so the real ApiClient can be tested over a real
// socket. The same class, with fixture data, is the standalone double program.

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include "support/held_port.h"
#include "support/test_waits.h"
#include "util/json.h"

class QTcpServer;
class QTcpSocket;

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// One part of a multipart/form-data body.
struct RecordedPart final {
    QString name;
    QString fileName;  // empty for a text field
    QString contentType;
    QByteArray bytes;
    bool isFile = false;  // the part carried a filename parameter
};

struct RecordedRequest final {
    QByteArray method;
    QString path;        // without the query, percent-encoding as sent
    QString query;       // after "?", as sent; empty when none
    HeaderList headers;  // in the order they came
    QByteArray body;
    QList<RecordedPart> parts;  // filled for multipart/form-data bodies
    qint64 receivedAtMs = 0;    // since the double started listening
    int connectionId = 0;

    // Case-insensitive; empty when absent.
    QByteArray header(const QByteArray& name) const;
    bool hasHeader(const QByteArray& name) const;
    // The body parsed as JSON; null when it is not JSON.
    Json json() const;
    // A multipart text field (a part without a file name); empty when absent.
    QString formField(const QString& name) const;
    // The parts under a field name, in order.
    QList<RecordedPart> partsNamed(const QString& name) const;
    // path + "?" + query, or the path alone.
    QString target() const;
};

struct ScriptedResponse final {
    enum class Drop {
        none,
        // Close the connection without a byte of answer.
        beforeHead,
        // Send the head (with the full Content-Length) and dropAfterBytes of the body, then close.
        midBody,
        // Send the head with Transfer-Encoding: chunked, one chunk declaring the whole body and
        // dropAfterBytes of it, then close.
        midChunk,
    };

    int status = 200;
    QByteArray reason;  // the standard phrase of the status when empty
    HeaderList headers;
    QByteArray body;
    // Wait this long before answering.
    int delayMs = 0;
    // Keep the answer until the test calls releaseHeld().
    bool hold = false;
    Drop drop = Drop::none;
    qint64 dropAfterBytes = 0;
    // Send the body in pieces of chunkBytes with chunkPauseMs between them (a slow answer).
    int chunkBytes = 0;
    int chunkPauseMs = 0;
    // Send no Content-Length and close the connection after the body.
    bool closeDelimited = false;
    // Send the body chunkedRepeats times with Transfer-Encoding: chunked, one chunk each, as fast
    // as the client takes them: an answer of any size that costs the double little memory.
    bool chunked = false;
    qint64 chunkedRepeats = 1;

    static ScriptedResponse json(int status, const Json& body);
    static ScriptedResponse text(int status, QByteArray body, QByteArray contentType);
    static ScriptedResponse empty(int status);
    static ScriptedResponse dropped(Drop where = Drop::beforeHead, qint64 afterBytes = 0);
    // piece, repeats times, in chunks.
    static ScriptedResponse streamed(int status, QByteArray piece, qint64 repeats,
                                     QByteArray contentType);
    // The given bytes as the body, sent as they are under Content-Encoding: gzip.
    static ScriptedResponse gzip(int status, QByteArray compressedBytes, QByteArray contentType);

    ScriptedResponse& withHeader(QByteArray name, QByteArray value);
    ScriptedResponse& held();
    ScriptedResponse& delayed(int ms);
};

class BackendDouble final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BackendDouble)

public:
    using Handler = std::function<ScriptedResponse(const RecordedRequest&)>;

    explicit BackendDouble(QObject* parent = nullptr);
    ~BackendDouble() override;

    // Loopback only. Port 0 picks a free port.
    bool listen(quint16 port = 0);
    // After close() still the port it listened on.
    quint16 port() const;
    // "http://127.0.0.1:PORT"
    QString baseUrl() const;
    // Stops accepting and closes every connection. The port then refuses every connection until
    // this double goes or listens again: a client that still points at it finds the server gone,
    // never another test's double that the system gave the port to.
    void close();

    // Answers for a method ("GET", ...; "*" for any) and a path without the query. A later
    // registration of the same method and path replaces the earlier one.
    void on(const QByteArray& method, const QString& path, Handler handler);
    void respond(const QByteArray& method, const QString& path, ScriptedResponse response);
    // Answers in turn, the last one repeated once the others are used.
    void respondSequence(const QByteArray& method, const QString& path,
                         QList<ScriptedResponse> responses);
    // Answers every path that begins with prefix (the longest prefix wins; exact paths first).
    void onPrefix(const QByteArray& method, const QString& prefix, Handler handler);
    void clearRoutes();

    QList<RecordedRequest> requests() const { return _requests; }
    QList<RecordedRequest> requestsTo(const QString& path) const;
    int requestCount() const { return static_cast<int>(_requests.size()); }
    int requestCount(const QString& path) const;
    void clearRequests();
    // Keep only the last `count` requests (0: all of them); for long runs of the standalone double.
    void setRecordLimit(int count) { _recordLimit = count; }

    // Held answers: released oldest first.
    void releaseHeld();
    bool releaseOldestHeld();
    int heldCount() const;
    // Held answers in any order: the oldest one whose request matches; false when none does.
    bool releaseHeldWhere(const std::function<bool(const RecordedRequest&)>& matches);
    // The requests whose answers are held now, oldest first.
    QList<RecordedRequest> heldRequests() const;

    // Requests received whose answer has not been sent in full, now and at most so far.
    int inProgress() const { return _inProgress; }
    int maxInProgress() const { return _maxInProgress; }
    void resetMaxInProgress() { _maxInProgress = _inProgress; }
    int connectionsAccepted() const { return _connectionsAccepted; }
    // Bytes of chunked bodies handed to the sockets so far.
    qint64 streamedBytes() const { return _streamedBytes; }
    int openConnections() const;

    // Test helpers: run the events until the condition holds or the time is up.
    bool waitForRequests(int count, int timeoutMs = TestWaits::limitMs);
    bool waitForRequestsTo(const QString& path, int count, int timeoutMs = TestWaits::limitMs);
    bool waitForHeld(int count, int timeoutMs = TestWaits::limitMs);

    // Shared in-memory state of the fixtures of the standalone double.
    Json& state() { return _state; }

    qint64 elapsedMs() const { return _clock.elapsed(); }

    // The platform's bad days, for a whole day's run: every nth write (POST, PUT, PATCH, DELETE)
    // is carried out and its answer lost on the way back; while out, every request is answered
    // 503 and nothing is done. Control paths are never touched by either.
    void setLoseEveryNthWrite(int n) { _loseEveryNthWrite = n; }
    void setOutage(bool out) { _outage = out; }
    // "METHOD path" of each write whose answer was lost, oldest first.
    const QStringList& lostWrites() const { return _lostWrites; }
    int outageAnswers() const { return _outageAnswers; }

Q_SIGNALS:
    void requestReceived(const RecordedRequest& request);
    // The status chosen for a request, as soon as it is chosen: a held, delayed or dropped answer
    // is reported before it is sent (or, dropped, never sent).
    void requestAnswered(const RecordedRequest& request, int status);

private:
    struct Connection;
    struct Route {
        QByteArray method;
        QString path;
        bool prefix = false;
        Handler handler;
    };
    struct Held {
        QPointer<QTcpSocket> socket;
        std::shared_ptr<Connection> connection;
        ScriptedResponse response;
        RecordedRequest request;
    };

    void onNewConnection();
    void onReadyRead(const std::shared_ptr<Connection>& c);
    void processBuffer(const std::shared_ptr<Connection>& c);
    void dispatch(const std::shared_ptr<Connection>& c, RecordedRequest request);
    void send(const std::shared_ptr<Connection>& c, const ScriptedResponse& response);
    void writeSlowly(const std::weak_ptr<Connection>& weak, const std::shared_ptr<QByteArray>& rest,
                     int chunk, int pauseMs, bool closeAfter);
    void streamChunks(const std::shared_ptr<Connection>& c, const ScriptedResponse& response,
                      bool closeAfter);
    void finishAnswer(const std::shared_ptr<Connection>& c, bool close);
    ScriptedResponse answerFor(const RecordedRequest& request);
    ScriptedResponse routedAnswer(const RecordedRequest& request);
    ScriptedResponse controlAnswer(const RecordedRequest& request);
    ScriptedResponse stateAnswer(const RecordedRequest& request);
    ScriptedResponse faultsAnswer(const RecordedRequest& request);
    // The fault a request meets, applied to the answer its handler gave (or would give).
    ScriptedResponse withFaults(const RecordedRequest& request,
                                const std::function<ScriptedResponse()>& answer);

    QTcpServer* _server = nullptr;
    std::unique_ptr<HeldPort> _closedPort;
    QList<Route> _routes;
    QList<RecordedRequest> _requests;
    QList<Held> _held;
    QList<std::shared_ptr<Connection>> _connections;
    QElapsedTimer _clock;
    int _inProgress = 0;
    int _maxInProgress = 0;
    int _connectionsAccepted = 0;
    int _nextConnectionId = 1;
    int _recordLimit = 0;
    qint64 _streamedBytes = 0;
    int _loseEveryNthWrite = 0;
    qint64 _writesSeen = 0;
    bool _outage = false;
    int _outageAnswers = 0;
    QStringList _lostWrites;
    Json _state = Json::object();
};
