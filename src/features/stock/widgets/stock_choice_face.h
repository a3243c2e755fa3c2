#pragma once

#include <QComboBox>

// The look of a product choice list before its list of the whole menu is made: a list of one
// entry, the choice shown, drawn as every other list of the screen. Opening it asks for the real
// list instead of showing its own.
class StockChoiceFace final : public QComboBox {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockChoiceFace)

public:
    explicit StockChoiceFace(QWidget* parent = nullptr);
    ~StockChoiceFace() override;

    // The text to show, cut with an ellipsis to the room the list has.
    void setShownText(const QString& text);
    QString shownText() const { return _text; }

    void showPopup() override;

Q_SIGNALS:
    void openRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The list opens when the press is let go, as a button's click: opened on the press, the
    // release would land on the new list and choose the entry under the pointer.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The page scrolls on: one entry has nothing to turn to.
    void wheelEvent(QWheelEvent* event) override;

private:
    void elide();

    QString _text;
};
