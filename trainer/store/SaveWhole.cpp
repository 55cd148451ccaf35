#include "SaveWhole.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace trainer {

bool SaveWhole(const QString& path, const std::function<bool(QIODevice& device, QString* error)>& write, QString* error)
{
    // A device, a FIFO or a pipe (a shell's >(command)) is written into as it is: a file put in its
    // place would replace it, and it has no whole to keep anyway. A folder is QSaveFile's to refuse.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile() && !info.isDir()) {
        QFile stream(path);
        if (!stream.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            *error = stream.errorString();
            return false;
        }
        if (!write(stream, error))
            return false;
        stream.close();
        if (stream.error() != QFileDevice::NoError) {
            *error = stream.errorString();
            return false;
        }
        return true;
    }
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
