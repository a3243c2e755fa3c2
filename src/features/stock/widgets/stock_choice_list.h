#pragma once

#include <QComboBox>

// A choice list whose shown entry is cut with an ellipsis when it is longer than the list is
// wide. As a stand-in it holds one entry, the choice to show, drawn as every other list of the
// screen, and opening it asks for the real list instead of showing its own: an invoice of two
// hundred lines does not make two hundred lists of the whole menu before they are used.
class StockChoiceList final : public QComboBox {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockChoiceList)

public:
    explicit StockChoiceList(QWidget* parent = nullptr);
    ~StockChoiceList() override;

    // Makes the list a stand-in showing this text (kept whole in its tool tip).
    void setStandIn(const QString& text);
    bool isStandIn() const { return _standIn; }
    // The shown entry as it is drawn at the list's present width.
    QString shownLabel() const;

    void showPopup() override;

Q_SIGNALS:
    void openRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    // A stand-in opens when the press is let go, as a button's click: opened on the press, the
    // release would land on the new list and choose the entry under the pointer.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // A stand-in lets the page scroll on: one entry has nothing to turn to.
    void wheelEvent(QWheelEvent* event) override;

private:
    bool _standIn = false;
};
