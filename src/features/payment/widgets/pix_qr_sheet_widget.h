#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>

#include "features/payment/helpers/pix_qr_rules.h"

class PixController;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QrCodeWidget;

struct PixQrSheetOptions final {
    int tickMs = 1'000;
    int debounceMs = PixQrRules::debounceMs;
    int validitySeconds = PixQrRules::validitySeconds;
};

// The customer's PIX payment code of an amount: a QR to scan and the copy-and-paste text, each
// code offered for 300 s. It never learns whether the customer paid.
class PixQrSheetWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PixQrSheetWidget)

public:
    PixQrSheetWidget(PixController& pix, double amount, PixQrSheetOptions options = {},
                     QWidget* parent = nullptr);

    int secondsLeft() const { return _secondsLeft; }
    const QString& payload() const { return _payload; }
    double valor() const { return _valor; }

private:
    void build();
    void buildCodeArea(QWidget* content, QVBoxLayout* column);
    QWidget* buildSummary();
    void _generatePayload();
    void _startTimer();
    void _regenerate();
    void _onValorChanged(const QString& text);
    void _copiar(const QString& text, const QString& message,
                 const QString& title = QStringLiteral("Copiado!"));
    void redraw();

    PixController& _pix;
    PixQrSheetOptions _options;
    int _secondsLeft = PixQrRules::validitySeconds;
    QString _payload;
    double _valor = 0;
    QTimer _countdown;
    QTimer _debounce;
    QColor _badgeColor;

    QLineEdit* _valorCtrl = nullptr;
    QrCodeWidget* _qr = nullptr;
    QWidget* _qrCard = nullptr;
    QWidget* _placeholder = nullptr;
    QLabel* _placeholderIcon = nullptr;
    QLabel* _placeholderText = nullptr;
    QWidget* _badge = nullptr;
    QLabel* _badgeIcon = nullptr;
    QLabel* _badgeText = nullptr;
    QLabel* _summaryValor = nullptr;
    QPushButton* _copyButton = nullptr;
    QPushButton* _newButton = nullptr;
};

// Opens the sheet for the amount, or, while PIX is not set up (or there is no PIX controller),
// only says so. Does not wait.
void showPixQrSheet(PixController* pix, double amount);
