#pragma once

#include <array>
#include <string_view>

#include "util/json_fwd.h"

class JsonReader;

// The reading rules the printer, the print point and the automation switches share: a present
// switch must be a JSON bool, and a switch that an older version kept under one key for several
// origins falls back to that key.
namespace PrinterRecordReading {

// The bool under key; absent or null gives the default; another type throws JsonReadError.
bool flagOr(const JsonReader& r, std::string_view key, bool defaultValue);
// As flagOr, with the legacy key's bool (else true) when key is absent. The legacy key is read,
// and checked, only then.
bool flagOrLegacy(const JsonReader& r, std::string_view key, std::string_view legacyKey);

// The four receive_cancelamento_ flags (caixa, mesa, delivery, retirada), each falling back to
// the legacy receive_cancellations.
void readCancellationFlags(const JsonReader& r, const std::array<bool*, 4>& flags);
void writeCancellationFlags(Json& out, const std::array<bool, 4>& flags);

}  // namespace PrinterRecordReading
