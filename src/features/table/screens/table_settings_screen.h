#pragma once

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "features/table/domain/models/table_fee_model.h"

class AuthController;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class SwitchButtonWidget;
class TableController;

// What the sheet works with, built in the table routes.
struct TableSettingsDeps final {
    TableController* tables = nullptr;
    // Who may edit; without it the sheet is the owner's.
    AuthController* auth = nullptr;
};

// The sheet in which the restaurant sets up its dine-in tables: the module switch, the ranges of
// table numbers, the floor's two display options and the table fees. It keeps only what is being
// typed; everything else is read from the floor controller at each redraw, and every change goes
// through it.
class TableSettingsScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TableSettingsScreen)

public:
    explicit TableSettingsScreen(TableSettingsDeps deps, QWidget* parent = nullptr);
    ~TableSettingsScreen() override;

    // Opens the sheet over the floor and completes when it is closed.
    static QCoro::Task<> open(TableSettingsDeps deps);

    bool canEdit() const;
    TableFeeType feeType() const { return _feeType; }
    bool feeRequired() const { return _feeRequired; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    void rebuildGeneral(bool editable);
    void rebuildRanges(bool editable);
    void rebuildFees(bool editable);
    QWidget* _sectionCard(const QString& icon, const QString& title, const QString& name,
                          QVBoxLayout*& content);
    QWidget* buildRangeInputs();
    QWidget* _buildFeesSection();
    QWidget* buildFeeForm();
    QWidget* feeRow(const TableFee& fee, bool editable);
    void setFeeType(TableFeeType type);
    void fitHeight();

    void onTablesSwitch();
    void onAddRange();
    void onRemoveRange(qint64 first, qint64 last);
    void onAddFee();
    void onFeeStar(const TableFee& fee);
    void onFeeDelete(const TableFee& fee);
    void _onFeeAmountChanged(const QString& text);
    void _showSnackbar(const QString& message, bool isError = false);

    TableSettingsDeps _deps;
    TableFeeType _feeType = TableFeeType::value;
    bool _feeRequired = false;

    QWidget* _panel = nullptr;
    QScrollArea* _scroll = nullptr;
    QWidget* _readOnly = nullptr;
    QVBoxLayout* _generalContent = nullptr;
    QWidget* _rangesCard = nullptr;
    QVBoxLayout* _rangesList = nullptr;
    QWidget* _feesCard = nullptr;
    QVBoxLayout* _feesList = nullptr;
    QLineEdit* _rangeFrom = nullptr;
    QLineEdit* _rangeTo = nullptr;
    QPushButton* _addRange = nullptr;
    QLineEdit* _feeName = nullptr;
    QLineEdit* _feeAmount = nullptr;
    QLabel* _feeAmountLabel = nullptr;
    QPushButton* _typeValue = nullptr;
    QPushButton* _typePercent = nullptr;
    SwitchButtonWidget* _requiredSwitch = nullptr;
    QVBoxLayout* _requiredHolder = nullptr;
    QPushButton* _addFee = nullptr;
};
