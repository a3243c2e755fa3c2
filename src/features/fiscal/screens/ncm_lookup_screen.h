#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "features/fiscal/helpers/ncm_table.h"

class QLabel;
class QLineEdit;
class QListView;
class QStackedWidget;
class NcmResultsModel;

// The search page over the NCM table that ships with the program. In browse mode a tapped code is
// copied and the page stays; in select mode it is copied and handed back to the opener.
class NcmLookupScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NcmLookupScreen)

public:
    // tableLoader: how the table is read; the shipped table when none (tests give their own).
    explicit NcmLookupScreen(bool selectMode,
                             std::function<std::optional<QList<NcmEntry>>()> tableLoader = {},
                             QWidget* parent = nullptr);
    ~NcmLookupScreen() override;

    // Pushes the page; in select mode completes with the code as the table stores it, or none.
    static QCoro::Task<std::optional<QString>> open(bool selectMode);

    bool isLoading() const { return _loading; }
    QString counterText() const;
    // The codes shown, as stored, in order.
    QStringList shownCodes() const;
    void selectRow(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void load();
    void onQueryChanged(const QString& text);
    void refresh();

    bool _selectMode;
    std::function<std::optional<QList<NcmEntry>>()> _loader;
    bool _loading = true;
    QList<NcmEntry> _all;
    QList<qsizetype> _shown;
    QString _query;
    QStackedWidget* _stack = nullptr;
    QLineEdit* _search = nullptr;
    QLabel* _counter = nullptr;
    QStackedWidget* _results = nullptr;
    QListView* _list = nullptr;
    NcmResultsModel* _model = nullptr;
};
