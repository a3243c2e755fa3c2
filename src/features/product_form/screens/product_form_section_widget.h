#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QVariantAnimation;

// One collapsible section of the product form: a card whose header (icon, bold title, muted
// subtitle, a chevron that turns half a turn while open) flips it open or closed, and a body shown
// only while open. Opening and closing animate over 200 ms.
class ProductFormSectionWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProductFormSectionWidget)

public:
    static constexpr int animationMs = 200;

    ProductFormSectionWidget(const QString& title, const QString& subtitle, const QString& icon,
                             bool open, QWidget* body, QWidget* parent = nullptr);
    ~ProductFormSectionWidget() override;

    bool isOpen() const { return _open; }
    void expand() { setOpen(true); }
    void collapse() { setOpen(false); }
    void toggle() { setOpen(!_open); }
    void setOpen(bool open);

    QWidget* header() const { return _header; }
    QWidget* body() const { return _body; }
    QLabel* titleLabel() const { return _title; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool _open;
    QWidget* _header = nullptr;
    QWidget* _bodyClip = nullptr;
    QWidget* _body = nullptr;
    QLabel* _title = nullptr;
    QLabel* _chevron = nullptr;
    QVariantAnimation* _animation = nullptr;
};
