// SPDX-License-Identifier: GPL-3.0-or-later
#include "thread_almanac.h"

#include <pthread.h>

#include <memory>
#include <mutex>
#include <unordered_set>

namespace almacore {
namespace {

// A plain pointer: a thread_local object with a destructor would keep the library from
// being unloaded for as long as the thread that made it lives.
constinit thread_local ThreadAlmanac* current = nullptr;

// Owns the almanacs of all threads. A thread's almanac is freed by a thread-specific key
// when the thread ends; those still alive when the library is unloaded (or the process
// ends) are freed with the registry.
class Registry {
public:
    Registry() { haveKey_ = pthread_key_create(&key_, &threadEnded) == 0; }

    ~Registry() {
        if (haveKey_) pthread_key_delete(key_);  // no key destructor runs after this
        for (ThreadAlmanac* almanac : owned_) delete almanac;
    }

    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    int count() {
        const std::lock_guard lock(mutex_);
        return static_cast<int>(owned_.size());
    }

    ThreadAlmanac* create() {
        auto almanac = std::make_unique<ThreadAlmanac>();
        {
            const std::lock_guard lock(mutex_);
            owned_.insert(almanac.get());
        }
        if (haveKey_) pthread_setspecific(key_, almanac.get());
        return almanac.release();
    }

private:
    static void threadEnded(void* almanac);

    void release(ThreadAlmanac* almanac) {
        {
            const std::lock_guard lock(mutex_);
            if (owned_.erase(almanac) == 0) return;
        }
        delete almanac;
    }

    std::mutex mutex_;
    std::unordered_set<ThreadAlmanac*> owned_;
    pthread_key_t key_{};
    bool haveKey_ = false;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

void Registry::threadEnded(void* almanac) {
    auto* ending = static_cast<ThreadAlmanac*>(almanac);
    if (current == ending) current = nullptr;
    registry().release(ending);
}

}  // namespace

ThreadAlmanac& threadAlmanac() {
    if (current == nullptr) current = registry().create();
    return *current;
}

int threadAlmanacCount() {
    return registry().count();
}

AlmanacGlobals& almanacGlobals() {
    return threadAlmanac().globals;
}

YearTables& yearTables() {
    return threadAlmanac().tables;
}

ThreadAlmanacScope::ThreadAlmanacScope(ThreadAlmanac& almanac) : previous_(current) {
    current = &almanac;
}

ThreadAlmanacScope::~ThreadAlmanacScope() {
    current = previous_;
}

}  // namespace almacore
