#include "writing/ui/writingdeskview.h"
#include "app/ui/flowlayout.h"
#include "app/ui/theme.h"

#include "app/appevents.h"
#include "app/currentbook.h"
#include "app/i18n.h"
#include "app/languagerules.h"
#include "app/scriptconverter.h"
#include "app/toastcenter.h"
#include "app/workspace.h"
#include "settings/customwords.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/preferences.h"
#include "store/splitrecord.h"
#include "writing/autosaver.h"
#include "writing/chapteroperations.h"
#include "writing/dailygoal.h"
#include "writing/dayfigures.h"
#include "writing/milestones.h"
#include "writing/quickreferences.h"
#include "writing/summaryprompt.h"
#include "writing/ui/chaptereditor.h"
#include "writing/ui/chapterlistwidget.h"
#include "writing/ui/deskfooter.h"
#include "writing/ui/desksidepanel.h"
#include "writing/ui/milestonedialog.h"
#include "writing/ui/quickswitcherdialog.h"
#include "writing/wordcount.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>

#include <algorithm>

namespace tessaly {

namespace {

const QString kChapters = QStringLiteral("chapters");
const QStringList kStatuses{QStringLiteral("draft"), QStringLiteral("revising"), QStringLiteral("done")};
const QStringList kMoods{QStringLiteral("light"),    QStringLiteral("tense"),
                         QStringLiteral("sad"),      QStringLiteral("exciting"),
                         QStringLiteral("romantic"), QStringLiteral("mysterious")};
// Tables whose writes change what the desk shows.
const QSet<QString> kWatched{kChapters,
                             QStringLiteral("books"),
                             QStringLiteral("characters"),
                             QStringLiteral("foreshadowing"),
                             QStringLiteral("notes"),
                             QStringLiteral("writingLogs"),
                             QStringLiteral("projects"),
                             QStringLiteral("chapterVersions")};

QString untitled()
{
    return translate(QStringLiteral("writingDesk.untitledChapter"));
}

QLabel *wrappedLabel(const QString &text, QWidget *parent = nullptr, bool muted = false)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    if (muted) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, palette.color(QPalette::PlaceholderText));
        label->setPalette(palette);
    }
    return label;
}

QFont manuscriptTitleFont(const QFont &base)
{
    QFont font = base;
    font.setFamilies({QStringLiteral("Noto Serif CJK TC"), QStringLiteral("Noto Serif CJK SC")});
    Theme::scale(font, 1.5);
    font.setWeight(QFont::DemiBold);
    return font;
}

} // namespace

WritingDeskView::WritingDeskView(Workspace &workspace, QWidget *parent)
    : QWidget(parent)
    , m_ws(workspace)
    , m_panelStates(DeskPanels::read(workspace.preferences))
{
    m_refreshTimer.setSingleShot(true);
    m_refreshTimer.setInterval(0);
    m_referenceTimer.setSingleShot(true);
    m_referenceTimer.setInterval(AutoSaver::delayMs);

    m_pages = new QStackedWidget(this);
    m_pages->addWidget(buildEmptyState());
    auto *desk = new QSplitter(Qt::Horizontal, this);
    desk->addWidget(buildChapterColumn());
    desk->addWidget(buildMiddle());
    desk->addWidget(buildPanels());
    desk->setStretchFactor(0, 0);
    desk->setStretchFactor(1, 1);
    desk->setStretchFactor(2, 0);
    // The side columns start narrow and give way before the editor reaches its minimum.
    desk->setSizes({210, 1000, 240});
    desk->setChildrenCollapsible(false);
    m_pages->addWidget(desk);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);

    m_saver = new AutoSaver(
        m_ws.db, [this] { return ChapterChanges{.content = m_editor->content()}; }, this);
    connect(m_saver, &AutoSaver::failed, this, [this] {
        m_ws.toasts.show(translate(QStringLiteral("common.storageFull")), ToastKind::Warning);
    });
    connect(m_editor, &ChapterEditor::changed, this, &WritingDeskView::editorChanged);
    connect(m_editor, &ChapterEditor::quickSwitcherRequested, this, &WritingDeskView::openQuickSwitcher);
    connect(m_editor, &ChapterEditor::addToDictionaryRequested, this,
            [this](const QString &word) { storeCustomWord(m_ws.db, m_ws.toasts, word); });
    connect(m_editor, &ChapterEditor::ignoreWordRequested, this,
            [this](const QString &word) { storeIgnoredWord(m_ws.db, m_ws.toasts, word); });
    connect(m_saver, &AutoSaver::saved, this, &WritingDeskView::showOwnSave);
    connect(&m_ws.db, &Database::tablesChanged, this, [this](const QSet<QString> &tables) {
        // The automatic save is shown from what it stored, without reading the book again.
        if (tables.intersects(kWatched) && !m_saver->takeOwnChange(tables))
            m_refreshTimer.start();
    });
    connect(&m_refreshTimer, &QTimer::timeout, this, &WritingDeskView::refresh);
    connect(&m_referenceTimer, &QTimer::timeout, this, [this] {
        m_referenceTokens = QuickReferences::recentTokens(chapterPlainText(m_editor->html()));
        if (m_selected)
            fillReferences(m_ws.db.get(kChapters, *m_selected).value_or(Record::object()));
    });
    connect(&m_ws.currentBook, &CurrentBook::changed, this, [this] {
        flushPendingSave();
        refresh();
    });
    connect(&m_ws.events, &AppEvents::addChapterRequested, this, &WritingDeskView::addChapter);
    for (const QKeySequence &keys :
         {QKeySequence(Qt::CTRL | Qt::Key_P), QKeySequence(Qt::META | Qt::Key_P)}) {
        auto *shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, &WritingDeskView::openQuickSwitcher);
    }
    retranslate();
    refresh();
}

WritingDeskView::~WritingDeskView()
{
    flushPendingSave();
}

bool WritingDeskView::flushPendingSave()
{
    return m_saver->flush();
}

QString WritingDeskView::bookId() const
{
    return m_ws.currentBook.id().value_or(QString());
}

// ---- building -------------------------------------------------------------------------------

QWidget *WritingDeskView::buildEmptyState()
{
    auto *page = new QWidget(this);
    m_emptyTitle = new QLabel(page);
    QFont big = m_emptyTitle->font();
    Theme::scale(big, 1.4);
    big.setWeight(QFont::DemiBold);
    m_emptyTitle->setFont(big);
    m_emptyText = wrappedLabel({}, page, true);
    m_emptyButton = new QPushButton(page);
    m_emptyButton->setDefault(true);
    auto *layout = new QVBoxLayout(page);
    layout->addStretch();
    for (QWidget *widget : {static_cast<QWidget *>(m_emptyTitle), static_cast<QWidget *>(m_emptyText),
                            static_cast<QWidget *>(m_emptyButton)})
        layout->addWidget(widget, 0, Qt::AlignHCenter);
    m_emptyText->setAlignment(Qt::AlignCenter);
    m_emptyText->setFixedWidth(480);
    layout->setSpacing(12);
    layout->addStretch();
    connect(m_emptyButton, &QPushButton::clicked, this, [this] {
        m_ws.preferences.writeText(QStringLiteral("tessaly.open-create-book"), QStringLiteral("1"));
        Q_EMIT m_ws.events.viewRequested(ViewRequest{QStringLiteral("library"), {}});
    });
    return page;
}

QWidget *WritingDeskView::buildChapterColumn()
{
    auto *column = new QWidget(this);
    column->setMinimumWidth(180);
    m_chaptersHeading = new QLabel(column);
    QFont heading = m_chaptersHeading->font();
    heading.setWeight(QFont::Bold);
    m_chaptersHeading->setFont(heading);
    m_importButton = new QToolButton(column);
    m_importButton->setText(QStringLiteral("↑"));
    m_addButton = new QToolButton(column);
    m_addButton->setText(QStringLiteral("+"));
    auto *headingRow = new QHBoxLayout;
    headingRow->addWidget(m_chaptersHeading, 1);
    headingRow->addWidget(m_importButton);
    headingRow->addWidget(m_addButton);

    m_bookTitle = wrappedLabel({}, column);
    m_bookTitle->setFont(manuscriptTitleFont(m_bookTitle->font()));
    m_genre = wrappedLabel({}, column, true);
    m_draftsLabel = wrappedLabel({}, column, true);
    m_list = new ChapterListWidget(column);
    m_noChapters = wrappedLabel({}, column);
    m_noChaptersHint = wrappedLabel({}, column, true);
    m_looseHeading = wrappedLabel({}, column, true);
    auto *loose = new QWidget(column);
    m_looseLayout = new QVBoxLayout(loose);
    m_looseLayout->setContentsMargins(0, 0, 0, 0);

    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(12, 12, 6, 12);
    layout->addLayout(headingRow);
    layout->addWidget(m_bookTitle);
    layout->addWidget(m_genre);
    layout->addSpacing(6);
    layout->addWidget(m_draftsLabel);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_noChapters);
    layout->addWidget(m_noChaptersHint);
    layout->addStretch(0);
    layout->addWidget(m_looseHeading);
    layout->addWidget(loose);

    connect(m_importButton, &QToolButton::clicked, this, [this] {
        Q_EMIT m_ws.events.viewRequested(ViewRequest{QStringLiteral("import"), {}});
    });
    connect(m_addButton, &QToolButton::clicked, this, &WritingDeskView::addChapter);
    connect(m_list, &ChapterListWidget::chapterChosen, this, &WritingDeskView::selectChapter);
    connect(m_list, &ChapterListWidget::renameRequested, this, &WritingDeskView::startRename);
    connect(m_list, &ChapterListWidget::menuRequested, this, &WritingDeskView::showChapterMenu);
    connect(m_list, &ChapterListWidget::moveRequested, this, &WritingDeskView::moveChapter);
    return column;
}

QWidget *WritingDeskView::buildMiddle()
{
    m_middle = new QStackedWidget(this);
    // Room for a readable line of manuscript; below it the side columns give way.
    m_middle->setMinimumWidth(440);
    m_noChapterMiddle = wrappedLabel({}, m_middle, true);
    m_noChapterMiddle->setAlignment(Qt::AlignCenter);
    m_middle->addWidget(m_noChapterMiddle);

    auto *page = new QWidget(m_middle);
    m_number = new QLabel(page);
    m_picker = new QComboBox(page);
    m_picker->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_picker->setMinimumContentsLength(16);
    m_titleStack = new QStackedWidget(page);
    m_titleButton = new QPushButton(page);
    m_titleButton->setFlat(true);
    m_titleButton->setCursor(Qt::IBeamCursor);
    m_titleButton->setFont(manuscriptTitleFont(m_titleButton->font()));
    m_titleButton->setStyleSheet(
        QStringLiteral("QPushButton { text-align: left; border: none; padding: 2px 0; }"));
    m_titleField = new QLineEdit(page);
    m_titleField->setFont(manuscriptTitleFont(m_titleField->font()));
    m_titleField->installEventFilter(this);
    m_titleStack->addWidget(m_titleButton);
    m_titleStack->addWidget(m_titleField);
    m_titleStack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_status = new QComboBox(page);
    m_status->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_mood = new QComboBox(page);
    m_mood->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_toTraditional = new QPushButton(page);
    m_toSimplified = new QPushButton(page);

    // Wraps rather than squeezing the lists when the column is narrow.
    auto *topRow = new FlowLayout;
    topRow->addWidget(m_number);
    topRow->addWidget(m_picker);
    topRow->addWidget(m_status);
    topRow->addWidget(m_mood);
    topRow->addWidget(m_toTraditional);
    topRow->addWidget(m_toSimplified);

    m_caption = wrappedLabel({}, page, true);
    m_caption->setAlignment(Qt::AlignCenter);
    m_editor = new ChapterEditor(page);
    m_editor->followSpellcheckSettings(m_ws.db);

    m_summaryBar = new QFrame(page);
    m_summaryBar->setFrameShape(QFrame::StyledPanel);
    m_summaryQuestion = new QLabel(m_summaryBar);
    m_summaryField = new QLineEdit(m_summaryBar);
    m_summarySave = new QPushButton(m_summaryBar);
    m_summarySkip = new QPushButton(m_summaryBar);
    auto *summaryRow = new QHBoxLayout(m_summaryBar);
    summaryRow->setContentsMargins(10, 6, 10, 6);
    summaryRow->addWidget(m_summaryQuestion);
    summaryRow->addWidget(m_summaryField, 1);
    summaryRow->addWidget(m_summarySave);
    summaryRow->addWidget(m_summarySkip);
    m_summaryBar->hide();

    m_footer = new DeskFooter(page);

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(12, 10, 12, 0);
    layout->setSpacing(6);
    layout->addLayout(topRow);
    layout->addWidget(m_titleStack);
    layout->addWidget(m_caption);
    layout->addWidget(m_editor, 1);
    layout->addWidget(m_summaryBar);
    layout->addWidget(m_footer);
    m_middle->addWidget(page);

    connect(m_picker, &QComboBox::activated, this, [this](int row) {
        if (row >= 0 && size_t(row) < m_chapters.size())
            selectChapter(m_chapters[size_t(row)].id);
    });
    connect(m_titleButton, &QPushButton::clicked, this, [this] {
        if (m_selected)
            startRename(*m_selected);
    });
    connect(m_titleField, &QLineEdit::returnPressed, this, [this] { finishRename(true); });
    connect(m_titleField, &QLineEdit::editingFinished, this, [this] { finishRename(true); });
    connect(m_status, &QComboBox::activated, this, [this](int row) {
        if (m_selected)
            saveFields(*m_selected, {.status = kStatuses.value(row)});
    });
    connect(m_mood, &QComboBox::activated, this, [this](int row) {
        // Row 0 is "— Mood" and the last row "Clear": both mean no mood.
        if (m_selected)
            saveFields(*m_selected, {.mood = kMoods.value(row - 1)});
    });
    connect(m_toTraditional, &QPushButton::clicked, this, [this] { convertScript(true); });
    connect(m_toSimplified, &QPushButton::clicked, this, [this] { convertScript(false); });
    connect(m_summarySave, &QPushButton::clicked, this, &WritingDeskView::saveSummary);
    connect(m_summaryField, &QLineEdit::returnPressed, this, &WritingDeskView::saveSummary);
    connect(m_summarySkip, &QPushButton::clicked, this, &WritingDeskView::skipSummary);
    connect(m_footer, &DeskFooter::goalEntered, this, &WritingDeskView::enterGoal);
    return m_middle;
}

QWidget *WritingDeskView::buildPanels()
{
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setMinimumWidth(200);
    auto *column = new QWidget(scroll);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(6, 12, 12, 12);
    layout->setSpacing(8);
    static constexpr std::array<const char *, DeskPanels::Count> views{"characters", "story", "ideas",
                                                                       "aiReference", nullptr};
    for (int index = 0; index < DeskPanels::Count; ++index) {
        auto *panel = new DeskSidePanel(column);
        panel->setOpen(m_panelStates.open[size_t(index)]);
        connect(panel, &DeskSidePanel::toggled, this, [this, index](bool open) {
            m_panelStates.open[size_t(index)] = open;
            m_panelStates.write(m_ws.preferences);
        });
        if (const char *view = views[size_t(index)])
            connect(panel, &DeskSidePanel::actionClicked, this, [this, view] {
                Q_EMIT m_ws.events.viewRequested(ViewRequest{QString::fromLatin1(view), {}});
            });
        m_panels[size_t(index)] = panel;
        layout->addWidget(panel);
    }
    layout->addStretch();
    scroll->setWidget(column);
    return scroll;
}

void WritingDeskView::retranslate()
{
    m_emptyTitle->setText(translate(QStringLiteral("emptyState.noBooks.title")));
    m_emptyText->setText(translate(QStringLiteral("emptyState.noBooks.subtitle")));
    m_emptyButton->setText(translate(QStringLiteral("emptyState.noBooks.cta")));
    m_chaptersHeading->setText(translate(QStringLiteral("writingDesk.chapters")));
    m_importButton->setToolTip(translate(QStringLiteral("writingDesk.importChapter")));
    m_addButton->setToolTip(translate(QStringLiteral("writingDesk.addChapter")));
    m_draftsLabel->setText(translate(QStringLiteral("writingDesk.drafts")));
    m_noChapters->setText(translate(QStringLiteral("emptyState.noChapters")));
    m_noChaptersHint->setText(translate(QStringLiteral("emptyState.addFirstChapter")));
    m_looseHeading->setText(translate(QStringLiteral("writingDesk.looseDrafts")));
    m_noChapterMiddle->setText(translate(QStringLiteral("writingDesk.noChapters")));
    m_titleButton->setToolTip(translate(QStringLiteral("writingDesk.renameHint")));
    m_status->clear();
    for (const char *key : {"chapter.status.draft", "chapter.status.review", "chapter.status.done"})
        m_status->addItem(translate(QString::fromLatin1(key)));
    m_mood->clear();
    m_mood->addItem(translate(QStringLiteral("mood.label")));
    for (const QString &mood : kMoods)
        m_mood->addItem(translate(QStringLiteral("mood.") + mood));
    m_mood->addItem(translate(QStringLiteral("mood.clear")));
    m_toTraditional->setText(translate(QStringLiteral("lang.toTraditional")));
    m_toSimplified->setText(translate(QStringLiteral("lang.toSimplified")));
    const bool chinese = isChineseLanguage(I18n::instance().language());
    m_toTraditional->setVisible(chinese);
    m_toSimplified->setVisible(chinese);
    m_summaryQuestion->setText(translate(QStringLiteral("chapterSummary.prompt")));
    m_summaryField->setPlaceholderText(translate(QStringLiteral("chapterSummary.placeholder")));
    m_summarySave->setText(translate(QStringLiteral("chapterSummary.save")));
    m_summarySkip->setText(translate(QStringLiteral("chapterSummary.skip")));
    static constexpr std::array<std::pair<const char *, const char *>, DeskPanels::Count> texts{{
        {"sidebar.chapterCharacters", "writingDesk.panel.tagCharacters"},
        {"sidebar.foreshadowing", "writingDesk.panel.addForeshadowing"},
        {"sidebar.chapterNotes", "writingDesk.panel.addNote"},
        {"sidebar.quickReference", "writingDesk.panel.addReference"},
        {"sidebar.versionHistory", nullptr},
    }};
    for (size_t index = 0; index < texts.size(); ++index)
        m_panels[index]->setTexts(translate(QString::fromLatin1(texts[index].first)),
                                  texts[index].second ? translate(QString::fromLatin1(texts[index].second))
                                                      : QString());
    m_footer->retranslate();
}

// ---- reading --------------------------------------------------------------------------------

void WritingDeskView::refresh()
{
    m_refreshTimer.stop();
    const QString book = bookId();
    if (m_shownBook != m_ws.currentBook.id()) {
        m_shownBook = m_ws.currentBook.id();
        m_summaryBar->hide();
        m_selected.reset();
    }
    if (book.isEmpty()) {
        m_pages->setCurrentIndex(0);
        return;
    }
    m_pages->setCurrentIndex(1);
    m_chapters = ChapterSummary::listOfBook(m_ws.db, book);
    QStringList ids;
    ids.reserve(qsizetype(m_chapters.size()));
    for (const ChapterSummary &chapter : m_chapters)
        ids.append(chapter.id);
    const std::optional<QString> wanted = ChapterOperations::selection(ids, m_selected);
    if (m_selected && !ids.contains(*m_selected))
        m_saver->dropIfFor(*m_selected);
    if (wanted != m_selected)
        applySelection(wanted);

    m_list->setChapters(m_chapters, m_selected);
    m_list->setVisible(!m_chapters.empty());
    m_noChapters->setVisible(m_chapters.empty());
    m_noChaptersHint->setVisible(m_chapters.empty());
    const Record bookRecord = m_ws.db.get(QStringLiteral("books"), book).value_or(Record::object());
    const QString title = textField(bookRecord, "title");
    const QString genre = textField(bookRecord, "genre");
    m_bookTitle->setText(title.isEmpty() ? translate(QStringLiteral("writingDesk.myStory")) : title);
    m_genre->setText(genre.isEmpty() ? translate(QStringLiteral("writingDesk.genreNotSet")) : genre);
    refreshLooseDrafts(book);

    // The text apart: parsing a long chapter's whole record after every save would cost more than
    // the save itself.
    const std::optional<SplitRecord> chapter =
        m_selected ? SplitRecord::read(m_ws.db, kChapters, *m_selected, QStringLiteral("content"))
                   : std::nullopt;
    m_middle->setCurrentIndex(chapter ? 1 : 0);
    if (chapter) {
        refreshHeader(chapter->rest);
        // Typing during a save is never undone: stored text only replaces an unchanged editor.
        if (!m_saver->isPending(*m_selected))
            m_editor->load(chapter->text.value_or(textField(chapter->rest, "content")));
        refreshPanels(chapter->rest);
    }
    refreshFooter(book);
    showNextMilestone();
}

void WritingDeskView::applySelection(const std::optional<QString> &chapterId)
{
    const std::optional<QString> left = m_selected;
    m_selected = chapterId;
    m_referenceTokens.clear();
    m_expandedReference.clear();
    if (m_renaming)
        finishRename(true);
    if (left && SummaryPrompt::shouldAsk(m_ws.db, m_ws.preferences, *left)) {
        m_summaryChapterId = *left;
        m_summaryField->clear();
        m_summaryBar->show();
    }
    m_editor->setReferenceSource(&m_ws.db, bookId());
    const std::optional<Record> chapter = chapterId ? m_ws.db.get(kChapters, *chapterId) : std::nullopt;
    m_editor->load(chapter ? textField(*chapter, "content") : QString());
}

bool WritingDeskView::selectChapter(const QString &chapterId)
{
    if (m_selected == chapterId)
        return true;
    // The edited chapter's text is stored before the editor shows another chapter.
    if (!flushPendingSave()) {
        m_list->setChapters(m_chapters, m_selected);
        return false;
    }
    applySelection(chapterId);
    refresh();
    return true;
}

// The picker's entries depend on the chapters' ids and titles only: a save that changes words
// (every automatic save) keeps the thousands of entries of a long book.
void WritingDeskView::fillPicker()
{
    auto sameEntry = [](const ChapterSummary &a, const ChapterSummary &b) {
        return a.id == b.id && a.title == b.title;
    };
    if (m_pickerLanguage == I18n::instance().language() &&
        std::equal(m_chapters.begin(), m_chapters.end(), m_pickerChapters.begin(), m_pickerChapters.end(),
                   sameEntry))
        return;
    m_pickerLanguage = I18n::instance().language();
    m_pickerChapters = m_chapters;
    m_picker->clear();
    for (size_t i = 0; i < m_chapters.size(); ++i) {
        const QString n = translate(QStringLiteral("writingDesk.chapterNumber"),
                                    {{QStringLiteral("n"), qulonglong(i + 1)}});
        m_picker->addItem(n + QStringLiteral(" · ") +
                          ChapterOperations::displayTitle(m_chapters[i].title, untitled()));
    }
}

void WritingDeskView::refreshHeader(const Record &chapter)
{
    const QString id = textField(chapter, "id");
    fillPicker();
    const auto shown = std::find_if(m_chapters.begin(), m_chapters.end(),
                                    [&id](const ChapterSummary &summary) { return summary.id == id; });
    const int number = shown == m_chapters.end() ? 0 : int(shown - m_chapters.begin()) + 1;
    m_picker->setCurrentIndex(number - 1);
    const QString numberText =
        translate(QStringLiteral("writingDesk.chapterNumber"), {{QStringLiteral("n"), number}});
    m_number->setText(numberText);
    if (!m_renaming)
        m_titleButton->setText(ChapterOperations::displayTitle(textField(chapter, "title"), untitled()));
    m_status->setCurrentIndex(
        int(kStatuses.indexOf(ChapterOperations::normalStatus(textField(chapter, "status")))));
    m_mood->setCurrentIndex(int(kMoods.indexOf(textField(chapter, "mood"))) + 1);
    m_caption->setText(m_bookTitle->text() + QStringLiteral(" · ") +
                       translate(QStringLiteral("writingDesk.chapter")) + QLatin1Char(' ') +
                       QString::number(number));
}

void WritingDeskView::refreshFooter(const QString &book)
{
    showFigures(DayFigures::compute(m_ws.db, book));
}

void WritingDeskView::showFigures(const DayFigures &figures)
{
    m_figures = figures;
    const qint64 goal = DailyGoal::goal(m_ws.preferences, m_ws.db, bookId());
    m_footer->setFigures(figures.todayWords, goal, DailyGoal::progressPercent(figures.todayWords, goal),
                         figures.streak, figures.weekWords);
    if (DailyGoal::celebrateOnce(m_ws.preferences, figures.todayWords, goal))
        m_ws.toasts.show(translate(QStringLiteral("goal.reached")) + QLatin1Char('\n') +
                             translate(QStringLiteral("goal.reachedSub"),
                                       {{QStringLiteral("count"), QLocale().toString(figures.todayWords)}}),
                         ToastKind::Success, 3000);
}

void WritingDeskView::showNextMilestone()
{
    if (m_milestoneOpen || m_chapters.empty())
        return;
    qint64 total = 0;
    for (const ChapterSummary &chapter : m_chapters)
        total += chapter.wordCount;
    const QString book = bookId();
    const std::optional<qint64> threshold = Milestones::next(m_ws.preferences, book, total);
    if (!threshold)
        return;
    m_milestoneOpen = true;
    auto *dialog = new MilestoneDialog(*threshold, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::finished, this, [this, book, value = *threshold] {
        Milestones::markShown(m_ws.preferences, book, value);
        m_milestoneOpen = false;
        QTimer::singleShot(0, this, &WritingDeskView::showNextMilestone);
    });
    dialog->open();
}

void WritingDeskView::refreshLooseDrafts(const QString &book)
{
    QList<QWidget *> entries;
    while (QLayoutItem *old = m_looseLayout->takeAt(0)) {
        delete old->widget();
        delete old;
    }
    int shown = 0;
    for (const Record &note :
         m_ws.db.where(QStringLiteral("notes"), QStringLiteral("bookId"), toUtf8(book))) {
        if (shown == 6)
            break;
        if (!textListField(note, "linkedChapterIds").isEmpty())
            continue;
        const QString title = textField(note, "title");
        auto *link =
            new QPushButton(title.isEmpty() ? translate(QStringLiteral("writingDesk.notes")) : title);
        link->setFlat(true);
        link->setStyleSheet(
            QStringLiteral("QPushButton { text-align: left; border: none; padding: 1px 0; }"));
        connect(link, &QPushButton::clicked, this, [this] {
            Q_EMIT m_ws.events.viewRequested(ViewRequest{QStringLiteral("ideas"), {}});
        });
        m_looseLayout->addWidget(link);
        ++shown;
    }
    if (shown == 0)
        m_looseLayout->addWidget(wrappedLabel(QStringLiteral("—"), nullptr, true));
}

void WritingDeskView::refreshPanels(const Record &chapter)
{
    fillCharacters(chapter);
    fillForeshadowing(textField(chapter, "bookId"));
    fillNotes(chapter);
    fillReferences(chapter);
    fillVersions(textField(chapter, "id"));
}

void WritingDeskView::fillCharacters(const Record &chapter)
{
    QList<QWidget *> rows;
    for (const Record &character : QuickReferences::chapterCharacters(m_ws.db, chapter)) {
        const QString role = textField(character, "role");
        rows.append(wrappedLabel(textField(character, "name") +
                                 (role.isEmpty() ? QString() : QStringLiteral(" · ") + role)));
    }
    m_panels[DeskPanels::Characters]->setHasContent(!rows.isEmpty());
    if (rows.isEmpty())
        rows.append(wrappedLabel(translate(QStringLiteral("writingDesk.panel.noCharacters")), nullptr, true));
    m_panels[DeskPanels::Characters]->setBody(rows);
}

void WritingDeskView::fillForeshadowing(const QString &book)
{
    QList<QWidget *> rows;
    for (const Record &entry :
         m_ws.db.where(QStringLiteral("foreshadowing"), QStringLiteral("bookId"), toUtf8(book))) {
        const bool resolved = textField(entry, "status") == QLatin1String("resolved");
        const std::optional<Record> reveal = m_ws.db.get(kChapters, textField(entry, "revealChapterId"));
        const QString where = reveal ? ChapterOperations::listTitle(textField(*reveal, "title"), untitled())
                                     : translate(QStringLiteral("writingDesk.panel.noLinkedChapter"));
        rows.append(wrappedLabel((resolved ? QStringLiteral("● ") : QStringLiteral("○ ")) +
                                 textField(entry, "description") + QStringLiteral("\n   ") + where));
    }
    m_panels[DeskPanels::Foreshadowing]->setHasContent(!rows.isEmpty());
    if (rows.isEmpty())
        rows.append(
            wrappedLabel(translate(QStringLiteral("writingDesk.panel.noForeshadowing")), nullptr, true));
    m_panels[DeskPanels::Foreshadowing]->setBody(rows);
}

void WritingDeskView::fillNotes(const Record &chapter)
{
    QList<QWidget *> rows;
    const QString summary = textField(chapter, "summary");
    if (!summary.trimmed().isEmpty())
        rows.append(wrappedLabel(summary));
    const QString chapterId = textField(chapter, "id");
    std::vector<Record> linked;
    for (Record &note : m_ws.db.where(QStringLiteral("notes"), QStringLiteral("bookId"),
                                      toUtf8(textField(chapter, "bookId")))) {
        if (textListField(note, "linkedChapterIds").contains(chapterId))
            linked.push_back(std::move(note));
    }
    std::stable_sort(linked.begin(), linked.end(), [](const Record &a, const Record &b) {
        return boolField(a, "pinned") && !boolField(b, "pinned");
    });
    for (const Record &note : linked) {
        const QString title = textField(note, "title");
        const QString content = textField(note, "content").left(120);
        rows.append(wrappedLabel((title.isEmpty() ? translate(QStringLiteral("writingDesk.notes")) : title) +
                                 QLatin1Char('\n') + (content.isEmpty() ? QStringLiteral("—") : content)));
    }
    m_panels[DeskPanels::Notes]->setHasContent(!rows.isEmpty());
    if (rows.isEmpty())
        rows.append(wrappedLabel(translate(QStringLiteral("writingDesk.panel.noNotes")), nullptr, true));
    m_panels[DeskPanels::Notes]->setBody(rows);
}

void WritingDeskView::fillReferences(const Record &chapter)
{
    QList<QWidget *> rows;
    const auto ranked = QuickReferences::rankQuickReferences(m_ws.db, chapter, m_referenceTokens);
    const bool anyMatch = std::any_of(ranked.begin(), ranked.end(), [](const auto &r) { return r.matching; });
    if (anyMatch) {
        auto *found = wrappedLabel(translate(QStringLiteral("writingDesk.panel.relatedReferences")));
        found->setStyleSheet(QStringLiteral("color: #4C9A6A; font-weight: 600;"));
        rows.append(found);
    }
    for (const auto &reference : ranked) {
        const QString id = textField(reference.note, "id");
        const QString title = textField(reference.note, "title");
        QStringList tags = textListField(reference.note, "tags");
        tags.removeAll(QStringLiteral("ai-reference"));
        const QString content = chapterPlainText(textField(reference.note, "content"));
        const bool expanded = id == m_expandedReference;
        auto *card = new QLabel;
        card->setWordWrap(true);
        card->setTextFormat(Qt::RichText);
        card->setText(
            QStringLiteral("<a href=\"%1\"><b>%2</b></a><br><small>%3</small><br>%4")
                .arg(id.toHtmlEscaped(),
                     (title.isEmpty() ? translate(QStringLiteral("writingDesk.panel.untitledReference"))
                                      : title)
                         .toHtmlEscaped(),
                     tags.mid(0, 3).join(QStringLiteral(" · ")).toHtmlEscaped(),
                     (expanded ? content : content.left(80)).toHtmlEscaped()));
        card->setContentsMargins(6, 4, 6, 4);
        card->setStyleSheet(reference.matching || expanded
                                ? QStringLiteral("QLabel { border: 1px solid #4C9A6A; border-radius: 4px; }")
                                : QString());
        connect(card, &QLabel::linkActivated, this, [this, chapter](const QString &clicked) {
            m_expandedReference = m_expandedReference == clicked ? QString() : clicked;
            fillReferences(chapter);
        });
        rows.append(card);
    }
    m_panels[DeskPanels::Reference]->setHasContent(!ranked.empty());
    if (ranked.empty()) {
        rows.append(wrappedLabel(translate(QStringLiteral("writingDesk.panel.noReferences")), nullptr, true));
        auto *addNow = new QPushButton(translate(QStringLiteral("writingDesk.panel.addNow")));
        connect(addNow, &QPushButton::clicked, this, [this] {
            Q_EMIT m_ws.events.viewRequested(ViewRequest{QStringLiteral("aiReference"), {}});
        });
        rows.append(addNow);
    }
    m_panels[DeskPanels::Reference]->setBody(rows);
}

void WritingDeskView::fillVersions(const QString &chapterId)
{
    std::vector<Record> versions =
        m_ws.db.where(QStringLiteral("chapterVersions"), QStringLiteral("chapterId"), toUtf8(chapterId),
                      {QStringLiteral("createdAt")});
    std::reverse(versions.begin(), versions.end());
    QList<QWidget *> rows;
    const QLocale locale;
    for (size_t i = 0; i < versions.size() && i < 5; ++i) {
        const QDateTime at = QDateTime::fromString(textField(versions[i], "createdAt"), Qt::ISODateWithMs);
        rows.append(
            wrappedLabel(locale.toString(Clock::toLocal(at), QLocale::ShortFormat) + QStringLiteral(" · ") +
                         translate(QStringLiteral("writingDesk.words"),
                                   {{QStringLiteral("count"), integerField(versions[i], "wordCount")}})));
    }
    m_panels[DeskPanels::Versions]->setHasContent(!rows.isEmpty());
    if (rows.isEmpty())
        rows.append(wrappedLabel(translate(QStringLiteral("writingDesk.panel.noVersions")), nullptr, true));
    m_panels[DeskPanels::Versions]->setBody(rows);
}

// ---- writing --------------------------------------------------------------------------------

void WritingDeskView::editorChanged()
{
    if (!m_selected)
        return;
    m_saver->noteChange(*m_selected);
    m_referenceTimer.start();
}

// An automatic save changes one chapter's words and today's figures; everything else the desk
// shows stays as it is. Anything unexpected, or other changes waiting, falls back to a refresh.
void WritingDeskView::showOwnSave(const ChapterSaver::Outcome &outcome)
{
    const QString id = textField(outcome.chapter, "id");
    const auto row = std::find_if(m_chapters.begin(), m_chapters.end(),
                                  [&id](const ChapterSummary &chapter) { return chapter.id == id; });
    const std::optional<DayFigures> figures =
        row == m_chapters.end() || textField(outcome.chapter, "bookId") != bookId()
            ? std::nullopt
            : m_figures.afterSaveToday(m_ws.db, outcome.today.words);
    if (m_refreshTimer.isActive() || !figures) {
        m_refreshTimer.start();
        return;
    }
    row->wordCount = integerField(outcome.chapter, "wordCount");
    if (!m_list->updateChapter(int(row - m_chapters.begin()), *row))
        m_list->setChapters(m_chapters, m_selected);
    showFigures(*figures);
    showNextMilestone();
}

void WritingDeskView::warnIfFull(bool ok)
{
    if (!ok)
        m_ws.toasts.show(translate(QStringLiteral("common.storageFull")), ToastKind::Warning);
}

void WritingDeskView::saveFields(const QString &chapterId, const ChapterChanges &changes)
{
    warnIfFull(ChapterSaver::save(m_ws.db, chapterId, changes).result.ok());
}

void WritingDeskView::addChapter()
{
    const QString book = bookId();
    if (book.isEmpty() || !flushPendingSave())
        return;
    const auto created = ChapterOperations::add(m_ws.db, book, untitled());
    warnIfFull(created.result.ok());
    if (created.result.ok())
        selectChapter(created.id);
}

void WritingDeskView::duplicateChapter(const QString &chapterId)
{
    if (!flushPendingSave())
        return;
    const auto created = ChapterOperations::duplicate(
        m_ws.db, chapterId, untitled(), translate(QStringLiteral("writingDesk.menu.copySuffix")));
    warnIfFull(created.result.ok());
    if (created.result.ok())
        selectChapter(created.id);
}

void WritingDeskView::deleteChapter(const QString &chapterId)
{
    const StoreResult result = ChapterOperations::remove(m_ws.db, chapterId);
    if (!result.ok()) {
        m_ws.toasts.show(translate(QStringLiteral("common.deleteFailed")), ToastKind::Warning);
        return;
    }
    m_saver->dropIfFor(chapterId);
    refresh();
}

void WritingDeskView::moveChapter(const QString &chapterId, const QString &targetId)
{
    warnIfFull(ChapterOperations::move(m_ws.db, bookId(), chapterId, targetId).ok());
}

void WritingDeskView::showChapterMenu(const QString &chapterId, const QPoint &globalPosition)
{
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(translate(QStringLiteral("writingDesk.menu.rename")), this,
                    [this, chapterId] { startRename(chapterId); });
    menu->addAction(translate(QStringLiteral("writingDesk.menu.duplicate")), this,
                    [this, chapterId] { duplicateChapter(chapterId); });
    menu->addSection(translate(QStringLiteral("writingDesk.menu.changeStatus")));
    static constexpr std::array<const char *, 3> statusKeys{
        "writingDesk.status.draft", "writingDesk.status.plan", "writingDesk.status.done"};
    for (qsizetype i = 0; i < kStatuses.size(); ++i)
        menu->addAction(
            translate(QString::fromLatin1(statusKeys[size_t(i)])), this,
            [this, chapterId, status = kStatuses[i]] { saveFields(chapterId, {.status = status}); });
    menu->addSeparator();
    menu->addAction(translate(QStringLiteral("writingDesk.menu.delete")), this,
                    [this, chapterId] { deleteChapter(chapterId); });
    menu->popup(globalPosition);
}

void WritingDeskView::startRename(const QString &chapterId)
{
    if (m_selected != chapterId && !selectChapter(chapterId))
        return;
    const std::optional<Record> chapter = m_ws.db.get(kChapters, chapterId);
    if (!chapter)
        return;
    m_renaming = true;
    m_renamingId = chapterId;
    const QString title = textField(*chapter, "title");
    m_titleField->setText(title.isEmpty() ? untitled() : title);
    m_titleStack->setCurrentWidget(m_titleField);
    m_titleField->setFocus();
    m_titleField->selectAll();
}

void WritingDeskView::finishRename(bool keep)
{
    if (!m_renaming)
        return;
    m_renaming = false;
    m_titleStack->setCurrentWidget(m_titleButton);
    if (keep)
        saveFields(m_renamingId,
                   {.title = ChapterOperations::renamedTitle(m_titleField->text(), untitled())});
}

void WritingDeskView::convertScript(bool toTraditionalScript)
{
    if (!m_selected || !flushPendingSave())
        return;
    const std::optional<Record> chapter = m_ws.db.get(kChapters, *m_selected);
    if (!chapter)
        return;
    auto convert = [toTraditionalScript](const QString &text) {
        return toTraditionalScript ? toTraditional(text) : toSimplified(text);
    };
    const ConversionResult title = convert(textField(*chapter, "title"));
    const ConversionResult summary = convert(textField(*chapter, "summary"));
    const ConversionResult content = convert(textField(*chapter, "content"));
    if (!title.ok() || !summary.ok() || !content.ok()) {
        m_ws.toasts.show(translate(QStringLiteral("lang.conversionFailed")), ToastKind::Warning);
        return;
    }
    saveFields(*m_selected, {.content = content.text,
                             .summary = summary.text,
                             .title = ChapterOperations::renamedTitle(title.text, untitled())});
}

void WritingDeskView::enterGoal(const QString &entry)
{
    m_ws.preferences.writeText(DailyGoal::preferenceKey, DailyGoal::storedEntry(entry));
    m_ws.toasts.show(translate(QStringLiteral("writingDesk.goalSaved")));
    refreshFooter(bookId());
}

void WritingDeskView::saveSummary()
{
    const QString text = m_summaryField->text().trimmed();
    if (text.isEmpty())
        return;
    const ChapterSaver::Outcome outcome = ChapterSaver::save(m_ws.db, m_summaryChapterId, {.summary = text});
    warnIfFull(outcome.result.ok());
    if (!outcome.result.ok())
        return;
    m_summaryBar->hide();
    m_ws.toasts.show(translate(QStringLiteral("toast.saved")));
}

void WritingDeskView::skipSummary()
{
    SummaryPrompt::skip(m_ws.preferences, m_summaryChapterId);
    m_summaryBar->hide();
}

void WritingDeskView::openQuickSwitcher()
{
    const QString book = bookId();
    if (book.isEmpty())
        return;
    auto *dialog = new QuickSwitcherDialog(m_ws.db, book, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QuickSwitcherDialog::chosen, this,
            [this](QuickSwitcherDialog::Kind kind, const QString &id) {
                if (kind == QuickSwitcherDialog::Kind::Chapter)
                    selectChapter(id);
                else
                    Q_EMIT m_ws.events.viewRequested(ViewRequest{kind == QuickSwitcherDialog::Kind::Character
                                                                     ? QStringLiteral("characters")
                                                                     : QStringLiteral("ideas"),
                                                                 id});
            });
    dialog->open();
}

// ---- events ---------------------------------------------------------------------------------

void WritingDeskView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        refresh();
    }
    QWidget::changeEvent(event);
}

void WritingDeskView::hideEvent(QHideEvent *event)
{
    flushPendingSave();
    QWidget::hideEvent(event);
}

bool WritingDeskView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_titleField && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        finishRename(false);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tessaly
