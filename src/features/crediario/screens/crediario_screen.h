#pragma once

#include <QWidget>

#include "features/crediario/domain/models/crediario_model.h"
#include "features/crediario/widgets/crediario_screen_deps.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

// The entry to the house accounts: the customers of the first page with their debts, the two
// totals, a search, and the ways into a customer's history, a new credit sale and a payment. It
// keeps nothing of its own: everything shown is the controller's.
class CrediarioScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CrediarioScreen)

public:
    explicit CrediarioScreen(CrediarioScreenDeps deps, QWidget* parent = nullptr);
    ~CrediarioScreen() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildSearch();
    QWidget* buildSummary();
    QWidget* buildEmptyState();
    QWidget* buildCard(const CrediarioCliente& cliente, QWidget* parent);
    void rebuild();
    void search(const QString& text);
    void placeButton();

    CrediarioScreenDeps _deps;
    QLineEdit* _busca = nullptr;
    QAction* _limpar = nullptr;
    QWidget* _summary = nullptr;
    QLabel* _devedores = nullptr;
    QLabel* _totalAberto = nullptr;
    QStackedWidget* _content = nullptr;
    QVBoxLayout* _cards = nullptr;
    QPushButton* _novaVenda = nullptr;
};
