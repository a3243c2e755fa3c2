#pragma once

#include <QList>
#include <QString>

#include "features/print_template/domain/models/print_template_model.h"

// One line of the sample receipt the editor's preview draws.
struct PreviewLine final {
    QString text;
    bool centred = false;
    // 1 normal, 2 medium, 3 large.
    int size = 1;
    bool bold = false;

    bool operator==(const PreviewLine&) const = default;
};

// The preview's own sample receipts: fixed content per document type, following the model's
// enabled sections in their order and sizes. Nothing here reads an order or prints.
namespace ThermalPreviewLines {

inline const QString sampleRestaurant = QStringLiteral("RESTAURANTE BOM SABOR");
inline const QString sampleCustomer = QStringLiteral("Maria Silva");
inline const QString sampleOperator = QStringLiteral("Carlos");
inline const QString sampleDate = QStringLiteral("19/06/2025");

// The lines for the model at the given column count; none for a type without a sample.
QList<PreviewLine> build(const PrintTemplateConfig& model, int columns);

}  // namespace ThermalPreviewLines
