/*
 * Asks the back end which sales are waiting outside the cash session and pushes a single iFood
 * sale into one. Both questions give none when the request fails, but read the counts and amounts
 * leniently, so a missing field becomes 0 and does not spoil the rest of the answer. The push is
 * judged by its status alone.
 */
#include "features/caixa/domain/repositories/caixa_pendencias_repository.h"

#include <QLocale>

#include "api/api_client.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace {

qint64 pendenciaInteger(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end()) return 0;
    if (it->is_number_integer()) return it->get<qint64>();
    // A count sent with a fraction is cut, not rounded: 3.7 gives 3.
    if (it->is_number()) return static_cast<qint64>(it->get<double>());
    return json::integerOrText(*it).value_or(0);
}

double pendenciaNumber(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end()) return 0;
    if (it->is_number()) return it->get<double>();
    if (it->is_string()) return json::toQString(*it).toDouble();
    return 0;
}

}  // namespace

CaixaPendenciasRepository::CaixaPendenciasRepository(ApiClient& apiClient)
    : _apiClient(apiClient) {}

QCoro::Task<std::optional<CaixaExpressPendente>> CaixaPendenciasRepository::expressPendente(
    QDate hoje) {
    // The C locale keeps the date independent of the PC's language settings. The same day serves
    // as both ends of the period.
    const QString dia = QLocale::c().toString(hoje, QStringLiteral("yyyy-MM-dd"));
    const Response response = co_await _apiClient.getData(
        QStringLiteral("/api/v1/vendor/pinpdv/express?data_inicial=") + dia +
            QStringLiteral("&data_final=") + dia,
        false);
    if (response.statusCode != 200 || !response.body.is_object()) co_return std::nullopt;
    const auto it = response.body.find("resumo");
    // An answer without a summary object is read as an empty one, giving 0 and 0; none is kept for
    // a failed request.
    const Json resumo = it != response.body.end() && it->is_object() ? *it : Json::object();
    co_return CaixaExpressPendente{pendenciaInteger(resumo, "qtd_pendente"),
                                   pendenciaNumber(resumo, "total_pendente")};
}

QCoro::Task<std::optional<CaixaIfoodPendente>> CaixaPendenciasRepository::ifoodPendente() {
    const Response response =
        co_await _apiClient.getData(QStringLiteral("/api/v1/vendor/ifood/pending-caixa"), false);
    if (response.statusCode != 200 || !response.body.is_object()) co_return std::nullopt;
    CaixaIfoodPendente out{pendenciaInteger(response.body, "qtd"), pendenciaNumber(response.body, "valor"), {}};
    const auto data = response.body.find("data");
    if (data != response.body.end() && data->is_array()) {
        for (const Json& entry : *data) {
            const auto id = entry.is_object() ? entry.find("id") : entry.end();
            // Each element gets its place in the list, readable or not, and only a JSON integer
            // counts as an id: entries with the ids 7 and "8" give 7 and none.
            out.ids.append(entry.is_object() && id != entry.end() && id->is_number_integer()
                               ? std::optional<qint64>(id->get<qint64>())
                               : std::nullopt);
        }
    }
    co_return out;
}

QCoro::Task<bool> CaixaPendenciasRepository::incluirIfood(qint64 ifoodId, qint64 sessionId) {
    Json body = Json::object();
    body["caixa_session_id"] = sessionId;
    const QString path = QStringLiteral("/api/v1/vendor/ifood/") + QString::number(ifoodId) +
                         QStringLiteral("/push-caixa");
    const Response response = co_await _apiClient.postData(path, body, std::nullopt, false);
    co_return response.statusCode == 201;
}
