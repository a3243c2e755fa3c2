/*
 * Loads a period's card-terminal sales with their summary and report, and runs the actions on a
 * single sale. After open(), the timer, the return to the foreground and a new period all lead to
 * _carregar, which reads the list, then the report, and emits changed after each part it stores.
 * The actions go through _post, which shows the outcome and reloads silently on success. Both
 * coroutines hold a guarded pointer to the object, because it may be destroyed while a request is
 * under way.
 */
#include "features/payment/controllers/pinpdv_express_sales.h"

#include <QPointer>

#include <algorithm>

#include "features/payment/domain/repositories/pinpdv_repository.h"
#include "features/payment/helpers/pinpdv_presentation.h"
#include "helper/alerts/app_snackbar.h"
#include "helper/app_lifecycle.h"
#include "helper/runtime/detached_task.h"
#include "util/app_constants.h"
#include "util/json_reader.h"

namespace {

const std::string expressResumeName = "_onResume";

// When the sale yields no "identificador", pathId receives an empty text.
QString saleId(const Json& sale) {
    return PinpdvRepository::pathId(JsonReader(sale).asText("identificador").value_or(QString()));
}

// A body of one field. Built outside the coroutines: the compiler cannot take a braced JSON
// value as an argument inside one.
Json oneField(const char* key, Json value) {
    Json body = Json::object();
    body[key] = std::move(value);
    return body;
}

}  // namespace

PinpdvExpressSales::PinpdvExpressSales(PinpdvRepository& repository, ExpressSalesOptions options,
                                       QObject* parent)
    : QObject(parent), _repository(repository), _options(std::move(options)) {
    // Both ends begin on today, so ehHoje holds until another period is chosen or the day changes.
    // The function is called through _options because the parameter has already been moved from,
    // and it must be set: an empty std::function throws when called.
    _start = _end = _options.today();
    _timer.setInterval(_options.refreshMs);
    connect(&_timer, &QTimer::timeout, this, &PinpdvExpressSales::tick);
}

PinpdvExpressSales::~PinpdvExpressSales() {
    _timer.stop();
    // The callback captures this, so it must not outlive the object. An object that was never
    // opened has none to remove.
    if (_followsResume) AppLifecycle::instance().removeOnResume(this, expressResumeName);
}

// True only for the single day of today, read once so that both comparisons use the same date. A
// screen opened on the 10th and left open gives false on the 11th, since both ends still say the
// 10th, and the silent reloads by timer and resume then stop.
bool PinpdvExpressSales::ehHoje() const {
    const QDate today = _options.today();
    return _start == today && _end == today;
}

void PinpdvExpressSales::open() {
    // The running timer marks the screen as opened, so a second call neither loads again nor
    // registers the callback twice.
    if (_timer.isActive()) return;
    runDetached(_carregar(false), QStringLiteral("vendas na maquininha"));
    _timer.start();
    AppLifecycle::instance().addOnResume(this, expressResumeName, [this] {
        if (ehHoje()) runDetached(_carregar(true), QStringLiteral("vendas na maquininha"));
    });
    _followsResume = true;
}

void PinpdvExpressSales::tick() {
    // The timer itself keeps running when a tick is dropped, so the reloads pick up again by
    // themselves once the program is in the foreground and the period is today.
    if (!AppLifecycle::instance().isForeground() || !ehHoje()) return;
    runDetached(_carregar(true), QStringLiteral("vendas na maquininha"));
}

void PinpdvExpressSales::setPeriod(QDate start, QDate end) {
    _start = start;
    _end = end;
    runDetached(_carregar(false), QStringLiteral("vendas na maquininha"));
}

// Only a load that is not silent raises the loading flag and reports a failed list read. A silent
// one that fails leaves the list, the summary and any error text as they were.
QCoro::Task<> PinpdvExpressSales::_carregar(bool silencioso) {
    // Turns null if the object is destroyed during a wait. After each wait it must be checked
    // before any member is touched.
    QPointer<PinpdvExpressSales> self(this);
    if (!silencioso) {
        _loading = true;
        Q_EMIT changed();
    }
    // Built once, before the first wait, so the list and the report are asked for the same period
    // even if setPeriod changes the dates in between.
    const QString query = PinpdvPresentation::expressQuery(_start, _end);
    std::optional<Json> body;
    try {
        body = co_await _repository.expressSales(query);
    } catch (...) {
        // A throw is treated like an answer of none, so both failures take the same path below.
        body.reset();
    }
    if (!self) co_return;
    if (body) {
        const auto data = body->find("data");
        // A body whose "data" is missing or not an array gives an empty list, so readers of list()
        // can count on an array; the summary is held to an object in the same way.
        _list = data != body->end() && data->is_array() ? *data : Json::array();
        const auto resumo = body->find("resumo");
        _resumo = resumo != body->end() && resumo->is_object() ? *resumo : Json::object();
        _loading = false;
        // Silent loads pass here too, so the next timer read that succeeds removes an error text
        // left by an earlier load.
        _error.reset();
        Q_EMIT changed();
    } else if (!silencioso) {
        _loading = false;
        _error = QStringLiteral("Não foi possível carregar as vendas da maquininha.");
        Q_EMIT changed();
    }
    // The report follows the list, one request at a time, whatever the list read found.
    std::optional<Json> report;
    try {
        report = co_await _repository.expressReport(query);
    } catch (...) {
        report.reset();
    }
    if (!self || !report) co_return;
    _report = std::move(report);
    Q_EMIT changed();
}

// Sends one action and shows how it ended. A refusal shows the answer's own message, or a general
// one when it has none, and does not reload. An empty okMsg makes success silent, as reconcile
// wants, while the reload still follows.
QCoro::Task<> PinpdvExpressSales::_post(QString path, std::optional<Json> body, QString okMsg) {
    QPointer<PinpdvExpressSales> self(this);
    PinpdvActionAnswer answer;
    try {
        answer = co_await _repository.expressAction(path, std::move(body));
    } catch (...) {
        answer = {};
    }
    if (!self) co_return;
    if (!answer.ok) {
        showAppSnackbar(QStringLiteral("Não deu"),
                        answer.errorMessage.value_or(QStringLiteral("A ação falhou.")));
        co_return;
    }
    if (!okMsg.isEmpty()) showAppSnackbar(QStringLiteral("Pronto"), okMsg);
    co_await _carregar(true);
}

// Works as a toggle by sending the opposite of the sale's present mark: a sale already reconciled
// posts "conciliado" as false.
QCoro::Task<> PinpdvExpressSales::reconcile(Json sale) {
    const bool conciliado = ExpressSaleActions::of(sale).conciliado;
    co_await _post(AppConstants::pinpdvExpressReconcileUri(saleId(sale)),
                   oneField("conciliado", !conciliado), QString());
}

QCoro::Task<> PinpdvExpressSales::_incluirNoCaixa(Json sale) {
    // A callback that was not supplied counts as a closed register. Without a session id nothing
    // is posted, because the id is the whole content of the body.
    const std::optional<qint64> session =
        _options.openSessionId ? _options.openSessionId() : std::nullopt;
    if (!session) {
        showAppSnackbar(QStringLiteral("Caixa fechado"),
                        QStringLiteral("Abra o caixa pra incluir a venda no fechamento."));
        co_return;
    }
    co_await _post(AppConstants::pinpdvExpressPushCaixaUri(saleId(sale)),
                   oneField("caixa_session_id", *session),
                   QStringLiteral("Incluída no fechamento do caixa."));
}

QCoro::Task<> PinpdvExpressSales::link(Json sale, qint64 orderId) {
    co_await _post(AppConstants::pinpdvExpressLinkUri(saleId(sale)), oneField("order_id", orderId),
                   QStringLiteral("Vinculada à mesa."));
}

// Posts to the same address as link; what sets the two apart is that no body is sent here.
QCoro::Task<> PinpdvExpressSales::unlink(Json sale) {
    co_await _post(AppConstants::pinpdvExpressLinkUri(saleId(sale)), std::nullopt,
                   QStringLiteral("Desvinculada."));
}

QList<ExpressTableCandidate> PinpdvExpressSales::linkCandidates() const {
    QList<ExpressTableCandidate> tables =
        _options.tables ? _options.tables() : QList<ExpressTableCandidate>{};
    // The callback may return the tables in any order. The stable sort keeps equal numbers as they
    // came: 7, 2, 7 becomes 2, 7, 7 with the two sevens in their former order.
    std::stable_sort(tables.begin(), tables.end(),
                     [](const auto& a, const auto& b) { return a.number < b.number; });
    if (tables.isEmpty())
        showAppSnackbar(QStringLiteral("Sem mesas abertas"),
                        QStringLiteral("Nenhuma mesa com pedido aberto."));
    return tables;
}
