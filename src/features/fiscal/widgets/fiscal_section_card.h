#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QVBoxLayout;

// The theme's page background, on which every fiscal screen stands, as the palette of the
// given widget (the application's when none) holds it.
QColor fiscalScaffoldBackground(const QWidget* context = nullptr);

// The card of the fiscal screens: the card colour, 15 inside on every side, a soft shadow, and an
// optional bold title in the primary colour 15 above the content. Without a title the content
// starts at the top.
class FiscalSectionCard final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FiscalSectionCard)

public:
    explicit FiscalSectionCard(const QString& title = {}, QWidget* parent = nullptr);
    ~FiscalSectionCard() override;

    // Where the caller puts the card's content.
    QVBoxLayout* content() const { return _content; }
    bool hasTitle() const { return _hasTitle; }

private:
    QVBoxLayout* _content = nullptr;
    bool _hasTitle = false;
};
