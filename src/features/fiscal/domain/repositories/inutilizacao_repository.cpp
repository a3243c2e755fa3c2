#include "features/fiscal/domain/repositories/inutilizacao_repository.h"

#include "api/api_client.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/json_reader.h"

QCoro::Task<std::optional<QList<InutilizacaoModel>>> InutilizacaoRepository::getList() {
    const Response response = co_await _apiClient.getData(AppConstants::fiscalInutilizacoesUri);
    if (!response.hasStatus(200) || !response.body.is_object()) co_return std::nullopt;
    const auto data = response.body.find("data");
    if (data == response.body.end() || !data->is_array()) co_return std::nullopt;
    QList<InutilizacaoModel> out;
    // A request of another shape makes the answer unreadable as a whole: the list stays as it was.
    try {
        for (const Json& element : *data) out.append(InutilizacaoModel::fromJson(element));
    } catch (const JsonReadError&) {
        co_return std::nullopt;
    }
    co_return out;
}

QCoro::Task<std::optional<QString>> InutilizacaoRepository::add(InutilizacaoModel model) {
    const Response response = co_await _apiClient.postData(AppConstants::fiscalInutilizacoesUri,
                                                           model.toJson(), std::nullopt, false);
    // A created request is a success: sending it again would ask the tax authority twice.
    if (response.isOkOrCreated()) co_return std::nullopt;
    if (response.body.is_object()) {
        const auto message = response.body.find("message");
        if (message != response.body.end() && !message->is_null())
            co_return message->is_string() ? json::toQString(*message) : json::toText(*message);
    }
    co_return QStringLiteral("Não foi possível registrar a inutilização (HTTP %1).")
        .arg(response.statusCode.value_or(0));
}
