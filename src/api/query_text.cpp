/*
 * Percent-encodes query values and appends lists of them to a query text.
 */
#include "api/query_text.h"

#include <QUrl>

namespace QueryText {

QString encoded(const QString& value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// For the name "id", the values "1" and "a&b" append "&id[]=1&id[]=a%26b"; an empty list appends
// nothing.
void appendList(QString& query, const char* name, const QStringList& values) {
    for (const QString& value : values)
        query += QLatin1Char('&') + QLatin1String(name) + QStringLiteral("[]=") + encoded(value);
}

}  // namespace QueryText
