#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/printer/domain/models/print_point_model.h"
#include "features/printer/screens/print_point_screen_deps.h"

class QPushButton;
class QVBoxLayout;

// What the list answers in selection mode: the chosen point, or none for "Nenhum".
struct SelecaoPontoImpressao final {
    std::optional<QString> pontoId;

    // As the navigator hands it back: the id, or an empty text for "Nenhum". Leaving with the
    // back arrow gives no value at all.
    QVariant toVariant() const { return QVariant(pontoId.value_or(QString())); }
};

// The restaurant's print points as cards: their state, items, switch, menu and test print; in
// selection mode the product form's choice of the one point a product goes to. Every change goes
// through the printer controller, and the list follows its notifications.
class PrintPointsScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PrintPointsScreen)

public:
    PrintPointsScreen(PrintPointScreenDeps deps, bool selectionMode = false,
                      std::optional<QString> selectedPointId = std::nullopt,
                      QWidget* parent = nullptr);
    ~PrintPointsScreen() override;

    bool selectionMode() const { return _selectionMode; }
    const std::optional<QString>& selectedPointId() const { return _selectedPointId; }
    // Whether a card's items are shown; every card starts collapsed.
    bool isExpanded(const QString& pointId) const { return _expanded.contains(pointId); }

    // The form for a new point, for a user who may change the points; nothing otherwise.
    static QCoro::Task<> showAddSheet(PrintPointScreenDeps deps);
    // The form as a page over the list; none for a new point.
    static QCoro::Task<> showForm(PrintPointScreenDeps deps, std::optional<PrintPointModel> point);
    static QCoro::Task<> confirmDelete(PrintPointModel point, PrinterController* controller);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool mayChange() const;
    void rebuild();
    QWidget* emptyState();
    QWidget* noneRow();
    QWidget* card(const PrintPointModel& point, const QHash<qint64, QString>& names);
    QWidget* cardHeader(const PrintPointModel& point, QWidget* card);
    QWidget* itemsSection(const PrintPointModel& point, const QHash<qint64, QString>& names,
                          QWidget* card);
    void choose(std::optional<QString> pointId);
    void onFirstFrame();

    PrintPointScreenDeps _deps;
    bool _selectionMode;
    std::optional<QString> _selectedPointId;
    QSet<QString> _expanded;
    bool _shownOnce = false;
    QVBoxLayout* _column = nullptr;
    QPushButton* _add = nullptr;
};
