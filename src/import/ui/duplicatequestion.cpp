/*
 * Puts a suggestion that matches an existing record to the author in a modal dialog, whose buttons
 * close it with result codes that are then turned into an ImportApplier::How.
 */
#include "import/ui/duplicatequestion.h"

#include "app/i18n.h"
#include "app/ui/modaldialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace tessaly {

namespace {

QString text(const QString &key, const QVariantMap &values = {})
{
    return translate(QStringLiteral("import.") + key, values);
}

} // namespace

std::optional<ImportApplier::How> askAboutDuplicate(QWidget *parent, const ImportSuggestion &suggestion)
{
    // Without a match there is nothing to ask, and the body below dereferences duplicate.
    if (!suggestion.duplicate)
        return std::nullopt;
    ModalDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("importDuplicateDialog"));
    const QVariantMap title{{QStringLiteral("title"), suggestion.title}};
    dialog.setTitle(text(QStringLiteral("duplicateAsk"), title));
    auto *body = new QLabel(text(QStringLiteral("duplicateExists"), title) + QLatin1Char('\n') +
                            text(QStringLiteral("target.") + suggestion.duplicate->target) +
                            QStringLiteral(": ") + suggestion.duplicate->title);
    // The titles are data, so a "<b>" in one must show as typed instead of being rendered.
    body->setTextFormat(Qt::PlainText);
    dialog.setBody(body);
    auto *footer = new QWidget;
    auto *buttons = new QHBoxLayout(footer);
    buttons->addStretch(1);
    // QDialog uses 0 for Rejected and 1 for Accepted, so the answers take 2, 3 and 4 to stay
    // distinct from a plain close.
    enum Answer { Skip = 2, Separate, Update };
    const std::pair<QString, int> answers[] = {{translate(QStringLiteral("common.close")), QDialog::Rejected},
                                               {translate(QStringLiteral("common.skip")), Skip},
                                               {text(QStringLiteral("addSeparate")), Separate},
                                               {text(QStringLiteral("updateExisting")), Update}};
    for (const auto &[label, code] : answers) {
        auto *button = new QPushButton(label, footer);
        // code is copied because the loop variable is gone by the click; dialog outlives exec(),
        // so a reference will do.
        QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, code] { dialog.done(code); });
        buttons->addWidget(button);
    }
    dialog.setFooter(footer);
    switch (dialog.exec()) {
    case Skip:
        return ImportApplier::How::Skip;
    case Separate:
        return ImportApplier::How::New;
    case Update:
        return ImportApplier::How::Update;
    default:
        return std::nullopt;
    }
}

} // namespace tessaly
