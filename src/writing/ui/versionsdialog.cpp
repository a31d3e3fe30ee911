/*
 * Lists the stored versions of a chapter and shows the selected one both as plain text and as a
 * marked comparison with the chapter's text. The list rows hold ids; showVersion() fetches the
 * content from the database each time the selection changes. The dialog restores nothing itself:
 * it emits the chosen id and closes, leaving the work to whoever is connected. The database is
 * held by reference and must outlive the dialog.
 */
#include "writing/ui/versionsdialog.h"

#include "app/dateformat.h"
#include "app/i18n.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/tablenames.h"
#include "writing/chapterversions.h"
#include "writing/textcomparison.h"
#include "writing/wordcount.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace tessaly {

namespace {

constexpr int IdRole = Qt::UserRole;

QString text(const char *key)
{
    return translate(QStringLiteral("history.") + QLatin1String(key));
}

// A record that does not exist reads as empty text, so callers need no check of their own.
QString plainTextOf(const std::optional<Record> &record)
{
    return record ? chapterPlainText(textField(*record, "content")) : QString();
}

} // namespace

VersionsDialog::VersionsDialog(const Database &db, const QString &chapterId, QWidget *parent)
    : QDialog(parent)
    , m_db(db)
    , m_currentText(plainTextOf(db.get(Tables::chapters, chapterId)))
    , m_list(new QListWidget(this))
    , m_tabs(new QTabWidget(this))
    , m_preview(new QTextBrowser(this))
    , m_comparison(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("versionsDialog"));
    setWindowTitle(text("dialogTitle"));
    m_tabs->addTab(m_preview, text("preview"));
    m_tabs->addTab(m_comparison, text("compare"));
    auto *split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(m_list);
    split->addWidget(m_tabs);
    split->setStretchFactor(1, 1);
    split->setSizes({220, 560});

    for (const ChapterVersions::Listed &version : ChapterVersions::ofChapter(db, chapterId)) {
        // Passing the list as the parent also appends the item, so rows keep the order in which
        // the versions are returned.
        auto *item =
            new QListWidgetItem(formatDateTime(Clock::toLocal(version.createdAt)) + QLatin1Char('\n') +
                                    translateCount(QStringLiteral("writingDesk.words"), version.words),
                                m_list);
        item->setData(IdRole, version.id);
    }

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // A button with the action role neither accepts nor rejects the dialog, so its own click
    // handler below has to close it.
    m_restore = buttons->addButton(text("restore"), QDialogButtonBox::ActionRole);
    // Restoring takes a click of its own, never a stray Enter.
    for (QAbstractButton *button : buttons->buttons())
        static_cast<QPushButton *>(button)->setAutoDefault(false);
    auto *none = new QLabel(text("none"), this);
    none->setVisible(m_list->count() == 0);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(none);
    layout->addWidget(split, 1);
    layout->addWidget(buttons);
    resize(820, 520);

    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::currentRowChanged, this, &VersionsDialog::showVersion);
    connect(m_restore, &QPushButton::clicked, this, [this] {
        if (const QString id = selectedId(); !id.isEmpty()) {
            // Emitted before accept(), so receivers connected directly run while the dialog is
            // still open.
            Q_EMIT restoreRequested(id);
            accept();
        }
    });
    m_list->setCurrentRow(0);
    // An empty list has no row to select and sends no change of row, so without this call the
    // restore button would stay enabled.
    showVersion();
}

QString VersionsDialog::selectedId() const
{
    const QListWidgetItem *item = m_list->currentItem();
    return item ? item->data(IdRole).toString() : QString();
}

void VersionsDialog::showVersion()
{
    const QString id = selectedId();
    m_restore->setEnabled(!id.isEmpty());
    const QString versionText = id.isEmpty() ? QString() : plainTextOf(ChapterVersions::find(m_db, id));
    m_preview->setPlainText(versionText);
    m_comparison->setHtml(id.isEmpty()
                              ? QString()
                              : QStringLiteral("<p style=\"color:#777;\">%1</p>").arg(text("legend")) +
                                    comparisonHtml(versionText, m_currentText));
}

QString VersionsDialog::comparisonHtml(const QString &versionText, const QString &currentText)
{
    // HTML would fold the line breaks and runs of spaces of plain text into single spaces;
    // pre-wrap keeps them.
    QString html = QStringLiteral("<div style=\"white-space: pre-wrap;\">");
    for (const TextPiece &piece : compareTexts(versionText, currentText)) {
        // Escaped piece by piece, so that a "<" in the manuscript shows as a character and does
        // not open a tag between the spans added here.
        const QString escaped = piece.text.toHtmlEscaped();
        switch (piece.kind) {
        case TextPiece::Kind::Same:
            html += escaped;
            break;
        case TextPiece::Kind::Removed:
            html += QStringLiteral("<span style=\"background:#F8D7DA; color:#A12622; text-decoration: "
                                   "line-through;\">%1</span>")
                        .arg(escaped);
            break;
        case TextPiece::Kind::Added:
            html +=
                QStringLiteral("<span style=\"background:#D4EDDA; color:#1E6B34;\">%1</span>").arg(escaped);
            break;
        }
    }
    return html + QStringLiteral("</div>");
}

} // namespace tessaly
