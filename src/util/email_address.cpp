/*
 * Tests a text against one pattern, built on the first call and reused; the local part may also
 * stand in double quotes.
 */
#include "util/email_address.h"

#include <QRegularExpression>

namespace EmailAddress {

bool isValid(const QString& text) {
    static const QRegularExpression address(QStringLiteral(
        R"(^(([^<>()\[\]\\.,;:\s@"]+(\.[^<>()\[\]\\.,;:\s@"]+)*)|(".+"))@)"
        R"(((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\])|(([a-zA-Z\-0-9]+\.)+[a-zA-Z]{2,}))$)"));
    return address.match(text).hasMatch();
}

}  // namespace EmailAddress
