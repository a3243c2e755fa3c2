#pragma once

#include <QFont>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

#include "util/country_code_list.h"

class QLabel;

// A country's flag and dialling code as a compact button; a tap opens the searchable list of
// countries, and the one chosen there becomes the selection and is handed to onChanged.
class CodePickerWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CodePickerWidget)

public:
    static constexpr int flagWidth = 25;

    struct Options {
        std::function<void(const CountryCode&)> onChanged;
        // A two-letter code, a dialling code or a name; the first row when absent.
        std::optional<QString> initialSelection;
        QStringList favorite;
        // The dialling code's font; regular 14 when not given.
        std::optional<QFont> textFont;
        QList<CountryCode> countryList = CountryCodeList::rows();
    };

    explicit CodePickerWidget(Options options, QWidget* parent = nullptr);
    ~CodePickerWidget() override;

    const CountryCode& selected() const;
    int selectedIndex() const { return _selected; }
    QList<int> favoriteIndices() const { return _favorites; }
    const QList<CountryCode>& countries() const { return _options.countryList; }

    // A rebuild by the caller: a different text selects anew, the same one keeps the user's
    // choice; the favourites stay.
    void setInitialSelection(const std::optional<QString>& initialSelection);

    // Opens the country dialog and, when a country is chosen there, selects it and reports it.
    void showCountryCodePickerDialog();
    // What the dialog's choice does (index into the list).
    void choose(int index);

    // The flag of a two-letter code, flagWidth wide; null when the picture is missing.
    static QPixmap flag(const QString& code, int width = flagWidth);

    QLabel* codeLabel() const { return _code; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();

    Options _options;
    int _selected = 0;
    QList<int> _favorites;
    QLabel* _flag = nullptr;
    QLabel* _code = nullptr;
};
