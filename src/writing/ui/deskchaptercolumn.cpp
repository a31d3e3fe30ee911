/*
 * Builds the desk's chapter column around a ChapterListWidget, with the book's title and genre
 * above it and the loose drafts below. The owner pushes state in through setBook(), setChapters()
 * and setLooseDrafts(); the user's choices go out as signals, and no chapter is changed here.
 * Folding a volume is the exception: it is settled between the column and the list. The
 * constructor leaves the fixed labels empty, so retranslate() has to run before they show a text.
 * Menus are built each time they open, from the status and volume the list holds at that moment.
 */
#include "writing/ui/deskchaptercolumn.h"

#include "app/choicetable.h"
#include "app/i18n.h"
#include "app/ui/committedlineedit.h"
#include "app/ui/formdialog.h"
#include "writing/chapterchoices.h"
#include "writing/chaptervolumes.h"
#include "writing/ui/chapterlistwidget.h"
#include "writing/ui/deskwidgets.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <array>

namespace tessaly {

DeskChapterColumn::DeskChapterColumn(QWidget *parent)
    : QWidget(parent)
{
    setMinimumWidth(180);
    m_heading = new QLabel(this);
    QFont heading = m_heading->font();
    heading.setWeight(QFont::Bold);
    m_heading->setFont(heading);
    m_importButton = new QToolButton(this);
    m_importButton->setText(QStringLiteral("↑"));
    m_addButton = new QToolButton(this);
    m_addButton->setText(QStringLiteral("+"));
    auto *headingRow = new QHBoxLayout;
    headingRow->addWidget(m_heading, 1);
    headingRow->addWidget(m_importButton);
    headingRow->addWidget(m_addButton);

    m_bookTitle = deskLabel({}, this);
    m_bookTitle->setFont(manuscriptTitleFont(m_bookTitle->font()));
    m_genre = deskLabel({}, this, true);
    m_draftsLabel = deskLabel({}, this, true);
    m_list = new ChapterListWidget(this);
    m_noChapters = deskLabel({}, this);
    m_noChaptersHint = deskLabel({}, this, true);
    m_looseHeading = deskLabel({}, this, true);
    auto *loose = new QWidget(this);
    m_looseLayout = new QVBoxLayout(loose);
    m_looseLayout->setContentsMargins(0, 0, 0, 0);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 6, 12);
    layout->addLayout(headingRow);
    layout->addWidget(m_bookTitle);
    layout->addWidget(m_genre);
    layout->addSpacing(6);
    layout->addWidget(m_draftsLabel);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_noChapters);
    layout->addWidget(m_noChaptersHint);
    // With chapters shown, the list's stretch factor of 1 takes the spare height. While the list
    // is hidden, this spacer takes it instead and keeps the loose drafts at the bottom.
    layout->addStretch(0);
    layout->addWidget(m_looseHeading);
    layout->addWidget(loose);

    connect(m_importButton, &QToolButton::clicked, this, &DeskChapterColumn::importRequested);
    connect(m_addButton, &QToolButton::clicked, this, &DeskChapterColumn::addRequested);
    connect(m_list, &ChapterListWidget::chapterChosen, this, &DeskChapterColumn::chapterChosen);
    connect(m_list, &ChapterListWidget::renameRequested, this, &DeskChapterColumn::renameRequested);
    connect(m_list, &ChapterListWidget::menuRequested, this, &DeskChapterColumn::showMenu);
    connect(m_list, &ChapterListWidget::moveRequested, this, &DeskChapterColumn::moveRequested);
    connect(m_list, &ChapterListWidget::volumeMenuRequested, this, &DeskChapterColumn::showVolumeMenu);
}

// Covers just the fixed texts. The fallbacks for an empty title, genre or draft title and the rows
// of the list are translated when they are set, so after a change of language the owner also has
// to call setBook(), setChapters() and setLooseDrafts().
void DeskChapterColumn::retranslate()
{
    m_heading->setText(translate(QStringLiteral("writingDesk.chapters")));
    m_importButton->setToolTip(translate(QStringLiteral("writingDesk.importChapter")));
    m_addButton->setToolTip(translate(QStringLiteral("writingDesk.addChapter")));
    m_draftsLabel->setText(translate(QStringLiteral("writingDesk.drafts")));
    m_noChapters->setText(translate(QStringLiteral("emptyState.noChapters")));
    m_noChaptersHint->setText(translate(QStringLiteral("emptyState.addFirstChapter")));
    m_looseHeading->setText(translate(QStringLiteral("writingDesk.looseDrafts")));
}

void DeskChapterColumn::setBook(const QString &title, const QString &genre)
{
    m_bookTitle->setText(title.isEmpty() ? translate(QStringLiteral("writingDesk.myStory")) : title);
    m_genre->setText(genre.isEmpty() ? translate(QStringLiteral("writingDesk.genreNotSet")) : genre);
}

// This is the text on screen: for a book without a title it is the translated fallback, not an
// empty string.
QString DeskChapterColumn::shownBookTitle() const
{
    return m_bookTitle->text();
}

void DeskChapterColumn::setChapters(const std::vector<ChapterSummary> &chapters,
                                    const std::optional<QString> &selectedId)
{
    // The list is filled even when there are no chapters, so that rows of the previous book do not
    // linger in it while it is hidden.
    m_list->setChapters(chapters, selectedId);
    m_list->setVisible(!chapters.empty());
    m_noChapters->setVisible(chapters.empty());
    m_noChaptersHint->setVisible(chapters.empty());
}

// Tries the single row first and rebuilds from the whole list when that is refused, as after a
// move, a change of volume or a change of language. The fallback reads only chapters, so that
// vector must already contain the new state of chapter; selectedId matters only then.
void DeskChapterColumn::updateChapter(int row, const ChapterSummary &chapter,
                                      const std::vector<ChapterSummary> &chapters,
                                      const std::optional<QString> &selectedId)
{
    if (!m_list->updateChapter(row, chapter))
        setChapters(chapters, selectedId);
}

void DeskChapterColumn::setLooseDrafts(const std::vector<QString> &titles)
{
    // takeAt() releases the layout item but does not delete its widget, so both are deleted here.
    // The loop ends when the layout is empty and takeAt() returns null.
    while (QLayoutItem *old = m_looseLayout->takeAt(0)) {
        delete old->widget();
        delete old;
    }
    for (const QString &title : titles) {
        auto *link =
            new QPushButton(title.isEmpty() ? translate(QStringLiteral("writingDesk.notes")) : title);
        link->setFlat(true);
        link->setStyleSheet(
            QStringLiteral("QPushButton { text-align: left; border: none; padding: 1px 0; }"));
        connect(link, &QPushButton::clicked, this, &DeskChapterColumn::looseDraftChosen);
        m_looseLayout->addWidget(link);
    }
    // The dash sits in the same layout as the links, so the next call removes it along with them.
    if (titles.empty())
        m_looseLayout->addWidget(deskLabel(QStringLiteral("—"), nullptr, true));
}

void DeskChapterColumn::showMenu(const QString &chapterId, const QPoint &globalPosition)
{
    // popup() returns at once and the menu deletes itself on closing. The actions run after this
    // method has ended, which is why they capture the chapter's id by value.
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(translate(QStringLiteral("writingDesk.menu.rename")), this,
                    [this, chapterId] { Q_EMIT renameRequested(chapterId); });
    menu->addAction(translate(QStringLiteral("writingDesk.menu.duplicate")), this,
                    [this, chapterId] { Q_EMIT duplicateRequested(chapterId); });
    menu->addAction(translate(QStringLiteral("reviewLink.shareChapter")), this,
                    [this, chapterId] { Q_EMIT shareRequested(chapterId); });
    menu->addAction(translate(QStringLiteral("publishing.copy")), this,
                    [this, chapterId] { Q_EMIT publishCopyRequested(chapterId); });
    menu->addAction(translate(QStringLiteral("publishing.tidy")), this,
                    [this, chapterId] { Q_EMIT tidyRequested(chapterId); });
    menu->addSection(translate(QStringLiteral("writingDesk.menu.changeStatus")));
    // The menu's own words for the statuses, in the table's order.
    static constexpr std::array<const char *, 3> statusKeys{
        "writingDesk.status.draft", "writingDesk.status.plan", "writingDesk.status.done"};
    // The list returns the normalised status, which can be compared with the table's values
    // directly. For an id the list does not show it is empty.
    const QString current = m_list->statusOf(chapterId);
    auto *statuses = new QActionGroup(menu);
    // The index i picks both the label and the value, so statusKeys needs one key for each table
    // entry. A status added to the table needs a key at the same position. Choosing the status
    // that is already checked still emits statusChosen.
    for (int i = 0; i < chapterStatuses().size(); ++i) {
        QAction *entry = menu->addAction(translate(QString::fromLatin1(statusKeys[size_t(i)])), this,
                                         [this, chapterId, status = chapterStatuses().valueAt(i)] {
                                             Q_EMIT statusChosen(chapterId, status);
                                         });
        entry->setCheckable(true);
        entry->setChecked(chapterStatuses().valueAt(i) == current);
        statuses->addAction(entry);
    }
    addVolumeMenu(*menu, chapterId);
    menu->addSeparator();
    menu->addAction(translate(QStringLiteral("writingDesk.menu.delete")), this,
                    [this, chapterId] { Q_EMIT deleteRequested(chapterId); });
    menu->popup(globalPosition);
}

// Each choice ends in volumeChosen, where an empty name means that the chapter leaves its volume.
// For a chapter in A, with volumes A and B, the menu offers A (checked), B, a new volume and the
// way out; a chapter in no volume does not get the last one. The names come from the shown
// chapters, so a new volume is listed here once a chapter carries it.
void DeskChapterColumn::addVolumeMenu(QMenu &menu, const QString &chapterId)
{
    QMenu *volumes = menu.addMenu(translate(QStringLiteral("writingDesk.volume.moveTo")));
    volumes->setObjectName(QStringLiteral("volumeMenu"));
    const QString current = m_list->volumeOf(chapterId);
    for (const QString &volume : m_list->volumeNames()) {
        QAction *entry = volumes->addAction(
            volume, this, [this, chapterId, volume] { Q_EMIT volumeChosen(chapterId, volume); });
        entry->setCheckable(true);
        entry->setChecked(volume == current);
    }
    volumes->addSeparator();
    volumes->addAction(translate(QStringLiteral("writingDesk.volume.new")), this, [this, chapterId] {
        askVolumeName(QStringLiteral("writingDesk.volume.newTitle"), {},
                      [this, chapterId](const QString &name) { Q_EMIT volumeChosen(chapterId, name); });
    });
    if (!current.isEmpty()) {
        volumes->addAction(translate(QStringLiteral("writingDesk.volume.out")), this,
                           [this, chapterId] { Q_EMIT volumeChosen(chapterId, QString()); });
    }
}

void DeskChapterColumn::showVolumeMenu(const QString &volume, const QPoint &globalPosition)
{
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Read once on opening, so the entry's label and what it does agree even if the state changes
    // while the menu is open.
    const bool collapsed = m_list->isCollapsed(volume);
    menu->addAction(translate(collapsed ? QStringLiteral("writingDesk.volume.expand")
                                        : QStringLiteral("writingDesk.volume.collapse")),
                    this, [this, volume, collapsed] { m_list->setCollapsed(volume, !collapsed); });
    // The empty name is the group of chapters in no volume: it can be folded, but there is no name
    // to change.
    if (!volume.isEmpty()) {
        menu->addAction(translate(QStringLiteral("writingDesk.volume.rename")), this, [this, volume] {
            askVolumeName(QStringLiteral("writingDesk.volume.renameTitle"), volume,
                          [this, volume](const QString &name) { Q_EMIT volumeRenamed(volume, name); });
        });
    }
    menu->popup(globalPosition);
}

// Returns before the user has answered, because open() does not block. chosen is therefore moved
// into the connection, where it outlives this call; it runs only when the dialog is accepted and
// gets the name without surrounding spaces. The argument name is the text the field starts with:
// empty for a new volume, the old name for a rename.
void DeskChapterColumn::askVolumeName(const QString &titleKey, const QString &name,
                                      std::function<void(const QString &)> chosen)
{
    auto *dialog = new FormDialog(translate(titleKey), translate(QStringLiteral("common.save")), this);
    dialog->setObjectName(QStringLiteral("volumeNameDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    CommittedLineEdit *field =
        dialog->addLineField(translate(QStringLiteral("writingDesk.volume.name")), name, true);
    field->setObjectName(QStringLiteral("volumeName"));
    connect(dialog, &QDialog::accepted, this,
            [field, chosen = std::move(chosen)] { chosen(field->text().trimmed()); });
    dialog->open();
}

} // namespace tessaly
