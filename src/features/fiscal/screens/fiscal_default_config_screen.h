#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>

class FiscalController;
class QLabel;
class QLineEdit;
class QPushButton;

// The restaurant's default tax codes, used by every product set to use them. The screen keeps no
// copy: each change goes straight into the controller's settings (which marks them unsaved), and
// "Salvar" saves them there.
class FiscalDefaultConfigScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FiscalDefaultConfigScreen)

public:
    explicit FiscalDefaultConfigScreen(FiscalController& controller, QWidget* parent = nullptr);
    ~FiscalDefaultConfigScreen() override;

    // Back arrow and the system's back: asks first while the settings hold unsaved changes.
    void leave();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildBar();
    QWidget* buildIcmsCard();
    QWidget* buildPisCofinsCard();
    QPushButton* codeField(const QString& name);
    QLineEdit* percentField(const QString& name, double value, std::function<void(double)> setter);
    QWidget* labelled(const QString& label, bool required, QWidget* field);
    void refreshCodes();
    QCoro::Task<> pickCsosn();
    QCoro::Task<> pickCst();

    FiscalController& _controller;
    QPushButton* _csosn = nullptr;
    QPushButton* _cst = nullptr;
};
