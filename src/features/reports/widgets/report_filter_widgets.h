#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QFrame>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QVariantAnimation;
class ThemeRoleColors;

// A chip of the reports: drawn in the report's colour while chosen, in greys otherwise, the
// change of look eased over 150 ms; with a tick box before its text where it is one option of
// several.
class ReportChip final : public QAbstractButton {
public:
    static constexpr int toneMs = 150;

    ReportChip(const QString& text, QColor accent, bool withTickBox, QWidget* parent = nullptr);
    ~ReportChip() override;
    Q_DISABLE_COPY_MOVE(ReportChip)

    bool isSelected() const { return _selected; }
    void setSelected(bool selected);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor mix(const QColor& rest, const QColor& chosen) const;

    QColor _accent;
    bool _withTickBox;
    std::unique_ptr<ThemeRoleColors> _colors;
    QVariantAnimation* _tone;
    qreal _toneValue = 0;
    bool _selected = false;
};

// One filter group of a report: its button, the title of its dropdown and its options.
struct ReportFilterGroup final {
    struct Option final {
        QString value;
        QString label;
    };
    QString name;
    QString glyph;
    QString title;
    QList<Option> options;
    // What is chosen now, and the switch of one value (the controller's rule and reload).
    std::function<QStringList()> chosen;
    std::function<void(const QString&)> toggle;

    // Fewer than all, and at least one, chosen.
    bool isNarrowed() const;

    // The groups more than one report filters by, with the same values and texts.
    static ReportFilterGroup deliveryOrigin(std::function<QStringList()> chosen,
                                            std::function<void(const QString&)> toggle);
    static ReportFilterGroup paymentMethod(std::function<QStringList()> chosen,
                                           std::function<void(const QString&)> toggle);
};

// A filter group's button: its icon, name and a down arrow; narrowed it is tinted in the
// report's colour with the number chosen.
class ReportFilterButton final : public QAbstractButton {
public:
    ReportFilterButton(ReportFilterGroup group, QColor accent, QWidget* parent = nullptr);
    ~ReportFilterButton() override;
    Q_DISABLE_COPY_MOVE(ReportFilterButton)

    const ReportFilterGroup& group() const { return _group; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ReportFilterGroup _group;
    QColor _accent;
    std::unique_ptr<ThemeRoleColors> _colors;
};

// The dropdown of a filter group, under its button: one chip per option, which switches it on
// the controller at once. It stays open, following the controller, until a tap outside it.
class ReportFilterDropdown final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReportFilterDropdown)

public:
    static constexpr int maxWidth = 260;

    ReportFilterDropdown(ReportFilterGroup group, QColor accent, QWidget* parent = nullptr);
    ~ReportFilterDropdown() override;

    // Opens it 6 pixels under the button, aligned with its left edge.
    static ReportFilterDropdown* openUnder(ReportFilterButton* button, QColor accent);
    // The chips take the controller's state.
    void refresh();
    ReportChip* chip(const QString& value) const;

private:
    ReportFilterGroup _group;
    QList<QPair<QString, ReportChip*>> _chips;
};
