#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace tessaly {

// The id of the book every view works on, or none. A change asks the guard first: the frame lets
// the current view store its pending work, or keep the book when it cannot.
class CurrentBook final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CurrentBook)

public:
    using Guard = std::function<bool()>;

    explicit CurrentBook(QObject *parent = nullptr);

    std::optional<QString> id() const { return m_id; }
    // An empty guard lets every change through.
    void setGuard(Guard guard);
    // Asks the guard when the id differs. False when it refused: the book stays.
    bool setId(const std::optional<QString> &id);
    // For a current id that names no book any more: nothing can keep it, so the guard is not asked.
    void replaceVanished(const std::optional<QString> &id);

Q_SIGNALS:
    void changed(const std::optional<QString> &id);

private:
    Guard m_guard;
    std::optional<QString> m_id;
};

} // namespace tessaly
