#pragma once

#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace tessaly {

// The desk's wrapped plain-text labels, muted ones in the placeholder colour.
QLabel *deskLabel(const QString &text, QWidget *parent = nullptr, bool muted = false);
// Book and chapter titles: the manuscript's serif, larger.
QFont manuscriptTitleFont(const QFont &base);
// The font's size as a style sheet writes it, for widgets whose size a style sheet would override.
QString styleSheetSize(const QFont &font);

} // namespace tessaly
