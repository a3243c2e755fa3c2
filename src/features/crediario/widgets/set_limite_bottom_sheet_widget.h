#pragma once

#include "features/crediario/domain/models/crediario_model.h"
#include "features/crediario/widgets/crediario_sheet.h"
#include "features/crediario/widgets/save_control.h"

class CrediarioController;
class QLabel;
class QLineEdit;

// Sets a customer's credit limit; 0 removes it. The limit only marks customers over it: no sale
// is refused because of it.
class SetLimiteBottomSheetWidget final : public CrediarioSheet {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SetLimiteBottomSheetWidget)

public:
    SetLimiteBottomSheetWidget(CrediarioController& crediario, CrediarioCliente cliente,
                               QWidget* parent = nullptr);
    ~SetLimiteBottomSheetWidget() override;

private:
    void save();

    CrediarioController& _crediario;
    CrediarioCliente _cliente;
    QLineEdit* _limite = nullptr;
    QLabel* _limiteErro = nullptr;
    SaveControl _save;
};
