#pragma once

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

// The pairing code, large, for the partner to type on the partner's own screen. The code lives
// only here: the screen behind keeps no copy of it.
class PairingCodeDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PairingCodeDialog)

public:
    explicit PairingCodeDialog(const QString& code, QWidget* parent = nullptr);
    ~PairingCodeDialog() override;

    QSize sizeHint() const override { return {420, 260}; }

    static QCoro::Task<> present(QString code);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
