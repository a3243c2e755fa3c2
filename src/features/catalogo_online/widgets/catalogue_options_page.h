#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class CircularProgressWidget;
class CustomButtonWidget;
class QBoxLayout;
class QStackedWidget;

// The frame of the catalogue's option screens: the app bar with its back arrow, a progress
// indicator until the store record is there, then the cards, which scroll, and under them the
// save button, which stays. Cards that may stand side by side do so above 900 pixels of width.
class CatalogueOptionsPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CatalogueOptionsPage)

public:
    static constexpr int sideBySideWidth = 900;

    CatalogueOptionsPage(const QString& title, std::function<void()> onSave,
                         QWidget* parent = nullptr);
    ~CatalogueOptionsPage() override;

    // The page takes the cards over, in their order; sideBySide lets them stand in a row.
    void setCards(const QList<QWidget*>& cards, bool sideBySide);
    void showCards(bool ready);
    bool showsProgress() const;
    bool isSideBySide() const { return _inRow; }
    CustomButtonWidget* saveButton() const { return _save; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeCards(bool inRow);

    QStackedWidget* _stack = nullptr;
    CircularProgressWidget* _progress = nullptr;
    QBoxLayout* _cardsLayout = nullptr;
    QWidget* _body = nullptr;
    CustomButtonWidget* _save = nullptr;
    QList<QWidget*> _cards;
    bool _sideBySide = false;
    bool _inRow = false;
};
