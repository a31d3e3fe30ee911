/*
 * Lays out the reviewer's name, general notes, two buttons and a status line, and passes committed
 * edits on as signals. It stores nothing itself: the owner connects the signals and the buttons,
 * and reports the saved state back through showSaved. Widgets are created without captions, and
 * retranslate fills them in both at the end of construction and after a language change.
 */
#include "review/ui/reviewtoolscard.h"

#include "app/i18n.h"
#include "app/ui/committedlineedit.h"
#include "app/ui/committedtextedit.h"
#include "app/ui/stylerole.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaly {

ReviewToolsCard::ReviewToolsCard(const QString &reviewerName, const QString &generalNotes, QWidget *parent)
    : QFrame(parent)
{
    StyleRole::set(this, "reviewCard");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(8);
    m_title = new QLabel(this);
    StyleRole::set(m_title, "reviewCardTitle");
    layout->addWidget(m_title);

    m_nameLabel = new QLabel(this);
    m_name = new CommittedLineEdit(this);
    m_name->setText(reviewerName);
    // The buddy ties the label to its field, so a mnemonic in the label's text would move the
    // focus there.
    m_nameLabel->setBuddy(m_name);
    m_notesLabel = new QLabel(this);
    m_notes = new CommittedTextEdit(this);
    m_notes->setPlainText(generalNotes);
    m_notes->setFixedHeight(96);
    m_notesLabel->setBuddy(m_notes);
    // The casts give the braced list a single element type; its order is the order on the card,
    // each label above its field.
    for (QWidget *widget : {static_cast<QWidget *>(m_nameLabel), static_cast<QWidget *>(m_name),
                            static_cast<QWidget *>(m_notesLabel), static_cast<QWidget *>(m_notes)})
        layout->addWidget(widget);

    auto *actions = new QHBoxLayout;
    m_export = new QPushButton(this);
    StyleRole::set(m_export, "primary");
    m_print = new QPushButton(this);
    m_status = new QLabel(this);
    StyleRole::set(m_status, "reviewMuted");
    actions->addWidget(m_export);
    actions->addWidget(m_print);
    // The stretch keeps the buttons on the leading side and the status line at the opposite edge.
    actions->addStretch();
    actions->addWidget(m_status);
    layout->addLayout(actions);

    // Connected after both fields are filled, so the stored name and notes are not sent back as
    // edits.
    connect(m_name, &CommittedLineEdit::committedTextChanged, this, &ReviewToolsCard::reviewerNameChanged);
    connect(m_notes, &CommittedTextEdit::committedTextChanged, this, &ReviewToolsCard::generalNotesChanged);
    retranslate();
}

void ReviewToolsCard::showSaved(bool recentlySaved)
{
    // Kept as a flag and not as text, so the line can be rebuilt in another language.
    m_recentlySaved = recentlySaved;
    m_status->setText(statusText());
}

QString ReviewToolsCard::statusText() const
{
    return translate(m_recentlySaved ? QStringLiteral("reviewLink.savedDraft")
                                     : QStringLiteral("reviewLink.localDraft"));
}

// Touches captions and placeholders only; what the reviewer typed in the two fields stays.
void ReviewToolsCard::retranslate()
{
    m_title->setText(translate(QStringLiteral("reviewLink.toolsTitle")));
    m_nameLabel->setText(translate(QStringLiteral("reviewLink.reviewerName")));
    m_name->setPlaceholderText(translate(QStringLiteral("reviewLink.reviewerPlaceholder")));
    m_notesLabel->setText(translate(QStringLiteral("reviewLink.generalNotes")));
    m_notes->setPlaceholderText(translate(QStringLiteral("reviewLink.generalNotesPlaceholder")));
    m_export->setText(translate(QStringLiteral("reviewLink.exportJson")));
    m_print->setText(translate(QStringLiteral("reviewLink.printPdf")));
    m_status->setText(statusText());
}

} // namespace tessaly
