#pragma once

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "util/clock.h"
#include "util/json.h"

class PinpdvRepository;

// A table with an open order, as the link sheet offers it.
struct ExpressTableCandidate final {
    qint64 number = 0;
    qint64 orderId = 0;
    std::optional<double> total;
};

struct ExpressSalesOptions final {
    int refreshMs = 30'000;
    // The open cash-register session's id; none while the register is closed.
    std::function<std::optional<qint64>()> openSessionId;
    // The floor's tables that have an order id, in any order.
    std::function<QList<ExpressTableCandidate>()> tables;
    std::function<QDate()> today = [] { return Clock::now().date(); };
};

// The state of the express-sales screen: a period's sales, their summary and report, and the
// actions that account for each sale. Today's list refreshes itself in the foreground.
class PinpdvExpressSales final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PinpdvExpressSales)

public:
    PinpdvExpressSales(PinpdvRepository& repository, ExpressSalesOptions options,
                       QObject* parent = nullptr);
    ~PinpdvExpressSales() override;

    void open();
    QCoro::Task<> _carregar(bool silencioso = false);
    // A chosen range; the screen reloads, not silently.
    void setPeriod(QDate start, QDate end);

    // `_ehHoje`.
    bool ehHoje() const;
    const QDate& start() const { return _start; }
    const QDate& end() const { return _end; }
    bool loading() const { return _loading; }
    const std::optional<QString>& error() const { return _error; }
    const Json& list() const { return _list; }
    const Json& resumo() const { return _resumo; }
    const std::optional<Json>& report() const { return _report; }

    // The actions; each shows its snackbar and, done, reloads silently. The sale is passed whole.
    QCoro::Task<> reconcile(Json sale);
    QCoro::Task<> _incluirNoCaixa(Json sale);
    QCoro::Task<> link(Json sale, qint64 orderId);
    QCoro::Task<> unlink(Json sale);
    // The link candidates sorted by table number; shows "Sem mesas abertas" when there are none.
    QList<ExpressTableCandidate> linkCandidates() const;

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> _post(QString path, std::optional<Json> body, QString okMsg);
    void tick();

    PinpdvRepository& _repository;
    ExpressSalesOptions _options;
    QDate _start;
    QDate _end;
    bool _loading = true;
    std::optional<QString> _error;
    Json _list = Json::array();
    Json _resumo = Json::object();
    std::optional<Json> _report;
    QTimer _timer;
    bool _followsResume = false;
};
