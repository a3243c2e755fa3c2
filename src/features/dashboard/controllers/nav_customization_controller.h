#pragma once

#include <QString>

#include <array>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "features/dashboard/domain/models/nav_item_config.h"

class PreferencesStore;

// This PC's three bottom-bar slots and its device name, both local settings of the PC. The slot
// ids are kept as stored: whether an item is known or allowed is judged where it is shown.
class NavCustomizationController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NavCustomizationController)

public:
    static constexpr int slotCount = 3;
    static inline const QString defaultSlot0 = QStringLiteral("home");
    static inline const QString defaultSlot1 = QStringLiteral("tables");
    static inline const QString defaultSlot2 = QStringLiteral("caixa");

    // Reads the slots and the device name, and runs the one-time move of "wallet" out of slot 2.
    explicit NavCustomizationController(PreferencesStore& store, QObject* parent = nullptr);
    ~NavCustomizationController() override;

    const QString& slot0Id() const { return _slots[0]; }
    const QString& slot1Id() const { return _slots[1]; }
    const QString& slot2Id() const { return _slots[2]; }
    // index 0 to 2.
    const QString& slotId(int index) const;
    NavItemConfig slot0Config() const { return NavItemConfig::getById(_slots[0]); }
    NavItemConfig slot1Config() const { return NavItemConfig::getById(_slots[1]); }
    NavItemConfig slot2Config() const { return NavItemConfig::getById(_slots[2]); }
    NavItemConfig slotConfig(int index) const { return NavItemConfig::getById(slotId(index)); }
    const QString& deviceName() const { return _deviceName; }

    // Puts an item into a slot; a slot that already holds the item takes this slot's former item,
    // so three distinct slots stay distinct.
    QCoro::Task<> setSlot0(QString id);
    QCoro::Task<> setSlot1(QString id);
    QCoro::Task<> setSlot2(QString id);
    QCoro::Task<> setSlot(int index, QString id);
    // Stores the name without blanks at either end and notifies at once.
    QCoro::Task<> setDeviceName(QString name);

private:
    static const QString& keyOf(int index);

    PreferencesStore& _store;
    std::array<QString, slotCount> _slots;
    QString _deviceName;
};
