/*
 * Checks the extra registration fields and gathers their values for the request. kindOf sorts a
 * field's type into a kind, emptyFor prepares a holder of that kind, and collect later walks
 * fields and holders in step, putting text, dates and ticks into one JSON object and files into
 * two parallel lists. The last functions serve the display of a field's name and the limits of its
 * file picker.
 */
#include "features/auth/domain/models/join_us_collection.h"

#include "util/json.h"
#include "util/messages.h"

namespace {

QString nameOf(const JoinUsField& field) {
    return field.inputData.value_or(QString());
}

QString spaced(const QString& name) {
    return QString(name).replace(QLatin1Char('_'), QLatin1Char(' '));
}

QString joined(const QStringList& parts) {
    return parts.join(QLatin1Char(' '));
}

QString joinUsText(const char* key) {
    return Messages::text(QString::fromLatin1(key));
}

}  // namespace

// The match is exact. A missing or unknown type gives none, which collect passes over even when
// the field is required.
JoinUsValue::Kind JoinUsValue::kindOf(const std::optional<QString>& fieldType) {
    const QString type = fieldType.value_or(QString());
    if (type == u"text" || type == u"number" || type == u"email" || type == u"phone")
        return Kind::text;
    if (type == u"date") return Kind::date;
    if (type == u"check_box") return Kind::checkBox;
    if (type == u"file") return Kind::file;
    return Kind::none;
}

JoinUsValue JoinUsValue::emptyFor(const JoinUsField& field) {
    JoinUsValue value;
    value.kind = kindOf(field.fieldType);
    // One unticked slot per option has to exist from the start, because setAdditionalCheckData
    // ignores an option beyond the list: three options give three empty slots.
    if (value.kind == Kind::checkBox && field.checkData)
        value.checks = QList<std::optional<QString>>(field.checkData->size());
    return value;
}

JoinUsCollection JoinUsCollection::collect(const QList<JoinUsField>& fields,
                                           const QList<JoinUsValue>& values) {
    JoinUsCollection out;
    Json data = Json::object();
    // The returned copy still holds the documents of earlier fields, while additionalData is still
    // "{}", so callers must look at stopped first.
    const auto stop = [&out](const QString& message) {
        out.stopped = true;
        out.message = message;
        return out;
    };
    for (qsizetype i = 0; i < fields.size() && i < values.size(); ++i) {
        const JoinUsField& field = fields[i];
        const JoinUsValue& value = values[i];
        const bool required = field.isRequired == 1;
        // The name is the JSON key, so of two fields with the same name the later value replaces
        // the earlier.
        const std::string key = json::toStd(nameOf(field));
        const QString placeholder = field.placeholderData.value_or(QString());
        switch (value.kind) {
            case JoinUsValue::Kind::text:
                // An optional text left empty gets no key at all, as does a missing date. Blanks
                // alone count as filled in.
                if (value.text.isEmpty()) {
                    if (required)
                        return stop(joined({placeholder, joinUsText("can_not_be_empty")}));
                } else {
                    data[key] = json::toStd(value.text);
                }
                break;
            case JoinUsValue::Kind::date:
                if (!value.date) {
                    if (required)
                        return stop(joined({placeholder, joinUsText("can_not_be_empty")}));
                } else {
                    data[key] = json::toStd(*value.date);
                }
                break;
            case JoinUsValue::Kind::checkBox: {
                Json ticked = Json::array();
                for (const std::optional<QString>& check : value.checks)
                    if (check) ticked.push_back(json::toStd(*check));
                // A required check box without options passes, since nobody could tick it. Unlike
                // empty text, an optional box with no ticks still writes its key, as an empty
                // array; with A and C ticked out of A, B, C it writes ["A","C"].
                if (required && !value.checks.isEmpty() && ticked.empty())
                    return stop(joined({joinUsText("please_set_data_in"), spaced(nameOf(field)),
                                        joinUsText("field")}));
                data[key] = ticked;
                break;
            }
            case JoinUsValue::Kind::file:
                if (required && value.files.isEmpty())
                    return stop(joined({joinUsText("please_add"), spaced(nameOf(field))}));
                // The name is repeated for each file to keep both lists the same length: two files
                // of one field add its name twice.
                for (const QString& file : value.files) {
                    out.documents.append(file);
                    out.documentFieldNames.append(nameOf(field));
                }
                break;
            case JoinUsValue::Kind::none:
                break;
        }
    }
    out.additionalData = json::toText(data);
    return out;
}

// "opening_hours" becomes "Opening hours"; capitals inside the name stay, and no blanks are put
// before them.
QString camelCaseToSentence(const QString& text) {
    QString out = spaced(text);
    if (!out.isEmpty()) out[0] = out[0].toUpper();
    return out;
}

// Without media data, or with no flag equal to 1, the list is empty.
QStringList allowedExtensions(const std::optional<MediaData>& mediaData) {
    QStringList out;
    if (!mediaData) return out;
    if (mediaData->image == 1) out << QStringLiteral("jpg");
    if (mediaData->pdf == 1) out << QStringLiteral("pdf");
    if (mediaData->docs == 1) out << QStringLiteral("doc");
    return out;
}

int maxFilesOf(const std::optional<MediaData>& mediaData) {
    return mediaData && mediaData->uploadMultipleFiles == 1 ? 6 : 1;
}
