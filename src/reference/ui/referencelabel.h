#pragma once

class QLabel;
class QString;
class QWidget;

namespace tessaly {

// A label of the reference library: plain text (titles and pages may look like markup), wrapped,
// with the look of its style role.
QLabel *referenceLabel(const char *role, QWidget *parent);
// A source's address shown as text: a link that opens outside the program when it is a web
// address, plain text otherwise (a stored address may be anything).
QLabel *referenceLink(const QString &url, const QString &text, QWidget *parent);
// The same as rich text: an anchor for a web address, else the text escaped.
QString referenceLinkHtml(const QString &url, const QString &text);

} // namespace tessaly
