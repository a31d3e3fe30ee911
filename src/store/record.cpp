#include "store/record.h"

#include <QUuid>

namespace tessaly {

QString newRecordId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
}

std::string toUtf8(const QString &text)
{
    return text.toStdString();
}

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString textField(const Record &record, std::string_view field, const QString &fallback)
{
    if (!record.is_object())
        return fallback;
    const auto it = record.find(field);
    if (it == record.end() || !it->is_string())
        return fallback;
    return fromUtf8(it->get_ref<const std::string &>());
}

qint64 integerField(const Record &record, std::string_view field, qint64 fallback)
{
    if (!record.is_object())
        return fallback;
    const auto it = record.find(field);
    if (it == record.end() || !it->is_number())
        return fallback;
    if (it->is_number_float())
        return qint64(it->get<double>());
    return it->get<qint64>();
}

bool boolField(const Record &record, std::string_view field, bool fallback)
{
    if (!record.is_object())
        return fallback;
    const auto it = record.find(field);
    if (it == record.end() || !it->is_boolean())
        return fallback;
    return it->get<bool>();
}

QStringList textListField(const Record &record, std::string_view field)
{
    QStringList items;
    if (!record.is_object())
        return items;
    const auto it = record.find(field);
    if (it == record.end() || !it->is_array())
        return items;
    for (const auto &entry : *it) {
        if (entry.is_string())
            items.append(fromUtf8(entry.get_ref<const std::string &>()));
    }
    return items;
}

Record textList(const QStringList &items)
{
    Record list = Record::array();
    for (const QString &item : items)
        list.push_back(toUtf8(item));
    return list;
}

std::string serializeRecord(const Record &record)
{
    return record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

Record parseRecord(std::string_view document)
{
    Record parsed = Record::parse(document, nullptr, false);
    if (!parsed.is_object())
        return Record(Record::value_t::discarded);
    return parsed;
}

} // namespace tessaly
