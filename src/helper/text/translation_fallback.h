#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "common/models/translation.h"

// The per-language texts of a form as the back end takes them: for each language in order, one
// entry per key in order, without id. Every text is taken trimmed; an empty one takes the text of
// the same key in the first language instead (itself possibly empty), so a language left blank
// shows the first one's texts to its customers.
//
// texts[language][key]: a missing text counts as empty.
QList<Translation> translationsWithFallback(const QStringList& locales, const QStringList& keys,
                                            const QList<QStringList>& texts);
