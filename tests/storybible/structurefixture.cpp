/*
 * Writes story-structure records straight into the test database, without going through the
 * session under test. Each helper starts from a default record, lays the given fields over it and
 * returns the new record's id, so a test names only the values it cares about. Records belong to
 * the fixture's current book unless a helper is given another one.
 */
#include "structurefixture.h"

#include "store/recorddefaults.h"
#include "store/tablenames.h"
#include "storybible/structureanswers.h"

namespace tessaly::test {

// Book and act go into the default record and not into the changes, because that pair identifies
// an act: storyActId() joins them, as in "b1-climax".
QString StructureTest::addAct(const QString &act, const QString &notes, const QString &bookId)
{
    return m_build.put(Tables::storyActs, RecordDefaults::storyAct(bookId.isEmpty() ? m_bookId : bookId, act),
                       {{"notes", toUtf8(notes)}});
}

QString StructureTest::addForeshadowing(const QString &description, const QString &status,
                                        const QString &bookId)
{
    return m_build.put(Tables::foreshadowing,
                       RecordDefaults::foreshadowing(bookId.isEmpty() ? m_bookId : bookId),
                       {{"description", toUtf8(description)}, {"status", toUtf8(status)}});
}

QString StructureTest::addConflict(const QString &title, const QString &type)
{
    // The defaults are requested for an empty object, so the id and the book have to be filled in
    // by hand before the record is stored.
    Record conflict = RecordDefaults::withDefaults(Tables::conflicts, Record::object());
    conflict["id"] = toUtf8(newRecordId());
    conflict["bookId"] = toUtf8(m_bookId);
    return m_build.put(Tables::conflicts, conflict, {{"title", toUtf8(title)}, {"type", toUtf8(type)}});
}

// The severity is stored as passed, without normaliseSeverity(), so give one of severe, minor or
// review unless a test wants something else.
QString StructureTest::addContradiction(const QString &description, const QString &severity)
{
    return m_build.put(Tables::plotContradictions, StructureAnswers::newContradiction(m_bookId),
                       {{"description", toUtf8(description)}, {"severity", toUtf8(severity)}});
}

// sortOrder sets the chapter's place in the story, which decides the chapters that a timeline
// check compares.
QString StructureTest::addTaggedChapter(const QString &title, const QStringList &characters,
                                        const QStringList &locations, int sortOrder)
{
    return m_build.chapter(m_bookId, {{"title", toUtf8(title)},
                                      {"sortOrder", sortOrder},
                                      {"tags",
                                       {{"characters", textList(characters)},
                                        {"locations", textList(locations)},
                                        {"events", Record::array()}}}});
}

QString StructureTest::addArc(const QString &characterId, const Record &stages)
{
    return m_build.put(Tables::characterArcs, RecordDefaults::characterArc(m_bookId, characterId), stages);
}

} // namespace tessaly::test
