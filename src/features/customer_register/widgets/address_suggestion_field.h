#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "util/json.h"

class CustomTextFieldWidget;
class DebounceTimer;
class QLabel;
class QVBoxLayout;

// An address input with the places a search suggests for it listed under it: each a location
// icon and its "display_name" on at most two lines; choosing one puts that name into the input.
// Only the answer to the text the input holds is shown, however the answers come back.
class AddressSuggestionField final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddressSuggestionField)

public:
    // The places for a text, in the order to show them; none for no suggestions.
    using Suggest = std::function<QCoro::Task<QList<Json>>(QString)>;

    // After this pause without typing the suggestions are asked for.
    static constexpr int pauseMs = 300;
    static inline const QString noneText = QStringLiteral("Nenhum endereço encontrado");

    AddressSuggestionField(Suggest suggest, std::unique_ptr<DebounceTimer> timer,
                           QWidget* parent = nullptr);
    ~AddressSuggestionField() override;

    CustomTextFieldWidget* field() const { return _field; }
    QString text() const;
    void setText(const QString& text);
    void setNextFocus(QWidget* next);
    // The places listed now.
    const QList<Json>& suggestions() const { return _shown; }
    // "Nenhum endereço encontrado" stands under the input.
    bool showsNone() const;
    void choose(int index);
    // The name a place shows: its "display_name", "" without one.
    static QString displayName(const Json& place);

private:
    void edited(const QString& text);
    QCoro::Task<> ask(QString text, quint64 ticket);
    void show(QList<Json> places, bool answered);

    Suggest _suggest;
    std::unique_ptr<DebounceTimer> _timer;
    quint64 _asks = 0;
    QList<Json> _shown;
    CustomTextFieldWidget* _field = nullptr;
    QWidget* _list = nullptr;
    QVBoxLayout* _rows = nullptr;
    QLabel* _none = nullptr;
};
