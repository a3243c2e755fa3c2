#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>

#include "features/caixa/widgets/caixa_pdv_deps.h"

class CaixaController;
class QLabel;
class QPushButton;
class QVBoxLayout;
struct CarrinhoItem;

// The counter sale's cart: a card per line with its quantity stepper, discount and removal, the
// edit of a line through the customisation sheet, "Limpar" and the total. Holds no state of its
// own: every change goes through the cash register's controller, and it redraws when that
// controller notifies.
class CaixaCarrinhoWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CaixaCarrinhoWidget)

public:
    explicit CaixaCarrinhoWidget(CaixaPdvDeps deps, QWidget* parent = nullptr);
    ~CaixaCarrinhoWidget() override;

    // Opens the line's product in the customisation sheet; the confirmed choices replace the line.
    void _editarItem(int lineId);
    // The discount dialog of a line.
    QCoro::Task<> _dialogDesconto(int lineId);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    QWidget* card(const CarrinhoItem& line, QWidget* parent);
    QWidget* stepper(const CarrinhoItem& line, QWidget* parent);

    CaixaPdvDeps _deps;
    QWidget* _vazio = nullptr;
    QWidget* _lista = nullptr;
    QVBoxLayout* _linhas = nullptr;
    QPushButton* _limpar = nullptr;
    QLabel* _total = nullptr;
    QWidget* _rodape = nullptr;
};
