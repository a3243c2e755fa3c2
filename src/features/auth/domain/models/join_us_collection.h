#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "features/auth/domain/models/join_us_value.h"

// The extra fields checked and gathered for the registration request.
struct JoinUsCollection final {
    // The first required field left empty stopped the submission; message says which.
    bool stopped = false;
    QString message;
    // The JSON text of name to value, in field order: the "additional_data" of the request.
    QString additionalData = QStringLiteral("{}");
    // The picked files in field order, each with the name of its field.
    QStringList documents;
    QStringList documentFieldNames;

    // Walks the fields in order and stops at the first required one left empty. Keys in the
    // messages are translated.
    static JoinUsCollection collect(const QList<JoinUsField>& fields,
                                    const QList<JoinUsValue>& values);
};

// The field's name as a title: "_" made blanks, the first character upper-cased.
QString camelCaseToSentence(const QString& text);
// The extensions a file field lets the picker offer, in the order jpg, pdf, doc.
QStringList allowedExtensions(const std::optional<MediaData>& mediaData);
// How many files a file field takes: 6 when it allows several, else 1.
int maxFilesOf(const std::optional<MediaData>& mediaData);
