#pragma once

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

class CepLookupService;
class CircularProgressWidget;
class FiscalController;
class QLineEdit;
class UfDropdownField;

// The issuer's document and address. Every change goes straight into the controller's settings
// (which marks them unsaved); nothing is sent until the settings are saved. The text fields are
// filled once: a later load of the settings moves only the state choice.
class DadosEmitenteForm final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DadosEmitenteForm)

public:
    // lookup: the postal-code service; none leaves the CEP a plain field.
    DadosEmitenteForm(FiscalController& controller, CepLookupService* lookup, bool readOnly,
                      QWidget* parent = nullptr);
    ~DadosEmitenteForm() override;

    bool isLookingUp() const { return _lookingUp; }

private:
    QLineEdit* textField(const QString& name, const QString& text);
    void onCpfCnpjEdited(const QString& text);
    void onCepEdited(const QString& text);
    QCoro::Task<> lookupCep(QString digits);
    void setLookingUp(bool on);

    FiscalController& _controller;
    CepLookupService* _lookup;
    bool _readOnly;
    bool _lookingUp = false;
    // Counts the lookups started; only the latest one's answer is written.
    quint64 _lookupsStarted = 0;
    QLineEdit* _cpfCnpj = nullptr;
    QLineEdit* _cep = nullptr;
    QLineEdit* _cidade = nullptr;
    QLineEdit* _logradouro = nullptr;
    QLineEdit* _bairro = nullptr;
    UfDropdownField* _uf = nullptr;
    CircularProgressWidget* _spinner = nullptr;
};
