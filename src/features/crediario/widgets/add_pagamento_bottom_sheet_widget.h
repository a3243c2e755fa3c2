#pragma once

#include "features/crediario/domain/models/crediario_model.h"
#include "features/crediario/widgets/crediario_sheet.h"
#include "features/crediario/widgets/save_control.h"

class CrediarioController;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// Takes a payment against a customer's debt: at most what is owed goes to the account, the rest
// is shown as change to hand back. Closes itself once the payment is stored.
class AddPagamentoBottomSheetWidget final : public CrediarioSheet {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddPagamentoBottomSheetWidget)

public:
    AddPagamentoBottomSheetWidget(CrediarioController& crediario, CrediarioCliente cliente,
                                  QWidget* parent = nullptr);
    ~AddPagamentoBottomSheetWidget() override;

private:
    QWidget* buildCustomerBox();
    void refreshChange();
    void save();

    CrediarioController& _crediario;
    CrediarioCliente _cliente;
    QLineEdit* _valor = nullptr;
    QLabel* _valorErro = nullptr;
    QLabel* _troco = nullptr;
    QPlainTextEdit* _observacao = nullptr;
    SaveControl _save;
};
