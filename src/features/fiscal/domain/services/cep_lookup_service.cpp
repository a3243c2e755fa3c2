/*
 * Asks the postal-code service for an address and sorts the answer into four outcomes. lookup
 * builds the address and waits for the reply, and readAnswer interprets the body of a 200.
 */
#include "features/fiscal/domain/services/cep_lookup_service.h"

#include <QNetworkRequest>
#include <QUrl>

#include "helper/web/timed_get.h"
#include "util/json.h"
#include "util/json_reader.h"

CepLookupResult CepLookupService::readAnswer(const QByteArray& body) {
    CepLookupResult result;
    const std::optional<Json> parsed = json::parse(body.toStdString());
    if (!parsed || !parsed->is_object()) return result;
    // The service reports an unknown code inside a 200, so this has to be tested before the
    // address fields are read.
    if (const auto erro = parsed->find("erro");
        erro != parsed->end() && erro->is_boolean() && erro->get<bool>()) {
        result.outcome = CepLookupResult::Outcome::notFound;
        return result;
    }
    try {
        const JsonReader reader(*parsed);
        result.logradouro = reader.text("logradouro").value_or(QString());
        result.bairro = reader.text("bairro").value_or(QString());
        result.localidade = reader.text("localidade").value_or(QString());
        result.uf = reader.text("uf").value_or(QString());
    } catch (const JsonReadError&) {
        // Some fields may already be filled here, but the outcome is still failed; callers go by
        // the outcome before using the texts.
        return result;
    }
    result.outcome = CepLookupResult::Outcome::found;
    return result;
}

QCoro::Task<CepLookupResult> CepLookupService::lookup(QString digits) {
    // Trailing slashes are cut so that adding "/ws/" does not double them.
    QString base = _options.baseAddress;
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    const QUrl url(base + QStringLiteral("/ws/") + digits + QStringLiteral("/json/"));
    const TimedAnswer answer = co_await timedGet(QNetworkRequest(url), _options.timeoutMs);
    CepLookupResult failed;
    // No status means no HTTP answer came; a fresh result already says failed.
    if (!answer.status) co_return failed;
    if (*answer.status != 200) {
        CepLookupResult ignored;
        ignored.outcome = CepLookupResult::Outcome::ignored;
        co_return ignored;
    }
    co_return readAnswer(answer.body);
}
