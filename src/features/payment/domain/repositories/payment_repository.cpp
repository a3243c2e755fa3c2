/*
 * Carries the wallet's reads and commands to the back end through the ApiClient. The reads turn
 * the response into models by way of RecordList or the model's own fromJson, while the commands
 * judge it by isOkOrCreated. makeCollectCashPayment goes further and moves the screen on to the
 * payment page. The sign-in token is put in the body of the wallet adjustment and of the cash
 * payment, and is asked for each time one of them is built.
 */
#include "features/payment/domain/repositories/payment_repository.h"

#include "api/api_client.h"
#include "api/record_list.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "util/app_constants.h"
#include "util/json_reader.h"

PaymentRepository::PaymentRepository(ApiClient& apiClient, TokenSource token)
    : _apiClient(apiClient), _token(std::move(token)) {}

QString PaymentRepository::token() const {
    // Calling an empty std::function throws std::bad_function_call, so a missing source gives an
    // empty text instead.
    return _token ? _token() : QString();
}

// The offset is ignored: the whole withdraw list is fetched and turned back into JSON. A failed
// fetch gives an empty list here too, since getWithdrawList has already replaced it.
QCoro::Task<Json> PaymentRepository::getList(std::optional<int>) {
    const QList<WithdrawModel> list = co_await getWithdrawList();
    co_return json::list(list);
}

QCoro::Task<QList<WithdrawModel>> PaymentRepository::getWithdrawList() {
    const Response response = co_await _apiClient.getData(AppConstants::withdrawListUri);
    // The fallback makes a failed read look the same as having no requests; the two list reads
    // below keep a failure apart as none.
    co_return RecordList::read<WithdrawModel>(response, QStringLiteral("pedidos de saque"))
        .value_or(QList<WithdrawModel>());
}

QCoro::Task<std::optional<QList<WidthDrawMethodModel>>> PaymentRepository::getWithdrawMethodList() {
    const Response response = co_await _apiClient.getData(AppConstants::withdrawMethodListUri);
    co_return RecordList::read<WidthDrawMethodModel>(response, QStringLiteral("métodos de saque"));
}

QCoro::Task<std::optional<QList<Transactions>>> PaymentRepository::getWalletPaymentList() {
    const Response response = co_await _apiClient.getData(AppConstants::walletPaymentListUri);
    // The list sits under a key of the wallet object and is not the body itself, so status and
    // parsing are handled here and not by RecordList::read.
    if (!response.hasStatus(200)) co_return std::nullopt;
    // A JsonReadError is logged and becomes none, so one unreadable payment costs the caller the
    // list but does not throw into its co_await. Exceptions of other types still pass through.
    try {
        co_return WalletPaymentModel::fromJson(response.body).transactions;
    } catch (const JsonReadError& e) {
        RecordList::logUnreadable(QStringLiteral("pagamentos da carteira"),
                                  QString::fromStdString(e.what()));
        co_return std::nullopt;
    }
}

QCoro::Task<bool> PaymentRepository::makeWalletAdjustment() {
    Json body = Json::object();
    body["token"] = json::toStd(token());
    const Response response =
        co_await _apiClient.postData(AppConstants::makeWalletAdjustmentUri, body);
    co_return response.isOkOrCreated();
}

QCoro::Task<ResponseModel> PaymentRepository::makeCollectCashPayment(QString paymentGateway,
                                                                     double amount) {
    Json body = Json::object();
    body["amount"] = amount;
    body["payment_gateway"] = json::toStd(paymentGateway);
    body["callback"] = json::toStd(RouteHelper::success);
    body["token"] = json::toStd(token());
    const Response response =
        co_await _apiClient.postData(AppConstants::makeCollectedCashPaymentUri, body);
    // A refused request returns before any navigation, so the gateway sheet stays open; the
    // message is the status text, or empty when there is none.
    if (!response.isOkOrCreated())
        co_return ResponseModel(false, response.statusText.value_or(QString()));
    const JsonReader reader(response.body);
    const Json* link = reader.value("redirect_link");
    // The order of the tests matters: the pointer must be known to be set before it is followed,
    // and get_ref throws when the value is not a string.
    if (!link || !link->is_string() || link->get_ref<const std::string&>().empty())
        co_return ResponseModel(false, response.statusText.value_or(QString()));
    // Only the gateway sheet that asked is closed: one the user closed meanwhile leaves the
    // wallet in place.
    const std::optional<ViewKind> top = Navigation::topViewKind();
    // Going back must come before toNamed, since afterwards the payment page would be the view on
    // top. It also runs when no top view kind is known; a top view of another kind stays.
    if (!top || *top == ViewKind::bottomSheet) Navigation::back();
    Navigation::toNamed(RouteHelper::getPaymentRoute(std::nullopt, json::toQString(*link)));
    co_return ResponseModel(true, response.bodyText().value_or(json::toText(response.body)));
}

QCoro::Task<bool> PaymentRepository::updateBankInfo(BankInfoBodyModel body) {
    const Response response =
        co_await _apiClient.putData(AppConstants::updateBankInfoUri, body.toJson());
    co_return response.isOkOrCreated();
}

QCoro::Task<bool> PaymentRepository::requestWithdraw(Json body) {
    const Response response = co_await _apiClient.postData(AppConstants::withdrawRequestUri, body);
    co_return response.isOkOrCreated();
}
