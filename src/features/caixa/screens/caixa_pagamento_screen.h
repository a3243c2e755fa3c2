#pragma once

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "features/caixa/widgets/caixa_pdv_deps.h"

class CaixaController;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

// The page on which a counter sale is paid: what is sold, the payment split over several
// entries, what is missing or the change, the card terminal, the customer credit, and the sale's
// registration. Owns no sale data: the entries live in the cash register's controller and survive
// leaving the page. A registered sale closes it, and the cash register prints the new
// order once the page is gone.
class CaixaPagamentoScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CaixaPagamentoScreen)

public:
    // Below this width the items panel is left out and the totals head the payment column.
    static constexpr int larguraDuasColunas = 520;

    explicit CaixaPagamentoScreen(CaixaPdvDeps deps, QWidget* parent = nullptr);
    ~CaixaPagamentoScreen() override;

    bool wide() const { return _wide; }
    const QSet<QString>& enfileirados() const { return _enfileirados; }

    void _addEntry(const QString& metodo);
    QCoro::Task<> _onRegistrarVenda();
    void _openCardMenu();
    QCoro::Task<> _passarNaMaquininha(QString metodo, double valor);
    QCoro::Task<> _enviarParaFila(QString metodo, double valor);
    QCoro::Task<> _onCrediarioPressed();

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct EntryRow {
        QWidget* row = nullptr;
        QLineEdit* field = nullptr;
        QToolButton* maquininha = nullptr;
        QToolButton* fila = nullptr;
        QLabel* naoAprovado = nullptr;
    };

    QWidget* buildHeader(QWidget* parent);
    QWidget* buildItemsPanel(QWidget* parent);
    QWidget* buildTotals(QWidget* parent, const QString& prefix);
    QWidget* buildPaymentColumn(QWidget* parent);
    QWidget* buildMethodButtons(QWidget* parent);
    QWidget* buildCreditChip(QWidget* parent);
    EntryRow& _ctrlFor(const QString& metodo);
    EntryRow makeRow(const QString& metodo);
    void refresh();
    void refreshItems();
    void refreshTotals(const QString& prefix);
    void refreshEntries();
    void refreshMethodButtons();
    void refreshCreditChip();
    void refreshRegister();
    QCoro::Task<> pickCustomerForChip();
    QPushButton* buttonForKey(const QKeyEvent& key) const;

    CaixaPdvDeps _deps;
    CaixaController* _caixa = nullptr;
    bool _wide = true;
    QStackedWidget* _pages = nullptr;
    QWidget* _abertura = nullptr;
    QWidget* _conteudo = nullptr;
    QWidget* _itemsPanel = nullptr;
    QVBoxLayout* _itemsList = nullptr;
    QWidget* _narrowTotals = nullptr;
    QWidget* _entriesHolder = nullptr;
    QVBoxLayout* _entriesList = nullptr;
    QLabel* _semEntradas = nullptr;
    QLabel* _totalPago = nullptr;
    QLabel* _restoTitulo = nullptr;
    QLabel* _resto = nullptr;
    QWidget* _chip = nullptr;
    QLabel* _chipNome = nullptr;
    QLabel* _chipDetalhe = nullptr;
    QWidget* _methods = nullptr;
    QPushButton* _cartao = nullptr;
    QList<QPushButton*> _methodButtons;
    QPushButton* _registrar = nullptr;
    QHash<QString, EntryRow> _rows;
    QSet<QString> _enfileirados;
};
