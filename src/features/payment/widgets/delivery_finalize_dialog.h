#pragma once

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QKeyEvent;

// The question before a delivery order is finalised: a check mark, "Finalizar pedido?", the
// amounts and what finalising does, and the buttons "Cancelar" and "Finalizar".
class DeliveryFinalizeDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DeliveryFinalizeDialog)

public:
    explicit DeliveryFinalizeDialog(const QString& text, QWidget* parent = nullptr);
    ~DeliveryFinalizeDialog() override;

    // Opens it over the sheet; true only for "Finalizar" (a close or "Cancelar" is false).
    static QCoro::Task<bool> ask(QString text);
    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
