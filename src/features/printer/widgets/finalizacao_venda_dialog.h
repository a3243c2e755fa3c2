#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "features/printer/controllers/finalizacao_venda_controller.h"
#include "features/printer/controllers/finalizacao_venda_share.h"

class CircularProgressWidget;
class QFrame;
class QLabel;
class QToolButton;
class QVBoxLayout;

// One step of the run: its icon and label, drawn for the step's state.
class FinalizacaoEtapaLinha final : public QWidget {
    Q_OBJECT

public:
    FinalizacaoEtapaLinha(const QString& label, const char* objectName, QWidget* parent);
    void mostrar(FinalizacaoVendaController::EtapaEstado estado);
    FinalizacaoVendaController::EtapaEstado estado() const { return _estado; }

private:
    QLabel* _icon = nullptr;
    CircularProgressWidget* _spinner = nullptr;
    QLabel* _label = nullptr;
    FinalizacaoVendaController::EtapaEstado _estado =
        FinalizacaoVendaController::EtapaEstado::aguardando;
};

// The sale-finishing dialog: the fiscal and printing steps as the flow reports them, then the
// outcome, the total, and the fiscal document's share and the reprint. It holds no copy of the
// run: every report of the controller redraws it.
class FinalizacaoVendaDialog final : public QWidget {
    Q_OBJECT

public:
    using Reimpressao = std::function<QCoro::Task<bool>()>;

    FinalizacaoVendaDialog(std::shared_ptr<FinalizacaoVendaController> controller,
                           Reimpressao reimprimir, qint64 orderId, double total,
                           FinalizacaoVendaShare share, QWidget* parent = nullptr);
    ~FinalizacaoVendaDialog() override;

    QSize sizeHint() const override;
    bool reimprimindo() const { return _reimprimindo; }

    // The reprint button's work; completes when the action has answered.
    QCoro::Task<> reimprimir();
    // The share button's work: the sheet of the two ways, then the one chosen.
    QCoro::Task<> compartilhar();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildHeader(QVBoxLayout* column);
    void buildTotalRow(QVBoxLayout* column);
    void refresh();
    void showOutcome();

    std::shared_ptr<FinalizacaoVendaController> _controller;
    Reimpressao _reimprimir;
    qint64 _orderId = 0;
    double _total = 0;
    FinalizacaoVendaShare _share;
    bool _reimprimindo = false;

    FinalizacaoEtapaLinha* _fiscalLinha = nullptr;
    FinalizacaoEtapaLinha* _impressaoLinha = nullptr;
    QFrame* _resultado = nullptr;
    QLabel* _resultadoIcon = nullptr;
    QLabel* _resultadoTexto = nullptr;
    QToolButton* _shareButton = nullptr;
    QToolButton* _reprintButton = nullptr;
    CircularProgressWidget* _reprintSpinner = nullptr;
};

// The sheet that asks how the fiscal document is shared; closes with a Choice as an int.
class FinalizacaoShareSheet final : public QWidget {
    Q_OBJECT

public:
    enum class Choice { resumo = 1, xml = 2 };

    FinalizacaoShareSheet(bool enabled, QWidget* parent = nullptr);
    QSize sizeHint() const override;

private:
    QFrame* _panel = nullptr;
};

// Opens the dialog over the current screen (a click beside it closes it) and returns at once.
void showFinalizacaoVendaDialog(std::shared_ptr<FinalizacaoVendaController> controller,
                                FinalizacaoVendaDialog::Reimpressao reimprimir, qint64 orderId,
                                double total, FinalizacaoVendaShare share);
