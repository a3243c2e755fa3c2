#pragma once

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

// A question with "Cancelar" and one red action; closing it any other way answers no.
class CaixaConfirmDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CaixaConfirmDialog)

public:
    CaixaConfirmDialog(const QString& title, const QString& text, const QString& confirmLabel,
                       QWidget* parent = nullptr);
    ~CaixaConfirmDialog() override;

    static QCoro::Task<bool> ask(QString title, QString text, QString confirmLabel);
};
