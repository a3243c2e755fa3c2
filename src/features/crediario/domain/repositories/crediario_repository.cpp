/*
 * Turns the house-account operations into requests to the ApiClient and the answers into records.
 * An operation builds its address and its form or JSON body, awaits the call, checks the status,
 * and then either reads the body or reports plain success. Reads accept status 200 only, while
 * writes accept what isOkOrCreated() does. A refused status and an unreadable record both come
 * back as none, so the caller cannot tell them apart, but the unreadable one is logged. Customers
 * and addresses are saved as multipart forms, and the other writes send JSON.
 */
#include "features/crediario/domain/repositories/crediario_repository.h"

#include <QUrl>

#include "api/api_client.h"
#include "api/record_list.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace {

// The customer and address forms carry no pictures.
const QList<MultipartBody> noPictures;

// Percent-encoding leaves only ASCII characters, so the Latin-1 conversion loses nothing. A search
// for "a&b" becomes "a%26b" and cannot begin another query parameter.
QString crediarioEncoded(const QString& value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString crediarioClientePath(qint64 id) {
    return AppConstants::crediarioClientesUri + QLatin1Char('/') + QString::number(id);
}

QString crediarioEnderecoPath(qint64 id) {
    return AppConstants::crediarioEnderecosUri + QLatin1Char('/') + QString::number(id);
}

// Packs the landmarks into one form field as the JSON text of an array; an empty list gives "[]".
// crediarioLandmarks in the model also reads this text form.
QString crediarioPontosText(const QStringList& pontos) {
    Json list = Json::array();
    for (const QString& ponto : pontos) list.push_back(json::toStd(ponto));
    return json::toText(list);
}

void crediarioPutWhenFilled(FormFields& fields, const QString& key,
                            const std::optional<QString>& value) {
    // None and an empty text are treated alike: the form gets no such key.
    if (value && !value->isEmpty()) fields.insert({key, *value});
}

// An edit sends the landmarks whenever it is given a list, so that emptying them reaches the
// server; a new customer sends them only when there are some.
FormFields crediarioClienteFields(const QString& nome, const std::optional<QString>& telefone,
                                  const std::optional<QString>& email,
                                  const std::optional<QString>& endereco,
                                  const std::optional<QStringList>& pontos, bool isEdit) {
    FormFields fields;
    fields.insert({QStringLiteral("nome"), nome});
    crediarioPutWhenFilled(fields, QStringLiteral("telefone"), telefone);
    crediarioPutWhenFilled(fields, QStringLiteral("email"), email);
    crediarioPutWhenFilled(fields, QStringLiteral("endereco"), endereco);
    // With none the key is left out in both cases. An empty list is sent as "[]" when editing and
    // left out for a new customer.
    if (pontos && (isEdit || !pontos->isEmpty()))
        fields.insert({QStringLiteral("pontos_referencia"), crediarioPontosText(*pontos)});
    return fields;
}

// Holds the fields that adding and updating an address share. The landmarks are left to the
// callers, because the two follow different rules for them.
FormFields crediarioEnderecoFields(const QString& apelido, const QString& endereco, bool ehPadrao) {
    FormFields fields;
    fields.insert({QStringLiteral("apelido"), apelido});
    fields.insert({QStringLiteral("endereco"), endereco});
    fields.insert(
        {QStringLiteral("is_padrao"), ehPadrao ? QStringLiteral("1") : QStringLiteral("0")});
    return fields;
}

// An accepted answer that does not read as its record counts as a failed call: the caller keeps
// what it had and its flags come down.
template <class T>
std::optional<T> crediarioReadRecord(const Response& response, const char* what) {
    // Only JsonReadError is turned into none; an exception of another type leaves this function
    // and reaches whoever awaits the operation.
    try {
        return T::fromJson(response.body);
    } catch (const JsonReadError& e) {
        RecordList::logUnreadable(QString::fromLatin1(what), QString::fromStdString(e.what()));
        return std::nullopt;
    }
}

// The records of the answer's "data" array; an absent or null "data" is an empty list.
template <class T>
std::optional<QList<T>> crediarioReadDataList(const Response& response, const char* what) {
    try {
        // Checked first, so that a body that is not an object fails as unreadable instead of
        // passing for an answer without "data".
        json::requireObject(response.body, what);
        return JsonReader(response.body).records<T>("data").value_or(QList<T>());
    } catch (const JsonReadError& e) {
        RecordList::logUnreadable(QString::fromLatin1(what), QString::fromStdString(e.what()));
        return std::nullopt;
    }
}

}  // namespace

CrediarioRepository::CrediarioRepository(ApiClient& apiClient) : _apiClient(apiClient) {}

QCoro::Task<std::optional<CrediarioPaginado>> CrediarioRepository::getClientes(
    std::optional<QString> search) {
    // Asks for one fixed page with a limit of 20, so the answer's totalSize may exceed the number
    // of customers in its list. Without a search the parameter is still sent, with an empty value.
    const QString uri = AppConstants::crediarioClientesUri +
                        QStringLiteral("?limit=20&offset=1&search=") +
                        crediarioEncoded(search.value_or(QString()));
    const Response response = co_await _apiClient.getData(uri);
    if (!response.hasStatus(200)) co_return std::nullopt;
    co_return crediarioReadRecord<CrediarioPaginado>(response, "clientes do crediário");
}

// The texts are taken by value, here and in the other operations, so the coroutine owns them and
// they stay valid while it is suspended, even if the caller's strings are gone.
QCoro::Task<std::optional<CrediarioCliente>> CrediarioRepository::addCliente(
    QString nome, std::optional<QString> telefone, std::optional<QString> email,
    std::optional<QString> endereco, std::optional<QStringList> pontosReferencia) {
    const FormFields fields =
        crediarioClienteFields(nome, telefone, email, endereco, pontosReferencia, false);
    const Response response = co_await _apiClient.postMultipartData(
        AppConstants::crediarioClientesUri, fields, noPictures);
    if (!response.isOkOrCreated()) co_return std::nullopt;
    co_return crediarioReadRecord<CrediarioCliente>(response, "cliente do crediário");
}

QCoro::Task<std::optional<CrediarioCliente>> CrediarioRepository::editCliente(
    qint64 id, QString nome, std::optional<QString> telefone, std::optional<QString> email,
    std::optional<QString> endereco, std::optional<QStringList> pontosReferencia) {
    // The final true marks an edit, which lets an emptied landmark list reach the server.
    const FormFields fields =
        crediarioClienteFields(nome, telefone, email, endereco, pontosReferencia, true);
    const Response response =
        co_await _apiClient.postMultipartData(crediarioClientePath(id), fields, noPictures);
    if (!response.isOkOrCreated()) co_return std::nullopt;
    co_return crediarioReadRecord<CrediarioCliente>(response, "cliente do crediário");
}

// Deletes with a POST to the customer's path plus "/delete", so id 7 ends in "/7/delete". The body
// is an empty object, and only the status of the answer counts.
QCoro::Task<bool> CrediarioRepository::deleteCliente(qint64 id) {
    const Response response = co_await _apiClient.postData(
        crediarioClientePath(id) + QStringLiteral("/delete"), Json::object());
    co_return response.isOkOrCreated();
}

// None means that the call failed or could not be read; an empty list means that the answer held
// no addresses.
QCoro::Task<std::optional<QList<CrediarioEndereco>>> CrediarioRepository::getEnderecos(
    qint64 idCliente) {
    const Response response =
        co_await _apiClient.getData(crediarioClientePath(idCliente) + QStringLiteral("/enderecos"));
    if (!response.hasStatus(200)) co_return std::nullopt;
    co_return crediarioReadDataList<CrediarioEndereco>(response, "endereços do crediário");
}

QCoro::Task<std::optional<CrediarioEndereco>> CrediarioRepository::addEndereco(
    QString apelido, qint64 idCliente, QString endereco, bool ehPadrao,
    std::optional<QStringList> pontosReferencia) {
    FormFields fields = crediarioEnderecoFields(apelido, endereco, ehPadrao);
    // A new address has nothing to clear, so none and an empty list both leave the field out.
    if (pontosReferencia && !pontosReferencia->isEmpty())
        fields.insert(
            {QStringLiteral("pontos_referencia"), crediarioPontosText(*pontosReferencia)});
    const Response response = co_await _apiClient.postMultipartData(
        crediarioClientePath(idCliente) + QStringLiteral("/enderecos"), fields, noPictures);
    if (!response.isOkOrCreated()) co_return std::nullopt;
    co_return crediarioReadRecord<CrediarioEndereco>(response, "endereço do crediário");
}

// The path is built from the address's own id, so the customer's id is not needed.
QCoro::Task<std::optional<CrediarioEndereco>> CrediarioRepository::updateEndereco(
    QString apelido, QString endereco, qint64 enderecoId, bool ehPadrao,
    std::optional<QStringList> pontosReferencia) {
    FormFields fields = crediarioEnderecoFields(apelido, endereco, ehPadrao);
    // Sent on each update, with none written as "[]". A caller that wants to keep the stored
    // landmarks must therefore pass them again, unlike in editCliente, where none leaves the field
    // out.
    fields.insert({QStringLiteral("pontos_referencia"),
                   crediarioPontosText(pontosReferencia.value_or(QStringList()))});
    const Response response = co_await _apiClient.postMultipartData(
        crediarioEnderecoPath(enderecoId), fields, noPictures);
    if (!response.isOkOrCreated()) co_return std::nullopt;
    co_return crediarioReadRecord<CrediarioEndereco>(response, "endereço do crediário");
}

QCoro::Task<bool> CrediarioRepository::deleteEndereco(qint64 enderecoId) {
    const Response response = co_await _apiClient.postData(
        crediarioEnderecoPath(enderecoId) + QStringLiteral("/delete"), Json::object());
    co_return response.isOkOrCreated();
}

// Returns success only and reads no address back, so a caller that shows isPadrao needs a further
// read to see the new state.
QCoro::Task<bool> CrediarioRepository::setPadraoEndereco(qint64 enderecoId) {
    const Response response = co_await _apiClient.postData(
        crediarioEnderecoPath(enderecoId) + QStringLiteral("/padrao"), Json::object());
    co_return response.isOkOrCreated();
}

QCoro::Task<std::optional<CrediarioTransacaoPaginado>> CrediarioRepository::getTransacoes(
    qint64 idCliente) {
    // Also a fixed page with a limit of 20, and the page record carries no total that would tell
    // whether there are more movements.
    const QString uri = AppConstants::crediarioTransacoesUri + QStringLiteral("?cliente_id=") +
                        QString::number(idCliente) + QStringLiteral("&limit=20&offset=1");
    const Response response = co_await _apiClient.getData(uri);
    if (!response.hasStatus(200)) co_return std::nullopt;
    co_return crediarioReadRecord<CrediarioTransacaoPaginado>(response, "transações do crediário");
}

// The body goes out as the caller built it, and the result reflects the status alone.
QCoro::Task<bool> CrediarioRepository::addVenda(Json body) {
    const Response response = co_await _apiClient.postData(AppConstants::crediarioVendaUri, body);
    co_return response.isOkOrCreated();
}

QCoro::Task<bool> CrediarioRepository::addPagamento(Json body) {
    const Response response =
        co_await _apiClient.postData(AppConstants::crediarioPagamentoUri, body);
    co_return response.isOkOrCreated();
}

// A limit of 0 is sent like any other value; CrediarioCliente treats 0 as no limit.
QCoro::Task<bool> CrediarioRepository::setLimite(qint64 idCliente, double limite) {
    Json body = Json::object();
    body["cliente_id"] = idCliente;
    body["limite_credito"] = limite;
    const Response response = co_await _apiClient.postData(AppConstants::crediarioLimiteUri, body);
    co_return response.isOkOrCreated();
}

QCoro::Task<std::optional<QList<CrediarioProduto>>> CrediarioRepository::getProdutos(
    std::optional<QString> search) {
    QString uri = AppConstants::crediarioProdutosUri;
    // The search is joined with "&", so crediarioProdutosUri must already contain a "?" with a
    // first parameter. Unlike in getClientes, an empty search adds nothing.
    if (search && !search->isEmpty()) uri += QStringLiteral("&search=") + crediarioEncoded(*search);
    const Response response = co_await _apiClient.getData(uri);
    if (!response.hasStatus(200)) co_return std::nullopt;
    co_return crediarioReadDataList<CrediarioProduto>(response, "produtos do crediário");
}
