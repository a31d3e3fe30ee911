#pragma once

#include <QObject>

class QApplication;

namespace tessaly {

// Application-wide: a label left to guess its format shows its text as plain text, so a title or
// note that looks like markup ("<b>x</b>") appears as typed. Labels that set a format keep it.
class PlainTextLabels final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlainTextLabels)

public:
    // Applies to every label of the application until the returned object (a child of the
    // application) is deleted.
    static PlainTextLabels *install(QApplication &application);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit PlainTextLabels(QObject *parent);
};

} // namespace tessaly
