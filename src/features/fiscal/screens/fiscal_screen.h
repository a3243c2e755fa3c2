#pragma once

#include <QWidget>

#include "features/fiscal/screens/fiscal_screen_deps.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class CircularProgressWidget;

namespace FiscalScreenControls {
class CheckboxTile;
class ExpandableSection;
class StepperField;
class SwitchTile;
}  // namespace FiscalScreenControls

// The restaurant's fiscal settings. Every change goes straight into the controller's record
// (which marks it unsaved) and "Salvar" saves it. An employee sees the certificate and the issuer
// without changing them, and the CSC masked; everything else stays editable.
class FiscalScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FiscalScreen)

public:
    // What an employee's CSC field shows in place of the code.
    static inline const QString maskedCsc = QStringLiteral("***********************");

    explicit FiscalScreen(FiscalScreenDeps deps, QWidget* parent = nullptr);
    ~FiscalScreen() override;

    // The back arrow and the system's back: asks first while the settings hold unsaved changes.
    void leave();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildBar();
    QWidget* buildEmissionCard();
    QWidget* buildCertificateCard();
    QWidget* buildIssuerSection();
    QWidget* buildEmissionSettings();
    QWidget* buildCscRow();
    QWidget* buildNumbering();
    QWidget* buildOptions();
    QWidget* buildTexts();
    QWidget* section(FiscalScreenControls::ExpandableSection* section, const char* name);
    QWidget* hint(const QString& text);
    QPlainTextEdit* textArea(const QString& name, const QString& text,
                             std::function<void(const QString&)> setter);
    void refresh();

    FiscalScreenDeps _deps;
    FiscalController& _ctrl;
    bool _employee = false;
    FiscalScreenControls::SwitchTile* _enabled = nullptr;
    QComboBox* _qrCode = nullptr;
    QLineEdit* _idCsc = nullptr;
    QLineEdit* _csc = nullptr;
    FiscalScreenControls::StepperField* _serieNfce = nullptr;
    FiscalScreenControls::StepperField* _numeroNfce = nullptr;
    FiscalScreenControls::StepperField* _serieNfe = nullptr;
    FiscalScreenControls::StepperField* _numeroNfe = nullptr;
    QComboBox* _regime = nullptr;
    FiscalScreenControls::CheckboxTile* _homologacao = nullptr;
    FiscalScreenControls::CheckboxTile* _comprovante = nullptr;
    FiscalScreenControls::CheckboxTile* _nfeAutomatica = nullptr;
    QPushButton* _test = nullptr;
    CircularProgressWidget* _testSpinner = nullptr;
};
