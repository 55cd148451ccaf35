#pragma once
// For the store's tests and benchmarks only: what the program itself never does with a history.

#include "HistoryStore.h"

#include <memory>

namespace trainer {

class HistoryStoreTesting {
public:
    // A store whose Open makes or migrates the history only to an earlier schema version, as an
    // earlier trainer left it.
    static std::unique_ptr<HistoryStore> AtSchemaVersion(const QString& path, int schemaVersion)
    {
        return std::unique_ptr<HistoryStore>(new HistoryStore(path, 5000, schemaVersion));
    }
    // The store's own Qt SQL connection, for faults injected and query plans read.
    static const QString& ConnectionName(const HistoryStore& store) { return store.connection_.Name(); }
};

}  // namespace trainer
