/*
 * Keeps the rows of one book in memory, a filtered and sorted copy of them, and the selected id.
 * read() fills m_rows from the store, and arrange() derives m_listed and settles the selection, so
 * a new filter or a saved row needs arrange() alone. Creating and deleting run in the query's
 * own-write scope and then refresh it, so a new row is read before it is selected. select() and
 * create() ask the guard before moving the selection; setSelected() does not.
 */
#include "app/recordsession.h"

#include "app/ownwrite.h"
#include "app/selectionrule.h"
#include "store/database.h"
#include "store/livequery.h"
#include "store/readquery.h"
#include "store/schema.h"

#include <algorithm>

namespace tessaly {

namespace {

// Names come from the caller's configuration, never from outside input; they are spliced into
// the statement, so anything but a plain field name is refused.
bool isFieldName(const QString &name)
{
    return !name.isEmpty() && std::all_of(name.begin(), name.end(),
                                          [](QChar c) { return c.isLetterOrNumber() && c.unicode() < 128; });
}

// Per row the key and the named fields as one JSON array, so each document is parsed once (by
// SQLite, one json_extract over every path) and never whole here; fields a record lacks read as
// null. A path is given twice when there is one field: a single path would give the bare value.
std::string rowsStatement(const RecordSession::Config &config)
{
    QStringList paths;
    for (const QString &field : config.listFields)
        paths.append(QStringLiteral("'$.%1'").arg(field));
    if (paths.size() == 1)
        paths.append(paths.front());
    // Fields title and order give json_extract(doc, '$.title', '$.order'), read back as an array
    // of two. With no fields, the literal '[]' yields rows that hold an id alone.
    const QString values = paths.isEmpty()
                               ? QStringLiteral("'[]'")
                               : QStringLiteral("json_extract(doc, %1)").arg(paths.join(QLatin1String(", ")));
    const TableSchema *schema = Schema::readable(config.table);
    Q_ASSERT(isFieldName(config.bookField));
    // A field the schema keeps as a column is compared directly; any other is taken out of the
    // document.
    const QString book = schema && schema->columnFields().contains(config.bookField)
                             ? config.bookField
                             : QStringLiteral("json_extract(doc, '$.%1')").arg(config.bookField);
    return QStringLiteral("SELECT key, %1 FROM %2 WHERE %3 = ? ORDER BY key")
        .arg(values, schema ? schema->name : QString(), book)
        .toStdString();
}

// The row of the list: the id and the fields in the order of the statement's paths.
Record rowOf(const QString &key, Record values, const QStringList &fields)
{
    Record row = Record::object();
    row["id"] = toUtf8(key);
    // Text that did not parse arrives here as a discarded value, not an exception, and gives a row
    // with its id only.
    if (!values.is_array())
        return row;
    for (int i = 0; i < fields.size() && std::size_t(i) < values.size(); ++i)
        row[toUtf8(fields[i])] = std::move(values[std::size_t(i)]);
    return row;
}

} // namespace

RecordSession::RecordSession(Database &db, Config config, QObject *parent)
    : QObject(parent)
    , m_db(db)
    , m_config(std::move(config))
{
    Q_ASSERT(std::all_of(m_config.listFields.begin(), m_config.listFields.end(), isFieldName));
    // Q_ASSERT does nothing in a release build, so bad names are also dropped here, before a
    // statement is built from them.
    m_config.listFields.removeIf([](const QString &field) { return !isFieldName(field); });
    if (!m_config.remove) {
        m_config.remove = [table = m_config.table](Database &store, const QString &id) {
            return Deletions::deleteRecord(store, table, id);
        };
    }
    m_query = new LiveQuery(
        db, {m_config.table}, [this] { read(); }, this);
}

RecordSession::~RecordSession() = default;

void RecordSession::setBook(const std::optional<QString> &bookId)
{
    if (bookId == m_bookId)
        return;
    m_bookId = bookId;
    m_selected.clear();
    m_query->refresh();
}

void RecordSession::read()
{
    m_rows.clear();
    if (m_bookId) {
        ReadQuery rows(m_db, rowsStatement(m_config), {*m_bookId});
        while (rows.next())
            m_rows.push_back(
                rowOf(rows.text(0), Record::parse(rows.textView(1), nullptr, false), m_config.listFields));
    }
    arrange();
}

void RecordSession::arrange()
{
    m_listed.clear();
    for (const Record &row : m_rows)
        if (!m_passes || m_passes(row))
            m_listed.push_back(row);
    // Stable, so rows that compare equal stay in id order.
    if (m_config.listOrder)
        std::stable_sort(m_listed.begin(), m_listed.end(), m_config.listOrder);
    // Sent before the selection is settled: during this signal selectedId() may still name a row
    // that has gone.
    Q_EMIT rowsChanged();
    // A selected row that went (deleted elsewhere) takes nothing with it that could still be kept.
    const QStringList ids = recordIds(m_rows);
    // The ids are those of all the book's rows, not the listed ones, so a selected row hidden by
    // the filter still counts as present.
    setSelected(m_config.selectsFirst ? SelectionRule::kept(ids, m_selected)
                                      : (ids.contains(m_selected) ? m_selected : QString()));
}

void RecordSession::showStored(const Record &record)
{
    const QString id = textField(record, "id");
    const auto found = std::find_if(m_rows.begin(), m_rows.end(),
                                    [&id](const Record &row) { return textField(row, "id") == id; });
    if (found == m_rows.end())
        return;
    Record row = Record::object();
    row["id"] = record.value("id", Record());
    // A missing field becomes null, as it does when read through json_extract, so the comparison
    // below sees equal rows as equal.
    for (const QString &field : m_config.listFields)
        row[toUtf8(field)] = record.value(toUtf8(field), Record());
    // A save that touched none of the list's fields ends here, without a sort or a signal.
    if (row == *found)
        return;
    *found = std::move(row);
    arrange();
}

void RecordSession::setFilter(std::function<bool(const Record &)> passes)
{
    m_passes = std::move(passes);
    arrange();
}

const Record *RecordSession::row(const QString &id) const
{
    const auto found = std::find_if(m_rows.begin(), m_rows.end(),
                                    [&id](const Record &row) { return textField(row, "id") == id; });
    return found == m_rows.end() ? nullptr : &*found;
}

void RecordSession::setSelected(const QString &id)
{
    if (id == m_selected)
        return;
    m_selected = id;
    Q_EMIT selectionChanged();
}

bool RecordSession::select(const QString &id)
{
    if (id == m_selected)
        return true;
    // The row is looked up first, so an unknown id does not trouble the guard. The lookup covers
    // all rows, so one hidden by the filter can be selected.
    if (!row(id) || (m_guard && !m_guard()))
        return false;
    setSelected(id);
    return true;
}

StoreResult RecordSession::createMany(const Deletions::Snapshot &records)
{
    if (records.isEmpty())
        return {};
    return writeAndReread(*m_query, [&] { return Deletions::restore(m_db, records); });
}

RecordSession::Created RecordSession::create()
{
    if (!m_bookId || !m_config.newRecords || (m_guard && !m_guard()))
        return {};
    const Deletions::Snapshot records = m_config.newRecords(*m_bookId);
    Created created{createMany(records), {}};
    if (created.result.ok() && !records.isEmpty()) {
        created.id = textField(records.records.front().record, "id");
        setSelected(created.id);
    }
    return created;
}

RecordSession::Removed RecordSession::remove(const QString &id)
{
    // Worked out before the deletion, while the row still has neighbours. A row hidden by the
    // filter is looked up among all rows, in id order, instead.
    const QStringList listedIds = recordIds(m_listed);
    const QString next =
        m_config.selectsFirst
            ? SelectionRule::afterDelete(listedIds.contains(id) ? listedIds : recordIds(m_rows), id)
            : QString();
    Deletions::Deleted deleted;
    {
        // Holds back the read on commit until m_selected has moved on; read too early, arrange()
        // would find the selected row gone.
        const LiveQuery::OwnWrite own(*m_query);
        deleted = m_config.remove(m_db, id);
    }
    if (!deleted.result.ok())
        return {deleted.result, {}};
    const bool wasSelected = id == m_selected;
    if (wasSelected)
        m_selected = next; // the deleted record's pending edit goes with it
    m_query->refresh();
    // m_selected was assigned without setSelected(), so the signal is sent here, after the
    // refresh.
    if (wasSelected)
        Q_EMIT selectionChanged();
    return {deleted.result, std::move(deleted.before)};
}

StoreResult RecordSession::restore(const Deletions::Snapshot &before, const QString &id)
{
    const StoreResult result = createMany(before);
    // The guard may refuse the selection; the records are back all the same.
    if (result.ok())
        select(id);
    return result;
}

} // namespace tessaly
