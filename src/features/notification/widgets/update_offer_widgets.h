#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>

class AutoUpdateController;
class CustomButtonWidget;
class QLabel;
class QProgressBar;
class QVBoxLayout;
class SplashController;

// The program update the server announces, at the top of the notification feed: an item while a
// newer version exists, and its dialog with the change log and the update's own controls.
namespace UpdateOffer {

inline const QString titlePrefix = QStringLiteral("Nova versão disponível: v");
inline const QString subtitleKey = QStringLiteral("Toque para ver as novidades");
inline const QString updateNowText = QStringLiteral("Atualizar agora");
inline const QString downloadingText = QStringLiteral("Baixando atualização... ");
inline const QString installingText =
    QStringLiteral("Instalando... o programa vai fechar e reabrir sozinho");
inline const QString failedPrefix = QStringLiteral("Falha ao atualizar: ");

// "Nova versão disponível: v" and the newest version the configuration names (empty when none).
QString titleOf(const SplashController* splash);

}  // namespace UpdateOffer

// The feed's first line while an update is available; a tap opens UpdateDetailsDialog.
class UpdateListItemWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UpdateListItemWidget)

public:
    UpdateListItemWidget(SplashController* splash, AutoUpdateController* updates,
                         QWidget* parent = nullptr);
    ~UpdateListItemWidget() override;

    // Shows itself only while the running program is older than the newest version.
    void refresh();

Q_SIGNALS:
    void tapped();

protected:
    void mouseReleaseEvent(class QMouseEvent* event) override;

private:
    SplashController* _splash;
    QLabel* _title = nullptr;
};

// The new version's number, its change log and the controls that download and install it, as the
// update stands (downloading, installing, ready or failed).
class UpdateDetailsDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UpdateDetailsDialog)

public:
    // At most this share of the window's height.
    static constexpr double maxHeightShare = 0.7;

    UpdateDetailsDialog(SplashController* splash, AutoUpdateController* updates,
                        QWidget* parent = nullptr);
    ~UpdateDetailsDialog() override;

    QSize sizeHint() const override;

    // Opens the dialog over the current page and answers when it has closed.
    static QCoro::Task<> open(SplashController* splash, AutoUpdateController* updates);

private:
    void rebuild();
    // The part under the change log, by the update's status.
    QWidget* buildUpdateControls();

    SplashController* _splash;
    AutoUpdateController* _updates;
    QLabel* _title = nullptr;
    QLabel* _changelog = nullptr;
    QWidget* _changelogArea = nullptr;
    QVBoxLayout* _controlsSlot = nullptr;
    QWidget* _controls = nullptr;
};
