#pragma once

#include <QWidget>

#include <memory>

#include <qcoro/qcorotask.h>

#include "features/payment/controllers/pinpdv_express_sales.h"

class QPushButton;
class QStackedLayout;
class QTabWidget;
class QVBoxLayout;
class QLabel;

// "Vendas na maquininha": the sales typed straight into the terminal, by period, and the actions
// that account for each.
class PinpdvExpressScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PinpdvExpressScreen)

public:
    // The sales come from the terminal's controller.
    explicit PinpdvExpressScreen(std::unique_ptr<PinpdvExpressSales> sales,
                                 QWidget* parent = nullptr);
    ~PinpdvExpressScreen() override;

    PinpdvExpressSales& sales() { return *_sales; }
    // `_abrirAcoes`: the action sheet of one sale.
    QCoro::Task<> _abrirAcoes(Json sale);

private:
    void redraw();
    void _listaTab();
    void _resumoTab();
    QWidget* _linha(const Json& sale, QWidget* parent);
    QCoro::Task<> _escolherPeriodo();
    QCoro::Task<> _vincularMesa(Json sale);

    std::unique_ptr<PinpdvExpressSales> _sales;
    QPushButton* _period = nullptr;
    QStackedLayout* _stack = nullptr;
    QLabel* _status = nullptr;
    QTabWidget* _tabs = nullptr;
    QVBoxLayout* _list = nullptr;
    QVBoxLayout* _resumo = nullptr;
};
