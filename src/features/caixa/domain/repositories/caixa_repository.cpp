/*
 * Carries a cash session through its life on the back end: opening or adopting it, asking for the
 * active one, recording and deleting its movements, closing it and listing past ones. Records may
 * come under a key or bare, so small helpers find the record before a model parses it. A refused
 * request gives none or false, or an unanswered result for the active session, while a successful
 * status with a body of the wrong shape can throw. Only abrirCaixa catches exceptions and turns
 * them into none.
 */
#include "features/caixa/domain/repositories/caixa_repository.h"

#include <QUrl>

#include "api/api_client.h"
#include "api/record_list.h"
#include "util/app_logger.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace {

const QString caixaPrefix = QStringLiteral("/api/v1/vendor/caixa/");

void logCaixaApi(const QString& message, const std::optional<QString>& detail, LogLevel level) {
    AppLogger::instance().log(LogCategory::api, message, detail, level);
}

QString caixaStatusText(const Response& response) {
    // The log shows "null" for a request that got no status, where the decisions below use 0,
    // which matches none of the accepted codes.
    return response.statusCode ? QString::number(*response.statusCode) : QStringLiteral("null");
}

// The back end wraps some answers in a key and sends others bare; a null under the key means the
// same as no key.
const Json& caixaUnwrapped(const Json& body, const char* key) {
    // The result refers into body or is body itself, so the caller must keep the response alive
    // while using it.
    if (body.is_object()) {
        const auto it = body.find(key);
        if (it != body.end() && !it->is_null()) return *it;
    }
    return body;
}

const Json* caixaNonNullKey(const Json& body, const char* key) {
    // Unlike caixaUnwrapped, this does not fall back to the whole body: a missing key, a null and
    // a body that is not an object all give a null pointer. The pointer refers into body.
    if (!body.is_object()) return nullptr;
    const auto it = body.find(key);
    return it == body.end() || it->is_null() ? nullptr : &*it;
}

QString caixaRawOrDecoded(const Response& response) {
    // The text as received is preferred; the decoded body, turned back into text, is the second
    // choice.
    if (const std::optional<QString> raw = response.bodyText()) return *raw;
    return json::toText(response.body);
}

QString historicoQueryValue(const QString& value) {
    // Percent encoding leaves only ASCII characters, so reading the bytes as Latin-1 loses
    // nothing.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

}  // namespace

CaixaRepository::CaixaRepository(ApiClient& apiClient, CaixaRestaurantLookup restaurantId)
    : _apiClient(apiClient), _restaurantId(std::move(restaurantId)) {}

QCoro::Task<std::optional<CaixaSessionModel>> CaixaRepository::abrirCaixa(double fundoInicial) {
    try {
        std::optional<qint64> restaurantId;
        // The restaurant id is optional. This inner try keeps a failing lookup away from the outer
        // catch, which would give up the opening; without an id the key is simply left out of the
        // body.
        try {
            if (_restaurantId) restaurantId = _restaurantId();
        } catch (const std::exception&) {
            restaurantId.reset();
        }
        Json body = Json::object();
        body["fundo_inicial"] = fundoInicial;
        if (restaurantId) body["restaurant_id"] = *restaurantId;
        const Response response = co_await _apiClient.postData(
            caixaPrefix + QStringLiteral("abrir"), body, std::nullopt, false);
        logCaixaApi(QStringLiteral("[CaixaRepository.abrirCaixa] Response status: ") +
                        caixaStatusText(response) + QStringLiteral(", body: ") +
                        json::toText(response.body),
                    QStringLiteral("fundo_inicial: ") + QString::number(fundoInicial),
                    LogLevel::info);
        // A missing status is passed as 0 and ends in the failure branch of readOpened.
        co_return readOpened(response.body, response.statusCode.value_or(0));
    } catch (const std::exception& error) {
        // This also covers errors thrown while the session is being read, so the caller sees none
        // both for a refusal and for an answer that cannot be parsed.
        logCaixaApi(QStringLiteral("[CaixaRepository.abrirCaixa] Exception"),
                    QString::fromUtf8(error.what()), LogLevel::error);
        co_return std::nullopt;
    }
}

// Decides from the status and body alone. With 200 or 201 the session may be bare or under
// "caixa"; with 409 it must be under the key, since the bare body of a refusal could otherwise be
// taken for a session with no fields set.
std::optional<CaixaSessionModel> CaixaRepository::readOpened(const Json& body, int status) {
    if (status == 200 || status == 201) {
        const Json& data = caixaUnwrapped(body, "caixa");
        logCaixaApi(
            QStringLiteral("[CaixaRepository.abrirCaixa] Parsed data: ") + json::toText(data),
            std::nullopt, LogLevel::info);
        // Gives none here, where fecharCaixa and consultarCaixaAtivo throw for a record that is
        // not an object.
        if (!data.is_object()) return std::nullopt;
        return CaixaSessionModel::fromJson(data);
    }
    if (status == 409) {
        // The back end keeps one open session per restaurant and answers a second opening with
        // the one it has: that session is the one this PC works in from now on.
        const Json* caixa = caixaNonNullKey(body, "caixa");
        if (caixa && caixa->is_object()) {
            logCaixaApi(QStringLiteral("[CaixaRepository.abrirCaixa] 409 com sessao existente — "
                                       "adotando: ") +
                            json::toText(*caixa),
                        std::nullopt, LogLevel::info);
            return CaixaSessionModel::fromJson(*caixa);
        }
    }
    logCaixaApi(QStringLiteral("[CaixaRepository.abrirCaixa] Failed with status: ") +
                    QString::number(status),
                std::nullopt, LogLevel::warning);
    return std::nullopt;
}

QCoro::Task<std::optional<CaixaSessionModel>> CaixaRepository::fecharCaixa(qint64 sessionId) {
    Json body = Json::object();
    body["session_id"] = sessionId;
    const Response response =
        co_await _apiClient.postData(caixaPrefix + QStringLiteral("fechar"), body);
    // A closing is a command: 201 counts as 200.
    if (!response.isOkOrCreated()) co_return std::nullopt;
    // From here on the closing has been accepted, so a body without a session object throws; none
    // is returned only when the status was not accepted.
    const Json& data = caixaUnwrapped(response.body, "caixa");
    json::requireObject(data, "caixa");
    co_return CaixaSessionModel::fromJson(data);
}

// Drops the answered flag, so a failed request and a restaurant without an open session both come
// out as none. Callers that must tell them apart need consultarCaixaAtivo.
QCoro::Task<std::optional<CaixaSessionModel>> CaixaRepository::getCaixaAtivo() {
    const CaixaAtivoAnswer answer = co_await consultarCaixaAtivo();
    co_return answer.session;
}

QCoro::Task<CaixaAtivoAnswer> CaixaRepository::consultarCaixaAtivo() {
    const Response response = co_await _apiClient.getData(caixaPrefix + QStringLiteral("ativo"));
    if (!response.hasStatus(200)) co_return CaixaAtivoAnswer{};
    const Json* caixa = caixaNonNullKey(response.body, "caixa");
    // A 200 with no session under the key is a real answer, that none is open, so answered is true
    // although the session is empty.
    if (!caixa) co_return CaixaAtivoAnswer{.answered = true, .session = std::nullopt};
    json::requireObject(*caixa, "caixa");
    co_return CaixaAtivoAnswer{.answered = true, .session = CaixaSessionModel::fromJson(*caixa)};
}

QCoro::Task<std::optional<QList<CaixaTransacaoModel>>> CaixaRepository::getTransacoes(
    qint64 sessionId) {
    const Response response = co_await _apiClient.getData(
        caixaPrefix + QStringLiteral("transacoes?session_id=") + QString::number(sessionId));
    if (!response.hasStatus(200)) co_return std::nullopt;
    const Json* list = caixaNonNullKey(response.body, "transacoes");
    // None means the movements are not known; a session without movements gives an empty list
    // instead.
    if (!list) co_return std::nullopt;
    co_return RecordList::of<CaixaTransacaoModel>(*list, "transacoes");
}

QCoro::Task<std::optional<CaixaTransacaoModel>> CaixaRepository::registrarTransacao(Json dados) {
    const Response response = co_await _apiClient.postData(
        caixaPrefix + QStringLiteral("transacao"), dados, std::nullopt, false);
    const int status = response.statusCode.value_or(0);
    // Logged before the status is judged, so a refused movement leaves the back end's own
    // explanation in the log.
    logCaixaApi(
        QStringLiteral("[CaixaRepository.registrarTransacao] status=") + caixaStatusText(response),
        QStringLiteral("statusText=") + response.statusText.value_or(QString()) +
            QStringLiteral(" | body=") + caixaRawOrDecoded(response),
        status < 400 ? LogLevel::info : LogLevel::error);
    if (status != 200 && status != 201) co_return std::nullopt;
    // The recorded movement may come bare or under the key; anything but an object throws,
    // although the back end has already answered with success.
    const Json& data = caixaUnwrapped(response.body, "transacao");
    json::requireObject(data, "transacao");
    co_return CaixaTransacaoModel::fromJson(data);
}

QCoro::Task<bool> CaixaRepository::excluirTransacao(qint64 id) {
    const Response response = co_await _apiClient.deleteData(
        caixaPrefix + QStringLiteral("transacao/") + QString::number(id), false);
    const int status = response.statusCode.value_or(0);
    // The raw text comes first, then the decoded body. With neither, as for an answer without
    // content, the detail stays none and the log has only the id and status.
    std::optional<QString> detail = response.bodyText();
    if (!detail && !response.body.is_null()) detail = json::scalarText(response.body);
    logCaixaApi(QStringLiteral("[CaixaRepository.excluirTransacao] id=") + QString::number(id) +
                    QStringLiteral(" status=") + caixaStatusText(response),
                detail, status < 400 ? LogLevel::info : LogLevel::error);
    // The body plays no part in the result: a deletion answered with 204 and no content counts as
    // done.
    co_return status == 200 || status == 204;
}

QString CaixaRepository::historicoUri(const std::optional<QString>& dataInicio,
                                      const std::optional<QString>& dataFim) {
    // Each bound is optional, and an empty text counts as not given. With only dataFim the query
    // holds data_fim alone; with neither, the address ends at "historico" without a question mark.
    QStringList parts;
    if (dataInicio && !dataInicio->isEmpty())
        parts << QStringLiteral("data_inicio=") + historicoQueryValue(*dataInicio);
    if (dataFim && !dataFim->isEmpty())
        parts << QStringLiteral("data_fim=") + historicoQueryValue(*dataFim);
    QString uri = caixaPrefix + QStringLiteral("historico");
    if (!parts.isEmpty()) uri += QLatin1Char('?') + parts.join(QLatin1Char('&'));
    return uri;
}

QCoro::Task<std::optional<QList<CaixaSessionModel>>> CaixaRepository::getHistorico(
    std::optional<QString> dataInicio, std::optional<QString> dataFim) {
    const Response response = co_await _apiClient.getData(historicoUri(dataInicio, dataFim));
    if (!response.hasStatus(200)) co_return std::nullopt;
    const Json* list = caixaNonNullKey(response.body, "caixas");
    // As in getTransacoes, a 200 without the list gives none, while a period without sessions
    // gives an empty list.
    if (!list) co_return std::nullopt;
    co_return RecordList::of<CaixaSessionModel>(*list, "caixas");
}
