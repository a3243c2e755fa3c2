#pragma once

#include <QWidget>

#include "features/crediario/domain/models/crediario_model.h"
#include "features/crediario/widgets/crediario_screen_deps.h"

class QVBoxLayout;
class QStackedWidget;

// One customer's account: the debt and the limit as they were when the screen opened, the ways
// to sell, take a payment, set the limit and keep the addresses, and the account's history with
// the interest and the items of each sale.
class CrediarioDetailScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CrediarioDetailScreen)

public:
    CrediarioDetailScreen(CrediarioScreenDeps deps, CrediarioCliente cliente,
                          QWidget* parent = nullptr);
    ~CrediarioDetailScreen() override;

private:
    QWidget* buildHeader();
    QWidget* buildActions();
    QWidget* buildRow(const CrediarioTransacao& t, QWidget* parent);
    QWidget* buildDetails(const CrediarioTransacao& t, QWidget* parent);
    void rebuildHistory();

    CrediarioScreenDeps _deps;
    CrediarioCliente _cliente;
    QStackedWidget* _history = nullptr;
    QVBoxLayout* _rows = nullptr;
};
