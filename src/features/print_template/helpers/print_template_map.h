#pragma once

#include <QList>

#include "features/print_template/domain/models/print_template_model.h"
#include "util/json_fwd.h"

// The JSON forms of the template models: the map stored on this PC and sent to the server
// ("comanda" and "conferencia", each model key holding its "sections"), the legacy map keyed by
// document type, and the merge of received section entries into a model.
namespace PrintTemplateMap {

// The current form of a legacy map: each document type's sections given to every model of that
// type. Both groups are always present.
Json convertLegacy(const Json& legacy);

// The map of the models as they stand, "comanda" first; every section, switched off or not.
Json fromModels(const QList<PrintTemplateConfig>& models);

// Merges received section entries into a model: the named sections first, in the order given,
// with the values given; the others after them as they were. Entries that are not a list leave
// the model alone; unknown keys are dropped. Throws JsonReadError at an entry whose "enabled" is
// not a boolean or whose "sizeLevel" is not an integer, keeping what was set before it.
void applySections(PrintTemplateConfig& model, const Json& entries);

}  // namespace PrintTemplateMap
