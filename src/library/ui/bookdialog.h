#pragma once

#include "library/coverfile.h"
#include "library/shelf.h"
#include "store/record.h"

#include "app/ui/formdialog.h"

#include <optional>
#include <vector>

class QComboBox;
class QProgressBar;
class QPushButton;
class QTimer;

namespace tessaly {

class CommittedLineEdit;
class CoverPreview;
class CoverThumbnails;
struct Workspace;

// The book dialog: "New book" with "Create" for a book not yet stored, "Update" otherwise. It
// edits a draft; a chosen cover is read off the interface thread and stored only on saving.
class BookDialog final : public FormDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BookDialog)

public:
    BookDialog(Workspace &workspace, CoverThumbnails &covers, const std::vector<ShelfSeries> &series,
               const Record &draft, bool stored, const QImage &storedCover, QWidget *parent = nullptr);

    // Reads a picture for the cover; refused with a warning toast when it is not an image.
    void chooseCover(const QString &path);
    bool isReadingCover() const;

Q_SIGNALS:
    void coverRead();

protected:
    bool store() override;

private:
    void build(const std::vector<ShelfSeries> &series);
    void addDeleteButton();
    void pickCover();
    void pickColor();
    void coverFinished(const CoverFile &file);
    void updatePreview();
    Record currentDraft() const;

    Workspace &m_workspace;
    CoverThumbnails &m_covers;
    Record m_draft;
    std::optional<CoverFile> m_cover;
    QImage m_storedCover;
    int m_readsRunning = 0;

    CommittedLineEdit *m_title = nullptr;
    QComboBox *m_series = nullptr;
    QComboBox *m_status = nullptr;
    QComboBox *m_category = nullptr;
    CommittedLineEdit *m_genre = nullptr;
    QPushButton *m_upload = nullptr;
    QPushButton *m_color = nullptr;
    QProgressBar *m_reading = nullptr;
    QTimer *m_readingDelay = nullptr;
    CoverPreview *m_preview = nullptr;
};

} // namespace tessaly
