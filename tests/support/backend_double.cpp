/*
 * Plays an HTTP/1.1 server on the loopback for tests and records what it receives. Bytes from a
 * socket gather in its connection's buffer, processBuffer cuts whole requests out of them,
 * dispatch records each one and gets its answer, and send writes that at once, after a delay or
 * when it is released. Control paths under /__double/ go round the simulated faults; other
 * requests pass through them to the routes. finishAnswer must end an answer before the
 * connection's next request is read, so a new way of sending has to call it. Sockets and timers
 * need a running event loop.
 */
#include "support/backend_double.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

#include <algorithm>

#include "support/event_loop.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace {

// Requests larger than this are refused; the double never needs more and a runaway client must not
// exhaust memory.
constexpr qint64 maxRequestBytes = 256LL * 1024 * 1024;

// An answer's own reason takes precedence in send; a code missing from this list goes out as
// "Status", so the status line still has a reason phrase.
QByteArray standardReason(int status) {
    switch (status) {
        case 100:
            return "Continue";
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 202:
            return "Accepted";
        case 204:
            return "No Content";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 304:
            return "Not Modified";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 409:
            return "Conflict";
        case 413:
            return "Payload Too Large";
        case 422:
            return "Unprocessable Content";
        case 429:
            return "Too Many Requests";
        case 500:
            return "Internal Server Error";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        case 504:
            return "Gateway Timeout";
        default:
            return "Status";
    }
}

bool sameName(const QByteArray& a, const QByteArray& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QByteArray headerIn(const HeaderList& headers, const QByteArray& name) {
    for (const auto& [k, v] : headers)
        if (sameName(k, name)) return v;
    return QByteArray();
}

// The value of one parameter of a header such as Content-Type or Content-Disposition.
QByteArray headerParameter(const QByteArray& value, const QByteArray& parameter) {
    const QList<QByteArray> pieces = value.split(';');
    // Piece 0 is the main value, such as form-data, so the search starts at 1. In form-data;
    // name="photo" the second piece gives photo, its quotes removed.
    for (int i = 1; i < pieces.size(); ++i) {
        const QByteArray piece = pieces[i].trimmed();
        const qsizetype eq = piece.indexOf('=');
        if (eq < 0) continue;
        if (!sameName(piece.left(eq).trimmed(), parameter)) continue;
        QByteArray v = piece.mid(eq + 1).trimmed();
        if (v.size() >= 2 && v.startsWith('"') && v.endsWith('"')) v = v.mid(1, v.size() - 2);
        return v;
    }
    return QByteArray();
}

// Separates a parameter that is there but empty from one that is absent, which headerParameter
// cannot do: filename="" still marks a part as a file.
bool hasParameter(const QByteArray& value, const QByteArray& parameter) {
    const QList<QByteArray> pieces = value.split(';');
    for (int i = 1; i < pieces.size(); ++i) {
        const QByteArray piece = pieces[i].trimmed();
        const qsizetype eq = piece.indexOf('=');
        if (sameName((eq < 0 ? piece : piece.left(eq)).trimmed(), parameter)) return true;
    }
    return false;
}

// Walks from delimiter to delimiter; at the top of each turn pos stands on one. A part counts only
// when its blank line and the delimiter after it are both there, so a body cut short gives the
// whole parts before the cut and no error.
QList<RecordedPart> parseMultipart(const QByteArray& body, const QByteArray& boundary) {
    QList<RecordedPart> parts;
    if (boundary.isEmpty()) return parts;
    const QByteArray delimiter = "--" + boundary;
    qsizetype pos = body.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        if (body.mid(pos, 2) == "--") break;  // the closing delimiter
        if (body.mid(pos, 2) == "\r\n") pos += 2;
        const qsizetype headEnd = body.indexOf("\r\n\r\n", pos);
        if (headEnd < 0) break;
        // The line break before a delimiter belongs to the delimiter, not to the part, so the two
        // are searched for together and the break stays out of the part's bytes.
        const qsizetype next = body.indexOf("\r\n" + delimiter, headEnd + 4);
        if (next < 0) break;
        RecordedPart part;
        const QList<QByteArray> lines = body.mid(pos, headEnd - pos).split('\n');
        for (QByteArray line : lines) {
            line = line.trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon < 0) continue;
            const QByteArray name = line.left(colon).trimmed();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (sameName(name, "Content-Disposition")) {
                part.name = QString::fromUtf8(headerParameter(value, "name"));
                part.isFile = hasParameter(value, "filename");
                part.fileName = QString::fromUtf8(headerParameter(value, "filename"));
            } else if (sameName(name, "Content-Type")) {
                part.contentType = QString::fromUtf8(value);
            }
        }
        part.bytes = body.mid(headEnd + 4, next - (headEnd + 4));
        parts.append(part);
        pos = next + 2;
    }
    return parts;
}

}  // namespace

// ---- RecordedRequest ----------------------------------------------------------------------------

QByteArray RecordedRequest::header(const QByteArray& name) const {
    return headerIn(headers, name);
}

bool RecordedRequest::hasHeader(const QByteArray& name) const {
    return std::any_of(headers.begin(), headers.end(),
                       [&](const auto& h) { return sameName(h.first, name); });
}

// Parses without exceptions: a body that is empty or no JSON gives a null value, so a handler can
// look at it without a try block.
Json RecordedRequest::json() const {
    auto parsed = Json::parse(body.constBegin(), body.constEnd(), nullptr, false);
    if (parsed.is_discarded()) return Json();
    return parsed;
}

QString RecordedRequest::formField(const QString& name) const {
    for (const auto& p : parts)
        if (!p.isFile && p.name == name) return QString::fromUtf8(p.bytes);
    return QString();
}

QList<RecordedPart> RecordedRequest::partsNamed(const QString& name) const {
    QList<RecordedPart> out;
    for (const auto& p : parts)
        if (p.name == name) out.append(p);
    return out;
}

// An empty query leaves no trace: a target sent as /a? comes back as /a.
QString RecordedRequest::target() const {
    return query.isEmpty() ? path : path + QLatin1Char('?') + query;
}

// ---- ScriptedResponse ---------------------------------------------------------------------------

ScriptedResponse ScriptedResponse::json(int status, const Json& body) {
    ScriptedResponse r;
    r.status = status;
    r.headers.emplaceBack("Content-Type", "application/json");
    const std::string text = json::serialize(body);
    r.body = QByteArray(text.data(), static_cast<qsizetype>(text.size()));
    return r;
}

ScriptedResponse ScriptedResponse::text(int status, QByteArray body, QByteArray contentType) {
    ScriptedResponse r;
    r.status = status;
    if (!contentType.isEmpty()) r.headers.emplaceBack("Content-Type", std::move(contentType));
    r.body = std::move(body);
    return r;
}

ScriptedResponse ScriptedResponse::empty(int status) {
    ScriptedResponse r;
    r.status = status;
    return r;
}

// afterBytes counts only for a drop inside the body or inside a chunk. The body starts empty, so a
// drop partway through one needs a body set on the result.
ScriptedResponse ScriptedResponse::dropped(Drop where, qint64 afterBytes) {
    ScriptedResponse r;
    r.drop = where;
    r.dropAfterBytes = afterBytes;
    return r;
}

// Keeps one piece in memory and has send repeat it: 1024 bytes with 1048576 repeats make a body of
// 1 GiB.
ScriptedResponse ScriptedResponse::streamed(int status, QByteArray piece, qint64 repeats,
                                            QByteArray contentType) {
    ScriptedResponse r = text(status, std::move(piece), std::move(contentType));
    r.chunked = true;
    r.chunkedRepeats = repeats;
    return r;
}

ScriptedResponse ScriptedResponse::gzip(int status, QByteArray compressedBytes,
                                        QByteArray contentType) {
    return text(status, std::move(compressedBytes), std::move(contentType))
        .withHeader("Content-Encoding", "gzip");
}

// Adds without replacing, so a name given twice goes out twice. A Content-Length set here keeps
// send from adding its own, which lets a test announce a length that differs from the body's.
ScriptedResponse& ScriptedResponse::withHeader(QByteArray name, QByteArray value) {
    headers.emplaceBack(std::move(name), std::move(value));
    return *this;
}

ScriptedResponse& ScriptedResponse::held() {
    hold = true;
    return *this;
}

ScriptedResponse& ScriptedResponse::delayed(int ms) {
    delayMs = ms;
    return *this;
}

// ---- BackendDouble ------------------------------------------------------------------------------

struct BackendDouble::Connection {
    // Turns null once the socket is deleted, which comes later than the setting of closed after a
    // disconnect; code that runs from a timer checks both.
    QPointer<QTcpSocket> socket;
    int id = 0;
    QByteArray buffer;
    // A request of this connection is being answered; the next one waits (HTTP/1.1 answers go
    // out in order).
    bool answering = false;
    bool closeAfterAnswer = false;
    bool closed = false;
};

BackendDouble::BackendDouble(QObject* parent) : QObject(parent), _server(new QTcpServer(this)) {
    connect(_server, &QTcpServer::newConnection, this, &BackendDouble::onNewConnection);
}

BackendDouble::~BackendDouble() {
    // Going, the double keeps no port from anybody.
    _server->close();
    close();
}

// The port kept since close() is let go before the server binds, so the double can come back on
// the same one: listen(port()) reads the old number before the reset. Port 0 lets the system
// choose.
bool BackendDouble::listen(quint16 port) {
    _closedPort.reset();
    if (!_server->listen(QHostAddress::LocalHost, port)) return false;
    _clock.start();
    return true;
}

// After close() this still gives the old port, so baseUrl() keeps naming the address the client
// was built with.
quint16 BackendDouble::port() const {
    if (_closedPort) return _closedPort->port();
    return _server->serverPort();
}

QString BackendDouble::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:") + QString::number(port());
}

void BackendDouble::close() {
    if (_server->isListening()) {
        const quint16 port = _server->serverPort();
        _server->close();
        _closedPort = std::make_unique<HeldPort>(port);
    }
    _held.clear();
    // A copy, because abort() emits disconnected at once and its handler removes the connection
    // from _connections while this loop runs.
    const auto connections = _connections;
    for (const auto& c : connections) {
        c->closed = true;
        if (c->socket) c->socket->abort();
    }
    _connections.clear();
}

// Replaces an earlier route with the same method and path, and leaves prefix routes alone. GET and
// "*" on one path are two routes that stand side by side.
void BackendDouble::on(const QByteArray& method, const QString& path, Handler handler) {
    _routes.erase(std::remove_if(_routes.begin(), _routes.end(),
                                 [&](const Route& r) {
                                     return !r.prefix && r.method == method && r.path == path;
                                 }),
                  _routes.end());
    _routes.append(Route{method, path, false, std::move(handler)});
}

void BackendDouble::respond(const QByteArray& method, const QString& path,
                            ScriptedResponse response) {
    on(method, path, [response](const RecordedRequest&) { return response; });
}

void BackendDouble::respondSequence(const QByteArray& method, const QString& path,
                                    QList<ScriptedResponse> responses) {
    // Shared, not captured by value: routedAnswer calls a copy of the handler, and an answer taken
    // from a copied list would still be in the original next time.
    auto queue = std::make_shared<QList<ScriptedResponse>>(std::move(responses));
    on(method, path, [queue](const RecordedRequest&) {
        if (queue->isEmpty()) return ScriptedResponse::json(200, Json::object());
        // The last answer stays in the list and repeats: with 503, 503, 200 the third request and
        // those after it get 200.
        if (queue->size() == 1) return queue->first();
        return queue->takeFirst();
    });
}

void BackendDouble::onPrefix(const QByteArray& method, const QString& prefix, Handler handler) {
    _routes.erase(std::remove_if(_routes.begin(), _routes.end(),
                                 [&](const Route& r) {
                                     return r.prefix && r.method == method && r.path == prefix;
                                 }),
                  _routes.end());
    _routes.append(Route{method, prefix, true, std::move(handler)});
}

void BackendDouble::clearRoutes() {
    _routes.clear();
}

QList<RecordedRequest> BackendDouble::requestsTo(const QString& path) const {
    QList<RecordedRequest> out;
    for (const auto& r : _requests)
        if (r.path == path) out.append(r);
    return out;
}

int BackendDouble::requestCount(const QString& path) const {
    return static_cast<int>(std::count_if(_requests.begin(), _requests.end(),
                                          [&](const auto& r) { return r.path == path; }));
}

void BackendDouble::clearRequests() {
    _requests.clear();
}

// The next request on a connection is read from the event loop, not from within send, so an answer
// that it holds in its turn is not released by this same call.
void BackendDouble::releaseHeld() {
    while (releaseOldestHeld()) {
    }
}

bool BackendDouble::releaseOldestHeld() {
    while (!_held.isEmpty()) {
        Held h = _held.takeFirst();
        if (!h.socket || h.connection->closed) continue;
        ScriptedResponse r = h.response;
        r.hold = false;
        r.delayMs = 0;
        send(h.connection, r);
        return true;
    }
    return false;
}

// Lets a test answer out of order: the oldest live match goes out and the rest keep their places.
bool BackendDouble::releaseHeldWhere(const std::function<bool(const RecordedRequest&)>& matches) {
    for (qsizetype i = 0; i < _held.size(); ++i) {
        const Held& h = _held.at(i);
        if (!h.socket || h.connection->closed || !matches(h.request)) continue;
        Held taken = _held.takeAt(i);
        ScriptedResponse r = taken.response;
        r.hold = false;
        r.delayMs = 0;
        send(taken.connection, r);
        return true;
    }
    return false;
}

QList<RecordedRequest> BackendDouble::heldRequests() const {
    QList<RecordedRequest> out;
    for (const Held& h : _held)
        if (h.socket && !h.connection->closed) out.append(h.request);
    return out;
}

int BackendDouble::heldCount() const {
    return static_cast<int>(std::count_if(_held.begin(), _held.end(), [](const Held& h) {
        return h.socket && !h.connection->closed;
    }));
}

int BackendDouble::openConnections() const {
    return static_cast<int>(_connections.size());
}

bool BackendDouble::waitForRequests(int count, int timeoutMs) {
    return EventLoop::waitUntil([&] { return requestCount() >= count; }, timeoutMs);
}

// At least this many is enough. Only requests still in the record count, so clearRequests() during
// the wait starts the count again, and a number above the record limit cannot be reached.
bool BackendDouble::waitForRequestsTo(const QString& path, int count, int timeoutMs) {
    return EventLoop::waitUntil([&] { return requestCount(path) >= count; }, timeoutMs);
}

bool BackendDouble::waitForHeld(int count, int timeoutMs) {
    return EventLoop::waitUntil([&] { return heldCount() >= count; }, timeoutMs);
}

void BackendDouble::onNewConnection() {
    while (QTcpSocket* socket = _server->nextPendingConnection()) {
        // As a web server does: an answer written as a head and a body would otherwise wait for
        // the client's delayed acknowledgement of the head, 40 ms on the loopback.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        auto c = std::make_shared<Connection>();
        c->socket = socket;
        c->id = _nextConnectionId++;
        ++_connectionsAccepted;
        _connections.append(c);
        std::weak_ptr<Connection> weak = c;
        connect(socket, &QTcpSocket::readyRead, this, [this, weak] {
            if (auto c = weak.lock()) onReadyRead(c);
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, weak, socket] {
            if (auto c = weak.lock()) {
                // The client left before its answer was finished. finishAnswer will not run for
                // it, as send and the timers stop at a closed connection, so the count is taken
                // down here.
                if (c->answering && !c->closed) --_inProgress;
                c->closed = true;
                _connections.removeAll(c);
            }
            socket->deleteLater();
        });
    }
}

void BackendDouble::onReadyRead(const std::shared_ptr<Connection>& c) {
    if (!c->socket) return;
    // Read even during an answer: the bytes wait in the buffer, and finishAnswer has them looked
    // at later.
    c->buffer += c->socket->readAll();
    if (c->buffer.size() > maxRequestBytes) {
        c->closed = true;
        c->socket->abort();
        return;
    }
    processBuffer(c);
}

// Takes whole requests out of the buffer. An incomplete one returns with the buffer untouched and
// is parsed again from its start when more bytes come, so nothing may be removed before the body
// is complete.
void BackendDouble::processBuffer(const std::shared_ptr<Connection>& c) {
    while (!c->answering && !c->closed) {
        const qsizetype headEnd = c->buffer.indexOf("\r\n\r\n");
        if (headEnd < 0) return;
        const QList<QByteArray> lines = c->buffer.left(headEnd).split('\n');
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        if (requestLine.size() < 2) {
            c->closed = true;
            if (c->socket) c->socket->abort();
            return;
        }
        RecordedRequest request;
        request.method = requestLine[0];
        const QByteArray target = requestLine[1];
        const qsizetype q = target.indexOf('?');
        // The path stays as sent, percent escapes included: a route for "/a b" does not match a
        // request for /a%20b.
        request.path = QString::fromUtf8(q < 0 ? target : target.left(q));
        request.query = q < 0 ? QString() : QString::fromUtf8(target.mid(q + 1));
        for (int i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0) continue;
            request.headers.emplaceBack(line.left(colon).trimmed(), line.mid(colon + 1).trimmed());
        }
        qsizetype bodyStart = headEnd + 4;
        qsizetype consumed = 0;
        if (sameName(request.header("Transfer-Encoding"), "chunked")) {
            QByteArray body;
            qsizetype pos = bodyStart;
            bool complete = false;
            // Takes one chunk a turn. For a chunk of size 4 holding Wiki and then the closing 0,
            // the first turn moves pos by 1 + 2 + 4 + 2 = 9 to the 0, and the second sets consumed
            // to 14 bytes past bodyStart.
            while (true) {
                const qsizetype lineEnd = c->buffer.indexOf("\r\n", pos);
                if (lineEnd < 0) break;
                bool ok = false;
                // The size is hexadecimal, and anything after a semicolon is a chunk extension,
                // which is dropped.
                const qint64 size = c->buffer.mid(pos, lineEnd - pos)
                                        .split(';')
                                        .value(0)
                                        .trimmed()
                                        .toLongLong(&ok, 16);
                if (!ok) {
                    c->closed = true;
                    if (c->socket) c->socket->abort();
                    return;
                }
                if (size == 0) {
                    // Searched from the size line's own break, so the end is found both with
                    // trailer fields and without.
                    const qsizetype end = c->buffer.indexOf("\r\n\r\n", lineEnd);
                    if (end < 0) break;
                    consumed = end + 4;
                    complete = true;
                    break;
                }
                if (c->buffer.size() < lineEnd + 2 + size + 2) break;
                body += c->buffer.mid(lineEnd + 2, size);
                pos = lineEnd + 2 + size + 2;
            }
            if (!complete) return;
            request.body = body;
        } else {
            bool ok = false;
            const qint64 length = request.header("Content-Length").toLongLong(&ok);
            // A request without a readable Content-Length is taken to have no body, as is usual
            // for a GET.
            const qint64 bodyLength = ok ? length : 0;
            if (c->buffer.size() < bodyStart + bodyLength) return;
            request.body = c->buffer.mid(bodyStart, bodyLength);
            consumed = bodyStart + bodyLength;
        }
        c->buffer.remove(0, consumed);
        if (sameName(request.header("Connection"), "close")) c->closeAfterAnswer = true;
        const QByteArray contentType = request.header("Content-Type");
        if (contentType.toLower().startsWith("multipart/form-data"))
            request.parts = parseMultipart(request.body, headerParameter(contentType, "boundary"));
        request.receivedAtMs = _clock.isValid() ? _clock.elapsed() : 0;
        request.connectionId = c->id;
        // When the answer is finished at once, the loop goes on with the next buffered request;
        // otherwise answering stops it.
        dispatch(c, std::move(request));
    }
}

ScriptedResponse BackendDouble::controlAnswer(const RecordedRequest& request) {
    if (request.path == QLatin1String("/__double/requests") && request.method == "GET") {
        Json list = Json::array();
        for (const auto& r : _requests) {
            if (r.path.startsWith(QLatin1String("/__double/"))) continue;
            list.push_back({{"method", r.method.toStdString()},
                            {"path", r.path.toStdString()},
                            {"query", r.query.toStdString()},
                            {"body", r.json()}});
        }
        return ScriptedResponse::json(200, list);
    }
    if (request.path == QLatin1String("/__double/reset") && request.method == "POST") {
        // Forgets the requests only; routes, state and faults stay. This reset request is gone
        // too, since dispatch recorded it before answering.
        _requests.clear();
        return ScriptedResponse::json(200, {{"message", "ok"}});
    }
    if (request.path == QLatin1String("/__double/state")) return stateAnswer(request);
    if (request.path == QLatin1String("/__double/faults")) return faultsAnswer(request);
    return ScriptedResponse::json(
        404, {{"errors", {{{"code", "not_found"}, {"message", "unknown control path"}}}}});
}

// A key of the fixtures' state, read whole or added to: a list takes the items of a list sent,
// anything else is replaced.
ScriptedResponse BackendDouble::stateAnswer(const RecordedRequest& request) {
    // "print_queue/jobs": a key inside a key.
    const QStringList path = QUrlQuery(request.query)
                                 .queryItemValue(QStringLiteral("key"))
                                 .split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (path.isEmpty()) return ScriptedResponse::json(422, {{"message", "key missing"}});
    // Only keys that exist: one added would move its neighbours, which the handlers hold.
    Json* found = &_state;
    // Goes one level down per key. A path that meets a list or a plain value before its end gets
    // the same 404 as an unknown key.
    for (const QString& key : path) {
        const auto it = found->is_object() ? found->find(key.toStdString()) : found->end();
        if (!found->is_object() || it == found->end())
            return ScriptedResponse::json(404, {{"message", "no such key"}});
        found = &*it;
    }
    if (request.method == "GET") return ScriptedResponse::json(200, {{"value", *found}});
    // A method other than GET writes: [3] sent to [1, 2] leaves [1, 2, 3], while an object sent
    // there replaces the list.
    const Json body = request.json();
    Json& target = *found;
    if (target.is_array() && body.is_array())
        for (const Json& item : body) target.push_back(item);
    else
        target = body;
    return ScriptedResponse::json(200, {{"message", "ok"}});
}

ScriptedResponse BackendDouble::faultsAnswer(const RecordedRequest& request) {
    // A key left out, or of the wrong type, keeps its setting. The write count is not restarted:
    // after 5 counted writes, a new setting of 4 loses the eighth, the third from then.
    if (request.method == "POST") {
        const Json body = request.json();
        if (!body.is_object()) return ScriptedResponse::json(422, {{"message", "object expected"}});
        if (body.contains("lose_every_nth_write") &&
            body["lose_every_nth_write"].is_number_integer())
            _loseEveryNthWrite = body["lose_every_nth_write"].get<int>();
        if (body.contains("outage") && body["outage"].is_boolean())
            _outage = body["outage"].get<bool>();
    }
    Json lost = Json::array();
    for (const QString& write : _lostWrites) lost.push_back(write.toStdString());
    return ScriptedResponse::json(200, {{"lose_every_nth_write", _loseEveryNthWrite},
                                        {"outage", _outage},
                                        {"writes", _writesSeen},
                                        {"lost_writes", lost},
                                        {"outage_answers", _outageAnswers}});
}

ScriptedResponse BackendDouble::withFaults(const RecordedRequest& request,
                                           const std::function<ScriptedResponse()>& answer) {
    // An outage answers reads and writes alike before a handler runs, so the routes see nothing
    // and the write is not counted.
    if (_outage) {
        ++_outageAnswers;
        return ScriptedResponse::json(503, {{"message", "Serviço indisponível"}});
    }
    const bool write = request.method == "POST" || request.method == "PUT" ||
                       request.method == "PATCH" || request.method == "DELETE";
    if (!write || _loseEveryNthWrite <= 0) return answer();
    ++_writesSeen;
    // The handler runs first: a lost write has taken effect and only its answer goes missing, so
    // one that the client sends again reaches the handler twice. With a setting of 3, writes 3, 6
    // and 9 are lost.
    ScriptedResponse done = answer();
    // A held answer is not lost even when its turn comes; it has been counted, so the next loss
    // waits for the next multiple.
    if (_writesSeen % _loseEveryNthWrite != 0 || done.hold) return done;
    _lostWrites.append(QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path);
    ScriptedResponse lost = ScriptedResponse::dropped();
    lost.status = done.status;
    return lost;
}

ScriptedResponse BackendDouble::answerFor(const RecordedRequest& request) {
    // Control paths go round the faults, so a test can still end an outage.
    if (request.path.startsWith(QLatin1String("/__double/"))) return controlAnswer(request);
    return withFaults(request, [this, &request] { return routedAnswer(request); });
}

// An exact path beats a prefix, and among exact ones a named method beats "*". Among prefixes the
// longest wins whatever its method: for GET /orders/7, "*" on /orders/ is taken before GET on
// /orders. Equal lengths go to the one registered first.
ScriptedResponse BackendDouble::routedAnswer(const RecordedRequest& request) {
    const Route* best = nullptr;
    for (const auto& r : _routes) {
        if (r.prefix) continue;
        if (r.path == request.path && (r.method == request.method || r.method == "*")) {
            if (!best || best->method == "*") best = &r;
        }
    }
    if (!best) {
        for (const auto& r : _routes) {
            if (!r.prefix || !request.path.startsWith(r.path)) continue;
            if (r.method != request.method && r.method != "*") continue;
            if (!best || r.path.size() > best->path.size()) best = &r;
        }
    }
    if (best) {
        // Copied: the handler may register routes of its own.
        const Handler handler = best->handler;
        return handler(request);
    }
    return ScriptedResponse::json(
        404,
        {{"errors",
          {{{"code", "not_found"},
            {"message",
             ("No route for " + request.method + " " + request.path.toUtf8()).toStdString()}}}}});
}

void BackendDouble::dispatch(const std::shared_ptr<Connection>& c, RecordedRequest request) {
    // Set before the signal and the handler run: either may turn the event loop, and the next
    // request of this connection must not start meanwhile.
    c->answering = true;
    ++_inProgress;
    _maxInProgress = std::max(_maxInProgress, _inProgress);
    _requests.append(request);
    // Trimmed from the front, so the newest requests stay. The current one is recorded before its
    // handler runs, which can therefore find it.
    if (_recordLimit > 0 && _requests.size() > _recordLimit)
        _requests.remove(0, _requests.size() - _recordLimit);
    Q_EMIT requestReceived(request);
    if (sameName(request.header("Expect"), "100-continue") && c->socket)
        c->socket->write("HTTP/1.1 100 Continue\r\n\r\n");
    ScriptedResponse response = answerFor(request);
    // Tells that the answer is decided, not that it was sent: a held or delayed one has yet to go
    // out.
    Q_EMIT requestAnswered(request, response.status);
    // Checked before the delay, so an answer both held and delayed waits for its release and then
    // goes out without the delay.
    if (response.hold) {
        _held.append(Held{c->socket, c, response, request});
        return;
    }
    if (response.delayMs > 0) {
        const int delay = response.delayMs;
        response.delayMs = 0;
        std::weak_ptr<Connection> weak = c;
        QTimer::singleShot(delay, this, [this, weak, response] {
            auto c = weak.lock();
            if (c && !c->closed && c->socket) send(c, response);
        });
        return;
    }
    send(c, response);
}

void BackendDouble::send(const std::shared_ptr<Connection>& c, const ScriptedResponse& response) {
    if (!c->socket || c->closed) return;
    QTcpSocket* socket = c->socket;
    if (response.drop == ScriptedResponse::Drop::beforeHead) {
        finishAnswer(c, true);
        return;
    }
    QByteArray head =
        "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
        (response.reason.isEmpty() ? standardReason(response.status) : response.reason) + "\r\n";
    bool hasLength = false;
    for (const auto& [k, v] : response.headers) {
        if (sameName(k, "Content-Length")) hasLength = true;
        head += k + ": " + v + "\r\n";
    }
    const bool close = c->closeAfterAnswer || response.closeDelimited;
    if (response.drop == ScriptedResponse::Drop::midChunk) {
        // The server goes away in the middle of its chunk, not meaning to close.
        head += "Transfer-Encoding: chunked\r\nConnection: keep-alive\r\n\r\n";
        socket->write(head);
        // The size line announces the whole body and only part follows: 10 bytes cut after 4 send
        // the size a and four bytes. The chunk's closing break and the last chunk do not come, so
        // even a cut at the full length leaves the answer unfinished.
        socket->write(QByteArray::number(response.body.size(), 16) + "\r\n" +
                      response.body.left(
                          std::clamp<qint64>(response.dropAfterBytes, 0, response.body.size())));
        finishAnswer(c, true);
        return;
    }
    if (response.chunked) {
        head += "Transfer-Encoding: chunked\r\n";
        head += close ? "Connection: close\r\n\r\n" : "Connection: keep-alive\r\n\r\n";
        socket->write(head);
        streamChunks(c, response, close);
        return;
    }
    // closeDelimited leaves out the length: the end of the connection marks the end of the body.
    if (!hasLength && !response.closeDelimited)
        head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    head += close ? "Connection: close\r\n" : "Connection: keep-alive\r\n";
    head += "\r\n";
    socket->write(head);

    QByteArray body = response.body;
    bool dropAfter = false;
    if (response.drop == ScriptedResponse::Drop::midBody) {
        // At least one byte of a body is kept back, so it falls short of the length computed
        // above: 10 bytes with a drop after 50 still send only 9.
        body = body.left(
            std::clamp<qint64>(response.dropAfterBytes, 0, body.size() > 0 ? body.size() - 1 : 0));
        dropAfter = true;
    }
    if (response.chunkBytes <= 0 || body.isEmpty()) {
        socket->write(body);
        finishAnswer(c, close || dropAfter);
        return;
    }
    // A slow answer: the pieces go out one by one with pauses between them.
    writeSlowly(c, std::make_shared<QByteArray>(body), response.chunkBytes, response.chunkPauseMs,
                close || dropAfter);
}

void BackendDouble::writeSlowly(const std::weak_ptr<Connection>& weak,
                                const std::shared_ptr<QByteArray>& rest, int chunk, int pauseMs,
                                bool closeAfter) {
    auto c = weak.lock();
    if (!c || c->closed || !c->socket) return;
    // 10 bytes in pieces of 4 go out as 4, 4 and 2 with two pauses. The timers share one rest, so
    // each picks up where the last one stopped.
    c->socket->write(rest->left(chunk));
    rest->remove(0, std::min<qsizetype>(chunk, rest->size()));
    if (rest->isEmpty()) {
        finishAnswer(c, closeAfter);
        return;
    }
    QTimer::singleShot(pauseMs, this, [this, weak, rest, chunk, pauseMs, closeAfter] {
        writeSlowly(weak, rest, chunk, pauseMs, closeAfter);
    });
}

void BackendDouble::streamChunks(const std::shared_ptr<Connection>& c,
                                 const ScriptedResponse& response, bool closeAfter) {
    // Never more than this waits in the socket: the next chunks are made as it drains.
    constexpr qint64 window = 1024 * 1024;
    struct Stream {
        QByteArray chunk;
        qint64 pieceBytes = 0;
        qint64 left = 0;
        QMetaObject::Connection feed;
    };
    auto stream = std::make_shared<Stream>();
    stream->chunk = QByteArray::number(response.body.size(), 16) + "\r\n" + response.body + "\r\n";
    stream->pieceBytes = response.body.size();
    // A chunk of size 0 ends a chunked body, so an empty piece is not sent at all and only the
    // closing chunk goes out.
    stream->left = response.body.isEmpty() ? 0 : response.chunkedRepeats;
    std::weak_ptr<Connection> weak = c;
    const auto pump = [this, weak, stream, closeAfter] {
        auto c = weak.lock();
        if (!c || c->closed || !c->socket) {
            QObject::disconnect(stream->feed);
            return;
        }
        // Fills the socket up to the window and returns; bytesWritten calls pump again as the data
        // drains. The test comes before the write, so one chunk may reach past the window.
        while (stream->left > 0 && c->socket->bytesToWrite() < window) {
            c->socket->write(stream->chunk);
            _streamedBytes += stream->pieceBytes;
            --stream->left;
        }
        if (stream->left > 0) return;
        // Without this, the bytes of the closing chunk, or of the next answer on the connection,
        // would call pump again and end the body a second time.
        QObject::disconnect(stream->feed);
        c->socket->write("0\r\n\r\n");
        finishAnswer(c, closeAfter);
    };
    // Connected before the first call, since a short body is finished inside it and pump must then
    // have a connection to cut.
    stream->feed = connect(c->socket, &QTcpSocket::bytesWritten, this, pump);
    pump();
}

void BackendDouble::finishAnswer(const std::shared_ptr<Connection>& c, bool close) {
    if (c->answering) {
        c->answering = false;
        --_inProgress;
    }
    if (close) {
        // From here on send and the timers leave the connection alone, while disconnectFromHost
        // still lets the bytes already written go out before the socket closes.
        c->closed = true;
        _connections.removeAll(c);
        if (c->socket) {
            c->socket->flush();
            c->socket->disconnectFromHost();
        }
        return;
    }
    // A next request may already wait in the buffer.
    std::weak_ptr<Connection> weak = c;
    // Answers finished at once are followed up by the loop in processBuffer; this serves those
    // finished later, after a hold, a delay or a slow body. Going through the event loop also
    // keeps a row of waiting requests from nesting calls.
    QTimer::singleShot(0, this, [this, weak] {
        if (auto c = weak.lock()) processBuffer(c);
    });
}
