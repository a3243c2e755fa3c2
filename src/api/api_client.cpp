/*
 * Sends REST calls and turns whatever happens to them into a Response. A public operation fills an
 * OutgoingCall, which passes the concurrency limit, then the retry loop, then a single try on the
 * network; handleResponse decodes the raw answer that comes back. Below that level failures travel
 * as exceptions, TryFailure for a broken exchange and RefusedAnswer for an answer that may not be
 * used, and _getDataInterno and write turn them into responses. The main headers, the limiter and
 * the cache are shared by all calls of a client, and reads and writes meet in the cache: a write
 * makes it forget, a header change starts a new generation.
 */
#include "api/api_client.h"

#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QTimerEvent>
#include <QUrl>

#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>

#include <qcoro/qcoronetworkreply.h>
#include <qcoro/qcorotimer.h>

#include "api/answer_body.h"
#include "api/answer_decoding.h"
#include "api/api_checker.h"
#include "api/auth_token_store.h"
#include "api/get_cache.h"
#include "api/multipart_body.h"
#include "api/request_limiter.h"
#include "helper/web/my_http_overrides.h"
#include "util/app_constants.h"
#include "util/app_logger.h"
#include "util/clock.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/preferences_store.h"

namespace {

// Why one try failed, and so whether it may be made again.
class TryFailure final : public std::runtime_error {
public:
    // The kind decides about another try; the text ends up in the log through describe.
    TryFailure(FailureKind kind, const QString& text)
        : std::runtime_error(text.toStdString()), kind(kind) {}
    FailureKind kind;

    // Reads are tried again after any connection failure or time-out; a write only when it cannot
    // have reached the server, so an order or a payment is never sent twice.
    bool retryable(bool isWrite) const {
        // For example, a time-out gives true for a GET and false for a POST, since the server may
        // already have acted on the POST; notSent gives true for both.
        if (kind == FailureKind::fatal) return false;
        return isWrite ? kind == FailureKind::notSent : true;
    }
};

// An answer came but may not be used: a redirect to another origin, or one too large to read.
// Not tried again, and the caller is told what it was, not that the connection failed.
class RefusedAnswer final : public std::runtime_error {
public:
    explicit RefusedAnswer(const QString& text) : std::runtime_error(text.toStdString()) {}
    // The constructor stored the text as UTF-8, so it must be read back as UTF-8 for accented
    // letters to survive.
    QString text() const { return QString::fromUtf8(what()); }
};

// "32 MB", "512 KB": the limit as a person reads it.
QString sizeText(qint64 bytes) {
    // Whole-number division rounds down: 1,572,864 bytes read "1 MB" and 1,048,575 read "1023 KB".
    // Below 1024 bytes the quotient is 0, which is raised to "1 KB".
    constexpr qint64 mega = 1024 * 1024;
    if (bytes >= mega) return QString::number(bytes / mega) + QStringLiteral(" MB");
    return QString::number(std::max<qint64>(1, bytes / 1024)) + QStringLiteral(" KB");
}

// Rethrows the stored exception to find its type again. The pointer must hold an exception:
// rethrowing a null one is undefined, so callers come here only after their catch-all has filled
// it.
QString describe(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("erro desconhecido");
    }
}

std::string encodeJson(const Json& body) {
    // Compact output with non-ASCII characters left as UTF-8. The replace handler puts U+FFFD in
    // place of invalid UTF-8, where the default handler would throw and the request would not be
    // sent.
    return body.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The time limit of each try. One object times every try, so a try costs a timer id rather than a
// timer object and a connection.
class TryDeadlines final : public QObject {
public:
    // Shared by the timer table and the waiting sendOnce, so either side may let go first.
    // timedOut is what tells an abort by the deadline from other errors of the reply.
    struct Try {
        QPointer<QNetworkReply> reply;
        int timerId = 0;
        bool timedOut = false;
    };

    // The timer's id is the key under which timerEvent finds the try again. Each armed try is to
    // be disarmed once its reply has finished.
    std::shared_ptr<Try> arm(QNetworkReply* reply, int ms) {
        auto t = std::make_shared<Try>();
        t->reply = reply;
        t->timerId = startTimer(ms, Qt::PreciseTimer);
        _armed.insert(t->timerId, t);
        return t;
    }
    void disarm(const std::shared_ptr<Try>& t) {
        // After a time-out the timer is already gone and Qt may have given its id to a newer try;
        // going on would remove that try's deadline.
        if (t->timedOut) return;
        if (_armed.remove(t->timerId)) killTimer(t->timerId);
    }

protected:
    void timerEvent(QTimerEvent* event) override {
        const int id = event->timerId();
        // Timers from startTimer repeat until killed, and this one must fire once.
        killTimer(id);
        const std::shared_ptr<Try> t = _armed.take(id);
        if (!t) return;
        // Set before the abort, because abort makes the reply finish and can resume sendOnce at
        // once, which then reads this flag. The entry has left the table by then as well.
        t->timedOut = true;
        if (t->reply) t->reply->abort();
    }

private:
    QHash<int, std::shared_ptr<Try>> _armed;
};

}  // namespace

struct ApiClient::Private {
    // Holds the parts rather than the finished body, since a body can be read once and each try
    // builds its own.
    struct Multipart {
        FormFields fields;
        QList<MultipartBody> images;
        QList<MultipartDocument> documents;
    };
    // Everything one request needs, copied out of the caller's arguments and the main headers, so
    // a later updateHeader does not alter a call that is waiting or between two tries.
    struct OutgoingCall {
        QByteArray method;
        QString path;
        HeaderSet headers;
        QByteArray body;
        std::optional<Multipart> multipart;
        // Set by write; it picks the stricter retry rule.
        bool isWrite = false;
    };

    // The limiter and the cache read this->options, since the parameter of the same name has been
    // moved from. This relies on options being declared before both of them, as members are
    // initialised in the order of declaration.
    Private(ApiClient* q, QString baseUrl, PreferencesStore& store, ApiClientOptions options)
        : q(q),
          baseUrl(std::move(baseUrl)),
          store(store),
          options(std::move(options)),
          limiter(this->options.maxConcurrent),
          cache(this->options.settingsCacheAgeMs, this->options.pollingCacheAgeMs) {}

    ApiClient* q;
    QString baseUrl;
    // Held by reference, so the store must outlive the client.
    PreferencesStore& store;
    ApiClientOptions options;
    std::optional<QString> token;
    HeaderSet _mainHeaders;
    QNetworkAccessManager* http = nullptr;
    TryDeadlines deadlines;
    RequestLimiter limiter;
    GetCache cache;

    QCoro::Task<RawHttpAnswer> _comLimiteDeConcorrencia(OutgoingCall call, bool prioritaria);
    QCoro::Task<RawHttpAnswer> _comRetry(const OutgoingCall& call);
    QCoro::Task<RawHttpAnswer> sendOnce(const OutgoingCall& call);
    // keep: the answer may serve later reads of the path as its kept copy.
    QCoro::Task<Response> _getDataInterno(QString path, bool handleError, bool keep = true);
    QCoro::Task<Response> write(OutgoingCall call, QString logMessage, bool priority,
                                bool handleError);
    static Response refusedAnswer(const QString& logMessage, const QString& text, bool handleError);
};

const QStringList& ApiClient::settingsPaths() {
    return GetCache::settingsPaths();
}

const QStringList& ApiClient::pollingPrefixes() {
    return GetCache::pollingPrefixes();
}

ApiClient::ApiClient(QString baseUrl, PreferencesStore& store, SecretStore* secrets,
                     ApiClientOptions options, QObject* parent)
    : QObject(parent),
      d(std::make_unique<Private>(this, std::move(baseUrl), store, std::move(options))) {
    d->http = MyHttpOverrides::createHttpClient(this);
    d->token = AuthTokenStore(secrets).token();
    // Besides building the first headers, this opens the first cache generation. The token is
    // passed by reference to the very field that updateHeader assigns, which is harmless.
    updateHeader(d->token, store.getString(AppConstants::languageCodeKey));
}

// Defined here because unique_ptr needs the complete Private to destroy it, and the header only
// declares that type.
ApiClient::~ApiClient() = default;

const HeaderSet& ApiClient::mainHeaders() const {
    return d->_mainHeaders;
}

QString ApiClient::baseUrl() const {
    return d->baseUrl;
}

int ApiClient::requestsRunning() const {
    return d->limiter.running();
}

int ApiClient::requestsWaiting() const {
    return d->limiter.waiting();
}

// Replaces the whole header set. Without a language the first entry of the language list is used,
// so that list must not be empty; without a token the header still goes out, as "Bearer null".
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
    // A new account or language must not see answers fetched under the previous one.
    d->cache.startGeneration();
}

// ---- the request itself ---------------------------------------------------------------------

QCoro::Task<RawHttpAnswer> ApiClient::Private::sendOnce(const OutgoingCall& call) {
    QNetworkRequest request(QUrl(baseUrl + call.path));
    // Only the headers given here go out: no cookies of earlier answers.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    for (const auto& [name, value] : call.headers) {
        // The main headers declare JSON, but a multipart body needs the content type that carries
        // its own boundary, set further down.
        if (call.multipart && name.compare(QLatin1String("Content-Type"), Qt::CaseInsensitive) == 0)
            continue;
        request.setRawHeader(name.toUtf8(), value.toUtf8());
    }

    if (call.method != "GET") {
        // A write is never sent on to a second address: following a 301 or 302 turns it into a
        // read whose answer would pass for the write's, and a 307 would send it again. The
        // redirect itself is the answer the caller gets.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::ManualRedirectPolicy);
    }

    // Stays null for a GET, which is how the sending step below tells a read from a write.
    std::unique_ptr<OneShotBody> body;
    if (call.method == "GET") {
        // A read that Qt sends again on a dropped connection does no harm, and its plain path is
        // the cheaper one: no body to guard.
    } else if (call.multipart) {
        // Built anew for every try: the body of the previous one has been read.
        MultipartUpload upload;
        try {
            upload = buildMultipartBody(call.multipart->fields, call.multipart->images,
                                        call.multipart->documents);
        } catch (const UnreadablePartFile& e) {
            // Fatal, because building the body from the same unreadable file would fail again on
            // the next try.
            throw TryFailure(FailureKind::fatal, QString::fromUtf8(e.what()));
        }
        request.setRawHeader("Content-Type", upload.contentType);
        body = std::move(upload.body);
    } else {
        // A DELETE comes through here too, with an empty body.
        body = std::make_unique<OneShotBody>(call.body);
    }
    QNetworkReply* reply = nullptr;
    if (!body) {
        reply = http->get(request);
    } else {
        // With upload buffering off, Qt cannot find the length of a sequential body by itself, so
        // the length has to be given.
        request.setHeader(QNetworkRequest::ContentLengthHeader, body->size());
        request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        reply = http->sendCustomRequest(request, call.method, body.get());
        // The body must stay alive while the reply reads from it. As a child of the reply it is
        // freed together with it.
        body.release()->setParent(reply);
    }

    const std::shared_ptr<TryDeadlines::Try> deadline = deadlines.arm(reply, options.tryTimeoutMs);
    const std::shared_ptr<AnswerBody> answerBody =
        AnswerBody::follow(reply, options.maxAnswerBytes);
    co_await reply;
    // Disarming and deleteLater come before the checks, so that each throw below leaves neither a
    // running timer nor a leaked reply. The reply stays readable because deletion waits for the
    // event loop, and nothing below suspends.
    deadlines.disarm(deadline);
    reply->deleteLater();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Comes first: the abort leaves an error on the reply that would otherwise be classed as some
    // other failure, even where a status had already arrived.
    if (deadline->timedOut) {
        throw TryFailure(FailureKind::timeout,
                         QStringLiteral("tempo esgotado após %1 ms").arg(options.tryTimeoutMs));
    }
    // Tested before the reply's error, so an answer over the limit is refused once rather than
    // fetched again as a connection failure.
    if (!answerBody->take(*reply)) {
        throw RefusedAnswer(Response::answerTooLargeText.arg(sizeText(options.maxAnswerBytes)));
    }
    if (reply->error() == QNetworkReply::InsecureRedirectError) {
        throw RefusedAnswer(Response::redirectRefusedText);
    }
    // Without a status no HTTP answer arrived. A 404, by contrast, has a status and an error that
    // counts as an answer, so it goes on to become a RawHttpAnswer.
    if (!status.isValid() || !isAnswerError(reply->error())) {
        throw TryFailure(failureKind(reply->error()), reply->errorString());
    }
    // A refusal and not a TryFailure, so the request is not repeated although its body is lost.
    if (isUnreadableBody(status.toInt(), reply->error())) {
        throw RefusedAnswer(Response::unreadableBodyText);
    }
    if (answerBody->isCutOff(*reply)) {
        // The kind lost means a GET is made again, while a write is not, since the server had
        // already begun to answer it.
        throw TryFailure(FailureKind::lost,
                         QStringLiteral("resposta incompleta: a conexão caiu no meio do corpo"));
    }
    RawHttpAnswer answer;
    answer.statusCode = status.toInt();
    answer.reasonPhrase = QString::fromUtf8(
        reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray());
    const auto& pairs = reply->rawHeaderPairs();
    answer.headers.reserve(pairs.size());
    for (const auto& [name, value] : pairs)
        answer.headers.append({QString::fromLatin1(name), QString::fromUtf8(value)});
    answer.body = answerBody->takeBytes();
    co_return answer;
}

QCoro::Task<RawHttpAnswer> ApiClient::Private::_comRetry(const OutgoingCall& call) {
    // One try more than there are waits: the default 500, 1500 and 3000 ms give 4 tries. A read
    // that times out each time at 30 s thus ends after about 125 s. An empty list means a single
    // try.
    const int tries = static_cast<int>(options.retryWaitsMs.size()) + 1;
    for (int attempt = 0;; ++attempt) {
        try {
            // Awaited inside the try block, so that a failure is caught here. A RefusedAnswer is
            // not a TryFailure and passes straight through to the caller.
            co_return co_await sendOnce(call);
        } catch (const TryFailure& f) {
            if (attempt + 1 >= tries || !f.retryable(call.isWrite)) throw;
        }
        // Precise: a coarse timer may fire a few percent early.
        QTimer wait;
        wait.setTimerType(Qt::PreciseTimer);
        wait.setSingleShot(true);
        // In range, because the check above has thrown once attempt + 1 reaches the number of
        // tries: with 3 waits, attempt is at most 2 here.
        wait.start(options.retryWaitsMs.at(attempt));
        // Waiting happens after the handler has ended, as C++ does not allow co_await inside a
        // catch block.
        co_await wait;
    }
}

QCoro::Task<RawHttpAnswer> ApiClient::Private::_comLimiteDeConcorrencia(OutgoingCall call,
                                                                        bool prioritaria) {
    // The tries keep the place, waits between them included; it is given back before the
    // caller sees the outcome, whatever it is.
    RequestLimiter::Place place = co_await limiter.enter(prioritaria);
    // The retry loop and each try hold the call by reference; it lives in this coroutine's frame,
    // which outlasts them.
    RawHttpAnswer answer = co_await _comRetry(call);
    place.release();
    co_return answer;
}

QCoro::Task<Response> ApiClient::Private::_getDataInterno(QString path, bool handleError,
                                                          bool keep) {
    // Both marks are read before the request leaves and handed to keep with the answer. They let
    // the cache notice that the account, the language or the data changed while the request was
    // under way.
    const quint64 generation = cache.generation();
    const quint64 writes = cache.writes();
    std::exception_ptr failure;
    std::optional<QString> refusal;
    try {
        OutgoingCall call;
        call.method = "GET";
        call.path = path;
        call.headers = _mainHeaders;
        const RawHttpAnswer raw =
            co_await _comLimiteDeConcorrencia(call, RequestLimiter::isPriorityPath(path));
        // With handleError set, a failed answer is reported to the user in here, and what comes
        // back is the reported failure instead of the answer.
        Response response = q->handleResponse(raw, path, handleError);
        AppLogger::instance().log(LogCategory::api, QStringLiteral("GET ") + path,
                                  QString::number(raw.statusCode),
                                  raw.statusCode < 400 ? LogLevel::info : LogLevel::error);
        if (keep) cache.keep(path, response, generation, Clock::nowMs(), writes);
        co_return response;
    } catch (const RefusedAnswer& refused) {
        refusal = refused.text();
    } catch (...) {
        failure = std::current_exception();
    }
    // The server did answer, so the refusal is passed on and no older copy is put in its place.
    if (refusal) co_return refusedAnswer(QStringLiteral("GET ") + path, *refusal, handleError);
    AppLogger::instance().log(LogCategory::api, QStringLiteral("GET ") + path,
                              QStringLiteral("sem internet: ") + describe(failure),
                              LogLevel::error);
    // When the tries are used up, an earlier answer of the path is preferred to a network failure.
    // The caller gets it like any other answer; the failure shows in the log.
    if (std::optional<Response> old = cache.lastKnown(path)) co_return std::move(*old);
    co_return Response::networkFailure();
}

QCoro::Task<Response> ApiClient::Private::write(OutgoingCall call, QString logMessage,
                                                bool priority, bool handleError) {
    // Copied first, because the call is moved away below and the path is still needed for the
    // cache.
    const QString path = call.path;
    call.isWrite = true;
    std::exception_ptr failure;
    std::optional<QString> refusal;
    try {
        const RawHttpAnswer raw = co_await _comLimiteDeConcorrencia(std::move(call), priority);
        Response response = q->handleResponse(raw, path, handleError);
        AppLogger::instance().log(LogCategory::api, logMessage, QString::number(raw.statusCode),
                                  raw.statusCode < 400 ? LogLevel::info : LogLevel::error);
        // Done for any status, so an error answer to a write also makes later reads ask the server
        // again.
        cache.forgetAfterWrite(path);
        co_return response;
    } catch (const RefusedAnswer& refused) {
        refusal = refused.text();
    } catch (...) {
        failure = std::current_exception();
    }
    if (refusal) {
        // A refused answer still means the write reached the server and may have taken effect, so
        // kept answers must go here too.
        cache.forgetAfterWrite(path);
        co_return refusedAnswer(logMessage, *refusal, handleError);
    }
    AppLogger::instance().log(LogCategory::api, logMessage,
                              QStringLiteral("sem internet: ") + describe(failure),
                              LogLevel::error);
    co_return Response::networkFailure();
}

// Logs the refusal and, with handleError set, shows its text through ApiChecker before returning
// the reported failure; otherwise the caller gets the text in the response.
Response ApiClient::Private::refusedAnswer(const QString& logMessage, const QString& text,
                                           bool handleError) {
    AppLogger::instance().log(LogCategory::api, logMessage, QStringLiteral("recusada: ") + text,
                              LogLevel::error);
    Response refused = Response::refusedAnswer(text);
    if (!handleError) return refused;
    ApiChecker::checkApi(refused);
    return Response::reportedFailure();
}

// ---- operations ------------------------------------------------------------------------------

QCoro::Task<Response> ApiClient::getData(const QString& uri, bool handleError) {
    // The argument is a reference that may be gone once this coroutine has suspended, so the fetch
    // gets its own copy.
    const QString path = uri;
    if (std::optional<Response> kept = d->cache.fresh(path, Clock::nowMs()))
        co_return std::move(*kept);
    // A plain pointer: the client has to outlive the fetches it starts.
    Private* const p = d.get();
    std::function<QCoro::Task<Response>()> fetch = [p, path, handleError] {
        return p->_getDataInterno(path, handleError);
    };
    // handleError goes along with the path because it changes the outcome: the same failed GET
    // gives a reported failure for true and the answer itself for false.
    co_return co_await d->cache.joinOrFetch(path, handleError, std::move(fetch));
}

QCoro::Task<Response> ApiClient::getDataFresh(const QString& uri, bool handleError) {
    // Goes past the fresh copy and the joining in getData; the last argument stops the answer from
    // being kept.
    co_return co_await d->_getDataInterno(uri, handleError, false);
}

QCoro::Task<Response> ApiClient::postData(const QString& uri, const Json& body,
                                          const std::optional<HeaderSet>& headers,
                                          bool handleError) {
    const std::string text = encodeJson(body);
    // The QByteArray copies the text, so the body does not depend on the local string.
    co_return co_await postJsonText(
        uri, QByteArray(text.data(), static_cast<qsizetype>(text.size())), headers, handleError);
}

QCoro::Task<Response> ApiClient::postJsonText(const QString& uri, QByteArray body,
                                              const std::optional<HeaderSet>& headers,
                                              bool handleError) {
    Private::OutgoingCall call;
    call.method = "POST";
    call.path = uri;
    // Given headers replace the whole set, so Authorization, Accept and the language are sent only
    // if the caller includes them.
    call.headers = headers ? *headers : d->_mainHeaders;
    call.body = std::move(body);
    co_return co_await d->write(std::move(call), QStringLiteral("POST ") + uri,
                                RequestLimiter::isPriorityPath(uri), handleError);
}

QCoro::Task<Response> ApiClient::putData(const QString& uri, const Json& body, bool handleError) {
    Private::OutgoingCall call;
    call.method = "PUT";
    call.path = uri;
    call.headers = d->_mainHeaders;
    const std::string text = encodeJson(body);
    call.body = QByteArray(text.data(), static_cast<qsizetype>(text.size()));
    // Never a priority request, unlike POST and DELETE, where the path decides.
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
                                RequestLimiter::isPriorityPath(uri), handleError);
}

QCoro::Task<Response> ApiClient::postMultipartData(const QString& uri, const FormFields& body,
                                                   const QList<MultipartBody>& multipartBody,
                                                   const QList<MultipartDocument>& otherFile,
                                                   bool handleError) {
    Private::OutgoingCall call;
    call.method = "POST";
    call.path = uri;
    call.headers = d->_mainHeaders;
    // The parts are copied, since the caller's lists may be gone by the time a later try builds
    // the body.
    call.multipart = Private::Multipart{body, multipartBody, otherFile};
    co_return co_await d->write(std::move(call), QStringLiteral("POST(multipart) ") + uri, false,
                                handleError);
}

// ---- answers ---------------------------------------------------------------------------------

Response ApiClient::handleResponse(const RawHttpAnswer& answer, const QString& path,
                                   bool handleError) {
    Q_UNUSED(path);
    // Header names are compared without regard to case; if the header occurs twice, the last one
    // wins.
    QString contentType;
    for (const auto& [name, value] : answer.headers)
        if (name.compare(QLatin1String("Content-Type"), Qt::CaseInsensitive) == 0)
            contentType = value;
    Response response;
    response.statusCode = answer.statusCode;
    response.statusText = answer.reasonPhrase;
    response.headers = answer.headers;
    std::optional<Json> parsed = parseUtf8Answer(answer.body, contentType);
    // A body that is the JSON value null takes the other branch and ends as the string "null". An
    // answer that is not JSON ends as its text, so an empty one becomes an empty string.
    if (parsed && !parsed->is_null()) {
        response.body = std::move(*parsed);
        response.setBodyBytes(answer.body, contentType);
    } else {
        DecodedBody decoded = decodeAnswerBody(answer.body, contentType);
        if (decoded.json && !decoded.json->is_null())
            response.body = std::move(*decoded.json);
        else
            response.body = Json(json::toStd(decoded.text));
        // Moved out last, because the body above may have been made from the same text.
        response.setBodyText(std::move(decoded.text));
    }

    // Any status but 200 is examined, so a 201 whose body has a message shape also gets that
    // message as its status text.
    if (answer.statusCode != 200) {
        const ChosenMessage message = chooseMessage(response.body);
        if (message.chosen) {
            // Starts from an empty Response: status, body and message are carried over, the
            // headers and the stored text or bytes are not. A shape without a message leaves
            // statusText empty, and checkApi then shows an empty text.
            Response rebuilt;
            rebuilt.statusCode = response.statusCode;
            rebuilt.body = std::move(response.body);
            rebuilt.statusText = message.text;
            response = std::move(rebuilt);
        }
    }

    const bool success = answer.statusCode >= 200 && answer.statusCode <= 299;
    if (success) {
        // Two 401 answers followed by a 204 bring the count back to 0, so it takes three more to
        // sign the owner out.
        ApiChecker::resetUnauthorizedCount();
        return response;
    }
    // With handleError false checkApi is not called, so such a 401 neither shows a snackbar nor
    // adds to the count.
    if (handleError) {
        ApiChecker::checkApi(response);
        return Response::reportedFailure();
    }
    return response;
}
