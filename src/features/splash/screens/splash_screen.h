#pragma once

#include <QWidget>

#include <optional>

#include "features/chat/domain/models/notification_body_model.h"
#include "features/splash/controllers/splash_router.h"

class QLabel;

// The first screen of every start: the logo and the program's name while the configuration is
// fetched; it replaces itself with the screen the start calls for.
class SplashScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SplashScreen)

public:
    static constexpr int logoWidth = 250;
    static constexpr int nameSpacing = 10;

    // connectivity may be null (nothing is watched).
    SplashScreen(SplashController& controller, Connectivity* connectivity,
                 std::optional<NotificationBodyModel> body = std::nullopt,
                 SplashRouterOptions options = {}, QWidget* parent = nullptr);
    ~SplashScreen() override;

    SplashRouter* router() const { return _router; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    SplashRouter* _router = nullptr;
    QLabel* _logo = nullptr;
    QLabel* _name = nullptr;
    bool _started = false;
};
