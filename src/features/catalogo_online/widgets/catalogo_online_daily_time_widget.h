#pragma once

#include <QList>
#include <QWidget>

class DailyTimeWidget;
class QLabel;
class QPushButton;
class StoreSettingsController;
class TimePicker;

// One day of the catalogue's opening hours: the store's own day row of opening periods, dressed
// for the catalogue, with the "Salvar horário" tile that adds a period through the same dialog
// and rules as the store form. Every change goes to the server at once.
class CatalogoOnlineDailyTimeWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CatalogoOnlineDailyTimeWidget)

public:
    // day: 0 Sunday to 6 Saturday. picker: the dialog's time fields'.
    CatalogoOnlineDailyTimeWidget(qint64 day, StoreSettingsController& controller,
                                  TimePicker* picker, QWidget* parent = nullptr);
    ~CatalogoOnlineDailyTimeWidget() override;

    qint64 day() const;
    QLabel* dayLabel() const;
    // The period tiles, in their order.
    const QList<QWidget*>& tiles() const;
    QPushButton* addTile() const;
    DailyTimeWidget* row() const { return _row; }

private:
    DailyTimeWidget* _row = nullptr;
};
