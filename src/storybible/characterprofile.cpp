/*
 * Builds a character's profile as HTML and wraps it with a title as input for a PDF.
 * CharacterProfileSources::read() first gathers the character, its book's characters and chapters,
 * its relations and its images; the section functions then work from those records alone, without
 * the database. characterProfileBody() joins the sections in page order, and
 * characterProfileDocument() adds the title. Missing values mostly show as a dash, while a missing
 * avatar or an empty image grid leaves no trace.
 */
#include "storybible/characterprofile.h"

#include "app/downscaledimage.h"
#include "app/i18n.h"
#include "export/documenttext.h"
#include "export/markdownexport.h"
#include "store/clock.h"
#include "store/database.h"
#include "store/tablenames.h"
#include "storybible/chapterappearances.h"
#include "storybible/relationgroups.h"
#include "storybible/relationtypes.h"

#include <QBuffer>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tessaly {

namespace {

const QString kDash = QStringLiteral("—");
const QString kListSeparator = QStringLiteral("、");
constexpr int kAvatarSize = 120;

// The profile's section names and labels are fixed Chinese texts in every interface language.
QString fixedText(const char *key)
{
    return translate(QStringLiteral("characterProfile.") + QLatin1String(key));
}

// Trimming makes a value of blanks alone count as empty, so the callers' dash and skip rules apply
// to it.
QString field(const Record &record, const char *name)
{
    return textField(record, name).trimmed();
}

QString nameOrUntitled(const Record &character)
{
    const QString name = field(character, "name");
    return name.isEmpty() ? translate(QStringLiteral("characters.untitled")) : name;
}

// The picture cut to a circle on white, twice the shown size so it stays sharp at the page's scale.
QString circleDataUrl(const QImage &picture)
{
    // The largest centred square is cut out: a 300 by 200 picture gives side 200, taken from x =
    // 50 and y = 0.
    const int side = std::min(picture.width(), picture.height());
    // The cut is already square, so ignoring the aspect ratio while scaling to 240 by 240 distorts
    // nothing.
    const QImage square =
        picture.copy((picture.width() - side) / 2, (picture.height() - side) / 2, side, side)
            .scaled(kAvatarSize * 2, kAvatarSize * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // This format has no transparency, so the corners outside the circle keep the white fill.
    QImage circle(square.size(), QImage::Format_RGB32);
    circle.fill(Qt::white);
    QPainter painter(&circle);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addEllipse(QRectF(circle.rect()));
    painter.setClipPath(path);
    painter.drawImage(0, 0, square);
    // Painting has to end before the image is encoded below.
    painter.end();
    // The PNG is encoded in memory and placed in the URL itself, so the HTML depends on no image
    // file.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    circle.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

QString avatarHtml(const CharacterProfileSources &sources)
{
    const QString avatarId = textField(sources.character, "avatarAssetId");
    // No avatar set, no image with that id and a picture that cannot be decoded all end the same
    // way: the profile goes on without a picture.
    if (avatarId.isEmpty())
        return {};
    const auto asset = std::find_if(sources.images.begin(), sources.images.end(),
                                    [&](const Record &image) { return textField(image, "id") == avatarId; });
    if (asset == sources.images.end())
        return {};
    const QImage picture = DownscaledImage::decodeDataUrl(textField(*asset, "data"));
    if (picture.isNull())
        return {};
    // The size fills both %2 places, so a picture of 240 pixels is shown at 120. The picture goes
    // in first, which is harmless because Base64 contains no percent sign for the second arg() to
    // replace.
    return QStringLiteral("<p align=\"center\"><img src=\"%1\" width=\"%2\" height=\"%2\"></p>")
        .arg(circleDataUrl(picture))
        .arg(kAvatarSize);
}

QString headingHtml(const char *key)
{
    return QStringLiteral("<h2>%1</h2>").arg(escapeHtml(fixedText(key)));
}

QString identityHtml(const CharacterProfileSources &sources)
{
    const QString faction = field(sources.character, "faction");
    // Both values go into one arg() call, so a name that contains "%2" is not taken for a
    // placeholder.
    return avatarHtml(sources) +
           QStringLiteral(
               "<p align=\"center\" style=\"font-size:24px; font-weight:700; margin-bottom:4px\">%1</p>"
               "<p align=\"center\" style=\"color:#6b6259\">%2</p>")
               .arg(escapeHtml(nameOrUntitled(sources.character)),
                    escapeHtml(faction.isEmpty() ? kDash : faction));
}

QString basicsHtml(const Record &character)
{
    // Blank aliases are dropped before joining, otherwise separators would stand next to each
    // other.
    QStringList aliases;
    for (const QString &alias : textListField(character, "aliases"))
        if (!alias.trimmed().isEmpty())
            aliases.append(alias.trimmed());
    // These rows appear even when empty, with a dash for the value, whereas linesHtml() leaves
    // empty lines out.
    const std::pair<const char *, QString> rows[] = {
        {"aliases", aliases.join(kListSeparator)}, {"nickname", field(character, "nickname")},
        {"age", field(character, "age")},          {"birthday", field(character, "birthday")},
        {"gender", field(character, "gender")},    {"role", field(character, "role")},
    };
    QString html = headingHtml("basics");
    for (const auto &[label, value] : rows)
        html += QStringLiteral("<p><b>%1</b>：%2</p>")
                    .arg(escapeHtml(fixedText(label)), escapeHtml(value.isEmpty() ? kDash : value));
    return html;
}

// Labelled lines ("身高：…") with a value, then the free texts, as paragraphs; "—" when all are empty.
QString linesHtml(const std::vector<std::pair<QString, QString>> &lines, const QStringList &texts)
{
    QStringList pieces;
    // Only the value is tested, since the label is fixed text and would otherwise stand alone on
    // its line.
    for (const auto &[label, value] : lines)
        if (!value.isEmpty())
            pieces.append(label + value);
    for (const QString &text : texts)
        if (!text.isEmpty())
            pieces.append(text);
    // The placeholder appears once for the whole section, and only if neither a labelled line nor
    // a free text has content.
    if (pieces.isEmpty())
        return paragraphsHtml({});
    QString html;
    for (const QString &piece : pieces)
        html += paragraphsHtml(piece);
    return html;
}

QString appearanceHtml(const Record &c)
{
    return headingHtml("appearance") + linesHtml({{fixedText("height"), field(c, "height")},
                                                  {fixedText("weight"), field(c, "weight")},
                                                  {fixedText("hairColor"), field(c, "hairColor")},
                                                  {fixedText("eyeColor"), field(c, "eyeColor")},
                                                  {fixedText("features"), field(c, "features")},
                                                  {fixedText("clothingStyle"), field(c, "clothingStyle")}},
                                                 {field(c, "appearanceDescription")});
}

QString personalityHtml(const Record &c)
{
    QStringList traits;
    for (const QString &trait : textListField(c, "personalityTraits"))
        if (!trait.trimmed().isEmpty())
            traits.append(trait.trimmed());
    // Without traits the joined text is empty, so linesHtml() drops that line. The backstory
    // follows last, without a label.
    return headingHtml("personality") + linesHtml({{fixedText("traits"), traits.join(kListSeparator)},
                                                   {fixedText("goals"), field(c, "goals")},
                                                   {fixedText("fears"), field(c, "fears")},
                                                   {fixedText("secrets"), field(c, "secrets")}},
                                                  {field(c, "backstory")});
}

// An id that matches none of the loaded characters gets the selection prompt text, while a
// character that exists but has no name gets the untitled text.
QString relatedName(const CharacterProfileSources &sources, const QString &id)
{
    const auto related =
        std::find_if(sources.characters.begin(), sources.characters.end(),
                     [&](const Record &character) { return textField(character, "id") == id; });
    return related == sources.characters.end() ? translate(QStringLiteral("characters.selectCharacter"))
                                               : nameOrUntitled(*related);
}

QString relationsHtml(const CharacterProfileSources &sources, const QString &typeFilter)
{
    QString html = headingHtml("relations");
    // The type filter is applied by the grouping, so a filter that leaves no groups gives the same
    // placeholder as a character without relations.
    const std::vector<RelationGroup> groups = groupRelations(sources.relations, typeFilter);
    if (groups.empty())
        return html + paragraphsHtml({});
    for (const RelationGroup &group : groups) {
        QStringList types;
        for (const QString &type : group.types)
            types.append(relationTypeText(type));
        html += QStringLiteral("<h3>%1</h3><p>%2</p>")
                    .arg(escapeHtml(relatedName(sources, group.relatedCharacterId)),
                         escapeHtml(types.isEmpty() ? kDash : types.join(kListSeparator)));
        // A relation without a description adds no paragraph of its own.
        for (const Record &relation : group.relations)
            if (const QString description = field(relation, "description"); !description.isEmpty())
                html += paragraphsHtml(description);
    }
    return html;
}

// The linked chapters, or else those the character is found in, as "第 {n} 章 {title}".
QString chaptersHtml(const CharacterProfileSources &sources)
{
    // The loop goes over the book's chapters instead of the linked ids, so a link to a chapter
    // that is not among them is ignored. If no link matches, the search below takes over as if
    // there were none.
    const QStringList linked = textListField(sources.character, "chapterIds");
    QStringList chosen;
    for (const Record &chapter : sources.chapters)
        if (linked.contains(textField(chapter, "id")))
            chosen.append(textField(chapter, "id"));
    // One matching link is enough to skip the search: linked and detected chapters are never mixed
    // in this list.
    if (chosen.isEmpty()) {
        std::vector<ChapterSearchText> texts;
        texts.reserve(sources.chapters.size());
        for (const Record &chapter : sources.chapters)
            texts.push_back({textField(chapter, "id"), appearanceText(chapter)});
        chosen = detectAppearances(appearanceNames(sources.character), texts);
    }
    QStringList names;
    // The number comes from the position among all chapters, not among the chosen ones: if the
    // second and fifth are chosen, they are numbered 2 and 5.
    for (std::size_t i = 0; i < sources.chapters.size(); ++i) {
        const Record &chapter = sources.chapters[i];
        if (chosen.contains(textField(chapter, "id")))
            names.append(
                (chapterNumberText(int(i) + 1) + QLatin1Char(' ') + field(chapter, "title")).trimmed());
    }
    return headingHtml("chapters") +
           QStringLiteral("<p>%1</p>").arg(escapeHtml(names.isEmpty() ? kDash : names.join(kListSeparator)));
}

QString imagesHtml(const std::vector<Record> &assets)
{
    QStringList urls;
    for (const Record &asset : assets)
        urls.append(textField(asset, "data"));
    const QString grid = imageGridHtml(urls);
    // Without a grid the heading is left out as well, unlike the other sections. The avatar is
    // looked up in the same image list, so its asset is also passed to this grid.
    return grid.isEmpty() ? QString() : headingHtml("images") + grid;
}

} // namespace

std::optional<CharacterProfileSources> CharacterProfileSources::read(const Database &db,
                                                                     const QString &characterId)
{
    CharacterProfileSources sources;
    // The reads fill sources through the reference capture, and the returned flag tells whether
    // the character exists. With a missing character the remaining queries are skipped.
    const bool found = db.readTogether([&] {
        std::optional<Record> character = db.get(Tables::characters, characterId);
        if (!character)
            return false;
        sources.character = std::move(*character);
        // The book id is taken from the character just read, so this read has to come before those
        // of characters and chapters.
        const QString bookId = textField(sources.character, "bookId");
        sources.characters = db.where(Tables::characters, QStringLiteral("bookId"), toUtf8(bookId));
        sources.relations =
            db.where(Tables::characterRelations, QStringLiteral("characterId"), toUtf8(characterId));
        sources.chapters = db.chaptersOfBook(bookId);
        // The query matches the owner's id alone; the type check keeps out assets whose owner is
        // of another kind.
        for (Record &asset : db.where(Tables::assets, QStringLiteral("ownerId"), toUtf8(characterId)))
            if (textField(asset, "ownerType") == QLatin1String("character"))
                sources.images.push_back(std::move(asset));
        return true;
    });
    return found ? std::optional(std::move(sources)) : std::nullopt;
}

// The type filter affects the relations section only; the other sections are the same whatever is
// passed.
QString characterProfileBody(const CharacterProfileSources &sources, const QString &typeFilter)
{
    const Record &character = sources.character;
    return identityHtml(sources) + basicsHtml(character) + appearanceHtml(character) +
           personalityHtml(character) + relationsHtml(sources, typeFilter) + chaptersHtml(sources) +
           imagesHtml(sources.images);
}

DocumentPdfInput characterProfileDocument(const CharacterProfileSources &sources, const QString &typeFilter)
{
    DocumentPdfInput input;
    input.title = nameOrUntitled(sources.character) + QStringLiteral("｜") + fixedText("document");
    input.bodyHtml = characterProfileBody(sources, typeFilter);
    return input;
}

QString characterProfileFileName(const Record &character)
{
    // An unnamed character gets the literal "character" in the file name, not the translated
    // untitled text that the document title uses. The day key comes last, so exports of one
    // character on different days get different names.
    const QString name = field(character, "name");
    return QStringLiteral("%1_%2_%3.pdf")
        .arg(safeFileName(name.isEmpty() ? QStringLiteral("character") : name), fixedText("document"),
             Clock::todayKey());
}

} // namespace tessaly
