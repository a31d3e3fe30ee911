/*
 * Builds a clickable card from one record and switches its text between a short and a full form.
 * The constructor copies the id and both texts, so the card does not follow later changes to the
 * record. Mouse and keyboard both end in setExpanded, the one place that changes the state, swaps
 * the text and emits the signal. Deleting is only announced; the receiver has to act on it.
 */
#include "reference/ui/referencecard.h"

#include "ai/aireferences.h"
#include "app/i18n.h"
#include "app/ui/stylerole.h"
#include "reference/referencelibrary.h"
#include "reference/ui/referencelabel.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaly {

namespace {

constexpr qsizetype kShownTags = 3;

QLabel *plainLabel(const QString &text, const char *role, QWidget *parent)
{
    // Titles and tags stay on one line; the content label turns wrapping back on for itself.
    QLabel *label = referenceLabel(role, parent);
    label->setWordWrap(false);
    label->setText(text);
    return label;
}

} // namespace

// Preview and content are both trimmed at the start, so the expanded text begins with the same
// characters as the preview.
ReferenceCard::ReferenceCard(const Record &reference, QWidget *parent)
    : QFrame(parent)
    , m_id(textField(reference, "id"))
    , m_preview(referencePreview(reference))
    , m_content(textField(reference, "content").trimmed())
{
    setObjectName(QStringLiteral("referenceCard"));
    StyleRole::set(this, "referenceCard");
    // A plain frame takes no keyboard focus by default; without this the card could not be reached
    // with Tab and keyPressEvent would get no keys.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);

    const QString title = textField(reference, "title").trimmed();
    auto *heading = plainLabel(title.isEmpty() ? translate(QStringLiteral("ref.untitled")) : title,
                               "referenceTitle", this);
    heading->setObjectName(QStringLiteral("referenceTitle"));
    auto *remove = new QPushButton(translate(QStringLiteral("common.delete")), this);
    remove->setObjectName(QStringLiteral("referenceDelete"));
    StyleRole::set(remove, "ghost");
    connect(remove, &QPushButton::clicked, this, &ReferenceCard::deleteRequested);

    auto *top = new QHBoxLayout;
    top->addWidget(heading, 1);
    // A reference with five tags shows the first three; with fewer, mid returns what there is.
    for (const QString &tag : tagsBesidesReference(reference).mid(0, kShownTags))
        top->addWidget(plainLabel(referenceTagLabel(tag), "chip", this));
    top->addWidget(remove);

    m_text = plainLabel(m_preview, "referenceText", this);
    m_text->setObjectName(QStringLiteral("referenceText"));
    m_text->setWordWrap(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 10, 14, 10);
    layout->setSpacing(6);
    layout->addLayout(top);
    layout->addWidget(m_text);
    // Aligned left, the link keeps its own width instead of filling the row, and the space beside
    // it still belongs to the card's click area.
    if (!textField(reference, "sourceUrl").isEmpty())
        layout->addWidget(sourceLink(reference), 0, Qt::AlignLeft);
}

QLabel *ReferenceCard::sourceLink(const Record &reference)
{
    const QString url = textField(reference, "sourceUrl");
    const QString name = textField(reference, "sourceName");
    // Without a source name the address itself is the link text.
    QLabel *link = referenceLink(url, name.isEmpty() ? url : name, this);
    link->setObjectName(QStringLiteral("referenceSource"));
    StyleRole::set(link, isVideoReference(reference) ? "videoLink" : "sourceLink");
    return link;
}

void ReferenceCard::setExpanded(bool expanded)
{
    // Asking for the current state emits nothing, so a listener that answers the signal by setting
    // the same state does not start a loop.
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    m_text->setText(expanded ? m_content : m_preview);
    Q_EMIT expandedChanged(expanded);
}

void ReferenceCard::mouseReleaseEvent(QMouseEvent *event)
{
    // The release has to fall inside the card, so dragging off it before letting go cancels the
    // click. The delete button takes its own left clicks, which therefore do not toggle the card.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        setExpanded(!m_expanded);
    QFrame::mouseReleaseEvent(event);
}

void ReferenceCard::keyPressEvent(QKeyEvent *event)
{
    // Return is the main key and Enter the one on the number pad. These keys stop here; others go
    // to the base class, which lets them pass on to the parent.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        setExpanded(!m_expanded);
        return;
    }
    QFrame::keyPressEvent(event);
}

} // namespace tessaly
