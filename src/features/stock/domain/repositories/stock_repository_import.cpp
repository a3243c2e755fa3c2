// The supplier's purchase invoice: its upload for the back end to read, and the confirmation of
// the lines linked to the menu.
#include <QList>

#include "api/api_client.h"
#include "api/direct_upload.h"
#include "features/stock/domain/repositories/stock_repository.h"
#include "util/app_constants.h"
#include "util/app_logger.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace {

// Must stay above the log line, which is built from it: constants in one source file are
// initialised in the order they are written.
const QString importParseUri = AppConstants::stockFiscalImportUri + QStringLiteral("/parse");
const QString importLogLine = QStringLiteral("POST(multipart) ") + importParseUri;

// The path is held by value for the length of the upload. The client is a bare pointer that must
// stay valid until the task ends. A DirectUploadFailure thrown in here comes out at the caller's
// co_await.
QCoro::Task<DirectUploadAnswer> sendInvoice(const ApiClient* client, QString path,
                                            int statusTimeoutMs) {
    QList<DirectUploadPart> parts{DirectUpload::filePart(
        QStringLiteral("xml"), path, QByteArrayLiteral("application/octet-stream"))};
    co_return co_await DirectUpload::post(client, importParseUri, std::move(parts),
                                          statusTimeoutMs);
}

StockResult<FiscalPurchaseImportPreviewModel> readPreview(const DirectUploadAnswer& sent) {
    using Result = StockResult<FiscalPurchaseImportPreviewModel>;
    // The view points into the answer's bytes without copying them, so the answer must live
    // through the parse. The size is passed explicitly, and no terminating zero is relied on.
    std::optional<Json> parsed =
        json::parse(std::string_view(sent.body.constData(), static_cast<size_t>(sent.body.size())));
    // Text that is not JSON, or not an object, becomes an empty object. A 502 with an HTML page
    // thus still gives a proper message, "Não foi possível ler o XML (HTTP 502).".
    const Json body = parsed && parsed->is_object() ? std::move(*parsed) : Json::object();
    // The back end makes the pending import when it reads the file, and may say so with 201.
    if (sent.status != 200 && sent.status != 201)
        return Result::failure(StockRepository::failureText(
            body, sent.status, QStringLiteral("Não foi possível ler o XML")));
    try {
        return Result::success(FiscalPurchaseImportPreviewModel::fromJson(body));
    } catch (const JsonReadError& e) {
        // The reader's own description goes into the text shown to the user, where the other reads
        // only log it.
        return Result::failure(QStringLiteral("Resposta do servidor ilegível: ") +
                               QString::fromStdString(e.what()));
    }
}

}  // namespace

// Logs the file name, uploads the file, logs the status and then reads the preview. Only a
// DirectUploadFailure becomes a failure result here; other exceptions pass on to whoever awaits
// the task.
QCoro::Task<StockResult<FiscalPurchaseImportPreviewModel>> StockRepository::parseFiscalImportXml(
    QString path) {
    AppLogger& log = AppLogger::instance();
    log.log(LogCategory::api, importLogLine,
            QStringLiteral("enviando XML (") + DirectUpload::fileNameOf(path) + QLatin1Char(')'));
    try {
        const DirectUploadAnswer sent =
            co_await sendInvoice(&_client, path, _options.importStatusTimeoutMs);
        // Logged before the body is read, so the status is on record even when the preview turns
        // out unreadable.
        log.log(LogCategory::api, importLogLine, QString::number(sent.status),
                sent.status == 200 || sent.status == 201 ? LogLevel::info : LogLevel::error);
        co_return readPreview(sent);
    } catch (const DirectUploadFailure& failure) {
        const QString description = QString::fromStdString(failure.what());
        log.log(LogCategory::api, importLogLine, QStringLiteral("falha: ") + description,
                LogLevel::error);
        co_return StockResult<FiscalPurchaseImportPreviewModel>::failure(
            QStringLiteral("Falha ao enviar o XML: ") + description);
    }
}

Json StockRepository::confirmBody(const QList<FiscalImportConfirmItem>& items) {
    Json list = Json::array();
    for (const FiscalImportConfirmItem& item : items) list.push_back(item.toJson());
    Json body = Json::object();
    body["items"] = std::move(list);
    return body;
}

// Confirms the import whose id is in the path, as in ".../12/confirm". None means that the back
// end took it; an empty list of items is sent as it is, without a check here.
QCoro::Task<std::optional<QString>> StockRepository::confirmFiscalImport(
    qint64 importId, QList<FiscalImportConfirmItem> items) {
    const QString path = AppConstants::stockFiscalImportUri + u'/' +
                         encoded(QString::number(importId)) + QStringLiteral("/confirm");
    const Response response =
        co_await _client.postData(path, confirmBody(items), std::nullopt, false);
    if (response.isOkOrCreated()) co_return std::nullopt;
    co_return failureText(response.body, response.statusCode.value_or(1),
                          QStringLiteral("Não foi possível confirmar a importação"));
}
