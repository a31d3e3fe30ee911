#pragma once

#include "app/platformschedule.h"
#include "progress/ui/progresscard.h"

#include <QHash>

#include <functional>
#include <optional>
#include <vector>

class QButtonGroup;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tessaly {

// "Platforms": "Add platform" and one row per platform with its display name, its target and a
// chip per update weekday; a click chooses the platform.
class PlatformList final : public ProgressCard
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlatformList)

public:
    using TargetOf = std::function<std::optional<qint64>(const QString &platformId)>;

    explicit PlatformList(QWidget *parent = nullptr);

    void showPlatforms(const std::vector<ScheduledPlatform> &platforms, const TargetOf &targetOf,
                       const QString &selectedId);
    void retranslate();
    QPushButton *addButton() const { return m_add; }
    QPushButton *rowOf(const QString &platformId) const { return m_rows.value(platformId); }

Q_SIGNALS:
    void addRequested();
    void platformChosen(const QString &platformId);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPushButton *makeRow(const ScheduledPlatform &platform, std::optional<qint64> target);
    // Each row as tall as its content at the column's width: the day chips wrap onto more lines.
    void fitRows();

    QPushButton *m_add = nullptr;
    QLabel *m_empty = nullptr;
    QWidget *m_rowsBox = nullptr;
    QVBoxLayout *m_rowsLayout = nullptr;
    QButtonGroup *m_group = nullptr;
    QHash<QString, QPushButton *> m_rows;
};

} // namespace tessaly
