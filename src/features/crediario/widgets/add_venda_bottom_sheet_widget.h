#pragma once

#include <QDate>
#include <QList>

#include <optional>

#include "features/crediario/domain/models/crediario_model.h"
#include "features/crediario/widgets/crediario_screen_deps.h"
#include "features/crediario/widgets/crediario_sheet.h"
#include "features/crediario/widgets/save_control.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

// Records a sale on a customer's account, as one free value or as products picked from the
// list, with an optional interest rate and due date. A stored sale is also recorded in the open
// cash-register session, as a best effort; the sheet then closes and says how that went.
class AddVendaBottomSheetWidget final : public CrediarioSheet {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddVendaBottomSheetWidget)

public:
    // No customer: the user picks one in the sheet.
    AddVendaBottomSheetWidget(CrediarioScreenDeps deps, std::optional<CrediarioCliente> cliente,
                              QWidget* parent = nullptr);
    ~AddVendaBottomSheetWidget() override;

    // The amounts the summary shows and the sale sends, none rounded.
    double baseValor() const;
    double jurosPercentual() const;
    double totalFinal() const;
    const QList<CrediarioVendaItem>& itens() const { return _itens; }
    std::optional<QDate> vencimento() const { return _vencimento; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildCustomerBlock(QVBoxLayout* column);
    void buildModes(QVBoxLayout* column);
    void buildValueSection(QVBoxLayout* column);
    void buildProductSection(QVBoxLayout* column);
    void buildDescriptionAndTerms(QVBoxLayout* column);
    void refresh();
    void refreshCustomer();
    void refreshCustomerList();
    void refreshProducts();
    void refreshLines();
    void refreshSummary();
    void setMode(bool porProdutos);
    void selecionarCliente(const CrediarioCliente& cliente);
    void limparCliente();
    void selecionarDataVencimento();
    void submit();

    CrediarioScreenDeps _deps;
    CrediarioController& _crediario;
    const bool _clienteFixo;
    std::optional<CrediarioCliente> _cliente;
    bool _listaAberta = false;
    bool _porProdutos = false;
    QList<CrediarioVendaItem> _itens;
    std::optional<QDate> _vencimento;
    bool _pickingDate = false;

    QLineEdit* _buscaCliente = nullptr;
    QLabel* _clienteErro = nullptr;
    QWidget* _clienteBox = nullptr;
    QLabel* _clienteNome = nullptr;
    QLabel* _clienteTelefone = nullptr;
    QWidget* _clienteLista = nullptr;
    QVBoxLayout* _clienteListaColumn = nullptr;
    QPushButton* _modoValor = nullptr;
    QPushButton* _modoProdutos = nullptr;
    QWidget* _valorSection = nullptr;
    QLineEdit* _valor = nullptr;
    QLabel* _valorErro = nullptr;
    QWidget* _produtoSection = nullptr;
    QLineEdit* _buscaProduto = nullptr;
    QVBoxLayout* _produtosColumn = nullptr;
    QVBoxLayout* _linhasColumn = nullptr;
    QPlainTextEdit* _descricao = nullptr;
    QLineEdit* _juros = nullptr;
    QLabel* _vencimentoTexto = nullptr;
    QWidget* _resumo = nullptr;
    QVBoxLayout* _resumoColumn = nullptr;
    SaveControl _save;
};
