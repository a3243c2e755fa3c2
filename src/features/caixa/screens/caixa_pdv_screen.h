#pragma once

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "features/caixa/widgets/caixa_pdv_deps.h"

class CaixaCarrinhoWidget;
class CaixaProdutoPicker;
class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;

// The counter sale: the product picker beside the cart, the way to the payment page (F9), the
// cart sent to a table, the last sale shared or printed again, and the cash register's menu. Sells
// only inside an open session: without one the opening screen stands in its place. An employee
// whose role lacks the cash register sees only that he has no access.
class CaixaPdvScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CaixaPdvScreen)

public:
    // Wider than this the picker and the cart stand side by side; up to it they are two tabs.
    static constexpr int larguraDuasColunas = 700;

    CaixaPdvScreen(CaixaPdvDeps deps, bool embedded, QWidget* parent = nullptr);
    ~CaixaPdvScreen() override;

    bool embedded() const { return _embedded; }
    bool navegando() const { return _navegando; }
    bool narrow() const { return _narrow; }
    CaixaProdutoPicker* picker() const { return _picker; }

    QCoro::Task<> _irParaPagamento();
    QCoro::Task<> _vincularMesa();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    enum class Page { semAcesso, abertura, carregando, venda };

    QWidget* buildSemAcesso();
    QWidget* buildVenda();
    QWidget* buildAppBarActions(QWidget* parent);
    QWidget* buildTabs(QWidget* parent);
    void refresh();
    void applyWidth();
    void showTab(int tab);
    QCoro::Task<> start();
    void goBack();
    void openMenu();

    CaixaPdvDeps _deps;
    bool _embedded = false;
    bool _navegando = false;
    bool _narrow = false;
    bool _started = false;
    Page _page = Page::carregando;
    QStackedWidget* _pages = nullptr;
    QWidget* _semAcesso = nullptr;
    QWidget* _abertura = nullptr;
    QWidget* _carregando = nullptr;
    QWidget* _venda = nullptr;
    QStackedWidget* _body = nullptr;
    QWidget* _wide = nullptr;
    QWidget* _narrowBody = nullptr;
    QWidget* _tabs = nullptr;
    QPushButton* _tabProdutos = nullptr;
    QPushButton* _tabResumo = nullptr;
    QLabel* _resumoBadge = nullptr;
    QStackedWidget* _tabPages = nullptr;
    QWidget* _wideLeft = nullptr;
    QWidget* _wideRight = nullptr;
    CaixaProdutoPicker* _picker = nullptr;
    CaixaCarrinhoWidget* _carrinho = nullptr;
    QPushButton* _pagar = nullptr;
    QPushButton* _barraPagamento = nullptr;
    QToolButton* _compartilhar = nullptr;
    QToolButton* _imprimir = nullptr;
    QToolButton* _mesa = nullptr;
    QToolButton* _menu = nullptr;
};
