#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/fiscal/models/fiscal_code_option.h"

class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;

// A full-window, searchable list of one of the tax-code lists. Tapping a row closes the page with
// that row's code; the back arrow closes it with none.
class FiscalCodePickerScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FiscalCodePickerScreen)

public:
    FiscalCodePickerScreen(QString title, QList<FiscalCodeOption> options,
                           std::optional<QString> currentCode, QWidget* parent = nullptr);
    ~FiscalCodePickerScreen() override;

    // Pushes the picker and completes with the chosen code, or none.
    static QCoro::Task<std::optional<QString>> pick(QString title, QList<FiscalCodeOption> options,
                                                    std::optional<QString> currentCode);

    bool isSearching() const { return _searching; }
    // The codes of the rows shown, in order.
    QStringList shownCodes() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildBar();
    void toggleSearch();
    void rebuildRows();
    QWidget* row(const FiscalCodeOption& option);

    QList<FiscalCodeOption> _options;
    std::optional<QString> _current;
    bool _searching = false;
    QLabel* _title = nullptr;
    QLineEdit* _search = nullptr;
    QToolButton* _action = nullptr;
    QVBoxLayout* _rows = nullptr;
    QStringList _shown;
};
