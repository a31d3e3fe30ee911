/*
 * Shows one card in a form and turns each edit into a function that changes a Record. The changed
 * signal hands that function to the listener; the editor stores nothing itself. setCard fills the
 * form unless it already shows the same content, and m_filling keeps the text fields from
 * reporting that filling as edits. The last card and picture are kept for this comparison, and the
 * card also for relabelling the form when the language changes. The card's type decides which
 * fields are visible.
 */
#include "notes/ui/cardeditor.h"

#include "app/i18n.h"
#include "app/tagtext.h"
#include "app/ui/committedlineedit.h"
#include "app/ui/committedtextedit.h"
#include "app/ui/searchablecombo.h"
#include "app/ui/stylerole.h"
#include "notes/boardcards.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessaly {

namespace {

QString text(const char *key)
{
    return translate(QString::fromLatin1(key));
}

// Setting the text of a line edit moves the cursor to its end. A card comes back through setCard
// after an edit, so a field that already holds the value is left alone.
void setTextKeepingCursor(CommittedLineEdit *field, const QString &value)
{
    if (field->text() != value)
        field->setText(value);
}

QIcon swatchIcon(const QColor &color)
{
    QPixmap pixmap(14, 14);
    pixmap.fill(color);
    return QIcon(pixmap);
}

} // namespace

CardEditor::CardEditor(QWidget *parent)
    : QWidget(parent)
    , m_pages(new QStackedWidget(this))
    , m_heading(new QLabel(this))
    , m_none(new QLabel(this))
{
    setObjectName(QStringLiteral("cardEditor"));
    StyleRole::set(m_heading, "panelTitle");
    StyleRole::set(m_none, "hint");
    m_none->setWordWrap(true);
    m_none->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(buildForm());
    // Page 0 is the hint and page 1 the form; setCard switches between them and tests for page 1
    // by number.
    m_pages->addWidget(m_none);
    m_pages->addWidget(scroll);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_heading);
    layout->addWidget(m_pages, 1);
    // Needs the finished form, as it sets the labels and the upload button. The call after it
    // opens the hint page.
    retranslate();
    setCard(nullptr, {});
}

// Leaves the label without text until retranslate runs. Only the pointer to the key is stored, so
// the key must live as long as the editor; the callers pass string literals.
QLabel *CardEditor::fieldLabel(const char *key)
{
    auto *label = new QLabel(this);
    StyleRole::set(label, "sectionTitle");
    m_labels.append({label, key});
    return label;
}

QWidget *CardEditor::buildForm()
{
    auto *form = new QWidget(this);
    auto *layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 8, 0);
    // Makes a line edit that reports its committed text. The handler copies onText and the value
    // into the function it emits, so that function does not depend on the field's later state.
    const auto field = [this, form](const auto &onText) {
        auto *edit = new CommittedLineEdit(form);
        connect(edit, &CommittedLineEdit::committedTextChanged, this, [this, onText](const QString &value) {
            if (!m_filling)
                Q_EMIT changed([onText, value](Record &card) { onText(card, value); });
        });
        return edit;
    };
    // Gives the setter for a plain text field: textField("url") returns a function that writes the
    // value to card["url"].
    const auto textField = [](const char *name) {
        return [name](Record &card, const QString &value) { card[name] = toUtf8(value); };
    };
    layout->addWidget(fieldLabel("inspiration.field.title"));
    m_title = field(textField("title"));
    layout->addWidget(m_title);
    layout->addWidget(m_contentLabel = fieldLabel("inspiration.field.content"));
    m_content = new CommittedTextEdit(form);
    m_content->setMinimumHeight(90);
    connect(m_content, &CommittedTextEdit::committedTextChanged, this, [this](const QString &value) {
        if (!m_filling)
            Q_EMIT changed([value](Record &card) { card["content"] = toUtf8(value); });
    });
    layout->addWidget(m_content);
    layout->addWidget(m_imageLabel = fieldLabel("inspiration.field.image"));
    m_image = new QLabel(form);
    m_image->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_image);
    m_upload = new QPushButton(form);
    StyleRole::set(m_upload, "ghost");
    connect(m_upload, &QPushButton::clicked, this, &CardEditor::uploadRequested);
    layout->addWidget(m_upload);
    layout->addWidget(m_captionLabel = fieldLabel("inspiration.field.caption"));
    m_caption = field(textField("caption"));
    layout->addWidget(m_caption);
    layout->addWidget(m_urlLabel = fieldLabel("inspiration.field.url"));
    m_url = field(textField("url"));
    layout->addWidget(m_url);

    layout->addWidget(fieldLabel("inspiration.field.color"));
    m_colors = new QButtonGroup(this);
    auto *swatches = new QGridLayout;
    swatches->setSpacing(4);
    for (const CardColor &color : cardColors()) {
        auto *button = new QToolButton(form);
        button->setCheckable(true);
        button->setText(color.key); // the labels themselves, untranslated
        button->setIcon(swatchIcon(color.swatch));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setProperty("colorKey", color.key);
        // Counted before the button joins the group, so the first one gets 0. With three to a row,
        // place 4 lands in row 4 / 3 = 1 and column 4 % 3 = 1.
        const int place = int(m_colors->buttons().size());
        m_colors->addButton(button);
        swatches->addWidget(button, place / 3, place % 3);
    }
    // Only a click raises this signal; the setChecked calls in setCard do not, so m_filling need
    // not be tested.
    connect(m_colors, &QButtonGroup::buttonClicked, this, [this](QAbstractButton *button) {
        const QString key = button->property("colorKey").toString();
        Q_EMIT changed([key](Record &card) { card["color"] = toUtf8(key); });
    });
    layout->addLayout(swatches);
    layout->addWidget(fieldLabel("inspiration.field.keywords"));
    m_keywords = field([](Record &card, const QString &value) { card["tags"] = textList(splitTags(value)); });
    layout->addWidget(m_keywords);

    // Makes a picker that writes the chosen id to the named field. It listens to activated, which
    // a user's choice raises but setCurrentIndex does not, so refilling the list reports no
    // change.
    const auto picker = [this, form](const char *name) {
        auto *combo = new QComboBox(form);
        makeSearchable(combo);
        connect(combo, &QComboBox::activated, this, [this, combo, name](int index) {
            const QString id = combo->itemData(index).toString();
            Q_EMIT changed([name, id](Record &card) {
                // Choosing the "not linked" entry, which has no id, writes null to the field
                // instead of an empty text.
                card[name] = id.isEmpty() ? Record(nullptr) : Record(toUtf8(id));
            });
        });
        return combo;
    };
    layout->addWidget(fieldLabel("inspiration.field.character"));
    layout->addWidget(m_character = picker("linkedCharacterId"));
    layout->addWidget(fieldLabel("inspiration.field.chapter"));
    layout->addWidget(m_chapter = picker("linkedChapterId"));
    layout->addStretch();
    return form;
}

void CardEditor::fillPicker(QComboBox *picker, const std::vector<LinkChoice> &choices, const QString &chosen)
{
    picker->clear();
    picker->addItem(text("inspiration.notLinked"), QString());
    for (const LinkChoice &choice : choices)
        picker->addItem(choice.label, choice.id);
    // findData gives -1 for an id that is not among the choices; max turns this into 0, the "not
    // linked" entry. Only the display falls back, the card keeps its id.
    picker->setCurrentIndex(std::max(0, picker->findData(chosen)));
}

// Text and link cards share the content field, which is labelled as a description for links. A
// type other than these three hides all the fields handled here and leaves title, colour, keywords
// and the two links.
void CardEditor::showType(const QString &type)
{
    const bool isText = type == QLatin1String("text");
    const bool isImage = type == QLatin1String("image");
    const bool isLink = type == QLatin1String("link");
    m_contentLabel->setText(text(isLink ? "inspiration.field.description" : "inspiration.field.content"));
    m_contentLabel->setVisible(isText || isLink);
    m_content->setVisible(isText || isLink);
    for (QWidget *widget : {static_cast<QWidget *>(m_imageLabel), static_cast<QWidget *>(m_image),
                            static_cast<QWidget *>(m_upload), static_cast<QWidget *>(m_captionLabel),
                            static_cast<QWidget *>(m_caption)})
        widget->setVisible(isImage);
    m_urlLabel->setVisible(isLink);
    m_url->setVisible(isLink);
}

namespace {

// What the editor shows of a card: a move or resize changes none of it.
Record shownFields(Record card)
{
    // The card was taken by value, so this erases from a copy. The time of change is not shown
    // either, so a new time alone does not refill the form.
    for (const char *field : {"x", "y", "width", "height", "updatedAt"})
        card.erase(field);
    return card;
}

} // namespace

void CardEditor::setCard(const Record *card, const QImage &picture)
{
    // Skips the refill only if the form is open and both card and picture are the same as before.
    // Moving a card from x 10 to x 50 therefore leaves the form untouched. Pictures are compared
    // by cacheKey, which copies of one QImage share, so no pixels are read.
    if (card && m_card.is_object() && shownFields(*card) == shownFields(m_card) &&
        picture.cacheKey() == m_picture.cacheKey() && m_pages->currentIndex() == 1)
        return;
    m_pages->setCurrentIndex(card ? 1 : 0);
    m_card = card ? *card : Record();
    m_picture = picture;
    if (!card)
        return;
    // While this is set, a commit raised by the lines below is not sent out as a user's edit.
    // Every path from here must reach the reset at the end, or the text fields would stay silent.
    m_filling = true;
    const QString type = tessaly::textField(*card, "type", QStringLiteral("text"));
    showType(type);
    setTextKeepingCursor(m_title, tessaly::textField(*card, "title"));
    const QString content = tessaly::textField(*card, "content");
    // Setting the plain text again would reset the cursor and the undo history.
    if (m_content->toPlainText() != content)
        m_content->setPlainText(content);
    setTextKeepingCursor(m_caption, tessaly::textField(*card, "caption"));
    setTextKeepingCursor(m_url, tessaly::textField(*card, "url"));
    // Compared as lists, so text that already splits into the card's tags stays the way the user
    // typed it.
    if (splitTags(m_keywords->text()) != textListField(*card, "tags"))
        m_keywords->setText(joinTags(textListField(*card, "tags")));
    const QString color = tessaly::textField(*card, "color", QStringLiteral("gold"));
    for (QAbstractButton *button : m_colors->buttons())
        button->setChecked(button->property("colorKey").toString() == color);
    // The width becomes 240 and the height follows: 800 by 600 turns into 240 by 180. Smaller
    // pictures are enlarged, so 120 by 90 also ends as 240 by 180.
    m_image->setPixmap(picture.isNull()
                           ? QPixmap()
                           : QPixmap::fromImage(picture.scaledToWidth(240, Qt::SmoothTransformation)));
    // Must follow showType, which shows this label for every image card; here it is hidden again
    // if there is no picture.
    m_image->setVisible(type == QLatin1String("image") && !picture.isNull());
    fillPicker(m_character, m_choices.characters, tessaly::textField(*card, "linkedCharacterId"));
    fillPicker(m_chapter, m_choices.chapters, tessaly::textField(*card, "linkedChapterId"));
    m_filling = false;
}

void CardEditor::setChoices(const LinkChoices &choices)
{
    m_choices = choices;
    if (m_card.is_object()) {
        const Record card = m_card;
        setCard(&card, m_picture);
    }
}

void CardEditor::retranslate()
{
    m_heading->setText(text("inspiration.editCard"));
    m_none->setText(text("inspiration.noCard"));
    for (const auto &[label, key] : m_labels)
        label->setText(text(key));
    m_upload->setText(text("inspiration.uploadImage"));
    // The loop above gives the content label its general text, as that is the key it was
    // registered with. showType puts the description label back for a link card.
    if (m_card.is_object())
        showType(tessaly::textField(m_card, "type", QStringLiteral("text")));
}

} // namespace tessaly
