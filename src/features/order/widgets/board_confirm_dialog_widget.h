#pragma once

#include <QtGui/qrgb.h>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QPushButton;

// The board's yes-or-no question before a status change: an icon in the colour of where the order
// goes, "Cancelar" and a "Confirmar" filled with that colour.
class BoardConfirmDialogWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BoardConfirmDialogWidget)

public:
    struct Options {
        QString icon;
        QRgb color = 0;
        QString title;
        QString text;
        QString noText = QStringLiteral("Cancelar");
        QString yesText = QStringLiteral("Confirmar");
    };

    explicit BoardConfirmDialogWidget(Options options, QWidget* parent = nullptr);
    ~BoardConfirmDialogWidget() override;

    // True only for "Confirmar"; any other way of closing answers no.
    static QCoro::Task<bool> ask(Options options);

    QPushButton* confirmButton() const { return _confirm; }
    QPushButton* cancelButton() const { return _cancel; }

private:
    QPushButton* _confirm = nullptr;
    QPushButton* _cancel = nullptr;
};
