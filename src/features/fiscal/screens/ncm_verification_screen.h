#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>

#include "features/fiscal/widgets/fiscal_pickers.h"

class CategoryController;
class NcmVerificationController;
class QCheckBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
struct NcmInvalidProductModel;

struct NcmVerificationScreenDeps final {
    // The names of the products' categories; none shows no category lines.
    CategoryController* categories = nullptr;
    FiscalPickers pickers;
    // The NCM table in browse mode.
    std::function<void()> browseNcm;
};

// The container's category controller and the fiscal pickers.
NcmVerificationScreenDeps fiscalNcmScreenDeps();

// The products that lack NCM, CFOP or CSOSN, with search and selection; "Cadastrar" walks the
// selected ones through the step dialog.
class NcmVerificationScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NcmVerificationScreen)

public:
    NcmVerificationScreen(NcmVerificationController& controller, NcmVerificationScreenDeps deps,
                          QWidget* parent = nullptr);
    ~NcmVerificationScreen() override;

    bool isSearching() const { return _searching; }
    // The ids of the products shown, in order.
    QList<qint64> shownIds() const;
    QString summaryText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildBar();
    void setSearching(bool on);
    void rebuild();
    QList<const NcmInvalidProductModel*> shownProducts() const;
    QWidget* productRow(const NcmInvalidProductModel& product);
    QString categoryName(std::optional<qint64> id, bool sub) const;
    QCoro::Task<> startSequential();

    NcmVerificationController& _controller;
    NcmVerificationScreenDeps _deps;
    bool _searching = false;
    QString _query;
    QToolButton* _leading = nullptr;
    QLabel* _title = nullptr;
    QLineEdit* _search = nullptr;
    QToolButton* _searchButton = nullptr;
    QToolButton* _bookButton = nullptr;
    QStackedWidget* _stack = nullptr;
    QLabel* _summary = nullptr;
    QLabel* _empty = nullptr;
    QWidget* _listArea = nullptr;
    QVBoxLayout* _rows = nullptr;
};
