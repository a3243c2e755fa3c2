#include "features/fiscal/domain/services/cep_lookup_service.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <memory>

#include <qcoro/qcoronetworkreply.h>

#include "helper/web/my_http_overrides.h"
#include "util/json.h"
#include "util/json_reader.h"

CepLookupResult CepLookupService::readAnswer(const QByteArray& body) {
    CepLookupResult result;
    const std::optional<Json> parsed = json::parse(body.toStdString());
    if (!parsed || !parsed->is_object()) return result;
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
        return result;
    }
    result.outcome = CepLookupResult::Outcome::found;
    return result;
}

QCoro::Task<CepLookupResult> CepLookupService::lookup(QString digits) {
    QString base = _options.baseAddress;
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    const QUrl url(base + QStringLiteral("/ws/") + digits + QStringLiteral("/json/"));
    std::unique_ptr<QNetworkAccessManager> manager(MyHttpOverrides::createHttpClient());
    QPointer<QNetworkReply> reply = manager->get(QNetworkRequest(url));
    bool timedOut = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply.data(), [&timedOut, reply] {
        timedOut = true;
        if (reply) reply->abort();
    });
    deadline.start(_options.timeoutMs);
    co_await qCoro(reply.data()).waitForFinished();
    deadline.stop();
    CepLookupResult failed;
    if (!reply || timedOut) co_return failed;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) co_return failed;
    if (status.toInt() != 200) {
        CepLookupResult ignored;
        ignored.outcome = CepLookupResult::Outcome::ignored;
        co_return ignored;
    }
    const QByteArray body = reply->readAll();
    co_return readAnswer(body);
}
