/*
 * Edits a copy of a book record and writes it only in store(). Title, series, status, category and
 * genre live in their widgets until currentDraft() gathers them, while the colour goes into the
 * draft as soon as it is picked. A cover is read on a worker thread by chooseCover() and comes
 * back through coverFinished(); the count of running reads blocks saving in between. After a
 * successful save the preview is handed to the shared thumbnails.
 */
#include "library/ui/bookdialog.h"

#include "app/choicetable.h"
#include "app/i18n.h"
#include "app/storeresultreport.h"
#include "app/toastcenter.h"
#include "app/ui/committedlineedit.h"
#include "app/workspace.h"
#include "library/bookchoices.h"
#include "library/coverthumbnails.h"
#include "library/libraryactions.h"
#include "library/librarytexts.h"
#include "library/ui/bookdeletionprompt.h"
#include "library/ui/coverpainter.h"
#include "library/ui/coverpreview.h"
#include "store/database.h"
#include "store/tablenames.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace tessaly {

namespace {

// Reads shorter than this show no progress bar.
constexpr int kProgressDelayMs = 250;

QString text(const char *key, const char *fallback)
{
    return translate(QString::fromLatin1(key), {}, QString::fromLatin1(fallback));
}

// Each entry shows the translated text and carries the stored value as its data, so saving does
// not depend on the language.
QComboBox *valueBox(QWidget *parent, const QStringList &values, const QString &selected)
{
    auto *box = new QComboBox(parent);
    for (const QString &value : values)
        box->addItem(LibraryTexts::valueText(value), value);
    // A stored value outside the list stays selectable as it is.
    if (box->findData(selected) < 0)
        box->addItem(LibraryTexts::valueText(selected), selected);
    box->setCurrentIndex(box->findData(selected));
    return box;
}

void paintSwatch(QPushButton *button, const QColor &color)
{
    QPixmap swatch(18, 18);
    swatch.fill(color);
    button->setIcon(QIcon(swatch));
    button->setText(color.name());
}

} // namespace

// build() has to run before updatePreview(), which reads the title field and draws into the
// preview. Only a stored book gets the delete button.
BookDialog::BookDialog(Workspace &workspace, CoverThumbnails &covers, const std::vector<ShelfSeries> &series,
                       const Record &draft, bool stored, const QImage &storedCover, QWidget *parent)
    : FormDialog(stored ? text("library.editBook", "Update") : text("library.newBook", "New book"),
                 stored ? text("common.update", "Update") : text("common.create", "Create"), parent)
    , m_workspace(workspace)
    , m_covers(covers)
    , m_draft(draft)
    , m_storedCover(storedCover)
{
    setObjectName(QStringLiteral("bookDialog"));
    build(series);
    if (stored)
        addDeleteButton();
    updatePreview();
}

void BookDialog::addDeleteButton()
{
    auto *remove = new QPushButton(text("library.deleteBook", "Delete book…"), this);
    remove->setObjectName(QStringLiteral("deleteBook"));
    connect(remove, &QPushButton::clicked, this, [this] {
        // The question comes from the library, so the dialog can close first.
        QWidget *library = parentWidget();
        // Everything the prompt needs is copied to locals before reject(), because the dialog may
        // be set to delete itself on closing and its members must not be used after that.
        Workspace &workspace = m_workspace;
        const QString bookId = textField(m_draft, "id");
        reject();
        BookDeletionPrompt::deleteBook(library, workspace, bookId);
    });
    addRow(QString(), remove);
}

void BookDialog::build(const std::vector<ShelfSeries> &series)
{
    m_title = addLineField(text("library.bookTitle", "Book title"), textField(m_draft, "title"));
    m_title->setObjectName(QStringLiteral("bookTitle"));
    connect(m_title, &CommittedLineEdit::committedTextChanged, this, &BookDialog::updatePreview);

    m_series = new QComboBox(this);
    m_series->setObjectName(QStringLiteral("bookSeries"));
    // The first entry stands for "no series" and carries an empty id.
    m_series->addItem(text("library.series", "Series"), QString());
    for (const ShelfSeries &entry : series)
        m_series->addItem(LibraryTexts::seriesName(entry.name), entry.id);
    // A series that no longer exists shows as untitled and stays the book's series when saved.
    const QString seriesId = textField(m_draft, "seriesId");
    if (!seriesId.isEmpty() && m_series->findData(seriesId) < 0)
        m_series->addItem(LibraryTexts::untitledSeries(), seriesId);
    // An empty id belongs to the first entry; the lower bound of 0 also turns a failed search into
    // that entry, so the box is not left without a selection.
    m_series->setCurrentIndex(std::max(0, m_series->findData(seriesId)));

    m_status =
        valueBox(this, {QStringLiteral("draft"), QStringLiteral("ongoing"), QStringLiteral("completed")},
                 textField(m_draft, "status", QStringLiteral("draft")));
    m_status->setObjectName(QStringLiteral("bookStatus"));
    QStringList categories;
    for (const ChoiceTable::Choice &choice : bookCategories().choices())
        categories.append(choice.value);
    m_category = valueBox(this, categories, textField(m_draft, "category", QStringLiteral("novel")));
    m_category->setObjectName(QStringLiteral("bookCategory"));

    m_upload = new QPushButton(text("library.uploadCover", "Upload cover"), this);
    m_upload->setObjectName(QStringLiteral("uploadCover"));
    connect(m_upload, &QPushButton::clicked, this, &BookDialog::pickCover);
    m_reading = new QProgressBar(this);
    // A range from 0 to 0 makes the bar a busy indicator, as a read reports no progress.
    m_reading->setRange(0, 0);
    m_reading->setTextVisible(false);
    m_reading->setMaximumHeight(8);
    m_reading->hide();
    // The bar appears only when this timer runs out, which coverFinished() prevents for short
    // reads.
    m_readingDelay = new QTimer(this);
    m_readingDelay->setSingleShot(true);
    connect(m_readingDelay, &QTimer::timeout, m_reading, &QWidget::show);

    m_color = new QPushButton(this);
    m_color->setObjectName(QStringLiteral("bookColor"));
    paintSwatch(m_color, CoverPainter::themeColorOf(textField(m_draft, "themeColor")));
    connect(m_color, &QPushButton::clicked, this, &BookDialog::pickColor);
    m_preview = new CoverPreview(this);

    addRow(text("library.series", "Series"), m_series);
    addRow(text("library.status", "Status"), m_status);
    addRow(text("library.category", "Category"), m_category);
    m_genre = addLineField(text("library.bookGenre", "Genre"), textField(m_draft, "genre"));
    m_genre->setObjectName(QStringLiteral("bookGenre"));
    auto *upload = new QVBoxLayout;
    upload->addWidget(m_upload);
    upload->addWidget(m_reading);
    addRow(text("library.uploadCover", "Upload cover"), upload);
    addRow(text("library.color", "Color"), m_color);
    addRow(text("library.preview", "Preview"), m_preview);
    setMinimumWidth(440);
}

void BookDialog::pickCover()
{
    // The last filter entry lets any file through, so the suffix proves nothing; whether it is a
    // picture is decided by the read.
    const QString path = QFileDialog::getOpenFileName(
        this, text("library.uploadCover", "Upload cover"), QString(),
        text("library.imageFiles", "Images") +
            QStringLiteral(" (*.png *.jpg *.jpeg *.gif *.webp *.bmp *.svg *.avif *.tif *.tiff);;*"));
    if (!path.isEmpty())
        chooseCover(path);
}

// Counts the read, locks upload and saving, and starts the read on a worker thread. Being public,
// it can be called again while a read is running, hence a counter rather than a flag.
void BookDialog::chooseCover(const QString &path)
{
    ++m_readsRunning;
    m_upload->setEnabled(false);
    saveButton()->setEnabled(false);
    m_readingDelay->start(kProgressDelayMs);
    // One watcher for each read, owned by the dialog: if the dialog goes first, the watcher goes
    // with it and the result is dropped.
    auto *watcher = new QFutureWatcher<CoverFile>(this);
    connect(watcher, &QFutureWatcher<CoverFile>::finished, this, [this, watcher] {
        watcher->deleteLater();
        coverFinished(watcher->result());
    });
    // Set after the connection, so that even a read that ends at once is reported.
    watcher->setFuture(QtConcurrent::run(&CoverFile::read, path));
}

bool BookDialog::isReadingCover() const
{
    return m_readsRunning > 0;
}

// Runs on the interface thread, once for each read. With two reads under way the first to end
// takes the count from 2 to 1 and leaves the buttons locked; the second takes it to 0 and frees
// them. A failed read leaves a cover chosen earlier in place.
void BookDialog::coverFinished(const CoverFile &file)
{
    if (--m_readsRunning == 0) {
        m_readingDelay->stop();
        m_reading->hide();
        m_upload->setEnabled(true);
        saveButton()->setEnabled(true);
    }
    if (file.ok()) {
        m_cover = file;
        updatePreview();
    } else {
        m_workspace.toasts.show(file.error == CoverFile::Error::NotImage
                                    ? text("library.notAnImage", "This file is not an image.")
                                    : text("library.fileUnreadable", "The file could not be read."),
                                ToastKind::Warning);
    }
    // Sent after success and failure alike, once the buttons and the preview are up to date.
    Q_EMIT coverRead();
}

void BookDialog::pickColor()
{
    const QColor chosen = QColorDialog::getColor(CoverPainter::themeColorOf(textField(m_draft, "themeColor")),
                                                 this, text("library.color", "Color"));
    // A cancelled colour dialog returns an invalid colour, and the draft keeps its old one.
    if (!chosen.isValid())
        return;
    // No widget holds the colour as a value, so it is written to the draft, where the preview and
    // currentDraft() read it.
    m_draft["themeColor"] = toUtf8(chosen.name());
    paintSwatch(m_color, chosen);
    updatePreview();
}

void BookDialog::updatePreview()
{
    // A newly chosen cover goes before the stored one.
    const QImage picture = m_cover ? m_cover->preview : m_storedCover;
    m_preview->show(picture, CoverPainter::themeColorOf(textField(m_draft, "themeColor")),
                    LibraryTexts::bookTitle(m_title->text().trimmed()));
}

// Starts from the draft so that fields without a widget, such as the id and the colour, are kept.
// The boxes give their data, not the translated text they show.
Record BookDialog::currentDraft() const
{
    Record draft = m_draft;
    draft["title"] = toUtf8(m_title->text());
    draft["seriesId"] = toUtf8(m_series->currentData().toString());
    draft["status"] = toUtf8(m_status->currentData().toString());
    draft["category"] = toUtf8(m_category->currentData().toString());
    draft["genre"] = toUtf8(m_genre->text());
    return draft;
}

// Returns true only when the book was saved. The check for a running read stands on its own here,
// so saving does not rely on the disabled button alone.
bool BookDialog::store()
{
    if (isReadingCover())
        return false;
    // The cover is passed as a null pointer when none was chosen in this dialog.
    const LibraryActions::Result result = LibraryActions::saveBook(
        m_workspace.db, m_workspace.currentBook, currentDraft(), m_cover ? &*m_cover : nullptr);
    if (result.outcome == LibraryActions::Outcome::Failed) {
        reportStoreResult(m_workspace.toasts, {result.error, {}}, QStringLiteral("library.saveFailed"));
        return false;
    }
    // Any other outcome short of saved also returns false, but without a toast from here.
    if (result.outcome != LibraryActions::Outcome::Saved)
        return false;
    // The asset id is read back from the stored book, then the preview is filed under id and
    // version, the same pair the cards ask for, so the new cover is at hand when the shelf
    // repaints.
    if (m_cover && !result.coverVersion.isEmpty()) {
        const auto stored = m_workspace.db.get(Tables::books, result.id);
        if (stored)
            m_covers.insert(textField(*stored, "coverAssetId"), result.coverVersion, m_cover->preview);
    }
    return true;
}

} // namespace tessaly
