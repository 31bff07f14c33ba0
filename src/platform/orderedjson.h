#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <utility>

// JSON text with members in the order they are added, for stored and printed
// records whose member order is part of their form: compact, or indented for
// people to read.
namespace OrderedJson {

QByteArray string(const QString &text);
// Shortest text that reads back as the same double.
QByteArray number(double value);
QByteArray integer(qint64 value);
QByteArray boolean(bool value);
QByteArray array(const QList<QByteArray> &items);

class Object
{
public:
    // `json` is an already encoded value.
    Object &add(const QString &key, const QByteArray &json);
    Object &add(const QString &key, const Object &object);
    QByteArray toJson() const;
    // One member a line, two blanks a level, ": " after each key.
    QByteArray toIndentedJson() const;

private:
    struct Member {
        QString key;
        QByteArray json;
        std::shared_ptr<const Object> object;
    };
    QByteArray write(int depth, bool indented) const;

    QList<Member> m_members;
};

} // namespace OrderedJson
