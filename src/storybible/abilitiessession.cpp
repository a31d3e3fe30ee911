/*
 * Keeps an ability list, an item list, the book's characters and its chapters beside one open
 * working copy. A selection change in the current list runs openChosen(), which swaps the copy;
 * signals of the other list are ignored. Both lists take storePending() as their guard, and
 * setBook() and setMode() call it before they change anything. The mode decides which list, table
 * and placeholder name apply, so the pending edit has to be stored while the old mode is still
 * set.
 */
#include "storybible/abilitiessession.h"

#include "app/i18n.h"
#include "app/workingcopy.h"
#include "store/database.h"
#include "store/livequery.h"
#include "store/recorddefaults.h"
#include "store/tablenames.h"

namespace tessaly {

namespace {

// Both modes share this setup and differ in table, owner field and defaults; only abilities carry
// otherChapterIds. A field that rows or the filter start to read has to be listed here as well.
RecordSession::Config listConfig(LoreMode mode)
{
    RecordSession::Config config;
    const bool abilities = mode == LoreMode::Abilities;
    config.table = abilities ? Tables::abilities : Tables::items;
    config.listFields = {QStringLiteral("name"), QString::fromLatin1(loreOwnerField(mode)),
                         QStringLiteral("type"), QStringLiteral("firstChapterId")};
    if (abilities)
        config.listFields.append(QStringLiteral("otherChapterIds"));
    // The flag is captured by value because the function is kept in the config and runs after this
    // one has returned.
    config.newRecords = [abilities](const QString &bookId) {
        const Record record = abilities ? RecordDefaults::ability(bookId) : RecordDefaults::item(bookId);
        return Deletions::Snapshot{{{abilities ? Tables::abilities : Tables::items, record}}};
    };
    return config;
}

} // namespace

AbilitiesSession::AbilitiesSession(Database &db, QObject *parent)
    : QObject(parent)
    , m_db(db)
    , m_abilities(new RecordSession(db, listConfig(LoreMode::Abilities), this))
    , m_items(new RecordSession(db, listConfig(LoreMode::Items), this))
    , m_characters(new RecordSession(db, {Tables::characters, {QStringLiteral("name")}}, this))
{
    // The characters get no guard, since this session never edits them. Each handler compares its
    // list with current() when the signal arrives, not when it was connected, so a mode switch
    // needs no reconnecting.
    for (RecordSession *session : {m_abilities, m_items}) {
        session->setGuard([this] { return storePending(); });
        connect(session, &RecordSession::rowsChanged, this, [this, session] {
            if (session == &current())
                Q_EMIT listChanged();
        });
        connect(session, &RecordSession::selectionChanged, this, [this, session] {
            if (session == &current())
                openChosen();
        });
    }
    connect(m_characters, &RecordSession::rowsChanged, this, [this] {
        // The map is rebuilt whole, so renamed or deleted characters leave no old entry, and it is
        // ready before the signal, because listeners may call ownerName().
        m_names.clear();
        for (const Record &character : m_characters->rows())
            m_names.insert(textField(character, "id"), textField(character, "name"));
        Q_EMIT charactersChanged();
    });
    m_chapterQuery = new LiveQuery(
        db, {Tables::chapters}, [this] { readChapters(); }, this);
}

AbilitiesSession::~AbilitiesSession() = default;

QList<LiveQuery *> AbilitiesSession::queries() const
{
    return {m_abilities->query(), m_items->query(), m_characters->query(), m_chapterQuery};
}

void AbilitiesSession::setBook(const std::optional<QString> &bookId)
{
    if (bookId == m_bookId)
        return;
    storePending(); // the frame asked the view first; this only makes sure
    // Set before the chapter query is refreshed, because readChapters() takes the book from here.
    m_bookId = bookId;
    m_characters->setBook(bookId);
    // The other mode's list is read when it is first shown.
    list(m_mode == LoreMode::Abilities ? LoreMode::Items : LoreMode::Abilities).setBook(std::nullopt);
    current().setBook(bookId);
    m_chapterQuery->refresh();
    // Opens the record of the new book's list, or closes the copy when that list is empty.
    openChosen();
}

std::optional<QString> AbilitiesSession::bookId() const
{
    return m_bookId;
}

RecordSession &AbilitiesSession::list(LoreMode mode) const
{
    return mode == LoreMode::Abilities ? *m_abilities : *m_items;
}

bool AbilitiesSession::setMode(LoreMode mode)
{
    if (mode == m_mode)
        return true;
    // Stored while m_mode still names the old mode: save() picks the placeholder name by it, and
    // the saved handler passes the record to current().
    if (!storePending())
        return false;
    m_mode = mode;
    // setBook() gave the hidden list no book, so the list gets it now. The filter follows because
    // applyFilter() only reaches the current list, which may have missed changes made while it was
    // hidden.
    current().setBook(m_bookId);
    applyFilter();
    selectFirstIfOutside();
    openChosen();
    Q_EMIT modeChanged();
    Q_EMIT listChanged();
    return true;
}

void AbilitiesSession::setFilter(const LoreFilter &filter)
{
    if (filter == m_filter)
        return;
    m_filter = filter;
    applyFilter();
}

void AbilitiesSession::applyFilter()
{
    // The list keeps copies of mode and filter, not references to the members, so this has to run
    // again after either changes.
    const LoreMode mode = m_mode;
    current().setFilter(
        [mode, filter = m_filter](const Record &row) { return passesLoreFilter(row, mode, filter); });
}

// One selection for both modes: a record of the other mode gives way to this mode's first.
void AbilitiesSession::selectFirstIfOutside()
{
    // m_open may still be the other mode's copy here; its key is looked up in this mode's rows.
    // With no rows nothing is selected, and openChosen() closes the copy.
    const std::vector<Record> &all = current().rows();
    if (!all.empty() && (!m_open || !current().row(m_open->key())))
        current().select(textField(all.front(), "id"));
}

const std::vector<Record> &AbilitiesSession::rows() const
{
    return current().rows();
}

const std::vector<Record> &AbilitiesSession::listed() const
{
    return current().listed();
}

const Record *AbilitiesSession::row(const QString &id) const
{
    return current().row(id);
}

const std::vector<Record> &AbilitiesSession::characters() const
{
    return m_characters->rows();
}

void AbilitiesSession::readChapters()
{
    const std::optional<QString> book = bookId();
    m_chapters = book ? ChapterSummary::listOfBook(m_db, *book) : std::vector<ChapterSummary>{};
    // Cleared explicitly because chapterLabel() compares only language and count, and would miss a
    // new title or a changed order.
    m_chapterLabels.clear();
    Q_EMIT chaptersChanged();
}

// Labels are built for all chapters at once and reused until the language or the chapter count
// differs. The index counts from zero and must be within chapters(): index 0 with an empty title
// reads "Chapter 1 · Untitled chapter" in English.
QString AbilitiesSession::chapterLabel(int index) const
{
    const QString language = I18n::instance().language();
    if (m_labelsLanguage != language || m_chapterLabels.size() != qsizetype(m_chapters.size())) {
        const QString untitled = translate(QStringLiteral("abilities.untitledChapter"));
        const QString numbered = translate(QStringLiteral("abilities.chapterN"));
        m_chapterLabels.clear();
        m_chapterLabels.reserve(qsizetype(m_chapters.size()));
        for (std::size_t i = 0; i < m_chapters.size(); ++i) {
            // The number goes into a copy of the template before the title is appended, so a title
            // that itself contains {{n}} stays as typed.
            const QString &title = m_chapters[i].title;
            m_chapterLabels.append(
                QString(numbered).replace(QStringLiteral("{{n}}"), QString::number(i + 1)) +
                QStringLiteral(" · ") + (title.isEmpty() ? untitled : title));
        }
        m_labelsLanguage = language;
    }
    return m_chapterLabels.at(index);
}

QString AbilitiesSession::ownerName(const QString &characterId) const
{
    // An empty id is never looked up. A character that exists but has an empty name gets its own
    // text, distinct from having no owner.
    const auto found = characterId.isEmpty() ? m_names.cend() : m_names.constFind(characterId);
    if (found == m_names.cend())
        return translate(QStringLiteral("abilities.noOwner"));
    return found->isEmpty() ? translate(QStringLiteral("abilities.untitledCharacter")) : *found;
}

QString AbilitiesSession::selectedId() const
{
    return m_open ? m_open->key() : QString();
}

bool AbilitiesSession::select(const QString &id)
{
    return current().select(id);
}

// Brings the working copy in line with the current list's selection. It may be called repeatedly:
// a record that is already open is kept.
void AbilitiesSession::openChosen()
{
    const QString id = current().rows().empty() ? QString() : current().selectedId();
    const QString table = m_mode == LoreMode::Abilities ? Tables::abilities : Tables::items;
    // Keeping the copy matters when the selection is reported again for the same record, since a
    // new one would lose what was typed.
    if (m_open && m_open->key() == id && !id.isEmpty())
        return;
    // The copy left behind was stored by the guard, or its record is gone.
    delete m_open;
    // The QPointer became null with the delete, so without an id selectedId() is empty and edit()
    // does nothing.
    if (!id.isEmpty()) {
        m_open = new WorkingCopy(
            m_db, {table, id, SaveRule::explicitOnly(), "updatedAt", {current().query()}}, this);
        connect(m_open, &WorkingCopy::saved, this, [this] {
            if (m_open)
                current().showStored(m_open->stored());
        });
        // A copy opened after leave() is put in the same state as one that was open then; enter()
        // wakes it.
        if (m_asleep)
            m_open->leave();
    }
    Q_EMIT selectionChanged();
}

void AbilitiesSession::edit(const std::function<void(Record &)> &change)
{
    if (m_open)
        m_open->edit(change);
}

StoreResult AbilitiesSession::save()
{
    if (!m_open)
        return {};
    const QString untitled =
        translate(m_mode == LoreMode::Abilities ? QStringLiteral("abilities.untitledAbility")
                                                : QStringLiteral("abilities.untitledItem"));
    // The name is changed through the copy, so the open record holds the stored name too: "  Fire
    // " becomes "Fire", and blanks become the placeholder.
    m_open->edit([&untitled](Record &record) {
        const QString name = textField(record, "name").trimmed();
        record["name"] = toUtf8(name.isEmpty() ? untitled : name);
    });
    return m_open->save();
}

// True means the caller may move on: nothing is open, nothing is pending, or the store succeeded.
// A failure is signalled here because the callers only see a bool.
bool AbilitiesSession::storePending()
{
    if (!m_open || !m_open->isPending())
        return true;
    const StoreResult result = save();
    if (!result.ok())
        Q_EMIT saveFailed(result);
    return result.ok();
}

RecordSession::Created AbilitiesSession::create(LoreMode mode)
{
    // A failed store of the pending edit ends this before a record is created.
    if (!setMode(mode))
        return {};
    return current().create();
}

RecordSession::Removed AbilitiesSession::removeSelected()
{
    const QString id = selectedId();
    if (id.isEmpty())
        return {};
    RecordSession::Removed removed = current().remove(id);
    // The first of all rows is taken, not of the filtered ones, so the new selection may be a row
    // the filter hides.
    if (removed.result.ok() && !current().rows().empty())
        current().select(textField(current().rows().front(), "id"));
    openChosen();
    return removed;
}

std::function<StoreResult()> AbilitiesSession::undoOf(const Deletions::Snapshot &before) const
{
    // Nothing to restore gives an empty function, which the caller has to test before calling.
    if (before.isEmpty())
        return {};
    return [db = &m_db, before] { return Deletions::restore(*db, before); };
}

StoreResult AbilitiesSession::leave()
{
    // Unlike storePending(), a failure is only returned, without saveFailed; the copy then stays
    // awake with its edit.
    const StoreResult result = m_open && m_open->isPending() ? save() : StoreResult{};
    if (result.ok() && m_open)
        m_open->leave();
    m_asleep = result.ok();
    return result;
}

void AbilitiesSession::enter()
{
    m_asleep = false;
    if (m_open)
        m_open->enter();
}

} // namespace tessaly
