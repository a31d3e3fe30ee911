/*
 * Shows the composer's form as editable fields and writes the author's edits straight back into
 * it. Data goes two ways: field signals store into the form, and refresh copies the form into the
 * fields, so refresh has to be called after the form changes elsewhere. The buttons call the
 * composer directly, and the panel itself saves nothing. The database is read only to list the
 * characters and chapters that setBook offers. Database and composer are held by reference and
 * must outlive the panel.
 */
#include "reference/ui/referenceentrypanel.h"

#include "app/i18n.h"
#include "app/linkchoices.h"
#include "app/ui/linkchecklist.h"
#include "app/ui/stylerole.h"
#include "reference/referencecomposer.h"
#include "reference/ui/referencelabel.h"
#include "reference/ui/referencetagpicker.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaly {

namespace {

constexpr int kContentLines = 8;

// Chapters are offered by their place in the book: "3. The duel".
std::vector<LinkChoice> numbered(std::vector<LinkChoice> chapters)
{
    // The parameter is a copy, so the caller's labels stay unnumbered. The label is filled in
    // last; put in first, a "%2" in a chapter title would be taken for a placeholder.
    for (size_t index = 0; index < chapters.size(); ++index)
        chapters[index].label = QStringLiteral("%1. %2").arg(index + 1).arg(chapters[index].label);
    return chapters;
}

} // namespace

// Members are initialised in the order the class declares them. m_links has to stay declared
// before the two labels and checklists that take it as parent, or they would be given an unset
// pointer.
ReferenceEntryPanel::ReferenceEntryPanel(Database &db, ReferenceComposer &composer, QWidget *parent)
    : QWidget(parent)
    , m_db(db)
    , m_composer(composer)
    , m_heading(referenceLabel("panelTitle", this))
    , m_sourceCard(referenceLabel("sourceCard", this))
    , m_titleLabel(referenceLabel("fieldLabel", this))
    , m_titleField(new QLineEdit(this))
    , m_tagsLabel(referenceLabel("fieldLabel", this))
    , m_tags(new ReferenceTagPicker(this))
    , m_links(new QWidget(this))
    , m_charactersLabel(referenceLabel("fieldLabel", m_links))
    , m_characters(new LinkChecklist(m_links))
    , m_chaptersLabel(referenceLabel("fieldLabel", m_links))
    , m_chapters(new LinkChecklist(m_links))
    , m_contentLabel(referenceLabel("fieldLabel", this))
    , m_content(new QPlainTextEdit(this))
    , m_extract(new QPushButton(this))
    , m_save(new QPushButton(this))
{
    m_sourceCard->setObjectName(QStringLiteral("referenceSourceCard"));
    // The card's text is HTML put together in refresh, so any plain text placed in it has to be
    // escaped there.
    m_sourceCard->setTextFormat(Qt::RichText);
    m_sourceCard->setOpenExternalLinks(true);
    m_titleField->setObjectName(QStringLiteral("referenceTitleField"));
    m_content->setObjectName(QStringLiteral("referenceContentField"));
    // Tab moves on to the next field instead of typing a tab character into the content.
    m_content->setTabChangesFocus(true);
    // The height is worked out once from the font: a line spacing of 16 gives 16 * 8 + 12 = 140
    // pixels. The 12 is room beyond the lines themselves.
    m_content->setFixedHeight(QFontMetrics(m_content->font()).lineSpacing() * kContentLines + 12);
    m_extract->setObjectName(QStringLiteral("referenceExtract"));
    m_save->setObjectName(QStringLiteral("referenceSave"));
    StyleRole::set(m_save, "primary");
    m_chapters->setChoiceOrder(true);
    m_characters->setChoiceOrder(true);

    auto *links = new QGridLayout(m_links);
    links->setContentsMargins(0, 0, 0, 0);
    links->addWidget(m_charactersLabel, 0, 0);
    links->addWidget(m_chaptersLabel, 0, 1);
    links->addWidget(m_characters, 1, 0);
    links->addWidget(m_chapters, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_extract);
    buttons->addStretch(1);
    buttons->addWidget(m_save);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(m_heading);
    layout->addWidget(m_sourceCard);
    layout->addWidget(m_titleLabel);
    layout->addWidget(m_titleField);
    layout->addWidget(m_tagsLabel);
    layout->addWidget(m_tags);
    layout->addWidget(m_links);
    layout->addWidget(m_contentLabel);
    layout->addWidget(m_content);
    layout->addLayout(buttons);
    // The offer row is created here, before the retranslate call at the end, because that call
    // sets its texts.
    layout->addWidget(buildIdeasOffer());

    // The lambdas below keep this reference, so the composer must go on using the same form object
    // while the panel lives; a new form has to be assigned into it.
    ReferenceForm &fields = composer.fields();
    // textEdited is sent for typing only, not for the setText in refresh, so showing the form does
    // not write back to it.
    connect(m_titleField, &QLineEdit::textEdited, this,
            [&fields](const QString &text) { fields.title = text; });
    // QPlainTextEdit has no signal for typing alone, so this also runs when refresh sets the text.
    // It then stores the content as the editor gives it back, line ends included, and the next
    // comparison in refresh finds both equal.
    connect(m_content, &QPlainTextEdit::textChanged, this,
            [this, &fields] { fields.content = m_content->toPlainText(); });
    connect(m_tags, &ReferenceTagPicker::tagsChanged, this,
            [&fields](const QStringList &tags) { fields.selectedTags = tags; });
    connect(m_characters, &LinkChecklist::chosenChanged, this,
            [&fields](const QStringList &ids) { fields.linkedCharacters = ids; });
    connect(m_chapters, &LinkChecklist::chosenChanged, this,
            [&fields](const QStringList &ids) { fields.linkedChapters = ids; });
    connect(m_extract, &QPushButton::clicked, &composer, &ReferenceComposer::autoExtract);
    connect(m_save, &QPushButton::clicked, &composer, &ReferenceComposer::save);
    // Has to come last: it sets texts on all the widgets made above and ends with the first
    // refresh.
    retranslate();
}

// Creates the row that asks about adding the saved reference to the notes. Its parts are children
// of m_offer, so refresh shows or hides them together. The answers go to the composer, and the row
// itself stays as it is until the next refresh.
QWidget *ReferenceEntryPanel::buildIdeasOffer()
{
    m_offer = new QWidget(this);
    m_offer->setObjectName(QStringLiteral("referenceIdeasOffer"));
    m_offerText = referenceLabel("hint", m_offer);
    m_offerYes = new QPushButton(m_offer);
    m_offerYes->setObjectName(QStringLiteral("referenceIdeasYes"));
    m_offerSkip = new QPushButton(m_offer);
    m_offerSkip->setObjectName(QStringLiteral("referenceIdeasSkip"));
    StyleRole::set(m_offerSkip, "ghost");
    auto *row = new QHBoxLayout(m_offer);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_offerText, 1);
    row->addWidget(m_offerYes);
    row->addWidget(m_offerSkip);
    connect(m_offerYes, &QPushButton::clicked, &m_composer, &ReferenceComposer::addToIdeas);
    connect(m_offerSkip, &QPushButton::clicked, &m_composer, &ReferenceComposer::skipIdeas);
    return m_offer;
}

void ReferenceEntryPanel::setBook(const std::optional<QString> &bookId)
{
    // Both labels and both checklists are children of m_links, so this one call hides them all.
    m_links->setVisible(bookId.has_value());
    // Without a book the database is not asked, and the empty choices replace those of the book
    // shown before.
    const LinkChoices choices = bookId ? LinkChoices::ofBook(m_db, *bookId) : LinkChoices{};
    m_characters->setChoices(choices.characters);
    m_chapters->setChoices(numbered(choices.chapters));
}

void ReferenceEntryPanel::refresh()
{
    const ReferenceForm &form = m_composer.form();
    // Setting the text moves the cursor and clears the undo history, so it is done only when the
    // form differs. Otherwise a refresh during typing would throw the author out of place.
    if (m_titleField->text() != form.title)
        m_titleField->setText(form.title);
    if (m_content->toPlainText() != form.content)
        m_content->setPlainText(form.content);
    m_tags->setTags(form.selectedTags);
    // The lists are compared with their order, so the same ids in another order are set again.
    if (m_characters->chosen() != form.linkedCharacters)
        m_characters->setChosen(form.linkedCharacters);
    if (m_chapters->chosen() != form.linkedChapters)
        m_chapters->setChosen(form.linkedChapters);
    // With no source the card is only hidden; its old text stays until the next source replaces
    // it.
    m_sourceCard->setVisible(form.source.has_value());
    if (form.source) {
        const ReferenceSource &source = *form.source;
        // A local file has no address to link to, so a translated note stands in its place. The
        // link is HTML already and must not be escaped again.
        const QString where = source.url.isEmpty()
                                  ? translate(QStringLiteral("ref.file.local")).toHtmlEscaped()
                                  : referenceLinkHtml(source.url, source.url);
        // Title and source name come from the page or file. Escaped, any angle brackets in them
        // are shown as characters and not read as markup.
        m_sourceCard->setText(
            QStringList{source.title.toHtmlEscaped(), source.sourceName.toHtmlEscaped(), where}.join(
                QStringLiteral("<br>")));
    }
    // While an extraction runs the button is off, so a second click cannot start another one, and
    // its label says that reading is under way.
    m_extract->setEnabled(!m_composer.isExtracting());
    m_extract->setText(translate(m_composer.isExtracting() ? QStringLiteral("ref.web.reading")
                                                           : QStringLiteral("ref.manual.autoExtract")));
    // The offer shows for as long as the composer holds a reference to offer.
    m_offer->setVisible(m_composer.offeredToIdeas().has_value());
}

void ReferenceEntryPanel::retranslate()
{
    m_heading->setText(translate(QStringLiteral("ref.manual.title")));
    m_titleLabel->setText(translate(QStringLiteral("ref.manual.titleLabel")));
    m_titleField->setPlaceholderText(translate(QStringLiteral("ref.manual.titlePlaceholder")));
    m_tagsLabel->setText(translate(QStringLiteral("ref.manual.sourceTags")));
    m_charactersLabel->setText(translate(QStringLiteral("ref.manual.linkedCharacters")));
    m_characters->setSearchPlaceholder(translate(QStringLiteral("ref.manual.linkedCharactersHint")));
    m_chaptersLabel->setText(translate(QStringLiteral("ref.manual.linkedChapters")));
    m_chapters->setSearchPlaceholder(translate(QStringLiteral("ref.manual.linkedChaptersHint")));
    m_contentLabel->setText(translate(QStringLiteral("ref.manual.content")));
    m_content->setPlaceholderText(translate(QStringLiteral("ref.manual.contentPlaceholder")));
    m_save->setText(translate(QStringLiteral("ref.manual.save")));
    m_offerText->setText(translate(QStringLiteral("ref.alsoIdeas.question")));
    m_offerYes->setText(translate(QStringLiteral("ref.alsoIdeas.yes")));
    m_offerSkip->setText(translate(QStringLiteral("common.skip")));
    m_tags->retranslate();
    // The extract button and the local file note are translated in refresh, so without this call
    // they would keep the old language.
    refresh();
}

} // namespace tessaly
