#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>

#include "features/caixa/widgets/caixa_screen_deps.h"

class QLabel;
class QLineEdit;
class QPushButton;

// Opens a cash-register session with the float the cashier types, starts the opening receipt and
// leaves for the dashboard page of the cash register's slot, or for the counter sale when no slot
// holds it. Shown as a page or in place of a screen that needs an open session.
class CaixaAberturaScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CaixaAberturaScreen)

public:
    explicit CaixaAberturaScreen(CaixaScreenDeps deps, QWidget* parent = nullptr);
    ~CaixaAberturaScreen() override;

private:
    void refresh();
    void goBack();
    QCoro::Task<> abrir();

    CaixaScreenDeps _deps;
    QLineEdit* _valor = nullptr;
    QLabel* _erro = nullptr;
    QPushButton* _abrir = nullptr;
};
