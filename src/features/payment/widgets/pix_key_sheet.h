#pragma once

#include <QWidget>

#include "features/payment/domain/models/pix_key_type.h"

class PixController;
class QLineEdit;
class QPushButton;

// The PIX key sheet of the payment methods screen: the key, its kind, the receiver name and the
// city, saved through the PIX controller. The kind is not checked against the key.
class PixKeySheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PixKeySheet)

public:
    explicit PixKeySheet(PixController& pix, QWidget* parent = nullptr);

    PixKeyType chosenType() const { return _tipo; }

private:
    void choose(PixKeyType type);
    void salvar();

    PixController& _pix;
    PixKeyType _tipo;
    QLineEdit* _chave = nullptr;
    QLineEdit* _nome = nullptr;
    QLineEdit* _cidade = nullptr;
    QList<QPushButton*> _chips;
    QPushButton* _save = nullptr;
    bool _saving = false;
};
