#include "SaveWhole.h"

#include <QSaveFile>

namespace trainer {

bool SaveWhole(const QString& path, const std::function<bool(QIODevice& device, QString* error)>& write, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    if (!write(file, error)) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace trainer
