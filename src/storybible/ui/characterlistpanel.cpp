/*
 * Shows the session's filtered characters as rows with a badge and two lines of text. Filter edits
 * and row changes go straight to the session, while adding, deleting and detection leave as
 * signals for the owner to act on. showList() rebuilds the rows and showSelection() marks the one
 * the session names, both with the list's signals blocked, so that drawing the session's state
 * does not feed back into it.
 */
#include "storybible/ui/characterlistpanel.h"

#include "app/characterroles.h"
#include "app/choicetable.h"
#include "app/i18n.h"
#include "app/ui/choicecombo.h"
#include "app/ui/committedlineedit.h"
#include "app/ui/stylerole.h"
#include "storybible/characterssession.h"
#include "storybible/ui/characterbadge.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tessaly {

namespace {

// Both the list's icon size and the size the badges are drawn at, so that they match.
constexpr int kAvatarSize = 36;
// Beside its text a field draws its frame, padding and clear button.
constexpr int kFieldChrome = 48;

// Wide enough for the placeholder, which a field would otherwise cut short.
void fitPlaceholder(QLineEdit *field, const QString &placeholder)
{
    field->setPlaceholderText(placeholder);
    // Measured in the field's own font: a placeholder 100 pixels wide gives a minimum width of
    // 148.
    field->setMinimumWidth(field->fontMetrics().horizontalAdvance(placeholder) + kFieldChrome);
}

} // namespace

// m_progress and m_cancelDetection are children of m_detectionRow, so the class has to declare the
// row before them: members are initialised in the order of declaration.
CharacterListPanel::CharacterListPanel(CharactersSession &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_search(new CommittedLineEdit(this))
    , m_role(new ChoiceCombo(characterRoles(), this))
    , m_faction(new CommittedLineEdit(this))
    , m_add(new QPushButton(this))
    , m_detect(new QPushButton(this))
    , m_detectionRow(new QWidget(this))
    , m_progress(new QProgressBar(m_detectionRow))
    , m_cancelDetection(new QPushButton(m_detectionRow))
    , m_list(new QListWidget(this))
    , m_empty(new QLabel(this))
{
    m_search->setObjectName(QStringLiteral("characterSearch"));
    m_search->setClearButtonEnabled(true);
    m_faction->setObjectName(QStringLiteral("characterFactionFilter"));
    m_faction->setClearButtonEnabled(true);
    m_role->setNoValueRows(QStringLiteral("characters.roleFilter"), QString());
    StyleRole::set(m_add, "primary");
    StyleRole::set(m_detect, "ghost");
    m_detect->hide();
    m_progress->setObjectName(QStringLiteral("detectionProgress"));
    m_progress->setRange(0, 100);
    StyleRole::set(m_cancelDetection, "ghost");
    auto *detectionLayout = new QHBoxLayout(m_detectionRow);
    detectionLayout->setContentsMargins(0, 0, 0, 0);
    detectionLayout->addWidget(m_progress, 1);
    detectionLayout->addWidget(m_cancelDetection);
    m_detectionRow->hide();
    m_list->setObjectName(QStringLiteral("characterList"));
    m_list->setIconSize(QSize(kAvatarSize, kAvatarSize));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSpacing(2);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setTextElideMode(Qt::ElideRight);
    StyleRole::set(m_empty, "emptyText");
    m_empty->setWordWrap(true);
    m_empty->setAlignment(Qt::AlignCenter);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_add, 1);
    buttons->addWidget(m_detect, 1);
    // One filter a row: side by side in the narrow list they cut "Faction / Sect" short.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(buttons);
    layout->addWidget(m_detectionRow);
    layout->addWidget(m_search);
    layout->addWidget(m_role);
    layout->addWidget(m_faction);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_empty, 1);

    connect(m_search, &CommittedLineEdit::committedTextChanged, this, &CharacterListPanel::applyFilter);
    connect(m_faction, &CommittedLineEdit::committedTextChanged, this, &CharacterListPanel::applyFilter);
    connect(m_role, &ChoiceCombo::valueChosen, this, &CharacterListPanel::applyFilter);
    connect(m_add, &QPushButton::clicked, this, &CharacterListPanel::addRequested);
    connect(m_detect, &QPushButton::clicked, this, &CharacterListPanel::detectRequested);
    connect(m_cancelDetection, &QPushButton::clicked, this, &CharacterListPanel::detectCancelRequested);
    // A null item leaves the session's selection alone. When select() refuses, the list has
    // already moved to the new row, so showSelection() puts the mark back; the call is queued to
    // let the list finish its own change first.
    connect(m_list, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
        // A pending edit that cannot be stored keeps the selection (the copy said why).
        if (item && !m_session.select(item->data(Qt::UserRole).toString()))
            QMetaObject::invokeMethod(this, &CharacterListPanel::showSelection, Qt::QueuedConnection);
    });
    connect(m_list, &QListWidget::customContextMenuRequested, this, &CharacterListPanel::showContextMenu);
    // Also fills the list for the first time through showList(), so the widgets have to exist by
    // now.
    retranslate();
    m_role->setValue(QString());
}

CharacterListPanel::~CharacterListPanel() = default;

void CharacterListPanel::applyFilter()
{
    // Trimmed, so a search field holding only spaces filters like an empty one.
    m_session.setFilter({m_search->text().trimmed(), m_role->value(), m_faction->text().trimmed()});
}

void CharacterListPanel::showList()
{
    // Without the blocker, clearing and refilling could change the current item and call select()
    // on the session in the middle of the rebuild.
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    for (const Record &character : m_session.listed()) {
        const QString faction = textField(character, "faction");
        auto *row = new QListWidgetItem(m_list);
        row->setText(characterDisplayName(character) + QLatin1Char('\n') +
                     characterRoles().textOf(textField(character, "role")) + QStringLiteral(" · ") +
                     (faction.isEmpty() ? QStringLiteral("—") : faction));
        row->setIcon(QIcon(characterBadge(m_session, character, kAvatarSize)));
        // The row's link to its character: selecting, marking and the context menu read the id
        // back from here.
        row->setData(Qt::UserRole, textField(character, "id"));
    }
    // List and notice take turns in the same space; the notice also shows when the filters let no
    // character through.
    m_list->setVisible(!m_session.listed().empty());
    m_empty->setVisible(m_session.listed().empty());
    showSelection();
}

void CharacterListPanel::showSelection()
{
    const QSignalBlocker blocker(m_list);
    // Cleared first, so that no row stays marked when the selected character is not among those
    // listed.
    m_list->setCurrentItem(nullptr);
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->data(Qt::UserRole).toString() == m_session.selectedId())
            m_list->setCurrentRow(i);
}

void CharacterListPanel::showContextMenu(const QPoint &at)
{
    const QListWidgetItem *row = m_list->itemAt(at);
    if (!row)
        return;
    // The id is copied because exec() runs an event loop, in which the list may be rebuilt and
    // this row deleted.
    const QString id = row->data(Qt::UserRole).toString();
    QMenu menu(this);
    menu.addAction(translate(QStringLiteral("common.delete")), this,
                   [this, id] { Q_EMIT deleteRequested(id); });
    menu.exec(m_list->viewport()->mapToGlobal(at));
}

void CharacterListPanel::setDetectionOffered(bool offered)
{
    m_detect->setVisible(offered);
}

void CharacterListPanel::setDetectionRunning(bool running)
{
    // Only the step from idle to running starts at 0. retranslate() calls this with the state
    // unchanged, and a bar at 40 then stays at 40.
    if (running && !m_detecting)
        setDetectionProgress(0);
    m_detecting = running;
    m_detect->setEnabled(!running);
    m_detect->setText(
        translate(running ? QStringLiteral("characters.analyzing") : QStringLiteral("characters.aiDetect")));
    m_cancelDetection->setText(translate(QStringLiteral("common.cancel")));
    m_detectionRow->setVisible(running);
}

void CharacterListPanel::setDetectionProgress(int percent)
{
    m_progress->setValue(percent);
    // The number is part of the text itself, so the format is set anew with each value.
    m_progress->setFormat(
        translate(QStringLiteral("characters.detectionProgress"), {{QStringLiteral("n"), percent}}));
}

void CharacterListPanel::retranslate()
{
    fitPlaceholder(m_search, translate(QStringLiteral("characters.search")));
    fitPlaceholder(m_faction, translate(QStringLiteral("character.faction")));
    m_role->retranslate();
    m_add->setText(translate(QStringLiteral("characters.add")));
    // Passing the current state back in renews the texts of the detect and cancel buttons.
    setDetectionRunning(m_detecting);
    m_empty->setText(translate(QStringLiteral("characters.empty")));
    // The rows contain role names and the name shown for an untitled character, so they are built
    // again.
    showList();
}

} // namespace tessaly
