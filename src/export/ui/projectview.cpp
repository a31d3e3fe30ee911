/*
 * Shows the current book's project and exports it. BookPage calls showBook() with a book id; that
 * hands the id to the session, binds the sheet to the session's working copy, then fills sheet and
 * figures through showRecords(). Session signals and edits of the plan lead back to showRecords(),
 * while genre edits go straight to the session. An export passes from the dialog's panel to
 * chooseExport(), which saves first and then starts it, and the finished result comes back as a
 * toast.
 */
#include "export/ui/projectview.h"

#include "app/i18n.h"
#include "app/storeresultreport.h"
#include "app/toastcenter.h"
#include "app/ui/downloadtarget.h"
#include "app/ui/modaldialog.h"
#include "app/ui/stylerole.h"
#include "app/workingcopy.h"
#include "app/workspace.h"
#include "export/documenttext.h"
#include "export/exportreport.h"
#include "export/projectsession.h"
#include "export/ui/projectexportpanel.h"
#include "export/ui/projectfigurespanel.h"
#include "export/ui/projectsheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>

namespace tessaly {

namespace {

// Returns a translation key, not the filter text itself. Backup leaves the switch for the shared
// return, so there is a result on every path, and with no default case a compiler can warn when a
// new Kind is not handled.
const char *filterKey(ProjectExports::Kind kind)
{
    switch (kind) {
    case ProjectExports::Kind::AiBundle:
        return "backupExport.markdownFilter";
    case ProjectExports::Kind::Pdf:
        return "documentPdf.pdfFilter";
    case ProjectExports::Kind::Backup:
        break;
    }
    return "backupExport.jsonFilter";
}

} // namespace

ProjectView::ProjectView(Workspace &workspace, QWidget *parent)
    : BookPage(workspace, {"project.title", "project.subtitle", "project.noBook"}, parent)
    , m_session(new ProjectSession(workspace.db, this))
    , m_exports(new ProjectExports(workspace.db, this))
    , m_export(new QPushButton(this))
    , m_notSaved(new QLabel(this))
{
    setObjectName(QStringLiteral("projectView"));
    StyleRole::set(m_export, "primary");
    StyleRole::set(m_notSaved, "editorWarning");
    m_notSaved->hide();
    addHeaderWidget(m_notSaved);
    addHeaderWidget(m_export);

    // Created without a parent because setWidget() below hands it to the scroll area. The columns
    // share the width 3 to 2: 520 pixels less the 20 of spacing become 300 and 200, as far as the
    // size hints allow.
    auto *content = new QWidget;
    m_sheet = new ProjectSheet(content);
    m_figures = new ProjectFiguresPanel(content);
    auto *columns = new QHBoxLayout(content);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(20);
    columns->addWidget(m_sheet, 3);
    columns->addWidget(m_figures, 2);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);

    watch(m_session->figuresQuery());
    connect(m_session, &ProjectSession::bookChanged, this, &ProjectView::showRecords);
    connect(m_session, &ProjectSession::figuresChanged, this, &ProjectView::showRecords);
    connect(m_session, &ProjectSession::projectChanged, this, &ProjectView::showRecords);
    // The working copy already holds the new deadline or target when this arrives, so reading its
    // draft again is enough to bring the figures up to date.
    connect(m_sheet, &ProjectSheet::planEdited, this, &ProjectView::showRecords);
    connect(m_session, &ProjectSession::storeFailed, this,
            [this](const StoreResult &result, const QString &key) {
                // The constructor's parameter hides the method of the same name, hence the
                // explicit this->.
                reportStoreResult(this->workspace().toasts, result, key);
            });
    connect(m_session, &ProjectSession::unsavedChanged, m_notSaved, &QLabel::setVisible);
    connect(m_sheet, &ProjectSheet::genreEdited, m_session, &ProjectSession::setGenre);
    connect(m_export, &QPushButton::clicked, this, &ProjectView::openExportDialog);
    connect(m_exports, &ProjectExports::runningChanged, this, &ProjectView::showExportState);
    connect(m_exports, &ProjectExports::finished, this,
            [this](ProjectExports::Kind, const ExportResult &result) { reportExport(result); });
    setContent(scroll);
}

ProjectView::~ProjectView() = default;

void ProjectView::enter(const ViewRequest &)
{
    m_session->enter();
}

// False when the session could not finish leaving, which tells the caller to stay on this view.
bool ProjectView::leave()
{
    return m_session->leave().ok();
}

// Nothing without a project or with no pending change. Otherwise description and synopsis are
// joined as plain text with a blank line between; trimming drops that gap when one side is empty,
// so "" and "A" give "A", not two line breaks and "A".
std::optional<UnsavedText> ProjectView::unsavedText() const
{
    const WorkingCopy *project = m_session->project();
    if (!project || !project->isPending())
        return std::nullopt;
    const Record &draft = project->draft();
    const QString text = documentPlainText(textField(draft, "description")) + QStringLiteral("\n\n") +
                         documentPlainText(textField(draft, "synopsis"));
    return UnsavedText{textField(m_session->book(), "title"), text.trimmed()};
}

void ProjectView::showBook(const std::optional<QString> &bookId)
{
    // The session has to switch first: project(), book() and figures() below are all read from it,
    // and the sheet would otherwise be bound to the previous book's copy.
    m_session->setBook(bookId);
    m_sheet->setProject(m_session->project());
    showRecords();
    showExportState();
}

void ProjectView::showRecords()
{
    const Record book = m_session->book();
    m_sheet->showBook(textField(book, "title"), textField(book, "genre"));
    // The draft rather than the stored record, so a target or deadline not yet saved already
    // counts in the figures. Without a project an empty object stands in.
    const Record project = m_session->project() ? m_session->project()->draft() : Record::object();
    m_figures->show(m_session->figures(), projectTarget(project), textField(project, "deadline"));
}

void ProjectView::retranslate()
{
    m_sheet->retranslate();
    m_figures->retranslate();
    m_notSaved->setText(translate(QStringLiteral("project.notSaved")));
    showExportState();
}

void ProjectView::showExportState()
{
    // One running export of any kind changes the caption, but the button stays usable while a book
    // is open, so the dialog can be reopened during an export.
    m_export->setText(translate(m_exports->anyRunning() ? QStringLiteral("project.export.preparing")
                                                        : QStringLiteral("project.export.button")));
    m_export->setEnabled(bookId().has_value());
}

// Returns at once, since open() does not wait for the dialog to close. The dialog belongs to the
// window and may outlive this view, which is why its close guard holds the exports through a
// QPointer and lets it close once they are gone.
ModalDialog *ProjectView::openExportDialog()
{
    auto *dialog = new ModalDialog(window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setTitle(translate(QStringLiteral("project.export.title")));
    auto *panel = new ProjectExportPanel(*m_exports);
    connect(panel, &ProjectExportPanel::chosen, this, &ProjectView::chooseExport);
    dialog->setBody(panel);
    auto *footer = new QWidget;
    auto *footerLayout = new QHBoxLayout(footer);
    footerLayout->addStretch(1);
    auto *close = new QPushButton(translate(QStringLiteral("project.export.close")), footer);
    close->setObjectName(QStringLiteral("projectExportClose"));
    footerLayout->addWidget(close);
    connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
    dialog->setFooter(footer);
    dialog->setHeaderCloseShown(false);
    // Exports run on while the dialog is closed; only its Close button closes it meanwhile.
    dialog->setCloseGuard(
        [exports = QPointer<ProjectExports>(m_exports)] { return !exports || !exports->anyRunning(); });
    dialog->open();
    return dialog;
}

void ProjectView::chooseExport(ProjectExports::Kind kind)
{
    // Only a second export of the same kind is turned away; a PDF under way does not hold up a
    // backup. A failed save ends the request before a path is asked for, and an empty path starts
    // nothing.
    const std::optional<QString> book = bookId();
    if (!book || m_exports->isRunning(kind))
        return;
    // The project as it stands goes into the file.
    if (!m_session->save().ok())
        return;
    const QString path =
        chooseDownloadTarget(window(), ProjectExports::fileName(kind, textField(m_session->book(), "title")),
                             translate(QString::fromLatin1(filterKey(kind))));
    if (!path.isEmpty())
        m_exports->start(kind, *book, path);
}

void ProjectView::reportExport(const ExportResult &result)
{
    const ExportReport report = exportReport(result);
    workspace().toasts.show(report.text, report.kind);
}

} // namespace tessaly
