/*
 * Holds the state behind the writing desk and turns commands into store writes and signals. A full
 * read goes through reload, which settles the book and the selection before it reads the chapter,
 * the panels and the figures. An automatic save takes a shorter path that patches one chapter row
 * and today's figures, and falls back to the full read when it cannot. Both share the selection,
 * the pending edit in the saver and the stamp of the chapter last shown. Commands that build on
 * the stored text, such as switching, duplicating or converting, store the pending edit first and
 * stop if that fails.
 */
#include "writing/desksession.h"

#include "app/currentbook.h"
#include "app/i18n.h"
#include "app/quotationmarks.h"
#include "app/scriptconverter.h"
#include "app/workspace.h"
#include "store/database.h"
#include "store/livequery.h"
#include "store/preferences.h"
#include "store/splitrecord.h"
#include "store/tablenames.h"
#include "writing/autosaver.h"
#include "writing/chapteroperations.h"
#include "writing/chapterversions.h"
#include "writing/chaptervolumes.h"
#include "writing/dailygoal.h"
#include "writing/milestones.h"
#include "writing/summaryprompt.h"
#include "writing/wordcount.h"

#include <QLocale>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace tessaly {

namespace {

// Tables whose writes change what the desk shows.
const QSet<QString> kWatched{Tables::chapters,      Tables::books,          Tables::characters,
                             Tables::foreshadowing, Tables::notes,          Tables::writingLogs,
                             Tables::projects,      Tables::chapterVersions};

QString untitled()
{
    return translate(QStringLiteral("writingDesk.untitledChapter"));
}

} // namespace

DeskSession::DeskSession(Workspace &workspace, std::function<ChapterContent()> editorContent, QObject *parent)
    : QObject(parent)
    , m_ws(workspace)
    , m_editorContent(std::move(editorContent))
{
    // The saver gets a callback instead of a text, so it stores what the editor holds when the
    // save runs, not what it held when the edit was noted.
    m_saver = new AutoSaver(
        m_ws.db, [this] { return ChapterChanges{.content = m_editorContent()}; }, this);
    connect(m_saver, &AutoSaver::failed, this, [this](const StoreResult &result, bool firstOfRun) {
        // The write failure is reported once per run of failures, while saveFailed goes out each
        // time.
        if (firstOfRun)
            reportWrite(result);
        Q_EMIT saveFailed();
    });
    connect(m_saver, &AutoSaver::saved, this, &DeskSession::showOwnSave);
    connect(&m_ws.db, &Database::changedOutside, this, [this] { m_outsideChange = true; });
    connect(&m_ws.currentBook, &CurrentBook::changed, this, [this] {
        // A failure needs no handling here: reload flushes again and stays on the old book while
        // that fails.
        flush();
        if (m_query)
            m_query->refresh();
    });
}

DeskSession::~DeskSession()
{
    // The saver is a child object, deleted later by QObject's destructor, so it is still usable
    // here. The editor callback must also still work at this point, because a pending edit is read
    // through it.
    flush();
}

void DeskSession::start()
{
    m_query = new LiveQuery(
        m_ws.db, kWatched, [this] { reload(); }, this);
    // Without this the desk's own automatic saves would set off a full reload; showOwnSave applies
    // them instead.
    m_saver->ignoreOwnSavesIn(m_query);
}

int DeskSession::selectedNumber() const
{
    const auto shown = std::find_if(m_chapters.begin(), m_chapters.end(),
                                    [this](const ChapterSummary &c) { return c.id == m_selected; });
    // The position follows the list's order: the third chapter has offset 2 and gives 3.
    return shown == m_chapters.end() ? 0 : int(shown - m_chapters.begin()) + 1;
}

std::vector<QuickReferences::Ranked> DeskSession::references() const
{
    std::vector<QuickReferences::Ranked> ranked = QuickReferences::rank(
        m_panels.references, m_selected.value_or(QString()), m_panels.characters, m_referenceTokens);
    auto isExpanded = [this](const Record &note) { return textField(note, "id") == m_expandedReference; };
    // The ranking is returned as it is when nothing is expanded or the expanded note is already in
    // it, so that note is not listed twice.
    if (m_expandedReference.isEmpty() ||
        std::any_of(ranked.begin(), ranked.end(), [&](const auto &r) { return isExpanded(r.note); }))
        return ranked;
    const auto chosen = std::find_if(m_panels.references.begin(), m_panels.references.end(), isExpanded);
    if (chosen != m_panels.references.end())
        ranked.insert(ranked.begin(), QuickReferences::Ranked{*chosen, false});
    return ranked;
}

const ChapterTextIndex &DeskSession::textIndex()
{
    if (m_bookId && !m_index.isCurrent(*m_bookId)) {
        std::vector<ChapterTextIndex::Entry> titles;
        titles.reserve(m_chapters.size());
        for (const ChapterSummary &chapter : m_chapters)
            titles.push_back({chapter.id, chapter.title, chapter.status, chapter.title.toLower()});
        m_index.request(m_ws.db, *m_bookId, std::move(titles));
    }
    return m_index;
}

std::optional<DeskSession::PendingText> DeskSession::pendingText() const
{
    if (!m_saver->isPending())
        return std::nullopt;
    // The title is looked up by the pending chapter's id, while the text comes straight from the
    // editor, since the store does not have it yet.
    return PendingText{listTitle(m_saver->pendingChapterId()),
                       chapterPlainText(QString::fromUtf8(m_editorContent().utf8))};
}

QString DeskSession::listTitle(const QString &chapterId) const
{
    const auto chapter = std::find_if(m_chapters.begin(), m_chapters.end(),
                                      [&chapterId](const ChapterSummary &c) { return c.id == chapterId; });
    return ChapterOperations::listTitle(chapter == m_chapters.end() ? QString() : chapter->title, untitled());
}

// ---- reading --------------------------------------------------------------------------------

void DeskSession::reload()
{
    // Both values are noted before readBook empties the list, so the end of the method can tell
    // whether the count or the book changed.
    const size_t countBefore = m_chapters.size();
    const std::optional<QString> bookBefore = m_bookId;
    if (m_bookId != m_ws.currentBook.id()) {
        // The pending edit belongs to a chapter of the book shown: until it is stored, no chapter
        // of another book takes the editor.
        if (!flush())
            return;
        m_bookId = m_ws.currentBook.id();
        closeSummaryPrompt();
        // This is only a wish: the remembered chapter may be gone, and the list read below decides
        // whether it can be selected.
        m_selected = m_bookId ? m_ws.preferences.read(PreferenceKeys::openChapter(*m_bookId)) : std::nullopt;
    }
    readBook();
    QStringList ids;
    ids.reserve(qsizetype(m_chapters.size()));
    for (const ChapterSummary &chapter : m_chapters)
        ids.append(chapter.id);
    const std::optional<QString> wanted = ChapterOperations::selection(ids, m_selected);
    // An edit of a chapter no longer in the list is dropped before the selection moves on, so that
    // no later flush tries to store it.
    if (m_selected && !ids.contains(*m_selected))
        m_saver->dropIfFor(*m_selected);
    if (wanted != m_selected)
        applySelection(wanted);
    // This comes after applySelection, which may just have opened the prompt for the chapter being
    // left; if that chapter was deleted, the prompt closes again here.
    if (m_summaryChapterId && !ids.contains(*m_summaryChapterId))
        closeSummaryPrompt();
    // The panels are read from the chapter record and the chapter list, so both must be fresh
    // before them.
    readChapter();
    m_index.markStale();
    m_panels =
        m_bookId ? DeskPanelContent::read(m_ws.db, *m_bookId, m_chapter, m_chapters) : DeskPanelContent{};
    if (m_bookId) {
        // The goal comes before the figures because setFigures compares the two and may celebrate
        // at once.
        m_goal = DailyGoal::goal(m_ws.preferences, m_ws.db, m_bookId);
        setFigures(DayFigures::compute(m_ws.db, m_bookId));
    }
    Q_EMIT reloaded();
    if (countBefore != m_chapters.size() || bookBefore != m_bookId)
        Q_EMIT chapterCountChanged();
    showNextMilestone();
}

void DeskSession::readBook()
{
    m_chapters.clear();
    if (!m_bookId)
        return;
    m_chapters = ChapterSummary::listOfBook(m_ws.db, *m_bookId);
    const Record book = m_ws.db.get(Tables::books, *m_bookId).value_or(Record::object());
    m_bookTitle = textField(book, "title");
    m_bookGenre = textField(book, "genre");
}

void DeskSession::readChapter()
{
    // The text apart: parsing a long chapter's whole record after every change would cost more
    // than the change itself.
    std::optional<SplitRecord> split =
        m_selected ? SplitRecord::read(m_ws.db, Tables::chapters, *m_selected, QStringLiteral("content"))
                   : std::nullopt;
    m_chapter = split ? std::optional(split->rest) : std::nullopt;
    const QString stamp = m_chapter ? textField(*m_chapter, "updatedAt") : QString();
    // This must run before the pending test below. When it keeps an edit aside it also drops it
    // from the saver, and only then may the stored text replace the editor's.
    keepAsideIfChangedOutside(stamp);
    // Typing during a save is never undone: stored text only replaces an unchanged editor. A
    // damaged chapter leaves the editor empty and hidden.
    if (!m_selected || !m_saver->isPending(*m_selected)) {
        Q_EMIT editorContentChanged(split ? split->text.value_or(textField(split->rest, "content"))
                                          : QString());
        m_shownStamp = stamp;
    }
}

// Changes made in this window leave a pending edit to win, as ever; another program's change of
// the edited chapter (a restore, say) is never written over: the editor's text is kept aside.
void DeskSession::keepAsideIfChangedOutside(const QString &storedStamp)
{
    // The flag is cleared on each look, with or without a pending edit, so one outside commit is
    // judged once.
    const bool outside = std::exchange(m_outsideChange, false);
    if (!m_selected || !m_saver->isPending(*m_selected))
        return;
    // The edit stays in place when the change came from this window, or when another program wrote
    // something other than this chapter. An outside commit to the notes, for example, leaves the
    // chapter's updatedAt equal to the shown stamp.
    if (!outside || storedStamp == m_shownStamp) {
        m_shownStamp = storedStamp;
        return;
    }
    // The text is copied while the editor still holds it, before the edit is dropped and
    // readChapter can put the stored text in its place.
    m_keptAside = KeptAside{*m_selected, QString::fromStdString(m_editorContent().utf8)};
    m_saver->dropIfFor(*m_selected);
    Q_EMIT keptAsideChanged();
}

void DeskSession::restoreKeptAside()
{
    if (!m_keptAside)
        return;
    const KeptAside kept = *std::exchange(m_keptAside, std::nullopt);
    Q_EMIT keptAsideChanged();
    if (kept.chapterId != m_selected || isSelectedUnreadable())
        return;
    Q_EMIT editorContentChanged(kept.content);
    // The text counts as an edit of its chapter again, so the saver stores it as it would typed
    // text.
    m_saver->noteChange(kept.chapterId);
}

void DeskSession::discardKeptAside()
{
    if (!m_keptAside)
        return;
    m_keptAside.reset();
    Q_EMIT keptAsideChanged();
}

void DeskSession::applySelection(const std::optional<QString> &chapterId)
{
    const std::optional<QString> left = m_selected;
    // The signal goes out while the selection still names the old chapter, so a listener can still
    // ask about it.
    Q_EMIT selectionLeaving();
    m_selected = chapterId;
    if (m_bookId && chapterId)
        m_ws.preferences.write(PreferenceKeys::openChapter(*m_bookId), chapterId);
    // The words came from the text of the chapter being left. The list stays empty until an
    // automatic save of the new chapter fills it.
    m_referenceTokens.clear();
    m_expandedReference.clear();
    if (left && SummaryPrompt::shouldAsk(m_ws.db, m_ws.preferences, *left)) {
        m_summaryChapterId = left;
        Q_EMIT summaryPromptChanged();
    }
}

// ---- the editor and its save ------------------------------------------------------------------

// What another program committed since the last look is taken in before the edit is written.
void DeskSession::takeInOutsideChanges()
{
    // The handler of changedOutside sets the flag that is tested next, so the check has to come
    // first.
    m_ws.db.checkForOutsideChanges();
    if (m_outsideChange && m_selected && m_saver->isPending(*m_selected)) {
        const std::optional<Record> stored = m_ws.db.get(Tables::chapters, *m_selected);
        // A chapter that no longer reads gives an empty stamp. That differs from the stamp last
        // shown, so the edit is kept aside in this case too.
        keepAsideIfChangedOutside(stored ? textField(*stored, "updatedAt") : QString());
    }
}

StoreResult DeskSession::flush()
{
    // This may take the pending edit away from the saver; flushing first would write it over the
    // other program's text.
    takeInOutsideChanges();
    return m_saver->flush();
}

StoreResult DeskSession::leave()
{
    takeInOutsideChanges();
    return m_saver->leave();
}

void DeskSession::enter()
{
    m_saver->enter();
}

bool DeskSession::select(const QString &chapterId)
{
    // Choosing the chapter already shown neither flushes nor reloads.
    if (m_selected == chapterId)
        return true;
    // The edited chapter's text is stored before the editor shows another chapter.
    if (!flush()) {
        // The selection has not changed, so this lets a display that already moved its highlight
        // return to the chapter still being edited.
        Q_EMIT reloaded();
        return false;
    }
    // The selection is set first so that reload reads the new chapter; reload then has no reason
    // to change it while the chapter is in the list.
    applySelection(chapterId);
    reload();
    return true;
}

void DeskSession::noteEdit()
{
    // An unreadable chapter never becomes pending here, so the empty editor is not stored over its
    // record.
    if (!m_selected || isSelectedUnreadable())
        return;
    m_saver->noteChange(*m_selected);
}

void DeskSession::toggleReference(const QString &referenceId)
{
    // The same id a second time collapses the reference, while another id moves the expansion
    // there.
    m_expandedReference = m_expandedReference == referenceId ? QString() : referenceId;
    Q_EMIT referencesChanged();
}

void DeskSession::showReference(const QString &referenceId)
{
    m_expandedReference = referenceId;
    Q_EMIT referencesChanged();
}

// An automatic save changes one chapter's words and today's figures; everything else the desk
// shows stays as it is. Anything unexpected falls back to reading everything. The references are
// ranked by the end of the text just stored, which is what the editor holds 3 s after the last edit.
void DeskSession::showOwnSave(const ChapterSaver::Outcome &outcome)
{
    const QString id = textField(outcome.chapter, "id");
    const auto content = outcome.chapter.find("content");
    if (id == m_selected && content != outcome.chapter.end() && content->is_string()) {
        // This is done ahead of the fallback below, because reload does not work these words out
        // again.
        QStringList tokens = QuickReferences::recentTokensOfHtml(content->get_ref<const std::string &>());
        // The same words rank the panel as it stands.
        if (tokens != m_referenceTokens) {
            m_referenceTokens = std::move(tokens);
            Q_EMIT referencesChanged();
        }
    }
    const auto row = std::find_if(m_chapters.begin(), m_chapters.end(),
                                  [&id](const ChapterSummary &chapter) { return chapter.id == id; });
    // The short path is given up when the chapter is not in the list, when it belongs to another
    // book, or when afterSaveToday asks for a fresh computation.
    const std::optional<DayFigures> figures =
        row == m_chapters.end() || textField(outcome.chapter, "bookId") != m_bookId
            ? std::nullopt
            : m_figures.afterSaveToday(m_ws.db, outcome.today.words);
    if (!figures) {
        m_query->refresh();
        return;
    }
    // The save gave the chapter a new updatedAt. If it were not taken over, a later outside commit
    // to some other table would look like a change of this chapter and set a pending edit aside.
    if (id == m_selected)
        m_shownStamp = textField(outcome.chapter, "updatedAt");
    row->wordCount = integerField(outcome.chapter, "wordCount");
    m_index.update(outcome.chapter);
    setFigures(*figures);
    // The row counts from 0, unlike selectedNumber.
    Q_EMIT chapterSaved(int(row - m_chapters.begin()));
    Q_EMIT figuresChanged();
    showNextMilestone();
    // A version kept on the way shows in the history panel; nothing else needs reading again.
    if (!outcome.versionId.isEmpty() && id == m_selected) {
        m_panels.versions = ChapterVersions::ofChapter(m_ws.db, id, DeskPanelContent::versionLimit);
        Q_EMIT versionsChanged();
    }
}

// ---- chapter operations -----------------------------------------------------------------------

bool DeskSession::reportWrite(const StoreResult &result)
{
    if (!result.ok())
        Q_EMIT writeFailed(result);
    return result.ok();
}

void DeskSession::tell(const QString &text, ToastKind kind, int durationMs)
{
    Q_EMIT notice(text, kind, durationMs);
}

void DeskSession::saveFields(const QString &chapterId, const ChapterChanges &changes)
{
    // This write does not go through the automatic saver, so the live query treats it as an
    // ordinary change and reads the desk again.
    reportWrite(ChapterSaver::save(m_ws.db, chapterId, changes).result);
}

void DeskSession::rename(const QString &chapterId, const QString &typed)
{
    saveFields(chapterId, {.title = ChapterOperations::renamedTitle(typed, untitled())});
}

void DeskSession::addChapter()
{
    // Flushing before the insert makes a failing save stop here, instead of leaving a new chapter
    // that select would then refuse to open.
    if (!m_bookId || !flush())
        return;
    const auto created = ChapterOperations::add(m_ws.db, *m_bookId, untitled());
    if (reportWrite(created.result))
        select(created.id);
}

void DeskSession::duplicateChapter(const QString &chapterId)
{
    // The copy is made from the store, so the latest typing has to be there first.
    if (!flush())
        return;
    const auto created = ChapterOperations::duplicate(
        m_ws.db, chapterId, untitled(), translate(QStringLiteral("writingDesk.menu.copySuffix")));
    if (reportWrite(created.result))
        select(created.id);
}

StoreResult DeskSession::deleteChapter(const QString &chapterId)
{
    const Deletions::Deleted deleted = ChapterOperations::remove(m_ws.db, chapterId);
    if (!deleted.result.ok())
        return deleted.result;
    // The edit is dropped only once the delete has succeeded; a failed delete returns above with
    // the edit still pending.
    m_saver->dropIfFor(chapterId);
    offerUndo(chapterId, deleted.before);
    reload();
    return {};
}

// The undo outlives the desk if need be: it needs only the store and the snapshot.
void DeskSession::offerUndo(const QString &chapterId, const Deletions::Snapshot &before)
{
    if (before.isEmpty()) {
        Q_EMIT chapterDeleted({});
        return;
    }
    // The QPointer turns null when the session is deleted, and the chapter is then put back
    // without being selected. The database is held by plain pointer and must outlive the callback.
    Q_EMIT chapterDeleted([db = &m_ws.db, self = QPointer(this), chapterId, before] {
        const StoreResult restored = Deletions::restore(*db, before);
        if (restored.ok() && self)
            self->select(chapterId);
        return restored;
    });
}

void DeskSession::moveChapter(const QString &chapterId, const QString &targetId)
{
    if (m_bookId)
        reportWrite(ChapterOperations::move(m_ws.db, *m_bookId, chapterId, targetId));
}

void DeskSession::assignVolume(const QString &chapterId, const QString &volume)
{
    reportWrite(ChapterVolumes::assign(m_ws.db, chapterId, volume));
}

void DeskSession::renameVolume(const QString &volume, const QString &typed)
{
    if (m_bookId)
        reportWrite(ChapterVolumes::rename(m_ws.db, *m_bookId, volume, typed));
}

void DeskSession::convertScript(bool toTraditionalScript)
{
    // The conversion reads the stored record, so the typed text must be in it first; otherwise the
    // converted content would replace the chapter without it.
    if (!m_selected || !flush())
        return;
    const std::optional<Record> chapter = m_ws.db.get(Tables::chapters, *m_selected);
    if (!chapter)
        return;
    const auto direction = toTraditionalScript ? ScriptConverter::Direction::ToTraditional
                                               : ScriptConverter::Direction::ToSimplified;
    const bool quotes = convertsQuotationMarks();
    auto convert = [direction, quotes](const QString &text) {
        ConversionResult result = ScriptConverter::instance().convert(direction, text);
        if (quotes && result.ok())
            result.text = convertQuotationMarks(direction, result.text);
        return result;
    };
    const ConversionResult title = convert(textField(*chapter, "title"));
    const ConversionResult summary = convert(textField(*chapter, "summary"));
    const ConversionResult content = convert(textField(*chapter, "content"));
    // All three texts are converted before anything is written, so one failure leaves the whole
    // chapter in its old script.
    if (!title.ok() || !summary.ok() || !content.ok()) {
        tell(translate(QStringLiteral("lang.conversionFailed")), ToastKind::Warning);
        return;
    }
    // Converting back need not restore the text, since one simplified character can stand for
    // several traditional ones (发 for 發 and 髮). The old text is therefore kept as a version.
    saveFields(*m_selected, {.content = content.text,
                             .summary = summary.text,
                             .title = ChapterOperations::renamedTitle(title.text, untitled()),
                             .keepVersion = true});
}

QString DeskSession::restoreVersion(const QString &versionId)
{
    // The pending edit is stored first, so the version kept of the replaced text includes the
    // latest typing.
    if (!flush())
        return {};
    const ChapterSaver::Outcome outcome = ChapterVersions::restore(m_ws.db, versionId);
    return reportWrite(outcome.result) && outcome.chapterExists ? outcome.versionId : QString();
}

bool DeskSession::keepVersion()
{
    if (!m_selected || !flush())
        return false;
    // No field is given, so the title, summary and text stay as stored and only a version is asked
    // for.
    const ChapterSaver::Outcome outcome = ChapterSaver::save(m_ws.db, *m_selected, {.keepVersion = true});
    return reportWrite(outcome.result) && outcome.chapterExists;
}

BookReplace::Result DeskSession::replaceText(const QStringList &chapterIds, const TextMatcher &matcher,
                                             const QString &replacement, int index)
{
    BookReplace::Result replaced;
    replaced.result = flush();
    // This failure is returned without reportWrite, because the saver's failed signal already
    // reports it.
    if (!replaced.result.ok())
        return replaced;
    replaced = BookReplace::replace(m_ws.db, chapterIds, matcher, replacement, index);
    reportWrite(replaced.result);
    return replaced;
}

bool DeskSession::convertsQuotationMarks() const
{
    return m_ws.preferences.read(PreferenceKeys::convertQuotationMarks);
}

void DeskSession::setConvertsQuotationMarks(bool on)
{
    m_ws.preferences.write(PreferenceKeys::convertQuotationMarks, on);
}

// ---- goal, summary and milestones -------------------------------------------------------------

void DeskSession::enterGoal(const QString &entry)
{
    DailyGoal::store(m_ws.preferences, entry);
    tell(translate(QStringLiteral("writingDesk.goalSaved")));
    m_goal = DailyGoal::goal(m_ws.preferences, m_ws.db, m_bookId);
    // A new goal may already be met: with 1200 words written today, lowering it from 2000 to 1000
    // lets setFigures celebrate at once, unless today's notice was given before.
    setFigures(DayFigures::compute(m_ws.db, m_bookId));
    Q_EMIT figuresChanged();
}

void DeskSession::setFigures(const DayFigures &figures)
{
    m_figures = figures;
    celebrateGoal();
}

void DeskSession::celebrateGoal()
{
    // Without a book there are no figures yet, and an unset goal of 0 would count as reached.
    if (!m_bookId || m_goal <= 0)
        return;
    // Whether the desk is shown is tested first because celebrateOnce also records the notice;
    // called while hidden, it would use up the day's one celebration unseen.
    if (m_shown && DailyGoal::celebrateOnce(m_ws.preferences, m_figures.todayWords, m_goal))
        tell(translate(QStringLiteral("goal.reached")) + QLatin1Char('\n') +
                 translate(QStringLiteral("goal.reachedSub"),
                           {{QStringLiteral("count"), QLocale().toString(m_figures.todayWords)}}),
             ToastKind::Success, 3000);
}

void DeskSession::saveSummary(const QString &chapterId, const QString &text)
{
    const QString trimmed = text.trimmed();
    // Blank text saves nothing and leaves the prompt open.
    if (trimmed.isEmpty())
        return;
    const ChapterSaver::Outcome outcome = ChapterSaver::save(m_ws.db, chapterId, {.summary = trimmed});
    if (!reportWrite(outcome.result))
        return;
    // The prompt may have moved on to another chapter by now, and that question must stay open.
    if (m_summaryChapterId == chapterId)
        closeSummaryPrompt();
    // A save can succeed without finding the chapter, so the result and the chapter's existence
    // are checked separately.
    if (outcome.chapterExists)
        tell(translate(QStringLiteral("toast.saved")));
    else
        tell(translate(QStringLiteral("writingDesk.chapterGone")), ToastKind::Warning);
}

void DeskSession::skipSummary(const QString &chapterId)
{
    SummaryPrompt::skip(m_ws.preferences, chapterId);
    if (m_summaryChapterId == chapterId)
        closeSummaryPrompt();
}

void DeskSession::closeSummaryPrompt()
{
    // The signal goes out only if a prompt was open, so callers need not check first.
    if (!m_summaryChapterId)
        return;
    m_summaryChapterId.reset();
    Q_EMIT summaryPromptChanged();
}

void DeskSession::setShown(bool shown)
{
    m_shown = shown;
    if (!shown)
        return;
    // Both calls catch up on what was held back while the desk was hidden.
    celebrateGoal();
    showNextMilestone();
}

void DeskSession::showNextMilestone()
{
    // One dialog is open at a time; thresholds reached meanwhile are found by the check that
    // follows its closing.
    if (!m_shown || m_milestoneOpen || !m_bookId || m_chapters.empty())
        return;
    qint64 total = 0;
    // The total comes from the list in memory, which showOwnSave keeps current: chapters of 30000
    // and 25000 words give 55000.
    for (const ChapterSummary &chapter : m_chapters)
        total += chapter.wordCount;
    const QList<qint64> thresholds = Milestones::due(m_ws.preferences, *m_bookId, total);
    if (thresholds.isEmpty())
        return;
    // The flag is set before the signal because a listener may open and close its dialog within
    // the call. Set afterwards, it would stay true and block later milestones.
    m_milestoneOpen = true;
    m_milestoneBook = *m_bookId;
    Q_EMIT milestoneDue(thresholds);
}

void DeskSession::milestoneClosed(const QList<qint64> &thresholds)
{
    // The book noted at opening is used, since the current book may have changed while the dialog
    // was open.
    Milestones::markShown(m_ws.preferences, m_milestoneBook, thresholds);
    m_milestoneOpen = false;
    // The next check runs from the event loop, after the code that closed the dialog has returned.
    // Being tied to this object, it is cancelled if the session goes first.
    QTimer::singleShot(0, this, &DeskSession::showNextMilestone);
}

} // namespace tessaly
