/*
 * Shows the chosen platform, its fields, the entry draft and the list of entries, and turns user
 * edits into signals. The show methods push data into the widgets; edits leave as a field name
 * with a value, and the owner stores them and shows the result again. Text and number fields that
 * have the focus are skipped by these refreshes, so half-typed input survives. Labels and buttons
 * are created without text and filled in by retranslate, so that construction and a language
 * change take the same path.
 */
#include "progress/ui/platformentryform.h"

#include "app/i18n.h"
#include "app/ui/stylerole.h"
#include "progress/platformstatssession.h"
#include "progress/ui/countfield.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tessaly {

namespace {

// Draft number fields with their text keys, in the form's order.
constexpr std::pair<const char *, const char *> kCounts[] = {
    {"views", "platformStats.viewsField"},
    {"subscribers", "platformStats.subscribersField"},
    {"likes", "platformStats.likes"},
    {"comments", "platformStats.comments"},
    {"totalWordCount", "platformStats.totalWords"},
};

// Cells in this column carry the entry id in Qt::UserRole; showEntries writes it there and the
// click handlers in buildList read it back.
constexpr int kDeleteColumn = 2;

// A field with the focus is left alone, because setText would replace what the user is typing.
// Equal text is skipped as well, since setText moves the cursor and clears the undo history.
// setText does not emit textEdited, so a shown value is not reported back as an edit.
void setTextUnlessEditing(QLineEdit *field, const QString &text)
{
    if (!field->hasFocus() && field->text() != text)
        field->setText(text);
}

QString untitledOr(const QString &title)
{
    return title.isEmpty() ? translate(QStringLiteral("platformStats.untitledChapter")) : title;
}

} // namespace

PlatformEntryForm::PlatformEntryForm(QWidget *parent)
    : ProgressCard(parent)
    , m_chooser(new QComboBox)
    , m_noSelection(new QLabel)
{
    setObjectName(QStringLiteral("platformEntryForm"));
    m_chooser->setObjectName(QStringLiteral("platformChooser"));
    m_noSelection->setWordWrap(true);
    StyleRole::set(m_noSelection, "hint");
    auto *chooserRow = new QFormLayout;
    auto *chooserLabel = new QLabel;
    m_labels.emplace_back(QStringLiteral("platformStats.platform"), chooserLabel);
    chooserRow->addRow(chooserLabel, m_chooser);
    body()->addLayout(chooserRow);
    body()->addWidget(m_noSelection);
    m_fields = buildFields();
    body()->addWidget(m_fields);
    // activated fires only for a pick by the user, not when showPlatforms changes the index, so
    // refilling the box cannot choose a platform. Item 0 is the prompt with an empty id; picking
    // it emits nothing.
    connect(m_chooser, &QComboBox::activated, this, [this](int index) {
        const QString id = m_chooser->itemData(index).toString();
        if (!id.isEmpty())
            Q_EMIT platformChosen(id);
    });
    retranslate();
}

// The name box, the draft and the entry list all sit in the returned panel, so showPlatform can
// hide them with one call.
QWidget *PlatformEntryForm::buildFields()
{
    auto *fields = new QWidget;
    auto *layout = new QVBoxLayout(fields);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *form = new QFormLayout;
    const auto row = [this, form](const char *key, QWidget *field) {
        auto *label = new QLabel;
        m_labels.emplace_back(QString::fromLatin1(key), label);
        form->addRow(label, field);
    };
    m_name = new QComboBox;
    m_name->setObjectName(QStringLiteral("platformName"));
    for (const QString &name : PlatformStatsSession::platformNames())
        m_name->addItem(name, name);
    row("platformStats.platform", m_name);
    m_customName = new QLineEdit;
    m_customName->setObjectName(QStringLiteral("customName"));
    row("platformStats.customName", m_customName);
    m_target = new CountField;
    m_target->setObjectName(QStringLiteral("targetViews"));
    row("platformStats.targetViews", m_target);
    m_date = new QLineEdit;
    m_date->setObjectName(QStringLiteral("entryDate"));
    row("platformStats.date", m_date);
    m_chapter = new QComboBox;
    m_chapter->setObjectName(QStringLiteral("entryChapter"));
    // A long book's every title is not measured to size the box.
    m_chapter->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_chapter->setMinimumContentsLength(24);
    m_chapterModel = new QStandardItemModel(m_chapter);
    m_chapter->setModel(m_chapterModel);
    row("platformStats.chapter", m_chapter);
    for (const auto &[field, key] : kCounts) {
        auto *count = new CountField;
        count->setObjectName(QString::fromLatin1(field));
        m_counts.insert(QString::fromLatin1(field), count);
        row(key, count);
        // The captured pointer refers to a string literal in kCounts, so it outlives the loop. An
        // edit without a value is sent as 0 here, while the target field sends an invalid
        // QVariant, because a platform can have no target.
        connect(count, &CountField::valueEdited, this, [this, field](std::optional<qint64> value) {
            Q_EMIT draftFieldEdited(QString::fromLatin1(field), QVariant::fromValue(value.value_or(0)));
        });
    }
    m_notes = new QLineEdit;
    m_notes->setObjectName(QStringLiteral("entryNotes"));
    row("platformStats.notes", m_notes);
    layout->addLayout(form);
    m_add = new QPushButton;
    m_add->setObjectName(QStringLiteral("addEntry"));
    StyleRole::set(m_add, "primary");
    layout->addWidget(m_add, 0, Qt::AlignLeft);
    layout->addWidget(buildList());

    connect(m_name, &QComboBox::activated, this, [this](int index) {
        Q_EMIT platformFieldEdited(QStringLiteral("name"), m_name->itemData(index));
    });
    connect(m_customName, &QLineEdit::textEdited, this,
            [this](const QString &text) { Q_EMIT platformFieldEdited(QStringLiteral("customName"), text); });
    connect(m_target, &CountField::valueEdited, this, [this](std::optional<qint64> value) {
        Q_EMIT platformFieldEdited(QStringLiteral("targetViews"),
                                   value ? QVariant::fromValue(*value) : QVariant());
    });
    connect(m_date, &QLineEdit::textEdited, this,
            [this](const QString &text) { Q_EMIT draftFieldEdited(QStringLiteral("date"), text); });
    connect(m_notes, &QLineEdit::textEdited, this,
            [this](const QString &text) { Q_EMIT draftFieldEdited(QStringLiteral("notes"), text); });
    // The prompt item has no data set, so picking it sends an invalid QVariant, which stands for
    // no chapter.
    connect(m_chapter, &QComboBox::activated, this, [this](int index) {
        Q_EMIT draftFieldEdited(QStringLiteral("chapterId"), m_chapter->itemData(index));
    });
    connect(m_add, &QPushButton::clicked, this, &PlatformEntryForm::addRequested);
    return fields;
}

QWidget *PlatformEntryForm::buildList()
{
    auto *list = new QWidget;
    auto *layout = new QVBoxLayout(list);
    layout->setContentsMargins(0, 8, 0, 0);
    m_listTitle = new QLabel;
    StyleRole::set(m_listTitle, "sectionTitle");
    m_noEntries = new QLabel;
    StyleRole::set(m_noEntries, "hint");
    m_entries = new QTableWidget(0, 3);
    m_entries->setObjectName(QStringLiteral("entryList"));
    m_entries->horizontalHeader()->hide();
    m_entries->verticalHeader()->hide();
    // Widths from one sample each: measuring every row of a long list costs more than the list.
    m_entries->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Has to follow the call without an index, which sets the mode of every section. The title
    // column then takes the width that the date and delete columns leave.
    m_entries->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_entries->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_entries->verticalHeader()->setDefaultSectionSize(m_entries->fontMetrics().height() + 10);
    m_entries->setColumnWidth(0,
                              m_entries->fontMetrics().horizontalAdvance(QStringLiteral("2026-03-05")) + 24);
    m_entries->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_entries->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_entries->setShowGrid(false);
    m_entries->setMinimumHeight(160);
    m_entries->setMaximumHeight(260);
    m_deleteAll = new QPushButton;
    m_deleteAll->setObjectName(QStringLiteral("deleteAllEntries"));
    m_deletePlatform = new QPushButton;
    m_deletePlatform->setObjectName(QStringLiteral("deletePlatform"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_deleteAll);
    buttons->addWidget(m_deletePlatform);
    buttons->addStretch(1);
    layout->addWidget(m_listTitle);
    layout->addWidget(m_noEntries);
    layout->addWidget(m_entries);
    layout->addLayout(buttons);
    // Takes the id from the cell, not from the row number, so the request names the entry on
    // screen. item() gives null for a cell without an item, and then nothing is emitted.
    const auto deleteRow = [this](int row) {
        if (const QTableWidgetItem *item = m_entries->item(row, kDeleteColumn))
            Q_EMIT deleteEntryRequested(item->data(Qt::UserRole).toString());
    };
    connect(m_entries, &QTableWidget::cellClicked, this, [deleteRow](int row, int column) {
        if (column == kDeleteColumn)
            deleteRow(row);
    });
    // Covers the keyboard, for instance Enter on the delete cell where the desktop activates items
    // that way.
    connect(m_entries, &QTableWidget::cellActivated, this, [deleteRow](int row, int column) {
        if (column == kDeleteColumn)
            deleteRow(row);
    });
    connect(m_deleteAll, &QPushButton::clicked, this, &PlatformEntryForm::deleteAllRequested);
    connect(m_deletePlatform, &QPushButton::clicked, this, &PlatformEntryForm::deletePlatformRequested);
    return list;
}

// findData gives -1 for an id that is not listed, and max turns that into 0, the prompt. The
// prompt shifts the platforms by one: the second platform is at index 2.
void PlatformEntryForm::showPlatforms(const std::vector<ScheduledPlatform> &platforms,
                                      const QString &selectedId)
{
    const QSignalBlocker quiet(m_chooser);
    m_chooser->clear();
    m_chooser->addItem(translate(QStringLiteral("platformStats.selectPlatform")), QString());
    for (const ScheduledPlatform &platform : platforms)
        m_chooser->addItem(platform.displayName(), platform.id);
    m_chooser->setCurrentIndex(std::max(0, m_chooser->findData(selectedId)));
}

void PlatformEntryForm::showPlatform(const ScheduledPlatform *platform, std::optional<qint64> target)
{
    m_noSelection->setVisible(!platform);
    m_fields->setVisible(platform != nullptr);
    if (!platform)
        return;
    const QSignalBlocker quiet(m_name);
    // A stored name that is not among the predefined ones is added, so the second findData finds
    // it; it then stays in the box for platforms shown later. An empty name is not added, and if
    // no item matches it, index -1 leaves the box without a choice.
    const int named = m_name->findData(platform->name);
    if (named < 0 && !platform->name.isEmpty())
        m_name->addItem(platform->name, platform->name);
    m_name->setCurrentIndex(m_name->findData(platform->name));
    setTextUnlessEditing(m_customName, platform->customName);
    if (!m_target->hasFocus())
        m_target->setValue(target);
}

// Replaces the items but keeps the current choice by id, so a renamed or moved chapter stays
// chosen. If its id is gone, the box falls back to the prompt.
void PlatformEntryForm::showChapters(const std::vector<ChapterSummary> &chapters)
{
    // Kept for retranslate, which passes this same member back in; the self-assignment leaves the
    // list unchanged.
    m_chapterList = chapters;
    // Read before the model is cleared, which drops the current item and its data.
    const QString chosen = m_chapter->currentData().toString();
    const QSignalBlocker quiet(m_chapter);
    QList<QStandardItem *> items;
    items.reserve(qsizetype(chapters.size()) + 1);
    items.push_back(new QStandardItem(translate(QStringLiteral("platformStats.selectChapter"))));
    for (const ChapterSummary &chapter : chapters) {
        auto *item = new QStandardItem(untitledOr(chapter.title));
        item->setData(chapter.id, Qt::UserRole);
        items.push_back(item);
    }
    m_chapterModel->clear();
    // One call makes the model announce a single insertion instead of one per chapter; the model
    // then owns the items.
    m_chapterModel->invisibleRootItem()->appendRows(items);
    m_chapter->setCurrentIndex(std::max(0, m_chapter->findData(chosen)));
}

// A null draft leaves the widgets as they are. Unlike the text and number fields, the chapter box
// is set from the draft even while it has the focus.
void PlatformEntryForm::showDraft(const Record *draft)
{
    if (!draft)
        return;
    setTextUnlessEditing(m_date, textField(*draft, "date"));
    setTextUnlessEditing(m_notes, textField(*draft, "notes"));
    for (const auto &[field, key] : kCounts) {
        // Not null, because buildFields filled m_counts from the same kCounts table.
        CountField *count = m_counts.value(QString::fromLatin1(field));
        if (!count->hasFocus())
            count->setValue(integerField(*draft, field));
    }
    const QSignalBlocker quiet(m_chapter);
    m_chapter->setCurrentIndex(std::max(0, m_chapter->findData(textField(*draft, "chapterId"))));
}

// Can be called repeatedly: setRowCount drops surplus rows, and setItem deletes the item it
// replaces. Rows keep the order of the given entries.
void PlatformEntryForm::showEntries(const std::vector<StatEntry> &entries, const ChapterTitle &chapterTitle)
{
    m_entries->setUpdatesEnabled(false);
    m_entries->setRowCount(int(entries.size()));
    const QString remove = translate(QStringLiteral("platformStats.deleteEntry"));
    for (int row = 0; row < int(entries.size()); ++row) {
        const StatEntry &entry = entries[std::size_t(row)];
        m_entries->setItem(row, 0, new QTableWidgetItem(entry.date));
        m_entries->setItem(row, 1, new QTableWidgetItem(untitledOr(chapterTitle(entry.chapterId))));
        auto *button = new QTableWidgetItem(QStringLiteral("✕ ") + remove);
        button->setData(Qt::UserRole, entry.id);
        button->setToolTip(remove);
        m_entries->setItem(row, kDeleteColumn, button);
    }
    m_entries->setUpdatesEnabled(true);
    // Measured here and not in buildList because the word changes with the language. Every row has
    // the same text, so one sample is enough.
    m_entries->setColumnWidth(kDeleteColumn,
                              m_entries->fontMetrics().horizontalAdvance(QStringLiteral("✕ ") + remove) + 24);
    m_entries->setVisible(!entries.empty());
    m_noEntries->setVisible(entries.empty());
    m_deleteAll->setVisible(!entries.empty());
}

// Also rebuilds the chapter box, whose prompt and untitled names are translated. The delete text
// in the entry table is not renewed here; the caller has to call showEntries for that.
void PlatformEntryForm::retranslate()
{
    setTitle(translate(QStringLiteral("platformStats.formTitle")));
    for (const auto &[key, label] : m_labels)
        label->setText(translate(key));
    m_noSelection->setText(translate(QStringLiteral("platformStats.noSelection")));
    m_date->setPlaceholderText(translate(QStringLiteral("platformStats.dateHint")));
    m_add->setText(translate(QStringLiteral("platformStats.addEntry")));
    m_listTitle->setText(translate(QStringLiteral("platformStats.latestStats")));
    m_noEntries->setText(translate(QStringLiteral("platformStats.noEntries")));
    m_deleteAll->setText(translate(QStringLiteral("platformStats.deleteAll")));
    m_deletePlatform->setText(translate(QStringLiteral("platformStats.deletePlatform")));
    // The chooser is still empty when the constructor gets here; after the first showPlatforms,
    // item 0 is the prompt.
    if (m_chooser->count() > 0)
        m_chooser->setItemText(0, translate(QStringLiteral("platformStats.selectPlatform")));
    showChapters(m_chapterList);
}

} // namespace tessaly
