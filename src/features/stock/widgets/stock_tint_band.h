#pragma once

#include <QString>
#include <QWidget>

#include <memory>

class ThemeRoleColors;

// A box lightly tinted with the colour of a text role ("primaryText", "stockGreenText", ...), with
// a thin border of it when asked: the count screens' banners and status bands. Its children are
// laid out in it as in any widget.
class StockTintBand final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockTintBand)

public:
    StockTintBand(QString role, bool bordered, QWidget* parent = nullptr);
    ~StockTintBand() override;

    const QString& role() const { return _role; }
    void setRole(const QString& role);
    // The tint as painted now.
    QColor fill() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _role;
    bool _bordered;
    std::unique_ptr<ThemeRoleColors> _colors;
};

// A round badge on the same light tint, holding a glyph of the icon font in the role's colour: the
// count screens' messages and empty lists.
class StockTintBadge final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockTintBadge)

public:
    StockTintBadge(QString icon, QString role, int side, QWidget* parent = nullptr);
    ~StockTintBadge() override;

    const QString& icon() const { return _icon; }
    void setIcon(const QString& icon);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _icon;
    QString _role;
    std::unique_ptr<ThemeRoleColors> _colors;
};
