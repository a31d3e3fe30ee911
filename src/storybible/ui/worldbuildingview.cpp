/*
 * Connects the kind panel, the entry list and the entry editor to one WorldSession, which holds
 * the book's entries, the filter and the shown entry. Input from the three widgets goes to the
 * session, and its listChanged and shownChanged signals bring the result back through showList and
 * showShown. Store results pass through report, whose answer decides whether a step such as
 * leaving or exporting goes on. The timeline strip is filled lazily: showList marks it stale, and
 * showTimeline rebuilds it once a timeline entry is shown.
 */
#include "storybible/ui/worldbuildingview.h"

#include "app/choicetable.h"
#include "app/downscaledimage.h"
#include "app/i18n.h"
#include "app/linkchoicesquery.h"
#include "app/storeresultreport.h"
#include "app/toastcenter.h"
#include "app/ui/confirmdestructive.h"
#include "app/ui/downloadtarget.h"
#include "app/ui/emptystate.h"
#include "app/ui/imagezoomdialog.h"
#include "app/workingcopy.h"
#include "app/workspace.h"
#include "export/ui/documentpdfexport.h"
#include "store/livequery.h"
#include "storybible/ui/worldentryeditor.h"
#include "storybible/ui/worldentrylist.h"
#include "storybible/ui/worldkindpanel.h"
#include "storybible/worldchoices.h"
#include "storybible/worlddocument.h"
#include "storybible/worldsession.h"

#include <QCollator>
#include <QFutureWatcher>
#include <QImageReader>
#include <QLocale>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QtConcurrent/QtConcurrentRun>

namespace tessaly {

namespace {

QString text(const char *key)
{
    return translate(QString::fromLatin1(key));
}

// Builds the file dialog's filter from the formats this Qt installation can read: png and jpg
// alone would give "(*.png *.jpg)".
QString imageFilter()
{
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns.append(QStringLiteral("*.") + QString::fromLatin1(format));
    return QStringLiteral("(%1)").arg(patterns.join(QLatin1Char(' ')));
}

} // namespace

WorldBuildingView::WorldBuildingView(Workspace &workspace, QWidget *parent)
    : BookPage(workspace,
               {QStringLiteral("worldBuilding.title"), QStringLiteral("worldBuilding.subtitle"),
                QStringLiteral("worldBuilding.noBook"), QStringLiteral("worldBuilding.subtitleNoBook")},
               parent)
    , m_workspace(workspace)
    , m_session(new WorldSession(workspace.db, this))
    , m_choices(new LinkChoicesQuery(workspace.db, workspace.currentBook, this))
{
    setObjectName(QStringLiteral("worldBuildingView"));
    m_panel = new WorldKindPanel(this);
    m_list = new WorldEntryList(*m_session, this);
    m_editorPages = new QStackedWidget(this);
    m_noEntry = new EmptyState(m_editorPages);
    // Made without a parent because the scroll area below takes ownership of it in setWidget.
    m_editor = new WorldEntryEditor;
    auto *scroll = new QScrollArea(m_editorPages);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(m_editor);
    // The order of the pages matters: showShown picks index 0 for no entry and index 1 for the
    // editor.
    m_editorPages->addWidget(m_noEntry);
    m_editorPages->addWidget(scroll);
    auto *splitter = new QSplitter(this);
    splitter->addWidget(m_panel);
    splitter->addWidget(m_list);
    splitter->addWidget(m_editorPages);
    // The kind panel does not grow with the window; the list and the editor share extra width 2 to
    // 5.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 2);
    splitter->setStretchFactor(2, 5);
    splitter->setChildrenCollapsible(false);
    watch(m_session->query());
    watch(m_choices->query());
    connectPieces();
    setContent(splitter);
}

WorldBuildingView::~WorldBuildingView() = default;

void WorldBuildingView::connectPieces()
{
    WorldSession *session = m_session;
    connect(session, &WorldSession::listChanged, this, &WorldBuildingView::showList);
    connect(session, &WorldSession::shownChanged, this, &WorldBuildingView::showShown);
    connect(session, &WorldSession::saveFailed, this,
            [this](const StoreResult &result) { report(result, "worldBuilding.saveFailed"); });
    connect(m_choices, &LinkChoicesQuery::changed, this, &WorldBuildingView::showChoices);
    connect(m_panel, &WorldKindPanel::kindChosen, this, [session](const QString &kind) {
        // The session's filter is copied and only its kind replaced, so the other filter settings
        // survive a change of kind.
        WorldFilter filter = session->filter();
        filter.kind = kind;
        session->setFilter(filter);
    });
    connect(m_panel, &WorldKindPanel::addRequested, this,
            [this] { report(m_session->createEntry().result, "worldBuilding.saveFailed"); });
    connect(m_panel, &WorldKindPanel::exportRequested, this, &WorldBuildingView::exportPdf);
    connect(m_panel, &WorldKindPanel::categoryDeleteRequested, this,
            &WorldBuildingView::confirmDeleteCategory);
    connect(m_list, &WorldEntryList::deleteRequested, this, &WorldBuildingView::confirmDelete);
    connect(m_editor, &WorldEntryEditor::chosen, this, [this](const char *field, const QStringList &ids) {
        report(m_session->choose(field, ids), "worldBuilding.saveFailed");
    });
    // This connection has to come before the one to showTimeline on the same signal. Qt runs slots
    // in the order they were connected, so the new kind is handed to the session before
    // showTimeline reads the draft.
    connect(m_editor, &WorldEntryEditor::valueChosen, this, [this](const char *field, const QString &value) {
        report(m_session->change([field, &value](Record &entry) { entry[field] = toUtf8(value); }),
               "worldBuilding.saveFailed");
    });
    connect(m_editor, &WorldEntryEditor::imageRequested, this, &WorldBuildingView::chooseImage);
    connect(m_editor, &WorldEntryEditor::zoomRequested, this, &WorldBuildingView::zoomImage);
    connect(m_editor, &WorldEntryEditor::deleteRequested, this,
            [this] { confirmDelete(m_session->shownId()); });
    connect(m_editor, &WorldEntryEditor::timelineEntryActivated, session, &WorldSession::select);
    // A kind chip can make the shown entry a timeline event.
    connect(m_editor, &WorldEntryEditor::valueChosen, this, &WorldBuildingView::showTimeline);
}

// The argument, when there is one, is the id of the entry to show; it is selected after the
// session has been entered.
void WorldBuildingView::enter(const ViewRequest &request)
{
    m_session->enter();
    if (!request.argument.isEmpty())
        m_session->select(request.argument);
}

// The answer is that of the session's own leave step: false when it failed, after the failure has
// been reported.
bool WorldBuildingView::leave()
{
    return report(m_session->leave(), "worldBuilding.saveFailed");
}

// Hands the result to the toasts under the given failure key. Callers take true as success and
// stop on false.
bool WorldBuildingView::report(const StoreResult &result, const char *failureKey)
{
    return reportStoreResult(m_workspace.toasts, result, QString::fromLatin1(failureKey));
}

void WorldBuildingView::showBook(const std::optional<QString> &bookId)
{
    m_session->setBook(bookId);
    if (isVisible())
        m_session->enter(); // the frame left the view for the change of book, and it stays
}

void WorldBuildingView::showList()
{
    QMap<QString, int> counts;
    // Each known kind gets a count, zero included, taken from the session's entries rather than
    // from the list widget.
    for (const ChoiceTable::Choice &kind : worldKinds().choices())
        counts.insert(kind.value, countOfKind(m_session->entries(), kind.value));
    m_panel->show(m_session->filter().kind, counts, worldCategories(m_session->entries()));
    m_list->showList();
    // The entries are themselves offered as links, so a changed list also means new choices for
    // the pickers.
    showChoices();
    // Marked stale before the call, or showTimeline would return at once and keep the old boxes.
    m_timelineStale = true;
    showTimeline();
}

// The strip is drawn only in a timeline entry's panel: other entries leave it to be drawn later.
void WorldBuildingView::showTimeline()
{
    const WorkingCopy *shown = m_session->shown();
    if (!m_timelineStale || !shown || textField(shown->draft(), "kind") != QLatin1String("timeline"))
        return;
    m_timelineStale = false;
    // The boxes are built with the interface language's collation. A change of language reaches
    // this through retranslate and showList, which marks the strip stale again.
    QCollator collator{QLocale(I18n::instance().language())};
    m_editor->setTimeline(timelineBoxes(m_session->entries(), collator));
}

// Runs when another entry is shown, or none, and after an image has been stored. If the strip is
// not stale, showTimeline does nothing, since setEntry has already passed the kept boxes on with
// the new entry as the current one.
void WorldBuildingView::showShown()
{
    m_list->showSelection();
    m_editorPages->setCurrentIndex(m_session->shown() ? 1 : 0);
    m_editor->setEntry(m_session->shown());
    const std::optional<Record> image = m_session->image();
    m_editor->setImage(image ? textField(*image, "data") : QString());
    showTimeline();
}

// Joins two sources, the chapters and characters from the query and the entries from the session,
// so it runs when either changes.
void WorldBuildingView::showChoices()
{
    const LinkChoices &choices = m_choices->choices();
    m_list->setCharacters(choices.characters);
    m_editor->setChoices({choices.chapters, choices.characters, m_session->entries()});
}

void WorldBuildingView::confirmDelete(const QString &entryId)
{
    // An id the session does not know ends here without a question. The record is needed only for
    // the name in the question; the deletion itself goes by id.
    const Record *entry = m_session->entry(entryId);
    if (!entry)
        return;
    const QString question = translate(QStringLiteral("worldBuilding.deleteTitle"),
                                       {{QStringLiteral("name"), worldEntryName(*entry)}});
    if (confirmDestructive(this, {question, QString(), text("common.delete")}))
        report(m_session->deleteEntry(entryId), "common.deleteFailed");
}

void WorldBuildingView::confirmDeleteCategory(const QString &category)
{
    if (confirmDestructive(this, {text("worldBuilding.deleteConfirm"), QString(), text("common.delete")}))
        report(m_session->deleteCategory(category), "common.deleteFailed");
}

void WorldBuildingView::chooseImage()
{
    const QString path = chooseFileToOpen(this, text("worldBuilding.addImage"), imageFilter());
    // An empty path means the dialog was cancelled.
    if (!path.isEmpty())
        addImageFrom(path);
}

// The reading runs on a pool thread and the result is handled back on the interface thread. The id
// is remembered at the start: if another entry is shown by the time the picture is ready, the
// picture is dropped instead of landing on the wrong entry. With no entry shown nothing starts,
// and imageAdded is not emitted.
void WorldBuildingView::addImageFrom(const QString &path)
{
    const QString entryId = m_session->shownId();
    if (entryId.isEmpty())
        return;
    auto *watcher = new QFutureWatcher<DownscaledImage>(this);
    connect(watcher, &QFutureWatcher<DownscaledImage>::finished, this, [this, watcher, entryId] {
        const DownscaledImage image = watcher->result();
        // The watcher is still emitting its signal here, so it is deleted later from the event
        // loop.
        watcher->deleteLater();
        if (!image.ok())
            m_workspace.toasts.warning(image.errorText());
        else if (m_session->shownId() == entryId &&
                 report(m_session->setImage(image), "worldBuilding.saveFailed"))
            showShown();
        Q_EMIT imageAdded();
    });
    // The future is set after the connection is made, so even a very quick read cannot finish
    // unnoticed. The path is captured by value because the read outlasts this call.
    watcher->setFuture(QtConcurrent::run([path] { return DownscaledImage::read(path); }));
}

void WorldBuildingView::zoomImage()
{
    const std::optional<Record> image = m_session->image();
    const WorkingCopy *shown = m_session->shown();
    if (!image || !shown)
        return;
    const QString label = textField(*image, "label");
    // The caption is the image's label, or its name when the label is empty.
    ImageZoomDialog dialog(worldEntryName(shown->draft()),
                           {textField(*image, "data"), label.isEmpty() ? textField(*image, "name") : label},
                           text("worldBuilding.downloadImage"), m_workspace.toasts, this);
    dialog.exec();
}

bool WorldBuildingView::exportPdf()
{
    const std::optional<QString> book = m_session->bookId();
    // Pending edits are saved first because the document is read from the database, not from the
    // working copy. A failed save stops the export, so no PDF is written without the latest edits.
    if (!book || !report(m_session->save(), "worldBuilding.saveFailed"))
        return false;
    const std::optional<WorldDocumentSources> sources = WorldDocumentSources::read(m_workspace.db, *book);
    if (!sources)
        return false;
    m_panel->setExporting(true);
    const bool saved = exportDocumentPdf(this, m_workspace.toasts, worldDocumentFileName(sources->bookTitle),
                                         worldDocument(*sources, I18n::instance().language()));
    m_panel->setExporting(false);
    return saved;
}

void WorldBuildingView::retranslate()
{
    m_noEntry->setTexts(text("worldBuilding.empty"), QString());
    m_panel->retranslate();
    m_list->retranslate();
    m_editor->retranslate();
    // Comes last to redo what the retranslate calls do not: the panel's counts, the choices whose
    // labels stand for untitled items, and the order of the timeline.
    showList();
}

} // namespace tessaly
