#pragma once

#include <QList>
#include <QWidget>

#include <memory>

#include <qcoro/qcorotask.h>

#include "util/json.h"

class AddressSearchService;
class DebounceTimer;
class QLabel;
class QLineEdit;
class QVBoxLayout;

// The sheet in which a delivery address is searched by its text over the public services: a
// search 600 ms after the last change, or at once on Enter; a tapped result closes the sheet with
// its text.
class AddressSearchSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddressSearchSheet)

public:
    static constexpr int searchDelayMs = 600;
    static inline const QString failedText =
        QStringLiteral("Não foi possível buscar endereços agora. Verifique sua conexão.");

    AddressSearchSheet(AddressSearchService& service, std::unique_ptr<DebounceTimer> timer,
                       QWidget* parent = nullptr);
    ~AddressSearchSheet() override;

    // Opens the sheet; the chosen address text, or none when it closes without one.
    static QCoro::Task<std::optional<QString>> pick(AddressSearchService* service,
                                                    std::unique_ptr<DebounceTimer> timer);

    QCoro::Task<> doSearch(QString text);
    bool searching() const { return _searching; }
    const QList<Json>& results() const { return _results; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void _redraw();

    AddressSearchService& _service;
    std::unique_ptr<DebounceTimer> _timer;
    QList<Json> _results;
    bool _searching = false;
    QString _error;
    QWidget* _panel = nullptr;
    QLineEdit* _query = nullptr;
    QLabel* _errorLabel = nullptr;
    QWidget* _spinner = nullptr;
    QVBoxLayout* _rows = nullptr;
};
