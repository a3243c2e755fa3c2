#pragma once

#include <QString>
#include <QWidget>

class CatalogueHoverTint;
class QCheckBox;
class QLabel;

// A switchable option of the catalogue's settings: a check box, the title and under it the
// subtitle in the hint colour. A tap on the row sets the opposite value, the box sets its own.
// A nested row stands indented under the option it depends on, joined to it by a thin line, in
// smaller type; disabled, it keeps its value but shows it inactive, in the disabled colour, and
// takes no tap.
class CatalogueOptionRow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CatalogueOptionRow)

public:
    CatalogueOptionRow(const QString& title, const QString& subtitle, bool value,
                       bool nested = false, QWidget* parent = nullptr);
    ~CatalogueOptionRow() override;

    bool value() const;
    // Shows the value without telling.
    void setValue(bool value);
    void setRowEnabled(bool enabled);
    bool isRowEnabled() const { return _enabled; }
    bool isHovered() const;

    QCheckBox* checkBox() const { return _box; }
    QLabel* titleLabel() const { return _title; }
    QLabel* subtitleLabel() const { return _subtitle; }

Q_SIGNALS:
    // The user set a new value.
    void valueChanged(bool value);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void repaintTexts();

    QCheckBox* _box = nullptr;
    QLabel* _title = nullptr;
    QLabel* _subtitle = nullptr;
    QWidget* _content = nullptr;
    CatalogueHoverTint* _tint = nullptr;
    bool _enabled = true;
};
