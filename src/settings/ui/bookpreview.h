#pragma once

#include <QFrame>

class QLabel;

namespace tessaly {

// The tour's preview of the first book: its initial on a cover, its title and its genre.
class BookPreview final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BookPreview)

public:
    explicit BookPreview(QWidget *parent = nullptr);

    void setContent(const QString &initial, const QString &title, const QString &genre);
    QString initial() const;
    QString title() const;
    QString genre() const;

private:
    QLabel *m_initial = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_genre = nullptr;
};

} // namespace tessaly
