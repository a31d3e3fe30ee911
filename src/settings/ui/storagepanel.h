#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace tessaly {

class Database;

// "Storage status": how full the workspace's volume is, checked on demand.
class StoragePanel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StoragePanel)

public:
    explicit StoragePanel(const Database &db, QWidget *parent = nullptr);

    // Runs the storage check again and shows its result.
    void refresh();

private:
    void retranslate();

    const Database &m_db;
    QLabel *m_level = nullptr;
    QLabel *m_usage = nullptr;
    QPushButton *m_refresh = nullptr;
};

} // namespace tessaly
