#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/location/controllers/map_camera.h"
#include "features/location/domain/models/prediction_model.h"

class LocationController;
class QListWidget;
class QTimer;
class QLineEdit;

// Finds a place by text. Picking a suggestion moves the given map there and closes the dialog
// with the place's position (a QPointF of latitude and longitude); leaving closes it with nothing.
class LocationSearchDialogWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LocationSearchDialogWidget)

public:
    // The pause after the last key before the suggestions are asked for.
    static constexpr int searchPauseMs = 400;

    LocationSearchDialogWidget(LocationController& controller, QPointer<MapCamera> mapController,
                               QWidget* parent = nullptr);
    ~LocationSearchDialogWidget() override;

    // Opens the dialog through the navigator; nothing when it was left without a pick.
    static QCoro::Task<std::optional<MapPosition>> show(LocationController* controller,
                                                        QPointer<MapCamera> mapController);

    QLineEdit* field() const { return _field; }
    QListWidget* suggestions() const { return _suggestions; }
    // Asks for the suggestions of the field's text now, as the pause would.
    void searchNow();
    void pick(int row);

    // As wide as the window it opens over.
    QSize sizeHint() const override;

private:
    friend struct LocationSearchFlow;
    void showSuggestions(const QList<PredictionModel>& found);

    LocationController& _controller;
    QPointer<MapCamera> _mapController;
    QLineEdit* _field = nullptr;
    QListWidget* _suggestions = nullptr;
    QTimer* _pause = nullptr;
    QList<PredictionModel> _shown;
};
