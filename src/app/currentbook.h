#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace tessaly {

// The id of the book every view works on, or none.
class CurrentBook final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CurrentBook)

public:
    explicit CurrentBook(QObject *parent = nullptr);

    std::optional<QString> id() const { return m_id; }
    // Emits changed only when the id differs.
    void setId(const std::optional<QString> &id);

Q_SIGNALS:
    void changed(const std::optional<QString> &id);

private:
    std::optional<QString> m_id;
};

} // namespace tessaly
