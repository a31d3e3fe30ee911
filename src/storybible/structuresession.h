#pragma once

#include "app/recordsession.h"
#include "app/saverule.h"
#include "store/record.h"
#include "store/storeresult.h"
#include "storybible/structurerules.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tessaly {

class BackgroundConnection;
class Database;
class LiveQuery;
class WorkingCopy;

// The story structure of the current book as its view shows it: the acts, the foreshadowing,
// conflicts and contradictions (their list fields), the characters with their arcs, the chapters
// for the pickers, and the timeline alerts. Each edited record is a working copy made when it is
// first shown, stored half a second after the last change, at once for a picker, and on leave().
// Results are returned; the view tells the author.
class StructureSession final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StructureSession)

public:
    static constexpr std::chrono::milliseconds quietSave{500};

    struct Chapter
    {
        QString id;
        QString title;
    };

    explicit StructureSession(Database &db, QObject *parent = nullptr);
    ~StructureSession() override;

    QList<LiveQuery *> queries() const;
    void setBook(const std::optional<QString> &bookId);
    std::optional<QString> bookId() const { return m_bookId; }
    void setSaveRule(const SaveRule &rule);

    const std::vector<Record> &foreshadowing() const { return m_foreshadowing->rows(); }
    const std::vector<Record> &conflicts() const { return m_conflicts->rows(); }
    const std::vector<Record> &contradictions() const { return m_contradictions->rows(); }
    // The book's characters in id order, with their names.
    const std::vector<Record> &characters() const { return m_characters->rows(); }
    // The stored act records by act value.
    const QHash<QString, Record> &acts() const { return m_acts; }
    const std::vector<Chapter> &chapters() const { return m_chapters; }
    const std::vector<TimelineAlert> &timelineAlerts() const { return m_alerts; }
    StructurePresence presence() const;
    // Every chapter's tags in chapter order, as the timeline reads them; on any thread that owns db.
    static std::vector<ChapterTags> chapterTags(const Database &db, const QString &bookId);
    // The chapters as the outline shows them (title, summary), read now in chapter order.
    std::vector<Record> outlineChapters() const;

    // The working copy of a stored record of one of the lists.
    WorkingCopy *recordCopy(const QString &table, const QString &id);
    // The act's record, created by its first change when the book has none.
    WorkingCopy *actCopy(const QString &act);
    // The character's arc, created by its first change when the character has none.
    WorkingCopy *arcCopy(const QString &characterId);
    // A draft of a record not stored yet becomes that record's defaults before its first change.
    void seed(const WorkingCopy *copy, Record &draft) const;
    // Changes the draft; a copy of a record not stored yet starts from that record's defaults.
    void edit(WorkingCopy *copy, const std::function<void(Record &)> &change);
    // The same, stored at once (a picker).
    StoreResult editNow(WorkingCopy *copy, const std::function<void(Record &)> &change);

    RecordSession::Created addForeshadowing();
    RecordSession::Created addConflict(const QString &type);
    RecordSession::Created addContradiction();
    // Stores the act's record (created when missing).
    StoreResult addStructureNode(const QString &act);

    // Stores every pending edit; the copies sleep until enter().
    StoreResult leave();
    void enter();

Q_SIGNALS:
    void foreshadowingChanged();
    void conflictsChanged();
    void contradictionsChanged();
    // The characters or their arcs came, went or were renamed.
    void castChanged();
    void actsChanged();
    void chaptersChanged();
    void timelineChanged();
    // Whether the book has structure data may have changed.
    void presenceChanged();
    // A timed save failed; the edit stays pending.
    void saveFailed(const tessaly::StoreResult &result);

private:
    RecordSession *list(const QString &table, const QStringList &fields, void (StructureSession::*changed)());
    WorkingCopy *copyOf(const QString &table, const QString &key, const Record &seed, RecordSession *owner);
    // An act or arc its working copy stored, shown without reading the table again.
    void showStored(const Record &record);
    void readActs();
    void readArcs();
    void readChapters();
    void readTags();
    void readTimeline();
    void dropCopies();

    Database &m_db;
    std::optional<QString> m_bookId;
    SaveRule m_rule = SaveRule::afterQuiet(quietSave);
    RecordSession *m_foreshadowing = nullptr;
    RecordSession *m_conflicts = nullptr;
    RecordSession *m_contradictions = nullptr;
    RecordSession *m_characters = nullptr;
    LiveQuery *m_actQuery = nullptr;
    LiveQuery *m_arcQuery = nullptr;
    LiveQuery *m_chapterQuery = nullptr;
    QHash<QString, Record> m_acts;
    QHash<QString, Record> m_arcs; // by character id
    std::vector<Chapter> m_chapters;
    std::vector<ChapterTags> m_tags;
    std::vector<TimelineAlert> m_alerts;
    // By table and key; each with the record its first change starts from when none is stored.
    QHash<QString, WorkingCopy *> m_copies;
    QHash<const WorkingCopy *, Record> m_seeds;
    bool m_asleep = false;
    std::unique_ptr<BackgroundConnection> m_reader; // made at the first read of a file's tags
    quint64 m_tagReads = 0;
};

} // namespace tessaly
