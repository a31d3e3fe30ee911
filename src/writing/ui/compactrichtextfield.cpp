/*
 * Wraps a RichTextEdit with the compact feature set as a field whose value is HTML. The user's
 * edits leave through valueChanged, outside values enter through setValue(), and bindTo() ties
 * both directions to a FieldBinding.
 */
#include "writing/ui/compactrichtextfield.h"

#include "app/ui/fieldbinding.h"
#include "writing/ui/richtextedit.h"

#include <QVBoxLayout>

namespace tessaly {

CompactRichTextField::CompactRichTextField(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_edit = new RichTextEdit(richtext::compactFeatures, this);
    m_edit->setFrameShape(QFrame::StyledPanel);
    QFont font;
    font.setFamilies({QStringLiteral("Noto Sans CJK TC"), QStringLiteral("Noto Sans CJK SC"),
                      QStringLiteral("sans-serif")});
    font.setPixelSize(14);
    m_edit->setBaseFont(font);
    m_edit->setMinimumHeight(96);
    layout->addWidget(m_edit);
    connect(m_edit, &RichTextEdit::userChanged, this, [this] { Q_EMIT valueChanged(m_edit->html()); });
}

void CompactRichTextField::setValue(const QString &html)
{
    m_edit->loadContent(html);
}

QString CompactRichTextField::value() const
{
    return m_edit->html();
}

bool CompactRichTextField::isComposing() const
{
    return m_edit->isComposing();
}

void CompactRichTextField::bindTo(FieldBinding &binding, const char *name)
{
    // The binding reaches the field through these three functions alone: read, write, and whether
    // input is still being composed. They capture this, so they must not be called once the field
    // is gone. What bind() returns handles each valueChanged.
    const FieldBinding::Access access{[this] { return value(); },
                                      [this](const QString &html) { setValue(html); },
                                      [this] { return isComposing(); }};
    connect(this, &CompactRichTextField::valueChanged, &binding,
            binding.bind(this, access, FieldBinding::textOf(name), FieldBinding::textInto(name)));
}

} // namespace tessaly
