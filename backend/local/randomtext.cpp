/*
 * Makes random text: system random bytes as unpadded base64url, so 48 bytes give 64 characters.
 */
#include "randomtext.h"

#include <QByteArray>
#include <QRandomGenerator>

QString RandomText::urlSafe(int bytes)
{
    QByteArray random(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(random.begin(), random.end());
    return QString::fromLatin1(random.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}
