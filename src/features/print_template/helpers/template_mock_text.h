#pragma once

#include <QString>

#include "features/print_template/domain/models/print_template_model.h"

// The sample document of a template model, as the editor's test print puts it on paper: fixed
// sample content laid out by the model as it stands (its switched-on sections, in its order, at
// their sizes), with the size and bold commands inside the text as characters below 256.
class TemplateMockText final {
public:
    TemplateMockText() = delete;

    // The sample of the model's document type at the width; "" for a type without a sample.
    static QString _buildMockText(const PrintTemplateConfig& model, int width);

    static QString _fullReceiptText(const PrintTemplateConfig& model, int width);
    static QString _partialReceiptText(const PrintTemplateConfig& model, int width);
    static QString _tableReceiptText(const PrintTemplateConfig& model, int width);
    static QString _tablePartialText(const PrintTemplateConfig& model, int width);
    static QString _cancelReceiptText(const PrintTemplateConfig& model, int width);
    static QString _caixaMovimentoText(const PrintTemplateConfig& model, int width);

    // The sample's made-up names and day.
    static inline const QString restaurantName = QStringLiteral("CANTINA SABOR DA VILA");
    static inline const QString customerName = QStringLiteral("Mariana Alves");
    static inline const QString operatorName = QStringLiteral("Bruno");
    static inline const QString sampleDate = QStringLiteral("19/06/2025");
};
