#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>

class FiscalController;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class CircularProgressWidget;

// The parts of the fiscal settings screen that follow the controller by themselves.
namespace FiscalScreenControls {

class CheckboxTile;
class Toggle;

// Whether a certificate is active, with its subject and expiry, tinted by its state.
class CertificateStatus final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CertificateStatus)

public:
    explicit CertificateStatus(FiscalController& controller, QWidget* parent = nullptr);
    ~CertificateStatus() override;

private:
    void refresh();

    FiscalController& _controller;
    QLabel* _icon = nullptr;
    QLabel* _line = nullptr;
    QLabel* _detail = nullptr;
};

// The owner's way to send a certificate: pick the file, type its password, send.
class CertificateUploadForm final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CertificateUploadForm)

public:
    explicit CertificateUploadForm(FiscalController& controller, QWidget* parent = nullptr);
    ~CertificateUploadForm() override;

private:
    void refresh();
    QCoro::Task<> upload();

    FiscalController& _controller;
    QPushButton* _pick = nullptr;
    QWidget* _picked = nullptr;
    QLabel* _fileName = nullptr;
    QToolButton* _cancel = nullptr;
    QLineEdit* _password = nullptr;
    QToolButton* _eye = nullptr;
    QPushButton* _send = nullptr;
    CircularProgressWidget* _spinner = nullptr;
};

// The CPFs and CNPJs allowed to obtain the XML: the list with delete buttons and an entry to add.
class AuthorizedDocumentsEditor final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AuthorizedDocumentsEditor)

public:
    explicit AuthorizedDocumentsEditor(FiscalController& controller, QWidget* parent = nullptr);
    ~AuthorizedDocumentsEditor() override;

private:
    void rebuild();

    FiscalController& _controller;
    QVBoxLayout* _rows = nullptr;
    QLineEdit* _entry = nullptr;
};

// The POS information a sale is to ask for: the switch, the required fields and the institutions.
class PosSettingsEditor final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PosSettingsEditor)

public:
    explicit PosSettingsEditor(FiscalController& controller, QWidget* parent = nullptr);
    ~PosSettingsEditor() override;

private:
    void rebuild();

    FiscalController& _controller;
    Toggle* _enabled = nullptr;
    CheckboxTile* _institution = nullptr;
    CheckboxTile* _brand = nullptr;
    CheckboxTile* _authorization = nullptr;
    QVBoxLayout* _rows = nullptr;
    QLineEdit* _entry = nullptr;
};

}  // namespace FiscalScreenControls
