#pragma once

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "features/fiscal/models/fiscal_settings_model.h"
#include "util/json_fwd.h"

class FiscalServiceInterface;
class FilePicker;

// A certificate file the owner chose for upload.
struct PickedCertificateFile final {
    QString path;
    QString name;
    bool operator==(const PickedCertificateFile&) const = default;
};

struct FiscalControllerDeps final {
    // The signed-in account's restaurant, when it is known yet (the profile loads after the start).
    std::function<std::optional<qint64>()> restaurantId;
    // The platform's file picker; none leaves the pick doing nothing.
    std::function<FilePicker*()> filePicker;
};

// Holds the one current fiscal settings record for the process. Every edit goes through _mutate(),
// which marks the settings dirty; saving writes this PC's copy (the CSC kept apart in the secret
// store) and sends the record to the back end without waiting. The back end's copy replaces the
// record at start and after each sign-in, except over unsaved edits or settings saved offline that
// the back end has not taken yet. Everything is kept per restaurant, and a sign-out drops it, so
// one account never sees another's settings.
class FiscalController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FiscalController)

public:
    FiscalController(FiscalServiceInterface& service, FiscalControllerDeps deps,
                     QObject* parent = nullptr);
    ~FiscalController() override;

    const FiscalSettingsModel& settings() const { return _settings; }
    bool isDirty() const { return _isDirty; }
    const std::optional<PickedCertificateFile>& pickedCertificateFile() const {
        return _pickedCertificateFile;
    }
    bool isUploadingCertificate() const { return _isUploadingCertificate; }
    bool isTestingConnection() const { return _isTestingConnection; }

    // Reads this PC's copy at once and starts the back end's load without waiting for it.
    void onInit();
    QCoro::Task<> _syncFromServer();
    // After a sign-in: another restaurant's record is dropped first, then the back end's loads.
    QCoro::Task<> reloadAfterSignIn();
    // A sign-out drops the held record and the picked file; this PC's copies stay, each under its
    // own restaurant.
    void onSignedOut();
    QCoro::Task<> save();

    void setEnabled(bool value);
    void setQrCodeVersion(const QString& value);
    void setIdCsc(const QString& value);
    void setCsc(const QString& value);
    void setSerieNfce(qint64 value);
    void setUltimoNumeroNfce(qint64 value);
    void setSerieNfe(qint64 value);
    void setUltimoNumeroNfe(qint64 value);
    void setRegimeTributario(FiscalRegimeTributario value);
    void setAmbienteHomologacao(bool value);
    void setImprimirComprovanteNaoFiscalAposDanfe(bool value);
    void setEmitirNfeAutomaticoPessoaJuridica(bool value);
    void setMotivoCancelamento(const QString& value);
    void setInformacoesAdicionais(const QString& value);
    void setPosEnabled(bool value);
    void setPosRequireFinancialInstitution(bool value);
    void setPosRequireCardBrand(bool value);
    void setPosRequireAuthorizationNumber(bool value);
    void setCpfCnpj(const QString& value);
    void setInscricaoEstadual(const QString& value);
    void setUf(const QString& value);
    void setEnderecoCep(const QString& value);
    void setEnderecoLogradouro(const QString& value);
    void setEnderecoNumero(const QString& value);
    void setEnderecoComplemento(const QString& value);
    void setEnderecoBairro(const QString& value);
    void setEnderecoCidade(const QString& value);
    void setDefaultCsosnIcms(const QString& value);
    void setDefaultCstPisCofins(const QString& value);
    void setDefaultAliquotaIcmsEfetiva(double value);
    void setDefaultReducaoBaseCalculoEfetiva(double value);

    void addAuthorizedDocument(const QString& text);
    void removeAuthorizedDocument(const QString& id);
    void addPosInstitution(const QString& text);
    void removePosInstitution(const QString& id);

    QCoro::Task<> pickCertificateFile();
    void cancelCertificateSelection();
    QCoro::Task<bool> uploadCertificate(QString password);
    QCoro::Task<> testarConexao();

    static inline const QString savedOfflineMessage =
        QStringLiteral("Salvo neste computador — será enviado ao servidor quando houver conexão.");
    static inline const QColor connectionOkColor = QColor(0xFF43A047);
    static inline const QColor connectionFailedColor = QColor(0xFFE53935);
    static constexpr int connectionSnackbarMs = 6000;
    static constexpr int savedSnackbarMs = 2000;

private:
    void _mutate(const std::function<void(FiscalSettingsModel&)>& change);
    void _loadSaved();
    // The restaurant the held record belongs to: the account's when known, else the one the last
    // signed-in account used on this PC.
    std::optional<QString> _currentRestaurant();
    // Sends settings saved here that the back end has not taken; false while they still wait.
    QCoro::Task<bool> _flushPending(QString restaurant, quint64 account);
    QCoro::Task<> _syncToServer(Json settings, std::optional<QString> restaurant, quint64 account,
                                quint64 saveNumber);

    FiscalServiceInterface& _service;
    FiscalControllerDeps _deps;
    FiscalSettingsModel _settings;
    bool _isDirty = false;
    std::optional<PickedCertificateFile> _pickedCertificateFile;
    bool _isUploadingCertificate = false;
    bool _isTestingConnection = false;
    // The restaurant of the held record; none before any is known.
    std::optional<QString> _restaurant;
    // Changes at each sign-out and change of restaurant: an answer that arrives for an earlier
    // account is dropped.
    quint64 _account = 0;
    quint64 _saveNumber = 0;
};
