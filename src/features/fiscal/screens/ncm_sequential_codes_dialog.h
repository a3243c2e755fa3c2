#pragma once

#include <QList>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/fiscal/widgets/fiscal_pickers.h"

class FiscalCodeField;
class NcmVerificationController;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class CircularProgressWidget;
struct NcmInvalidProductModel;

// Goes through the chosen products one at a time, asking only for the codes each one lacks, and
// applies them product by product; a failed update stays on its product.
class NcmSequentialCodesDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NcmSequentialCodesDialog)

public:
    NcmSequentialCodesDialog(QList<qint64> productIds, NcmVerificationController& controller,
                             FiscalPickers pickers, QWidget* parent = nullptr);
    ~NcmSequentialCodesDialog() override;

    static QCoro::Task<> show(QList<qint64> productIds, NcmVerificationController* controller,
                              FiscalPickers pickers);

    int position() const { return _index; }
    bool isBusy() const { return _busy; }
    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The current product as the controller holds it now; none when it left the list.
    std::optional<NcmInvalidProductModel> current() const;
    void showProduct();
    void setBusy(bool on);
    void goNext();
    QCoro::Task<> applyAndNext();
    QCoro::Task<> lookupNcm();
    QCoro::Task<> pickCfop();
    QCoro::Task<> pickCsosn();

    QList<qint64> _ids;
    NcmVerificationController& _controller;
    FiscalPickers _pickers;
    int _index = 0;
    bool _busy = false;
    std::optional<QString> _cfop;
    std::optional<QString> _csosn;
    QLabel* _position = nullptr;
    QLabel* _name = nullptr;
    QVBoxLayout* _fields = nullptr;
    QLineEdit* _ncm = nullptr;
    QToolButton* _lookup = nullptr;
    FiscalCodeField* _cfopField = nullptr;
    FiscalCodeField* _csosnField = nullptr;
    QPushButton* _cancel = nullptr;
    QPushButton* _skip = nullptr;
    QPushButton* _apply = nullptr;
    CircularProgressWidget* _spinner = nullptr;
};
