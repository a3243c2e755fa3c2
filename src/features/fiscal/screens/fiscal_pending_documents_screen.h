#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

class EntityGridView;
class FiscalPendingDocumentController;
class FiscalPendingListModel;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
namespace FiscalPendingWidgets {
class TurningArrow;
}

struct FiscalPendingDocumentsScreenDeps final {
    // The shared period picker; none when it is closed without a choice.
    std::function<QCoro::Task<std::optional<QPair<QDate, QDate>>>(QDate start, QDate end)>
        pickPeriod;
    // Opens one document's detail; true when it closed after a re-issue was requested.
    std::function<QCoro::Task<bool>(qint64 id)> openDetail;
};

// The sales documents the back end has not authorised yet, by period and filters, each with its
// archive switch; a tap opens the document to repair and issue it again.
class FiscalPendingDocumentsScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FiscalPendingDocumentsScreen)

public:
    // The sale types offered, by their keys; the first ("Todos") has none.
    static const QList<QPair<QString, QString>>& saleTypes();

    FiscalPendingDocumentsScreen(FiscalPendingDocumentController& controller,
                                 FiscalPendingDocumentsScreenDeps deps, QWidget* parent = nullptr);
    ~FiscalPendingDocumentsScreen() override;

    bool isPanelOpen() const { return _panelOpen; }
    EntityGridView* list() const { return _list; }

private:
    QWidget* buildFilterCard();
    QWidget* buildFilterHeader();
    QWidget* buildPanel();
    QWidget* buildSaleTypes();
    QWidget* buildOptions();
    QWidget* buildBody();
    QLineEdit* filterField(const QString& label, const QString& hint, const char* name,
                           QWidget* panel);
    void rebuild();
    void rebuildFilters();
    QCoro::Task<> pickPeriod();
    QCoro::Task<> openDetail(qint64 id);

    FiscalPendingDocumentController& _controller;
    FiscalPendingDocumentsScreenDeps _deps;
    bool _panelOpen = true;
    QLabel* _badge = nullptr;
    FiscalPendingWidgets::TurningArrow* _arrow = nullptr;
    QWidget* _panel = nullptr;
    QPushButton* _period = nullptr;
    QLineEdit* _serie = nullptr;
    QLineEdit* _orderId = nullptr;
    QLineEdit* _item = nullptr;
    QList<QPushButton*> _typeChips;
    QButtonGroup* _options = nullptr;
    QStackedWidget* _stack = nullptr;
    QLabel* _emptyText = nullptr;
    FiscalPendingListModel* _model = nullptr;
    EntityGridView* _list = nullptr;
};
