#include "api/api_client.h"

#include <QFile>
#include <QFuture>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QPromise>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QTimer>
#include <QTimerEvent>
#include <QUrl>

#include <cstring>
#include <deque>
#include <exception>
#include <stdexcept>
#include <vector>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcoronetworkreply.h>
#include <qcoro/qcorotimer.h>

#include "api/api_checker.h"
#include "api/auth_token_store.h"
#include "common/models/error_response.h"
#include "helper/my_http_overrides.h"
#include "util/app_constants.h"
#include "util/app_logger.h"
#include "util/clock.h"
#include "util/json_reader.h"
#include "util/preferences_store.h"

namespace {

// Why one try failed, and so whether it may be made again.
class TryFailure final : public std::runtime_error {
public:
    enum class Kind {
        // The request cannot have reached the server (refused, no such host, no network).
        notSent,
        // The connection failed once the request may have been sent, or the HTTP client failed.
        lost,
        timeout,
        // Not worth another try (a file that cannot be read, a certificate that fails).
        fatal,
    };
    TryFailure(Kind kind, const QString& text)
        : std::runtime_error(text.toStdString()), kind(kind) {}
    Kind kind;

    // Reads are tried again after any connection failure or time-out; a write only when it cannot
    // have reached the server, so an order or a payment is never sent twice.
    bool retryable(bool isWrite) const {
        if (kind == Kind::fatal) return false;
        return isWrite ? kind == Kind::notSent : true;
    }
};

// An answer whose body cannot be read in its declared character set.
class DecodeFailure final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

TryFailure::Kind failureKind(QNetworkReply::NetworkError error) {
    switch (error) {
        case QNetworkReply::ConnectionRefusedError:
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::BackgroundRequestNotAllowedError:
        case QNetworkReply::ProxyConnectionRefusedError:
        case QNetworkReply::ProxyNotFoundError:
            return TryFailure::Kind::notSent;
        case QNetworkReply::SslHandshakeFailedError:
        case QNetworkReply::InsecureRedirectError:
        case QNetworkReply::ProtocolUnknownError:
            return TryFailure::Kind::fatal;
        default:
            return TryFailure::Kind::lost;
    }
}

// Errors that Qt reports for a complete HTTP answer with an error status: those are answers.
bool isAnswerError(QNetworkReply::NetworkError error) {
    const int e = static_cast<int>(error);
    return e == 0 || (e >= 201 && e <= 299) ||
           error == QNetworkReply::ProtocolInvalidOperationError || (e >= 401 && e <= 499);
}

QString describe(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("erro desconhecido");
    }
}

QByteArray headerParameter(const QString& value, const QString& parameter) {
    const QStringList pieces = value.split(QLatin1Char(';'));
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        const QString piece = pieces[i].trimmed();
        const qsizetype eq = piece.indexOf(QLatin1Char('='));
        if (eq < 0 || piece.left(eq).trimmed().compare(parameter, Qt::CaseInsensitive) != 0)
            continue;
        QString v = piece.mid(eq + 1).trimmed();
        if (v.size() >= 2 && v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"')))
            v = v.mid(1, v.size() - 2);
        return v.toLatin1();
    }
    return QByteArray();
}

// The body text by the answer's declared character set; without one, JSON is UTF-8 and anything
// else Latin-1, as is a character set nobody knows.
QString decodeBody(const QByteArray& bytes, const QString& contentType) {
    QByteArray charset = headerParameter(contentType, QStringLiteral("charset")).toLower();
    if (charset.isEmpty()) {
        const QString mediaType = contentType.section(QLatin1Char(';'), 0, 0).trimmed();
        charset = mediaType.compare(QLatin1String("application/json"), Qt::CaseInsensitive) == 0
                      ? QByteArray("utf-8")
                      : QByteArray("iso-8859-1");
    }
    // The machine's own encodings are not names a server can mean.
    if (charset == "locale" || charset == "system") charset = "iso-8859-1";
    QStringDecoder decoder(charset.constData(), QStringConverter::Flag::Stateless);
    if (!decoder.isValid()) return QString::fromLatin1(bytes);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) throw DecodeFailure("resposta ilegível em " + charset.toStdString());
    return text;
}

// Deeper documents are treated as text: copying or destroying them would recurse without bound.
constexpr int maxJsonDepth = 512;

bool nestsTooDeep(const QByteArray& text) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxJsonDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

std::optional<Json> parseJson(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    if (nestsTooDeep(utf8)) return std::nullopt;
    Json parsed = Json::parse(utf8.constBegin(), utf8.constEnd(), nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
}

// What a value of the error body reads as when it becomes a message.
std::optional<QString> messageText(const Json* value) {
    if (!value || value->is_null()) return std::nullopt;
    if (value->is_string()) return json::toQString(*value);
    if (value->is_primitive()) return json::scalarText(*value);
    return QString::fromStdString(value->dump(-1, ' ', false, Json::error_handler_t::replace));
}

struct ChosenMessage {
    bool chosen = false;
    std::optional<QString> text;
};

// The back end words its errors in several shapes; which one it sent shows in the order of its
// keys, so the first key decides.
ChosenMessage chooseMessage(const Json& body) {
    if (!body.is_object() || body.empty()) return {};
    const auto first = body.begin();
    const std::string& firstKey = first.key();
    const Json& firstValue = first.value();
    if (firstKey == "errors" && firstValue.is_array() && !firstValue.empty() &&
        firstValue.front().is_object() && !firstValue.front().empty() &&
        firstValue.front().begin().key() == "code") {
        const ErrorResponse errors = ErrorResponse::fromJson(body);
        std::optional<QString> text;
        if (errors.errors && !errors.errors->isEmpty()) text = errors.errors->first().message;
        return {true, text};
    }
    if (firstKey.rfind("message", 0) == 0) {
        const auto it = body.find("message");
        return {true, messageText(it == body.end() ? nullptr : &*it)};
    }
    if (firstKey == "errors" && firstValue.is_object() && !firstValue.empty() &&
        firstValue.begin().key() == "message") {
        return {true, messageText(&firstValue.begin().value())};
    }
    const auto errorsIt = body.find("errors");
    if (errorsIt != body.end() && errorsIt->is_object() && !errorsIt->empty()) {
        const Json* value = &errorsIt->begin().value();
        if (value->is_array() && !value->empty()) value = &value->front();
        return {true, messageText(value)};
    }
    return {};
}

std::string encodeJson(const Json& body) {
    return body.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// A form field name or file name inside a quoted header parameter: line breaks and quotes would
// end the parameter (or the header) early.
QByteArray quotedParameter(const QString& text) {
    QByteArray bytes = text.toUtf8();
    bytes.replace("\r\n", "%0D%0A");
    bytes.replace('\r', "%0D%0A");
    bytes.replace('\n', "%0D%0A");
    bytes.replace('"', "%22");
    return bytes;
}

QString textAfterLastSlash(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? path : path.mid(slash + 1);
}

// Documents are picked on Windows as well, where either separator may stand in a path.
QString baseName(const QString& path) {
    const qsizetype slash =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return slash < 0 ? path : path.mid(slash + 1);
}

bool isAscii(const QString& text) {
    for (QChar c : text)
        if (c.unicode() > 0x7F) return false;
    return true;
}

QByteArray newBoundary() {
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray out = "quellix-boundary-";
    for (int i = 0; i < 32; ++i)
        out +=
            alphabet[QRandomGenerator::global()->bounded(static_cast<int>(sizeof(alphabet) - 1))];
    return out;
}

// A request body that can be read once only. Qt sends a request again on its own when a connection
// drops after the request went out; with a body it cannot rewind, it reports the failure instead,
// and the retry rules below decide (a write that may have arrived is never sent twice). Parts may
// be files, streamed as they are read.
class OneShotBody final : public QIODevice {
public:
    struct Segment {
        QByteArray bytes;
        std::unique_ptr<QFile> file;
        qint64 fileSize = 0;
    };

    explicit OneShotBody(std::vector<Segment> segments) : _segments(std::move(segments)) {
        for (const Segment& s : _segments) _size += s.file ? s.fileSize : s.bytes.size();
        open(QIODevice::ReadOnly);
    }

    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 size() const override { return _size; }
    qint64 bytesAvailable() const override { return _size - _read + QIODevice::bytesAvailable(); }
    bool atEnd() const override { return _read >= _size && QIODevice::bytesAvailable() == 0; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        qint64 done = 0;
        while (done < maxSize && _current < _segments.size()) {
            Segment& s = _segments[_current];
            const qint64 length = s.file ? s.fileSize : s.bytes.size();
            const qint64 want = std::min(maxSize - done, length - _offset);
            if (want <= 0) {
                ++_current;
                _offset = 0;
                continue;
            }
            qint64 got = 0;
            if (s.file) {
                got = s.file->read(data + done, want);
                // A file that shrank or failed while it was sent: the request cannot be completed.
                if (got <= 0) return -1;
            } else {
                std::memcpy(data + done, s.bytes.constData() + _offset, static_cast<size_t>(want));
                got = want;
            }
            done += got;
            _offset += got;
            _read += got;
        }
        return done;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    std::vector<Segment> _segments;
    size_t _current = 0;
    qint64 _offset = 0;
    qint64 _read = 0;
    qint64 _size = 0;
};

// The time limit of each try. One object times every try, so a try costs a timer id rather than a
// timer object and a connection.
class TryDeadlines final : public QObject {
public:
    struct Try {
        QPointer<QNetworkReply> reply;
        int timerId = 0;
        bool timedOut = false;
    };

    std::shared_ptr<Try> arm(QNetworkReply* reply, int ms) {
        auto t = std::make_shared<Try>();
        t->reply = reply;
        t->timerId = startTimer(ms, Qt::PreciseTimer);
        _armed.insert(t->timerId, t);
        return t;
    }
    void disarm(const std::shared_ptr<Try>& t) {
        if (t->timedOut) return;
        if (_armed.remove(t->timerId)) killTimer(t->timerId);
    }

protected:
    void timerEvent(QTimerEvent* event) override {
        const int id = event->timerId();
        killTimer(id);
        const std::shared_ptr<Try> t = _armed.take(id);
        if (!t) return;
        t->timedOut = true;
        if (t->reply) t->reply->abort();
    }

private:
    QHash<int, std::shared_ptr<Try>> _armed;
};

OneShotBody* bytesBody(const QByteArray& bytes) {
    std::vector<OneShotBody::Segment> segments;
    segments.push_back({bytes, nullptr, 0});
    return new OneShotBody(std::move(segments));
}

}  // namespace

struct ApiClient::Private {
    struct _CacheEntry {
        Response response;
        qint64 storedAtMs = 0;
    };
    // The answer of a GET in flight, for the identical GETs that join it. The promise is made
    // only when somebody joins.
    struct Shared {
        std::optional<QPromise<Response>> promise;
        QFuture<Response> future;
    };
    struct InFlight {
        quint64 id = 0;
        std::shared_ptr<Shared> shared;
    };
    struct Multipart {
        FormFields fields;
        QList<MultipartBody> images;
        QList<MultipartDocument> documents;
    };
    struct OutgoingCall {
        QByteArray method;
        QString path;
        HeaderSet headers;
        QByteArray body;
        std::optional<Multipart> multipart;
        bool isWrite = false;
    };

    Private(ApiClient* q, QString baseUrl, PreferencesStore& store, ApiClientOptions options)
        : q(q), baseUrl(std::move(baseUrl)), store(store), options(std::move(options)) {}

    ApiClient* q;
    QString baseUrl;
    PreferencesStore& store;
    ApiClientOptions options;
    std::optional<QString> token;
    HeaderSet _mainHeaders;
    // Changes with every new header set: GETs in flight under an older one are not joined.
    quint64 headerGeneration = 0;
    QNetworkAccessManager* http = nullptr;
    TryDeadlines deadlines;
    int running = 0;
    std::deque<QPromise<void>> waitQueue;
    QHash<QString, _CacheEntry> settingsCache;
    QHash<QString, _CacheEntry> pollingCache;
    QHash<QString, InFlight> inFlight;
    quint64 nextInFlightId = 1;

    static bool isSettingsPath(const QString& path) { return settingsPaths().contains(path); }
    static bool isPollingPath(const QString& path) {
        for (const QString& prefix : pollingPrefixes())
            if (path.startsWith(prefix)) return true;
        return false;
    }
    static bool isPriority(const QString& path) { return path.contains(QLatin1String("/pinpdv/")); }

    void _invalidarCache(const QString& path) {
        if (isSettingsPath(path)) settingsCache.remove(path);
        pollingCache.clear();
        inFlight.clear();
    }

    void release() {
        // The place passes to the first waiter directly, so no request that arrives meanwhile can
        // take it.
        if (!waitQueue.empty()) {
            QPromise<void> next = std::move(waitQueue.front());
            waitQueue.pop_front();
            next.finish();
            return;
        }
        --running;
    }

    QCoro::Task<RawHttpAnswer> _comLimiteDeConcorrencia(OutgoingCall call, bool prioritaria);
    QCoro::Task<RawHttpAnswer> _comRetry(const OutgoingCall& call);
    QCoro::Task<RawHttpAnswer> sendOnce(const OutgoingCall& call);
    QCoro::Task<Response> _getDataInterno(QString path, bool handleError);
    QCoro::Task<Response> write(OutgoingCall call, QString logMessage, bool priority,
                                bool handleError);
};

const QStringList& ApiClient::settingsPaths() {
    static const QStringList paths{AppConstants::printTemplatesUri, AppConstants::paymentMethodsUri,
                                   AppConstants::pixConfigUri, AppConstants::fiscalSettingsUri};
    return paths;
}

const QStringList& ApiClient::pollingPrefixes() {
    static const QStringList prefixes{AppConstants::currentOrdersUri,
                                      AppConstants::tableSettingsUri, AppConstants::caixaAtivoUri,
                                      AppConstants::notificationsUri};
    return prefixes;
}

ApiClient::ApiClient(QString baseUrl, PreferencesStore& store, SecretStore* secrets,
                     ApiClientOptions options, QObject* parent)
    : QObject(parent),
      d(std::make_unique<Private>(this, std::move(baseUrl), store, std::move(options))) {
    d->http = MyHttpOverrides::createHttpClient(this);
    d->token = AuthTokenStore(secrets).token();
    updateHeader(d->token, store.getString(AppConstants::languageCodeKey));
}

ApiClient::~ApiClient() = default;

const HeaderSet& ApiClient::mainHeaders() const {
    return d->_mainHeaders;
}

QString ApiClient::baseUrl() const {
    return d->baseUrl;
}

int ApiClient::requestsRunning() const {
    return d->running;
}

int ApiClient::requestsWaiting() const {
    return static_cast<int>(d->waitQueue.size());
}

void ApiClient::updateHeader(const std::optional<QString>& token,
                             const std::optional<QString>& languageCode) {
    d->token = token;
    HeaderSet headers;
    headers.append(
        {QStringLiteral("Content-Type"), QStringLiteral("application/json; charset=UTF-8")});
    headers.append({QStringLiteral("Accept"), QStringLiteral("application/json")});
    headers.append({QStringLiteral("X-localization"),
                    languageCode ? *languageCode : AppConstants::languages().first().languageCode});
    headers.append({QStringLiteral("Authorization"),
                    QStringLiteral("Bearer ") + (token ? *token : QStringLiteral("null"))});
    d->_mainHeaders = std::move(headers);
    ++d->headerGeneration;
    // A new account or language must not see answers fetched under the previous one.
    d->settingsCache.clear();
    d->pollingCache.clear();
    d->inFlight.clear();
}

// ---- the request itself ---------------------------------------------------------------------

QCoro::Task<RawHttpAnswer> ApiClient::Private::sendOnce(const OutgoingCall& call) {
    QNetworkRequest request(QUrl(baseUrl + call.path));
    // Only the headers given here go out: no cookies of earlier answers.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    for (const auto& [name, value] : call.headers) {
        if (call.multipart && name.compare(QLatin1String("Content-Type"), Qt::CaseInsensitive) == 0)
            continue;
        request.setRawHeader(name.toUtf8(), value.toUtf8());
    }

    OneShotBody* body = nullptr;
    if (call.method == "GET") {
        // A read that Qt sends again on a dropped connection does no harm, and its plain path is
        // the cheaper one: no body to guard.
    } else if (call.multipart) {
        const QByteArray boundary = newBoundary();
        request.setRawHeader("Content-Type", "multipart/form-data; boundary=" + boundary);
        std::vector<OneShotBody::Segment> segments;
        const auto head = [&](const QByteArray& disposition, const QByteArray& contentType) {
            QByteArray h = "--" + boundary + "\r\nContent-Disposition: " + disposition + "\r\n";
            if (!contentType.isEmpty()) h += "Content-Type: " + contentType + "\r\n";
            h += "\r\n";
            segments.push_back({h, nullptr, 0});
        };
        const auto unreadable = [](const QString& path) {
            return TryFailure(TryFailure::Kind::fatal,
                              QStringLiteral("não foi possível ler o arquivo ") + path);
        };
        for (const MultipartBody& image : call.multipart->images) {
            if (!image.filePath) continue;
            auto file = std::make_unique<QFile>(*image.filePath);
            if (!file->open(QIODevice::ReadOnly)) throw unreadable(*image.filePath);
            const qint64 length = file->size();
            head("form-data; name=\"" + quotedParameter(image.key) + "\"; filename=\"" +
                     quotedParameter(textAfterLastSlash(*image.filePath)) + "\"",
                 "application/octet-stream");
            segments.push_back({QByteArray(), std::move(file), length});
            segments.push_back({"\r\n", nullptr, 0});
        }
        for (const MultipartDocument& document : call.multipart->documents) {
            QFile file(document.filePath);
            if (!file.open(QIODevice::ReadOnly)) throw unreadable(document.filePath);
            const QByteArray content = file.readAll();
            if (file.error() != QFileDevice::NoError) throw unreadable(document.filePath);
            head("form-data; name=\"" + quotedParameter(document.key) + "\"; filename=\"" +
                     quotedParameter(baseName(document.filePath)) + "\"",
                 "application/octet-stream");
            segments.push_back({content + "\r\n", nullptr, 0});
        }
        for (auto it = call.multipart->fields.begin(); it != call.multipart->fields.end(); ++it) {
            head("form-data; name=\"" + quotedParameter(it->first) + "\"",
                 isAscii(it->second) ? QByteArray() : QByteArray("text/plain; charset=utf-8"));
            segments.push_back({it->second.toUtf8() + "\r\n", nullptr, 0});
        }
        segments.push_back({"--" + boundary + "--\r\n", nullptr, 0});
        body = new OneShotBody(std::move(segments));
    } else {
        body = bytesBody(call.body);
    }
    QNetworkReply* reply = nullptr;
    if (!body) {
        reply = http->get(request);
    } else {
        request.setHeader(QNetworkRequest::ContentLengthHeader, body->size());
        request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        reply = http->sendCustomRequest(request, call.method, body);
        body->setParent(reply);
    }

    const std::shared_ptr<TryDeadlines::Try> deadline = deadlines.arm(reply, options.tryTimeoutMs);
    co_await reply;
    deadlines.disarm(deadline);
    reply->deleteLater();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (deadline->timedOut) {
        throw TryFailure(TryFailure::Kind::timeout,
                         QStringLiteral("tempo esgotado após %1 ms").arg(options.tryTimeoutMs));
    }
    if (!status.isValid() || !isAnswerError(reply->error())) {
        throw TryFailure(failureKind(reply->error()), reply->errorString());
    }
    RawHttpAnswer answer;
    answer.statusCode = status.toInt();
    answer.reasonPhrase = QString::fromUtf8(
        reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray());
    const auto& pairs = reply->rawHeaderPairs();
    answer.headers.reserve(pairs.size());
    for (const auto& [name, value] : pairs)
        answer.headers.append({QString::fromLatin1(name), QString::fromUtf8(value)});
    answer.body = reply->readAll();
    co_return answer;
}

QCoro::Task<RawHttpAnswer> ApiClient::Private::_comRetry(const OutgoingCall& call) {
    const int tries = static_cast<int>(options.retryWaitsMs.size()) + 1;
    for (int attempt = 0;; ++attempt) {
        try {
            co_return co_await sendOnce(call);
        } catch (const TryFailure& f) {
            if (attempt + 1 >= tries || !f.retryable(call.isWrite)) throw;
        }
        // Precise: a coarse timer may fire a few percent early.
        QTimer wait;
        wait.setTimerType(Qt::PreciseTimer);
        wait.setSingleShot(true);
        wait.start(options.retryWaitsMs.at(attempt));
        co_await wait;
    }
}

QCoro::Task<RawHttpAnswer> ApiClient::Private::_comLimiteDeConcorrencia(OutgoingCall call,
                                                                        bool prioritaria) {
    if (!prioritaria && running >= options.maxConcurrent) {
        QPromise<void> waiter;
        waiter.start();
        QFuture<void> turn = waiter.future();
        waitQueue.push_back(std::move(waiter));
        co_await turn;  // the ending request handed its place over
    } else {
        ++running;
    }
    // The tries keep the place, waits between them included.
    std::exception_ptr failure;
    try {
        RawHttpAnswer answer = co_await _comRetry(call);
        release();
        co_return answer;
    } catch (...) {
        failure = std::current_exception();
    }
    release();
    std::rethrow_exception(failure);
}

QCoro::Task<Response> ApiClient::Private::_getDataInterno(QString path, bool handleError) {
    const quint64 generation = headerGeneration;
    std::exception_ptr failure;
    try {
        OutgoingCall call;
        call.method = "GET";
        call.path = path;
        call.headers = _mainHeaders;
        const RawHttpAnswer raw = co_await _comLimiteDeConcorrencia(call, isPriority(path));
        Response response = q->handleResponse(raw, path, handleError);
        AppLogger::instance().log(LogCategory::api, QStringLiteral("GET ") + path,
                                  QString::number(raw.statusCode),
                                  raw.statusCode < 400 ? LogLevel::info : LogLevel::error);
        // An answer fetched under a header set that has since been replaced belongs to the
        // previous account or language: it is handed to its caller but not kept.
        if (raw.statusCode >= 200 && raw.statusCode <= 299 && generation == headerGeneration) {
            if (isSettingsPath(path))
                settingsCache.insert(path, _CacheEntry{response, Clock::nowMs()});
            else if (isPollingPath(path))
                pollingCache.insert(path, _CacheEntry{response, Clock::nowMs()});
        }
        co_return response;
    } catch (...) {
        failure = std::current_exception();
    }
    AppLogger::instance().log(LogCategory::api, QStringLiteral("GET ") + path,
                              QStringLiteral("sem internet: ") + describe(failure),
                              LogLevel::error);
    if (isSettingsPath(path)) {
        const auto it = settingsCache.constFind(path);
        if (it != settingsCache.constEnd()) co_return it->response;
    }
    co_return Response::networkFailure();
}

QCoro::Task<Response> ApiClient::Private::write(OutgoingCall call, QString logMessage,
                                                bool priority, bool handleError) {
    const QString path = call.path;
    call.isWrite = true;
    std::exception_ptr failure;
    try {
        const RawHttpAnswer raw = co_await _comLimiteDeConcorrencia(std::move(call), priority);
        Response response = q->handleResponse(raw, path, handleError);
        AppLogger::instance().log(LogCategory::api, logMessage, QString::number(raw.statusCode),
                                  raw.statusCode < 400 ? LogLevel::info : LogLevel::error);
        _invalidarCache(path);
        co_return response;
    } catch (...) {
        failure = std::current_exception();
    }
    AppLogger::instance().log(LogCategory::api, logMessage,
                              QStringLiteral("sem internet: ") + describe(failure),
                              LogLevel::error);
    co_return Response::networkFailure();
}

// ---- operations ------------------------------------------------------------------------------

QCoro::Task<Response> ApiClient::getData(const QString& uri, bool handleError) {
    const QString path = uri;
    if (Private::isSettingsPath(path)) {
        const auto it = d->settingsCache.constFind(path);
        if (it != d->settingsCache.constEnd() &&
            Clock::nowMs() - it->storedAtMs < d->options.settingsCacheAgeMs)
            co_return it->response;
    } else if (Private::isPollingPath(path)) {
        const auto it = d->pollingCache.constFind(path);
        if (it != d->pollingCache.constEnd() &&
            Clock::nowMs() - it->storedAtMs < d->options.pollingCacheAgeMs)
            co_return it->response;
    }

    const QString key = path + QLatin1Char('|') + QString::number(d->headerGeneration) +
                        (handleError ? QLatin1String("|true") : QLatin1String("|false"));
    if (const auto it = d->inFlight.constFind(key); it != d->inFlight.constEnd()) {
        const std::shared_ptr<Private::Shared> shared = it->shared;
        if (!shared->promise) {
            shared->promise.emplace();
            shared->promise->start();
            shared->future = shared->promise->future();
        }
        QFuture<Response> answer = shared->future;
        co_return co_await answer;
    }

    const quint64 id = d->nextInFlightId++;
    auto shared = std::make_shared<Private::Shared>();
    d->inFlight.insert(key, Private::InFlight{id, shared});
    Response response = co_await d->_getDataInterno(path, handleError);
    if (shared->promise) {
        shared->promise->addResult(response);
        shared->promise->finish();
    }
    // The table may have been emptied meanwhile and the key taken by a newer request.
    if (const auto it = d->inFlight.constFind(key); it != d->inFlight.constEnd() && it->id == id)
        d->inFlight.remove(key);
    co_return response;
}

QCoro::Task<Response> ApiClient::postData(const QString& uri, const Json& body,
                                          const std::optional<HeaderSet>& headers,
                                          bool handleError) {
    Private::OutgoingCall call;
    call.method = "POST";
    call.path = uri;
    call.headers = headers ? *headers : d->_mainHeaders;
    const std::string text = encodeJson(body);
    call.body = QByteArray(text.data(), static_cast<qsizetype>(text.size()));
    co_return co_await d->write(std::move(call), QStringLiteral("POST ") + uri,
                                Private::isPriority(uri), handleError);
}

QCoro::Task<Response> ApiClient::putData(const QString& uri, const Json& body, bool handleError) {
    Private::OutgoingCall call;
    call.method = "PUT";
    call.path = uri;
    call.headers = d->_mainHeaders;
    const std::string text = encodeJson(body);
    call.body = QByteArray(text.data(), static_cast<qsizetype>(text.size()));
    co_return co_await d->write(std::move(call), QStringLiteral("PUT ") + uri, false, handleError);
}

QCoro::Task<Response> ApiClient::patchData(const QString& uri, const Json& body, bool handleError) {
    Private::OutgoingCall call;
    call.method = "PATCH";
    call.path = uri;
    call.headers = d->_mainHeaders;
    const std::string text = encodeJson(body);
    call.body = QByteArray(text.data(), static_cast<qsizetype>(text.size()));
    co_return co_await d->write(std::move(call), QStringLiteral("PATCH ") + uri, false,
                                handleError);
}

QCoro::Task<Response> ApiClient::deleteData(const QString& uri, bool handleError) {
    Private::OutgoingCall call;
    call.method = "DELETE";
    call.path = uri;
    call.headers = d->_mainHeaders;
    co_return co_await d->write(std::move(call), QStringLiteral("DELETE ") + uri,
                                Private::isPriority(uri), handleError);
}

QCoro::Task<Response> ApiClient::postMultipartData(const QString& uri, const FormFields& body,
                                                   const QList<MultipartBody>& multipartBody,
                                                   const QList<MultipartDocument>& otherFile,
                                                   bool handleError) {
    Private::OutgoingCall call;
    call.method = "POST";
    call.path = uri;
    call.headers = d->_mainHeaders;
    call.multipart = Private::Multipart{body, multipartBody, otherFile};
    co_return co_await d->write(std::move(call), QStringLiteral("POST(multipart) ") + uri, false,
                                handleError);
}

// ---- answers ---------------------------------------------------------------------------------

Response ApiClient::handleResponse(const RawHttpAnswer& answer, const QString& path,
                                   bool handleError) {
    Q_UNUSED(path);
    QString contentType;
    for (const auto& [name, value] : answer.headers)
        if (name.compare(QLatin1String("Content-Type"), Qt::CaseInsensitive) == 0)
            contentType = value;
    const QString text = decodeBody(answer.body, contentType);
    std::optional<Json> parsed = parseJson(text);

    Response response;
    response.statusCode = answer.statusCode;
    response.statusText = answer.reasonPhrase;
    response.headers = answer.headers;
    if (parsed && !parsed->is_null())
        response.body = std::move(*parsed);
    else
        response.body = Json(json::toStd(text));
    response.bodyText = text;

    if (answer.statusCode != 200) {
        const ChosenMessage message = chooseMessage(response.body);
        if (message.chosen) {
            Response rebuilt;
            rebuilt.statusCode = response.statusCode;
            rebuilt.body = std::move(response.body);
            rebuilt.statusText = message.text;
            response = std::move(rebuilt);
        }
    }

    const bool success = answer.statusCode >= 200 && answer.statusCode <= 299;
    if (success) {
        ApiChecker::resetUnauthorizedCount();
        return response;
    }
    if (handleError) {
        ApiChecker::checkApi(response);
        return Response::reportedFailure();
    }
    return response;
}
